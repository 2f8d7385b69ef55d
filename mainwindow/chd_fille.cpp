#include "mainwindow/chd_fille.h"

#include "components/modulecontrol.h"

Chd_Fille::Chd_Fille(MDI_Menu& menu)
    : ModuleWindow(menu, {"Chd_Fille", QStringLiteral("Import des prises en charge"), 12120, 5850,
                          ModuleControl::ImportProgId, "Ctr_Brevalune", 12135, 5895, true})
{
}
