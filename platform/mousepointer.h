#pragma once

namespace platform {

// One application-wide pointer that overrides every window's own: a setting, not a stack.
enum class MousePointer { Default, Hourglass };

void setMousePointer(MousePointer pointer);
MousePointer mousePointer();

} // namespace platform
