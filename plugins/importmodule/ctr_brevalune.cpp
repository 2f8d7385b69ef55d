#include "importmodule/ctr_brevalune.h"

// Design size in twips, as the module window expects the control.
Ctr_Brevalune::Ctr_Brevalune()
    : ModuleStandIn(QStringLiteral("Import des prises en charge"), 12135, 5895)
{
    setObjectName(QStringLiteral("Ctr_Brevalune"));
}
