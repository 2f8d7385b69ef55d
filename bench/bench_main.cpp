// The launcher's benchmarks: each prints the launcher's figure, a floor measured in the same
// run and their ratio. Run through scripts/bench.sh (a Release build); never part of ctest.
//   BENCH_RUNS    repeated runs of each start-up and hand-over measurement (median taken),
//                 default 15
//   BENCH_SIZES   line counts of the list benchmark, default 1000,100000,1000000
//   BENCH_LONG_MB the long line of the over-long-line benchmark, in MB, default 5
#include "benchsupport.h"
#include "platform/windowspaths.h"
#include "startup/frm_selectionbase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int runsWanted()
{
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS");
    return runs > 0 ? runs : 15;
}

// A Windows world and settings for the launcher: BASES.TXT on the default server.
class Environment
{
public:
    explicit Environment(const QStringList& databases)
    {
        const QString config = m_dir.filePath(QStringLiteral("config/esppadom"));
        QDir().mkpath(config);
        {
            QSettings ini(config + QStringLiteral("/launcher.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("ServeurParDefaut"), QStringLiteral("SRVBENCH"));
            ini.setValue(QStringLiteral("Plateforme/RacineWindows"), root());
        }
        writeBases(databases.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
    QString root() const { return m_dir.filePath(QStringLiteral("root")); }
    QString basesFile() const { return root() + QStringLiteral("/unc/SRVBENCH/MERIDOX/BASES.TXT"); }
    void writeBases(const QByteArray& bytes) const
    {
        QDir().mkpath(root() + QStringLiteral("/unc/SRVBENCH/MERIDOX"));
        QDir().mkpath(root() + QStringLiteral("/c:/windows"));
        QFile file(basesFile());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    QProcessEnvironment process() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_dir.filePath(QStringLiteral("config")));
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private:
    QTemporaryDir m_dir;
};

// Milliseconds from the start of the process to its first window; -1 when none came.
double timeToFirstWindow(const QString& program, const QProcessEnvironment& env)
{
    const bench::Run run = bench::runProgram(program, env);
    const long long shown = bench::valueOf(run.output, "shown");
    if (!run.ok || shown < 0)
        return -1;
    return double(shown - run.startNs) / 1e6;
}

void benchStartup()
{
    const QString floorProgram = bench::programFolder() + QStringLiteral("/bench-floor-dialog");
    const QString launcherProgram =
        bench::programFolder() + QStringLiteral("/bench-launcher-startup");
    struct Case
    {
        QString what;
        QStringList databases;
    };
    const QList<Case> cases = {
        {QStringLiteral("start-up to the database choice (2 entries)"),
         {QStringLiteral("BASE1"), QStringLiteral("BASE2")}},
        {QStringLiteral("start-up to the sign-in (1 entry)"), {QStringLiteral("BASE1")}},
    };
    for (const Case& c : cases) {
        Environment environment(c.databases);
        const QProcessEnvironment env = environment.process();
        QList<double> floor, launcher;
        bool launcherShown = true;
        // Interleaved, so both see the same state of the machine.
        for (int i = 0; i < runsWanted(); ++i) {
            floor.append(timeToFirstWindow(floorProgram, env));
            const double t = timeToFirstWindow(launcherProgram, env);
            launcherShown = launcherShown && t >= 0;
            launcher.append(t);
        }
        if (!launcherShown)
            bench::printNote(c.what, QStringLiteral("the launcher showed no window"));
        bench::printFigure(c.what + QStringLiteral(", median"),
                           launcherShown ? bench::median(launcher) : -1, bench::median(floor),
                           QStringLiteral("ms"));
    }
}

QList<int> listSizes()
{
    QList<int> sizes;
    for (const QString& part : qEnvironmentVariable("BENCH_SIZES").split(u',', Qt::SkipEmptyParts))
        if (part.toInt() > 0)
            sizes.append(part.toInt());
    return sizes.isEmpty() ? QList<int>{1000, 100000, 1000000} : sizes;
}

// The database choice's load step reading BASES.TXT into its combo box, against a raw read of
// the same file split into lines.
void benchList()
{
    Environment environment({});
    qputenv("XDG_CONFIG_DIRS",
            environment.process().value(QStringLiteral("XDG_CONFIG_DIRS")).toLocal8Bit());
    platform::windowspaths::setRoot(environment.root());
    double previousLauncher = -1, previousFloor = -1;
    int previousSize = 0;
    for (const int size : listSizes()) {
        QByteArray bytes;
        bytes.reserve(qsizetype(size) * 16);
        for (int i = 0; i < size; ++i)
            bytes += "BASE_" + QByteArray::number(i) + "\r\n";
        environment.writeBases(bytes);
        const int repeats = size >= 1000000 ? 3 : 5;
        QList<double> launcher, floor;
        int entries = 0;
        for (int r = 0; r < repeats; ++r) {
            QElapsedTimer clock;
            clock.start();
            QFile file(environment.basesFile());
            if (!file.open(QIODevice::ReadOnly))
                return;
            const QStringList lines =
                QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
            floor.append(double(clock.nsecsElapsed()) / 1e6);
            Q_UNUSED(lines);

            clock.restart();
            Frm_SelectionBase& choice = frmSelectionBase();
            choice.load();
            entries = choice.Cbo_BaseDispo()->count();
            launcher.append(double(clock.nsecsElapsed()) / 1e6);
            choice.unload();
        }
        const double l = bench::median(launcher), f = bench::median(floor);
        bench::printFigure(QStringLiteral("BASES.TXT of %1 lines into the list").arg(size), l, f,
                           QStringLiteral("ms"));
        if (entries != size)
            bench::printNote(QString(), QStringLiteral("the list held %1 entries").arg(entries));
        if (previousSize > 0)
            bench::printNote(QStringLiteral("  growth from %1 lines (x%2 lines)")
                                 .arg(previousSize)
                                 .arg(size / previousSize),
                             QStringLiteral("launcher x%1, floor x%2")
                                 .arg(l / previousLauncher, 0, 'f', 1)
                                 .arg(f / previousFloor, 0, 'f', 1));
        previousLauncher = l;
        previousFloor = f;
        previousSize = size;
    }
}

// The demo environment of scripts/demo-setup.sh, in a folder of its own.
class Demo
{
public:
    Demo()
    {
        QProcess setup;
        setup.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        setup.start(QStringLiteral("bash"),
                    {QStringLiteral(LAUNCHER_SOURCE_DIR "/scripts/demo-setup.sh"), m_dir.path()});
        m_ready = setup.waitForFinished(120000) && setup.exitStatus() == QProcess::NormalExit &&
                  setup.exitCode() == 0;
        setup.readAllStandardOutput();
    }
    bool ready() const { return m_ready; }
    void writeBases(const QByteArray& bytes) const
    {
        QFile file(m_dir.filePath(QStringLiteral("windows/unc/SRVDEMO/MERIDOX/BASES.TXT")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    QProcessEnvironment process() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_dir.filePath(QStringLiteral("config")));
        // The demo store's administrator; never printed.
        env.insert(QStringLiteral("BENCH_DEMO_PASSWORD"), QStringLiteral("Superviseur-2024"));
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};

// Peak and present resident memory of the launcher with the main window and both modules
// open (medians of the hand-over runs), -1 when none finished.
double launcherPeakKib = -1;
double launcherRssKib = -1;

// The splash's second tick to the main window shown with rights applied, then each module
// window opened with its control through its menu item, against a bare main window and bare
// children in a process of the same shape.
void benchHandover()
{
    Demo demo;
    if (!demo.ready()) {
        bench::printNote(QStringLiteral("hand-over"), QStringLiteral("the demo set-up failed"));
        return;
    }
    const QString program = bench::programFolder() + QStringLiteral("/bench-handover");
    const QProcessEnvironment env = demo.process();
    const QList<QByteArray> keys = {"handover-ns", "module1-ns", "module2-ns", "peak-kib",
                                    "rss-kib"};
    QMap<QByteArray, QList<double>> launcher, floor;
    bool launcherOk = true;
    for (int i = 0; i < runsWanted(); ++i) {
        const bench::Run f = bench::runProgram(program, env, {QStringLiteral("floor")});
        const bench::Run l = bench::runProgram(program, env, {QStringLiteral("launcher")});
        launcherOk = launcherOk && l.ok;
        for (const QByteArray& key : keys) {
            if (f.ok)
                floor[key].append(double(bench::valueOf(f.output, key)));
            if (l.ok)
                launcher[key].append(double(bench::valueOf(l.output, key)));
        }
    }
    if (!launcherOk)
        bench::printNote(QStringLiteral("hand-over"),
                         QStringLiteral("a launcher run failed; its figures are left out"));
    auto ms = [](const QList<double>& values) {
        return values.isEmpty() ? -1 : bench::median(values) / 1e6;
    };
    bench::printFigure(QStringLiteral("second tick to main window with rights, median"),
                       ms(launcher.value("handover-ns")), ms(floor.value("handover-ns")),
                       QStringLiteral("ms"));
    bench::printFigure(QStringLiteral("import module window with its control, median"),
                       ms(launcher.value("module1-ns")), ms(floor.value("module1-ns")),
                       QStringLiteral("ms"));
    bench::printFigure(QStringLiteral("export module window with its control, median"),
                       ms(launcher.value("module2-ns")), ms(floor.value("module2-ns")),
                       QStringLiteral("ms"));
    if (!launcher.value("peak-kib").isEmpty())
        launcherPeakKib = bench::median(launcher.value("peak-kib"));
    if (!launcher.value("rss-kib").isEmpty())
        launcherRssKib = bench::median(launcher.value("rss-kib"));
}

// One line of BASES.TXT that the server does not know, from the start-up to the sign-in's
// message naming it on screen: a line of megabytes (an accidental binary file on the share)
// against an ordinary name. Both pay the same password check.
void benchLongLine()
{
    Demo demo;
    if (!demo.ready()) {
        bench::printNote(QStringLiteral("over-long line"),
                         QStringLiteral("the demo set-up failed"));
        return;
    }
    const int megabytes = qEnvironmentVariableIntValue("BENCH_LONG_MB") > 0
                              ? qEnvironmentVariableIntValue("BENCH_LONG_MB")
                              : 5;
    QByteArray longLine(megabytes * 1000 * 1000, ' ');
    for (qsizetype i = 0; i < longLine.size(); ++i) {
        const char c = char((i * 37) % 256);
        if (c != '\r' && c != '\n')
            longLine[i] = c;
    }
    const QString program = bench::programFolder() + QStringLiteral("/bench-longline");
    const QProcessEnvironment env = demo.process();
    QList<double> launcher, floor;
    bool ok = true;
    auto once = [&](const QByteArray& line, QList<double>& into) {
        demo.writeBases(line + "\r\n");
        const bench::Run run = bench::runProgram(program, env);
        const long long ns = bench::valueOf(run.output, "message-ns");
        ok = ok && run.ok && ns > 0;
        if (run.ok && ns > 0)
            into.append(double(ns) / 1e6);
    };
    // Interleaved, so both see the same state of the machine.
    for (int i = 0; i < qMin(runsWanted(), 7); ++i) {
        once("ESPPADOM_INCONNUE", floor);
        once(longLine, launcher);
    }
    if (!ok)
        bench::printNote(QStringLiteral("over-long line"),
                         QStringLiteral("a run showed no message; its figure is left out"));
    bench::printFigure(QStringLiteral("%1 MB line to the sign-in's message, median").arg(megabytes),
                       launcher.isEmpty() ? -1 : bench::median(launcher),
                       floor.isEmpty() ? -1 : bench::median(floor), QStringLiteral("ms"));
}

void benchMemory()
{
    const QString floorProgram = bench::programFolder() + QStringLiteral("/bench-floor-mdi");
    const QProcessEnvironment env = Environment({}).process();
    QList<double> floorKib, floorRssKib;
    for (int i = 0; i < 5; ++i) {
        const bench::Run floor = bench::runProgram(floorProgram, env);
        if (floor.ok && bench::valueOf(floor.output, "peak-kib") > 0) {
            floorKib.append(double(bench::valueOf(floor.output, "peak-kib")));
            floorRssKib.append(double(bench::valueOf(floor.output, "rss-kib")));
        }
    }
    bench::printFigure(QStringLiteral("peak memory, main window and both modules"),
                       launcherPeakKib > 0 ? launcherPeakKib / 1024 : -1,
                       floorKib.isEmpty() ? -1 : bench::median(floorKib) / 1024,
                       QStringLiteral("MiB"));
    // The peak includes the sign-in's password hashing; what stays resident shows the rest.
    bench::printFigure(QStringLiteral("resident memory then, same state"),
                       launcherRssKib > 0 ? launcherRssKib / 1024 : -1,
                       floorRssKib.isEmpty() ? -1 : bench::median(floorRssKib) / 1024,
                       QStringLiteral("MiB"));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchStartup();
    benchList();
    benchHandover();
    benchMemory();
    benchLongLine();
    return 0;
}
