#pragma once

namespace platform {

// One pass over the window messages that are waiting.
void processPendingEvents();

} // namespace platform
