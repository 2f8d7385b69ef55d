#include "startup/launcher.h"

#include "platform/com/registry.h"
#include "platform/settings.h"
#include "platform/windowspaths.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

namespace launcher {

QString installedPluginFolder()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral(LAUNCHER_PLUGIN_RELDIR));
}

void initialiseApplication(QApplication& app)
{
    app.setOrganizationName(QStringLiteral("esppadom"));
    app.setApplicationName(QStringLiteral("launcher"));
    app.setWindowIcon(QIcon(QStringLiteral(":/images/icon.bmp")));
    windowspaths::setRoot(settings::windowsRoot());
    // Folders named by the administrator come first, so that they can replace a component.
    QStringList folders = settings::componentFolders();
    folders << installedPluginFolder();
    com::Registry::instance().setFolders(folders);
}

} // namespace launcher
