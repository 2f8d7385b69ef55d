#pragma once

class QApplication;
class QString;

namespace launcher {

// Names, icon and the platform layer's configuration (Windows paths' root, component
// folders) from the settings. The program and the tests that run it whole call this.
void initialiseApplication(QApplication& app);

// The folder of the installed plug-ins, relative to the program.
QString installedPluginFolder();

} // namespace launcher
