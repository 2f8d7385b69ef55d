/*
 * Reads a text file named by Windows path through windowspaths, gathering its bytes in 64 KiB
 * reads. linesRead then drops a piece cut by a failed read, decode picks UTF-8 or Windows-1252,
 * and splitLines cuts the text into lines.
 */
#include "platform/textfile.h"

#include "platform/windowspaths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace platform::textfile {

QString decode(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    // Invalid UTF-8 is taken as Windows-1252 when that codec is available, else as Latin-1, which
    // decodes every byte.
    QStringDecoder ansi("windows-1252", QStringDecoder::Flag::Stateless);
    if (ansi.isValid())
        return ansi.decode(view);
    return QString::fromLatin1(view);
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    const QChar* data = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // For a, CR LF, b, LF the result is a and b: a final break leaves start at size and adds
    // nothing, while an empty text still gives one empty line.
    if (start < size || lines.isEmpty())
        lines.append(text.mid(start));
    return lines;
}

Lines readLines(const QString& windowsPath)
{
    Lines result;
    const std::optional<QString> local = platform::windowspaths::toLocal(windowsPath);
    // Only a regular file: a folder, a pipe or a device in its place would fail, block or
    // never end.
    if (!local || !QFileInfo(*local).isFile())
        return result;
    QFile file(*local);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    // Opened is set as soon as the file opens, even when a later read fails.
    result.open = OpenResult::Opened;
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0) {
            result.readFailed = true;
            break;
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    file.close();
    result.lines = linesRead(std::move(bytes), result.readFailed);
    return result;
}

QStringList linesRead(QByteArray bytes, bool readFailed)
{
    if (readFailed) {
        // Keep only whole lines: the last piece may have been cut by the failure.
        const qsizetype end = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        // After a failure, ab LF cd keeps only ab LF; bytes with no line end at all are all
        // dropped.
        bytes.truncate(end < 0 ? 0 : end + 1);
    }
    return splitLines(decode(bytes));
}

} // namespace platform::textfile
