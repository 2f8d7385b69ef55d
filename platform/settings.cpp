/*
 * Reads each setting from the administrator's file through fileFormat, falling back to the default
 * listed here, and derives the typed settings from it. A relative Windows root or component folder
 * is resolved against the file's own folder. faults checks the file and the root and lists what is
 * wrong without changing any setting.
 */
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace platform::settings {
namespace {

struct Default
{
    const char* key;
    QVariant value;
};

const QList<Default>& defaults()
{
    static const QList<Default> table = {
        {DefaultServer, QStringLiteral("SRVESPPADOM")},
        {AdministratorAccount, QStringLiteral("SUPERVISEURGEN")},
        {WindowsRoot, QStringLiteral("/srv/esppadom")},
        {ComponentFolders, QStringList()},
    };
    return table;
}

// An unknown key gets an invalid QVariant, which the typed getters turn into an empty string.
QVariant defaultOf(const char* key)
{
    for (const Default& d : defaults())
        if (qstrcmp(d.key, key) == 0)
            return d.value;
    return {};
}

} // namespace

QVariant value(const char* key)
{
    const QString path = filePath();
    if (path.isEmpty())
        return defaultOf(key);
    const QSettings ini(path, fileFormat());
    return ini.value(QLatin1String(key), defaultOf(key));
}

QString serveurParDefaut()
{
    return value(DefaultServer).toString();
}

QString compteSuperviseur()
{
    return value(AdministratorAccount).toString();
}

QString windowsRoot()
{
    // For example, root "racine" with the file /etc/xdg/esppadom/launcher.ini gives
    // /etc/xdg/esppadom/racine; with no file, a relative root stays as written.
    const QString root = value(WindowsRoot).toString();
    // A relative root is taken from the settings file's own folder.
    if (QDir::isRelativePath(root) && !filePath().isEmpty())
        return QFileInfo(filePath()).dir().absoluteFilePath(root);
    return root;
}

QStringList componentFolders()
{
    // Separated by commas, blanks around each folder removed.
    QStringList folders;
    const QVariant listed = value(ComponentFolders);
    // The default is an empty QStringList, not a string, so without the file or the key no folder
    // is listed; " a, ,b " gives a and b.
    if (listed.typeId() == QMetaType::QString)
        for (const QString& folder : listed.toString().split(u','))
            if (const QString trimmed = folder.trimmed(); !trimmed.isEmpty())
                folders << trimmed;
    const QString path = filePath();
    for (QString& folder : folders)
        if (QDir::isRelativePath(folder) && !path.isEmpty())
            folder = QFileInfo(path).dir().absoluteFilePath(folder);
    return folders;
}

QStringList faults()
{
    QStringList causes;
    const QString path = filePath();
    // filePath returns only a path that exists, so an absent file is no fault here; the root is
    // still checked, against its default.
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        QFile file(path);
        if (info.isDir())
            causes << QStringLiteral("Le fichier de réglages %1 est un dossier").arg(path);
        else if (!file.open(QIODevice::ReadOnly))
            causes << QStringLiteral("Le fichier de réglages %1 ne peut être lu : %2")
                          .arg(path, file.errorString());
    }
    const QString root = windowsRoot();
    const QFileInfo rootInfo(root);
    if (!rootInfo.exists())
        causes << QStringLiteral("La racine Windows %1 (%2) n'existe pas")
                      .arg(root, QLatin1String(WindowsRoot));
    else if (!rootInfo.isDir())
        causes << QStringLiteral("La racine Windows %1 (%2) n'est pas un dossier")
                      .arg(root, QLatin1String(WindowsRoot));
    return causes;
}

} // namespace platform::settings
