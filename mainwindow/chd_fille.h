#pragma once

#include "mainwindow/modulewindow.h"

// The import window: hosts Ctr_Brevalune.
class Chd_Fille : public ModuleWindow
{
    Q_OBJECT

public:
    explicit Chd_Fille(MDI_Menu& menu);
};
