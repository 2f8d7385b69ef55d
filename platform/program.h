#pragma once

namespace platform {

// Ends the program at once: no further step of any handler, no unload handler, nothing
// released or disconnected. Status 0 when the user chose to end, non-zero on a failure.
[[noreturn]] void endNow(int status);

} // namespace platform
