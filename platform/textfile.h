#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading the launcher's text files, given by Windows path.
// - CRLF, LF and a lone CR each end a line; a line break after the last line begins no
//   further line; a file with no byte at all holds one empty line, since the first line is
//   read before the end of the file is first tested.
// - The text is UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped), else
//   Windows-1252.
// - A read that fails in the middle keeps the lines read so far.
namespace platform::textfile {

enum class OpenResult { Opened, NotOpened };

struct Lines
{
    OpenResult open = OpenResult::NotOpened;
    QStringList lines;
    bool readFailed = false;
};

Lines readLines(const QString& windowsPath);

// The decoding and splitting alone, for bytes already read.
QString decode(const QByteArray& bytes);
QStringList splitLines(const QString& text);
// The lines of the bytes read from a file; when a read failed after them, the last piece,
// which the failure may have cut, is left out.
QStringList linesRead(QByteArray bytes, bool readFailed);

} // namespace platform::textfile
