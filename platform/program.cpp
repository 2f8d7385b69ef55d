/*
 * Flushes every C stream before _Exit, which flushes nothing and runs no exit handlers.
 */
#include "platform/program.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void endNow(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace platform
