#pragma once

#include <functional>

class QApplication;
class QString;

namespace launcher {

// Names, icon and the platform layer's configuration (Windows paths' root, component
// folders) from the settings. The program and the tests that run it whole call this.
void initialiseApplication(QApplication& app);

// The whole program on an application made by the caller: initialises it, runs the start-up,
// then the event loop while a window is loaded, and releases the sign-in state before the
// application goes. prepared runs once initialised, before the start-up (a test's stand-ins).
// Returns the program's status.
int run(QApplication& app, const std::function<void()>& prepared = {});

// The folder of the installed plug-ins, relative to the program.
QString installedPluginFolder();

} // namespace launcher
