// The decoding and line splitting of the list files (BASES.TXT, tovani.ini).
#include "fuzz/require.h"
#include "platform/textfile.h"

#include <cstddef>
#include <cstdint>

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = platform::textfile::decode(bytes);

    // Each byte gives at most one character, whichever decoding applies.
    require(text.size() <= bytes.size(), "more characters than bytes");

    const QStringList lines = platform::textfile::splitLines(text);
    require(!lines.isEmpty(), "no line at all");

    qsizetype characters = 0;
    for (const QString& line : lines) {
        require(!line.contains(u'\n') && !line.contains(u'\r'), "a line break inside a line");
        characters += line.size();
    }
    // Every line break ends one line: at least one break between two lines.
    require(characters + lines.size() - 1 <= text.size(), "characters appeared");

    // The lines, each ended by LF, read back as the same lines.
    require(platform::textfile::splitLines(lines.join(u'\n') + u'\n') == lines, "lines not stable");
    return 0;
}
