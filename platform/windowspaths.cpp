/*
 * Maps Windows drive and UNC paths onto folders under one root kept in a static string, checking
 * each path piece so that none can climb out of the root. unc builds a UNC path from a server
 * name, and directoryExists tests the mapped folder.
 */
#include "platform/windowspaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace platform::windowspaths {
namespace {

QString& rootPath()
{
    static QString path;
    return path;
}

bool validComponent(const QString& part)
{
    return !part.isEmpty() && part != u"." && part != u".." && !part.contains(u'/') &&
           !part.contains(QChar(0));
}

std::optional<QString> join(const QString& base, const QStringList& parts)
{
    QString path = base;
    for (const QString& part : parts) {
        if (!validComponent(part))
            return std::nullopt;
        path += u'/' + part;
    }
    return path;
}

} // namespace

// The root is made absolute and cleaned: "base/./x" set from /home/u becomes /home/u/base/x.
void setRoot(const QString& root)
{
    // No root maps nothing, rather than the current folder.
    rootPath() = root.isEmpty() ? QString() : QDir::cleanPath(QDir(root).absolutePath());
}

QString root()
{
    return rootPath();
}

std::optional<QString> toLocal(const QString& windowsPath)
{
    if (rootPath().isEmpty())
        return std::nullopt;
    if (windowsPath.startsWith(u"\\\\")) {
        // \\server\share\... : server and share are required.
        const QStringList parts = windowsPath.mid(2).split(u'\\');
        // \\srv\share\a maps to root/unc/srv/share/a; \\srv alone has one piece and maps to
        // nothing.
        if (parts.size() < 2)
            return std::nullopt;
        return join(rootPath() + QStringLiteral("/unc"), parts);
    }
    if (windowsPath.size() >= 2 && windowsPath.at(0).isLetter() && windowsPath.at(1) == u':') {
        // Only the drive letter is lowered: C:\Windows\x gives root/c:/Windows/x, and C: alone
        // gives root/c: itself.
        const QString drive = windowsPath.left(1).toLower() + u':';
        QString rest = windowsPath.mid(2);
        if (rest.startsWith(u'\\'))
            rest.remove(0, 1);
        QStringList parts = rest.split(u'\\');
        if (!parts.isEmpty() && parts.constLast().isEmpty())
            parts.removeLast(); // a trailing backslash names the folder itself
        return join(rootPath() + u'/' + drive, parts);
    }
    return std::nullopt;
}

std::optional<QString> unc(const QString& server, const QString& shareAndRest)
{
    // A backslash in the server name would move the share into its place, so it is refused here;
    // the share and the rest are checked only when the path is mapped.
    if (!validComponent(server) || server.contains(u'\\'))
        return std::nullopt;
    return QStringLiteral("\\\\") + server + u'\\' + shareAndRest;
}

bool directoryExists(const QString& windowsPath)
{
    const std::optional<QString> local = toLocal(windowsPath);
    return local && QFileInfo(*local).isDir();
}

} // namespace platform::windowspaths
