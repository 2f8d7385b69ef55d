#include "exportmodule/ctr_sorvaline.h"

// Design size in twips, as the module window expects the control.
Ctr_Sorvaline::Ctr_Sorvaline() : ModuleStandIn(QStringLiteral("Exports des données"), 6375, 2655)
{
    setObjectName(QStringLiteral("Ctr_Sorvaline"));
}
