#pragma once

#include "mainwindow/modulewindow.h"

// The export window: hosts Ctr_Sorvaline.
class Chd_Fille2 : public ModuleWindow
{
    Q_OBJECT

public:
    explicit Chd_Fille2(MDI_Menu& menu);
};
