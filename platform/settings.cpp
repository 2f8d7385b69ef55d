#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace settings {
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
    const QSettings ini(path, QSettings::IniFormat);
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
    const QString root = value(WindowsRoot).toString();
    // A relative root is taken from the settings file's own folder.
    if (QDir::isRelativePath(root) && !filePath().isEmpty())
        return QFileInfo(filePath()).dir().absoluteFilePath(root);
    return root;
}

QStringList componentFolders()
{
    QStringList folders = value(ComponentFolders).toStringList();
    const QString path = filePath();
    for (QString& folder : folders)
        if (QDir::isRelativePath(folder) && !path.isEmpty())
            folder = QFileInfo(path).dir().absoluteFilePath(folder);
    return folders;
}

} // namespace settings
