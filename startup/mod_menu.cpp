/*
 * Runs the start-up as two modal steps, the database choice and then the sign-in, both inside
 * platform::guarded, which ends the program on failure. The choice leaves its name in G_NomBase,
 * and the dialogs fill the other namespace values.
 */
#include "startup/mod_menu.h"

#include "platform/failure.h"
#include "startup/frm_connexion.h"
#include "startup/frm_selectionbase.h"

#include <QComboBox>

namespace Mod_Menu {

QString G_NomBase;
com::Ref G_Client;
com::Ref G_Base;
QString G_Utilisateur;
com::Ref G_Droits;

void Main()
{
    platform::guarded(platform::OnFailure::EndProgram, TitreMessage, [] {
        // The load step ends the program itself when no list can be had.
        Frm_SelectionBase& selection = frmSelectionBase();
        selection.load();
        const QComboBox* list = selection.Cbo_BaseDispo();
        const int count = list->count();
        const QString first = selection.entry(0);
        // A list of exactly one non-empty entry is taken without asking, so the choice dialog is
        // never shown.
        if (!first.isEmpty() && count == 1) {
            G_NomBase = first;
            selection.unload();
        } else {
            selection.showModal();
        }

        Frm_Connexion& connexion = frmConnexion();
        connexion.load();
        connexion.showModal();
    });
}

} // namespace Mod_Menu
