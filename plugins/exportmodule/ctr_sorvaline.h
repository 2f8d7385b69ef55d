#pragma once

#include "common/modulestandin.h"

// The stand-in for the module control Sorvaline.Ctr_Sorvaline.
class Ctr_Sorvaline : public ModuleStandIn
{
    Q_OBJECT

public:
    Ctr_Sorvaline();
};
