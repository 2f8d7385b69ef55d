#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

// Where the administrator's settings file is. Header-only, so that component plug-ins, which
// do not link the launcher, find the same file as the launcher does.
namespace settings {

// <dir>/esppadom/launcher.ini in the first folder of XDG_CONFIG_DIRS (default /etc/xdg)
// that has it; empty when none has.
inline QString filePath()
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        const QString path = dir + QStringLiteral("/esppadom/launcher.ini");
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

} // namespace settings
