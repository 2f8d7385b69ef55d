#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace bench {

qint64 monotonicNs();
double median(QList<double> values);

// Runs a program and waits for it; what it printed on stdout, and whether it ended by itself
// with status 0 within the guard time.
struct Run
{
    bool ok = false;
    QByteArray output;
    qint64 startNs = 0;
};
Run runProgram(const QString& program, const QProcessEnvironment& environment,
               const QStringList& arguments = {});

// The number after "<key> " on a line of output, or -1.
long long valueOf(const QByteArray& output, const QByteArray& key);

// A figure, its floor and their ratio, on one line.
void printFigure(const QString& what, double launcher, double floor, const QString& unit);
void printNote(const QString& what, const QString& text);

// The folder of the benchmark's programs (the folder of this program).
QString programFolder();

} // namespace bench
