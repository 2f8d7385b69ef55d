#pragma once

#include <QtGlobal>

// The component runtime and the contracts are one shared library for the launcher and every
// plug-in, so that the calls running into an object are counted in one place whichever side
// makes them.
#if defined(LAUNCHER_ABI_LIBRARY)
#define LAUNCHER_ABI_EXPORT Q_DECL_EXPORT
#else
#define LAUNCHER_ABI_EXPORT Q_DECL_IMPORT
#endif
