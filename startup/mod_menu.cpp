#include "startup/mod_menu.h"

namespace Mod_Menu {

QString G_NomBase;
ComRef G_Client;
ComRef G_Base;
QString G_Utilisateur;
ComRef G_Droits;

void Main() {}

} // namespace Mod_Menu
