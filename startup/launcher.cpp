#include "startup/launcher.h"

#include "platform/com/registry.h"
#include "platform/form.h"
#include "platform/qttranslation.h"
#include "platform/settings.h"
#include "platform/windowspaths.h"
#include "startup/mod_menu.h"

#include <QApplication>
#include <QDebug>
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
    platform::installQtTranslation(app);
    // The user is told only that the server cannot be reached; the administrator learns why.
    for (const QString& cause : platform::settings::faults())
        qWarning().noquote() << cause;
    platform::windowspaths::setRoot(platform::settings::windowsRoot());
    // Folders named by the administrator come first, so that they can replace a component.
    QStringList folders = platform::settings::componentFolders();
    folders << installedPluginFolder();
    com::Registry::instance().setFolders(folders);
}

int run(QApplication& app, const std::function<void()>& prepared)
{
    initialiseApplication(app);
    if (prepared)
        prepared();
    Mod_Menu::Main();
    platform::LoadedForms::setStartupReturned();
    const int status = platform::LoadedForms::count() == 0 ? 0 : app.exec();
    // The components' objects go while the application still exists, not in static
    // destruction after it.
    Mod_Menu::G_Droits.reset();
    Mod_Menu::G_Base.reset();
    Mod_Menu::G_Client.reset();
    return status;
}

} // namespace launcher
