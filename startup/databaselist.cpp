/*
 * Finds and reads the list of databases. read first tries BASES.TXT on the default server. Only
 * when that file cannot be opened does it read tovani.ini from configurationPath, take the server
 * from the last matching line there, and try that server's BASES.TXT. Result.server records which
 * server gave the entries.
 */
#include "startup/databaselist.h"

#include "platform/textfile.h"
#include "platform/windowspaths.h"
#include "startup/mod_menu.h"

namespace databaselist {
namespace {

constexpr qsizetype ServerColumn = 20; // column 21, counted from 0

// The lines of BASES.TXT on that server, or nothing when the file cannot be opened.
std::optional<QStringList> readBases(const QString& server)
{
    const std::optional<QString> path = basesPath(server);
    if (!path)
        return std::nullopt;
    // Whether the lines come from a whole or a partial read is not looked at; only the open result
    // decides.
    platform::textfile::Lines file = platform::textfile::readLines(*path);
    if (file.open != platform::textfile::OpenResult::Opened)
        return std::nullopt;
    // A read cut short keeps the entries read so far (readLines keeps the whole lines).
    return file.lines;
}

} // namespace

std::optional<QString> basesPath(const QString& server)
{
    return platform::windowspaths::unc(server, QStringLiteral("MERIDOX\\BASES.TXT"));
}

QString configurationPath()
{
    if (platform::windowspaths::directoryExists(QStringLiteral("c:\\windows")))
        return QStringLiteral("c:\\windows\\tovani.ini");
    return QStringLiteral("c:\\winnt\\tovani.ini");
}

QString serverFromConfiguration(const QStringList& lines)
{
    QString server;
    for (const QString& line : lines) {
        if (!line.startsWith(Mod_Menu::Produit, Qt::CaseSensitive))
            continue;
        // A matching line too short to reach the server column clears any server found earlier, so
        // the last matching line wins even when it names none.
        if (line.size() <= ServerColumn) {
            server.clear();
            continue;
        }
        const qsizetype comma = line.indexOf(u',', ServerColumn);
        // Example: with no comma after index 20 the rest of the line is the name; with a comma at
        // index 25, mid(20, 5) takes the five characters before it.
        server = comma < 0 ? line.mid(ServerColumn) : line.mid(ServerColumn, comma - ServerColumn);
    }
    return server;
}

Result read(const QString& defaultServer)
{
    Result result;
    if (std::optional<QStringList> lines = readBases(defaultServer)) {
        result.found = true;
        result.entries = std::move(*lines);
        result.server = defaultServer;
        return result;
    }
    // The open result of tovani.ini is not looked at: whatever lines were read are searched, and
    // found stays false unless the named server's BASES.TXT opens.
    const platform::textfile::Lines ini = platform::textfile::readLines(configurationPath());
    const QString server = serverFromConfiguration(ini.lines);
    if (std::optional<QStringList> lines = readBases(server)) {
        result.found = true;
        result.entries = std::move(*lines);
        result.server = server;
    }
    return result;
}

} // namespace databaselist
