#pragma once

#include <QFileInfo>
#include <QIODevice>
#include <QSettings>
#include <QString>
#include <QStringList>

// Where the administrator's settings file is, and how it is read. Header-only, so that
// component plug-ins, which do not link the launcher, find and read the same file as the
// launcher does.
namespace platform::settings {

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

namespace detail {

inline bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

inline QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Every value is a text taken as the administrator wrote it: Qt's own INI reading would make
// a list of a value with a comma, unescape backslashes and drop what follows a ';'.
// "[section]" starts a section ("[General]" is none); a line whose first character past the
// blanks is ';' or '#' is a comment; "key = value" takes the value after the first '=', blanks
// around it removed, or what lies between a pair of double quotes around it, kept as it is.
// Any other line is passed over; a key given twice keeps its last value.
inline bool readWhole(QIODevice& device, QSettings::SettingsMap& map)
{
    const QString text = QString::fromUtf8(device.readAll());
    QString section;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = trimmedBlanks(QStringView(text).sliced(start, end - start));
        // CR LF ends one line.
        start =
            end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
            continue;
        if (line.front() == u'[' && line.back() == u']') {
            section = trimmedBlanks(line.sliced(1, line.size() - 2)).toString();
            if (section == QLatin1String("General"))
                section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QStringView key = trimmedBlanks(line.first(equals));
        QStringView value = trimmedBlanks(line.sliced(equals + 1));
        if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
            value = value.sliced(1, value.size() - 2);
        map.insert(section.isEmpty() ? key.toString() : section + u'/' + key.toString(),
                   value.toString());
    }
    return true;
}

inline bool neverWrite(QIODevice&, const QSettings::SettingsMap&)
{
    return false;
}

} // namespace detail

// The format in which the settings file is read; it is never written.
inline QSettings::Format fileFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), detail::readWhole, detail::neverWrite);
    return format;
}

// A text setting exactly as written, or fallback when the file or the key is missing.
inline QString text(const QString& key, const QString& fallback)
{
    const QString path = filePath();
    if (path.isEmpty())
        return fallback;
    const QSettings file(path, fileFormat());
    return file.value(key, fallback).toString();
}

} // namespace platform::settings
