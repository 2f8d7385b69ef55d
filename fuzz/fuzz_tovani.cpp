// The server line of tovani.ini: whatever the file holds, the server name comes from the last
// server line, and the path of BASES.TXT made with it stays under the root.
#include "fuzz/require.h"
#include "platform/textfile.h"
#include "platform/windowspaths.h"
#include "startup/databaselist.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

using fuzz::require;

namespace {

const QString Root = QStringLiteral("/nonexistent/fuzz-root");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (platform::windowspaths::root() != Root)
        platform::windowspaths::setRoot(Root);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = platform::textfile::splitLines(platform::textfile::decode(bytes));
    const QString server = databaselist::serverFromConfiguration(lines);

    // The last line that starts with the product name, case and all.
    const QString* last = nullptr;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("VESTRAMIK")))
            last = &line;
    if (!last) {
        require(server.isEmpty(), "a server without a server line", server);
    } else {
        const QString fromColumn21 = last->mid(20);
        require(fromColumn21.startsWith(server), "not the text from column 21", server);
        require(!server.contains(u','), "a comma in the name", server);
        const QString after = fromColumn21.mid(server.size());
        require(after.isEmpty() || after.startsWith(u','), "the name stops short", server);
    }

    const std::optional<QString> bases = databaselist::basesPath(server);
    if (!bases)
        return 0;
    const std::optional<QString> local = platform::windowspaths::toLocal(*bases);
    require(local.has_value(), "a server taken but its path not mapped", *bases);
    require(local->startsWith(Root + QStringLiteral("/unc/")), "outside the root", *local);
    require(QDir::cleanPath(*local) == *local, "not a clean path", *local);
    require(local->endsWith(QStringLiteral("/MERIDOX/BASES.TXT")), "another file", *local);
    return 0;
}
