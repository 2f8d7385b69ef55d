#pragma once

class QCoreApplication;

namespace platform {

// Loads Qt's own French translation (qtbase_fr.qm from Qt's translations folder) into the
// application, so that the menus, context menus and buttons that Qt draws read in French.
// Once per application; false, with the cause on standard error, when it cannot be loaded.
bool installQtTranslation(QCoreApplication& app);

} // namespace platform
