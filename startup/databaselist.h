#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The list of databases: BASES.TXT in the share MERIDOX of a file server, first on the
// default server, else on the server that the last server line of tovani.ini names.
namespace databaselist {

// \\<server>\MERIDOX\BASES.TXT, or nothing when the name names no server.
std::optional<QString> basesPath(const QString& server);

// c:\windows\tovani.ini when c:\windows exists, else c:\winnt\tovani.ini.
QString configurationPath();

// The server that the last server line names ("" when there is none). A server line starts
// with the product name in its first nine characters, case and all; the name runs from
// column 21 up to the first comma after it.
QString serverFromConfiguration(const QStringList& lines);

struct Result
{
    bool found = false;
    QStringList entries;
    QString server; // the server whose BASES.TXT gave the entries
};

// Reads the list: from the default server, else from the configured one. Never shows
// anything; found is false when neither file could be opened.
Result read(const QString& defaultServer);

} // namespace databaselist
