#pragma once

#include "platform/com/comref.h"

#include <QString>

// The start-up procedure and the sign-in state it carries for the whole run.
namespace Mod_Menu {

void Main();

} // namespace Mod_Menu
