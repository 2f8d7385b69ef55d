/*
 * Helpers shared by the benchmark programs. runProgram stamps the monotonic clock just before
 * starting a child and keeps its stdout. valueOf pulls numbers back out of that output, and median
 * and printFigure turn repeated readings into one aligned line. A child reporting on the same
 * clock can have this start stamp subtracted from its reading.
 */
#include "benchsupport.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace bench {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    // An odd count takes the middle value; an even count averages the two middle values, so
    // {1,3,5,7} gives (3+5)/2 = 4.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

Run runProgram(const QString& program, const QProcessEnvironment& environment,
               const QStringList& arguments)
{
    Run run;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.startNs = monotonicNs();
    process.start(program, arguments);
    // A guard against a program that never ends, not a measurement.
    if (!process.waitForFinished(120000)) {
        // On timeout the child is killed and reaped, and the Run comes back with ok false and
        // empty output.
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.output = process.readAllStandardOutput();
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

long long valueOf(const QByteArray& output, const QByteArray& key)
{
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith(key + ' '))
            return line.mid(key.size() + 1).trimmed().toLongLong();
    return -1;
}

void printFigure(const QString& what, double launcher, double floor, const QString& unit)
{
    // A launcher figure of -1 or a floor of zero or less prints "-" instead of a ratio.
    const QString ratio = launcher >= 0 && floor > 0
                              ? QString::number(launcher / floor, 'f', 2) + u'x'
                              : QStringLiteral("-");
    std::printf("%-52s launcher %10.2f %-4s floor %10.2f %-4s ratio %s\n", qUtf8Printable(what),
                launcher, qUtf8Printable(unit), floor, qUtf8Printable(unit), qUtf8Printable(ratio));
    std::fflush(stdout);
}

void printNote(const QString& what, const QString& text)
{
    std::printf("%-52s %s\n", qUtf8Printable(what), qUtf8Printable(text));
    std::fflush(stdout);
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace bench
