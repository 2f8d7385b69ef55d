#pragma once

#include "platform/com/comref.h"

#include <QString>

// The start-up procedure and the sign-in state it carries for the whole run. The five values
// are read and assigned directly by the windows of both subsystems. Each reference is
// counted: storing an object releases the one held before.
namespace Mod_Menu {

// The chosen database name, exactly as listed or typed.
extern QString G_NomBase;
// The data-access client of the last sign-in attempt (Quelbor.CClient).
extern com::Ref G_Client;
// The open database (CDatabase).
extern com::Ref G_Base;
// The signed-in user name, in upper case.
extern QString G_Utilisateur;
// The rights object of the signed-in user (CDroits).
extern com::Ref G_Droits;

// The product name: marker of the server line in tovani.ini, first argument of OpenDatabase,
// title of the messages, and on the splash screen.
inline const QString Produit = QStringLiteral("VESTRAMIK");
inline const QString TitreMessage = QStringLiteral("Message VESTRAMIK");

void Main();

} // namespace Mod_Menu
