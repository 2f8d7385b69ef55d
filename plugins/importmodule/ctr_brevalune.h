#pragma once

#include "common/modulestandin.h"

// The stand-in for the module control Brevalu.Ctr_Brevalune.
class Ctr_Brevalune : public ModuleStandIn
{
    Q_OBJECT

public:
    Ctr_Brevalune();
};
