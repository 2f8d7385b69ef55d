/*
 * Gives the export window its fixed design: its caption, its client and control sizes in twips,
 * and the control it creates.
 */
#include "mainwindow/chd_fille2.h"

#include "components/modulecontrol.h"

// ownItemFirst false: when this window closes, MDI_Menu sets Quitter before Exports.
Chd_Fille2::Chd_Fille2(MDI_Menu& menu)
    : ModuleWindow(menu, {.name = "Chd_Fille2",
                          .caption = QStringLiteral("Exports des données"),
                          .clientWidth = 6345,
                          .clientHeight = 2625,
                          .progId = ModuleControl::ExportProgId,
                          .controlName = "Ctr_Sorvaline",
                          .controlWidth = 6375,
                          .controlHeight = 2655,
                          .menuItem = MenuItem::Exports,
                          .ownItemFirst = false})
{
}
