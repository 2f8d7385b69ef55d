/*
 * Gives the import window its fixed design: its caption, its client and control sizes in twips,
 * and the control it creates.
 */
#include "mainwindow/chd_fille.h"

#include "components/modulecontrol.h"

// ownItemFirst true: when this window closes, MDI_Menu re-enables Accords before Quitter.
Chd_Fille::Chd_Fille(MDI_Menu& menu)
    : ModuleWindow(menu, {.name = "Chd_Fille",
                          .caption = QStringLiteral("Import des prises en charge"),
                          .clientWidth = 12120,
                          .clientHeight = 5850,
                          .progId = ModuleControl::ImportProgId,
                          .controlName = "Ctr_Brevalune",
                          .controlWidth = 12135,
                          .controlHeight = 5895,
                          .menuItem = MenuItem::Accords,
                          .ownItemFirst = true})
{
}
