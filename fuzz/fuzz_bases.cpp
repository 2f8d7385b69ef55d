// BASES.TXT as the database choice reads it, from a real file on the default server:
// every byte sequence gives a list, one entry per line, with no line break inside an entry.
#include "fuzz/require.h"
#include "platform/textfile.h"
#include "platform/windowspaths.h"
#include "startup/databaselist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using fuzz::require;

namespace {

struct World
{
    QTemporaryDir dir;
    QString bases;
    World()
    {
        platform::windowspaths::setRoot(dir.path());
        bases = dir.path() + QStringLiteral("/unc/SRV1/MERIDOX/BASES.TXT");
        QDir().mkpath(dir.path() + QStringLiteral("/unc/SRV1/MERIDOX"));
        QDir().mkpath(dir.path() + QStringLiteral("/c:/windows"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World world;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(world.bases);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the file");
        require(file.write(bytes) == bytes.size(), "short write");
    }

    const databaselist::Result result = databaselist::read(QStringLiteral("SRV1"));
    require(result.found, "an existing BASES.TXT not found");
    require(result.server == QStringLiteral("SRV1"), "read from another server");
    require(!result.entries.isEmpty(), "no entry at all");
    require(result.entries.size() <= bytes.size() + 1, "more entries than bytes");
    for (const QString& entry : result.entries)
        require(!entry.contains(u'\n') && !entry.contains(u'\r'), "a line break in an entry");
    // The same bytes decoded and split in memory give the same entries.
    require(result.entries == platform::textfile::splitLines(platform::textfile::decode(bytes)),
            "entries differ");
    return 0;
}
