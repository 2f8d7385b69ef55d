#include "startup/mod_menu.h"

namespace Mod_Menu {

void Main() {}

} // namespace Mod_Menu
