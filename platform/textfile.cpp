#include "platform/textfile.h"

#include "platform/windowspaths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace textfile {

QString decode(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252", QStringDecoder::Flag::Stateless);
    if (ansi.isValid())
        return ansi.decode(bytes);
    return QString::fromLatin1(bytes);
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
    if (start < size || lines.isEmpty())
        lines.append(text.mid(start));
    return lines;
}

Lines readLines(const QString& windowsPath)
{
    Lines result;
    const std::optional<QString> local = windowspaths::toLocal(windowsPath);
    if (!local || QFileInfo(*local).isDir())
        return result;
    QFile file(*local);
    if (!file.open(QIODevice::ReadOnly))
        return result;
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
    if (result.readFailed) {
        // Keep only whole lines: the last piece may have been cut by the failure.
        const qsizetype end = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        bytes.truncate(end < 0 ? 0 : end + 1);
    }
    result.lines = splitLines(decode(bytes));
    return result;
}

} // namespace textfile
