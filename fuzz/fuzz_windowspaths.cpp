// The mapping of Windows paths (and of server names read from configuration) under the root.
// Whatever the input, a mapped path stays under the root.
#include "fuzz/require.h"
#include "platform/windowspaths.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

using fuzz::require;

namespace {

const QString Root = QStringLiteral("/nonexistent/fuzz-root");

void requireUnderRoot(const std::optional<QString>& local)
{
    if (!local)
        return;
    require(local->startsWith(Root + u'/'), "outside the root", *local);
    require(QDir::cleanPath(*local) == *local, "not a clean path", *local);
    require(!local->contains(QChar(0)), "a NUL in the path", *local);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (platform::windowspaths::root() != Root)
        platform::windowspaths::setRoot(Root);
    if (size == 0)
        return 0;

    // The first byte picks what to map; the rest is the text.
    const uint8_t mode = data[0];
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    if (mode & 1) {
        requireUnderRoot(platform::windowspaths::toLocal(text));
        return 0;
    }
    // A server name from tovani.ini: up to the first TAB, then the share and the rest.
    const qsizetype tab = text.indexOf(u'\t');
    const QString server = tab < 0 ? text : text.left(tab);
    const QString rest = tab < 0 ? QStringLiteral("MERIDOX\\BASES.TXT") : text.mid(tab + 1);
    const std::optional<QString> path = platform::windowspaths::unc(server, rest);
    if (!path)
        return 0;
    require(!server.isEmpty() && server != u"." && server != u".." && !server.contains(u'/') &&
                !server.contains(u'\\') && !server.contains(QChar(0)),
            "a server name that names no server was taken", server);
    require(path->startsWith(QStringLiteral("\\\\") + server + u'\\'), "server not kept", *path);
    requireUnderRoot(platform::windowspaths::toLocal(*path));
    return 0;
}
