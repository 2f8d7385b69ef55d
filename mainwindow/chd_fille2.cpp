#include "mainwindow/chd_fille2.h"

#include "components/modulecontrol.h"

Chd_Fille2::Chd_Fille2(MDI_Menu& menu)
    : ModuleWindow(menu, {"Chd_Fille2", QStringLiteral("Exports des données"), 6345, 2625,
                          ModuleControl::ExportProgId, "Ctr_Sorvaline", 6375, 2655, false})
{
}
