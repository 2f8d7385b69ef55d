#pragma once

#include <QFile>

namespace bench {

// A field of /proc/self/status in KiB ("VmHWM:", "VmRSS:"); -1 when it cannot be read.
inline long long statusKib(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The process's peak resident memory (VmHWM), in KiB.
inline long long peakResidentKib()
{
    return statusKib("VmHWM:");
}

// The process's resident memory now (VmRSS), in KiB.
inline long long residentKib()
{
    return statusKib("VmRSS:");
}

} // namespace bench
