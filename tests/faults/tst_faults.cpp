// The fault table: each row runs the whole launcher in a child process against one broken
// component or list file, and checks what the user sees, the exit status, that the run
// ends (no hang, no process left behind) and that the password shows nowhere.
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace {

// Typed at every sign-in. Each run checks that these bytes appear nowhere in the runner's standard
// output or standard error.
const QByteArray Password = "Pw-7f3!secret";

// How a file or folder stands on disk (Binary for the Windows root: a file in its place).
enum class Shape { Good, Missing, Unreadable, Directory, Binary, LongLine, InvalidUtf8, Nul };

// 4096 bytes from a fixed sequence, the same on every call. They fill the Binary shape of both
// list files and the file put in place of the Windows root.
QByteArray binaryBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 7919) % 256));
    return bytes;
}

// A BASES.TXT of that shape; Good holds one entry.
QByteArray basesContent(Shape shape)
{
    switch (shape) {
    case Shape::Binary:
        return binaryBytes();
    case Shape::LongLine:
        // A single line of 10 MiB of one letter, with a line break only at its very end.
        return QByteArray(10 * 1024 * 1024, 'x') + "\r\n";
    case Shape::InvalidUtf8:
        // The literal is split so that the hex escape ends before the letters that follow it. The
        // second line holds bytes that are not valid UTF-8.
        return "Donn\xe9"
               "es\r\n\xff\xfe\x80\r\n";
    case Shape::Nul:
        // The length 15 is given explicitly so that the inner NUL and everything after it are
        // kept. The first line is BA, a NUL, then SE1; the second line is BASE2.
        return QByteArray("BA\0SE1\r\nBASE2\r\n", 15);
    default:
        // Good and every other shape hold one entry. Missing, Unreadable and Directory ignore the
        // content anyway.
        return "BASE1\r\n";
    }
}

// A tovani.ini of that shape; when it names a server, it names SRV2.
QByteArray tovaniContent(Shape shape)
{
    // Every shape that names a server uses this line, so a run that gets past tovani.ini lists the
    // two entries of SRV2's BASES.TXT.
    const QByteArray line = "VESTRAMIK serveur  =SRV2,";
    switch (shape) {
    case Shape::Binary:
        return binaryBytes();
    case Shape::LongLine:
        // The 10 MiB run of letters follows the server line on the same line.
        return "[Serveurs]\r\n" + line + QByteArray(10 * 1024 * 1024, 'x') + "\r\n";
    case Shape::InvalidUtf8:
        return "[Donn\xe9"
               "es]\r\n" +
               line + "\xff\xfe r\xe9seau\r\n";
    case Shape::Nul:
        // 28 bytes, with the NUL falling inside the server's name between SR and V2.
        return QByteArray("VESTRAMIK serveur  =SR\0V2,\r\n", 28);
    default:
        return "[Serveurs]\r\n" + line + "\r\n";
    }
}

// The status of a child that could not give up root's power to read any file.
constexpr int CannotDropReadAnyFile = 121;

// Takes root's power to read any file away from this process and from what it runs, so that
// a mode-000 file is refused while files that root owns stay readable; false when refused.
// The bounding and inheritable sets go too: exec as root would give the power back otherwise.
bool dropReadAnyFile()
{
    // Each power is dropped from the bounding set only if it is there. The drop needs CAP_SETPCAP,
    // so any refusal fails the whole call.
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        if (prctl(PR_CAPBSET_READ, cap, 0, 0, 0) == 1 && prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0)
            return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // A pid of 0 in the header means this process; version 3 reads two data words.
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // Both powers are numbered below 32, so only the first data word needs changing.
    const __u32 mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective &= ~mask;
    data[0].permitted &= ~mask;
    data[0].inheritable &= ~mask;
    // capset writes all three sets at once. Clearing the permitted set as well keeps the effective
    // bit from being raised again.
    return syscall(SYS_capset, &header, data) == 0;
}

// What one runner process left behind. everything keeps the raw bytes, so the password search does
// not depend on UTF-8 decoding.
struct Outcome
{
    bool finished = false;
    // -1 when the runner did not exit normally, for example after the kill in run().
    int status = -1;
    QString output;
    QString errors;        // stderr
    QByteArray everything; // stdout and stderr
};

// The runner ends a run that hangs on its own after 60 s; this is the last resort.
constexpr int RunnerGuardMs = 90000;
// Once one run has hung the others are not waited for: the test fails at once instead.
bool earlierRunHung = false;

// One private temporary folder per row, holding the Windows root with its files, the settings file
// and the password file; it all goes when the World is destroyed. Files are placed first and the
// settings shapes recorded, then run() writes the settings and starts the runner.
class World
{
public:
    QString root() const { return m_dir.filePath(QStringLiteral("root")); }

    void place(const QString& relative, Shape shape, const QByteArray& content)
    {
        // relative is joined to root() with a slash; for example, c:/windows/tovani.ini becomes
        // root/c:/windows/tovani.ini.
        placeAt(root() + u'/' + relative, shape, content);
    }

    // The default server's list file, with one entry.
    void placeGoodList()
    {
        place(QStringLiteral("unc/SRV1/MERIDOX/BASES.TXT"), Shape::Good, basesContent(Shape::Good));
    }

    void placeAt(const QString& path, Shape shape, const QByteArray& content)
    {
        // The parent folders are made for every shape, Missing included, so only the file itself
        // is absent.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (shape == Shape::Missing)
            return;
        if (shape == Shape::Directory) {
            QDir().mkpath(path);
            return;
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // Mode 000 is applied after writing: the content is there, but only a process that holds
        // root's read-any power can read it.
        if (shape == Shape::Unreadable)
            QFile::setPermissions(path, {});
    }

    QString settingsFile() const
    {
        return m_dir.filePath(QStringLiteral("config/esppadom/launcher.ini"));
    }

    // How the settings file stands, and the Windows root it names (Missing: not made).
    void setSettings(Shape file, Shape rootShape)
    {
        m_settingsShape = file;
        m_rootShape = rootShape;
    }

    // Writes the settings and the password file, starts FAULT_RUNNER with the row's folders,
    // settings and module, and waits for it. withoutReadAnyFile strips root's read-any power from
    // the child only.
    Outcome run(const QStringList& components, const QString& set, const QString& open,
                bool withoutReadAnyFile)
    {
        const QString config = m_dir.filePath(QStringLiteral("config"));
        QDir().mkpath(config + QStringLiteral("/esppadom"));
        // Any shape other than Good removes the root that place() filled, so Missing leaves no
        // root at all and Binary leaves a file where the folder was.
        if (m_rootShape != Shape::Good) {
            QDir(root()).removeRecursively();
            if (m_rootShape == Shape::Binary) // a file where the folder should be
                placeAt(root(), Shape::Binary, binaryBytes());
        }
        // The settings always name SRV1 as the default server and point RacineWindows at this
        // World's root. Only the shape of the file changes between rows.
        const QByteArray settings = "ServeurParDefaut=SRV1\nCompteSuperviseur=ALICE\n"
                                    "[Plateforme]\nRacineWindows=" +
                                    root().toUtf8() + '\n';
        // Written with m_settingsShape, so the Unreadable and Directory rows carry the same text,
        // just not in a readable file.
        placeAt(settingsFile(), m_settingsShape, settings);
        QStringList folders;
        for (const QString& name : components)
            folders << testsupport::fixturePluginFolder(name);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), config);
        // offscreen lets the runner show its windows with no display. XDG_CONFIG_DIRS makes it
        // find the settings written above.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        // Joined with ':', which the runner splits back into a folder list.
        env.insert(QStringLiteral("FAULT_COMPONENTS"), folders.join(u':'));
        env.insert(QStringLiteral("FAULT_SET"), set);
        env.insert(QStringLiteral("FAULT_OPEN"), open);
        // In a file only this user may read: another process sees a child's environment.
        const QString passwordFile = m_dir.filePath(QStringLiteral("password"));
        {
            QFile file(passwordFile);
            // QVERIFY can only return from a void function and run() returns an Outcome, so a
            // failure here ends the process instead.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate,
                           QFile::ReadOwner | QFile::WriteOwner))
                qFatal("cannot write the password file");
            file.write(Password);
        }
        env.insert(QStringLiteral("FAULT_PASSWORD_FILE"), passwordFile);
        QProcess process;
        process.setProcessEnvironment(env);
        if (withoutReadAnyFile) {
            // The modifier runs in the child between fork and exec, so only the runner loses the
            // power. A refusal exits with CannotDropReadAnyFile, which the rows turn into a skip.
            process.setChildProcessModifier([] {
                if (!dropReadAnyFile())
                    _exit(CannotDropReadAnyFile);
            });
        }
        process.start(QStringLiteral(FAULT_RUNNER));
        Outcome outcome;
        // A guard against a hang, not a measurement.
        outcome.finished = process.waitForFinished(RunnerGuardMs);
        // After the kill, the wait with no timeout collects the dead child, so none is left behind
        // and its output can still be read.
        if (!outcome.finished) {
            process.kill();
            process.waitForFinished();
        }
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        outcome.everything = out + err;
        outcome.output = QString::fromUtf8(out);
        outcome.errors = QString::fromUtf8(err);
        // The exit code has meaning only after a normal exit; a kill or a crash gives -1.
        outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return outcome;
    }

private:
    QTemporaryDir m_dir;
    Shape m_settingsShape = Shape::Good;
    Shape m_rootShape = Shape::Good;
};

// The run ended by itself, neither by the runner's deadline nor by the guard; a run that
// hung is remembered so that later rows fail at once.
bool runEnded(const Outcome& outcome)
{
    // The runner's own watchdog prints a timeout| line and exits with 124, so finished alone does
    // not prove that the run ended by itself.
    const bool ended = outcome.finished && !outcome.output.contains(QLatin1String("timeout|"));
    // The flag is sticky: once any run has hung, init() fails every later row.
    earlierRunHung = earlierRunHung || !ended;
    return ended;
}

// Each line shows in the output, each after the one before.
void verifySeenInOrder(const QString& output, const QStringList& seen)
{
    qsizetype from = 0;
    for (const QString& line : seen) {
        // Each search starts just past the previous match, so the lines must appear in that order.
        // Matching is by substring, so window|Frm_SelectionBase| accepts any count.
        const qsizetype at = output.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("not seen: %1\nin:\n%2").arg(line, output)));
        from = at + line.size();
    }
}

// Folders that together make a full working set; other rows leave a folder out or put a broken one
// before it.
const QStringList Good = {QStringLiteral("fake_dataaccess"), QStringLiteral("fake_rights"),
                          QStringLiteral("fake_modules")};
// Every row grants Accords and Exports at level 1, so the state of the menus depends only on the
// component under test.
const QString AllMenus = QStringLiteral("Droits.held=Accords:1,Exports:1");
// The message shown when no list of databases can be had; every row that expects it expects status
// 1.
const QString ServerMessage = QStringLiteral(
    "message|Critical|Message VESTRAMIK|Problème dans le nom ou l'adresse IP du serveur");

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listFiles_data();
    void listFiles();
    void components_data();
    void components();
    void settingsFaults_data();
    void settingsFaults();
};

void TestFaults::init()
{
    QVERIFY2(!earlierRunHung, "not run: an earlier run of the launcher did not end");
}

void TestFaults::listFiles_data()
{
    QTest::addColumn<int>("bases");  // BASES.TXT on the default server
    QTest::addColumn<int>("tovani"); // tovani.ini
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("seen"); // lines of what the user saw, in order

    // Two entries: either SRV2's list, reached through tovani.ini, or the two lines of a bad
    // BASES.TXT.
    const QString choice2 = QStringLiteral("window|Frm_SelectionBase|2");
    const QString signIn = QStringLiteral("window|Frm_Connexion");
    auto row = [](const char* name, Shape bases, Shape tovani, int status, QStringList seen) {
        QTest::newRow(name) << int(bases) << int(tovani) << status << seen;
    };
    // A window reached gives status 0, because the runner then leaves the program through the
    // program's own buttons.
    row("BASES.TXT missing, no tovani.ini", Shape::Missing, Shape::Missing, 1, {ServerMessage});
    row("BASES.TXT unreadable", Shape::Unreadable, Shape::Missing, 1, {ServerMessage});
    row("BASES.TXT a directory", Shape::Directory, Shape::Missing, 1, {ServerMessage});
    // Binary yields some number of entries, so only the window's appearance is checked, through a
    // prefix with no count.
    row("BASES.TXT binary", Shape::Binary, Shape::Missing, 0,
        {QStringLiteral("window|Frm_SelectionBase|")});
    // The 10 MiB line is the only entry, so the choice is skipped and the sign-in is the first
    // window shown.
    row("BASES.TXT a line of 10 MB", Shape::LongLine, Shape::Missing, 0, {signIn});
    row("BASES.TXT invalid UTF-8", Shape::InvalidUtf8, Shape::Missing, 0, {choice2});
    row("BASES.TXT a NUL byte", Shape::Nul, Shape::Missing, 0, {choice2});

    row("tovani.ini missing", Shape::Missing, Shape::Missing, 1, {ServerMessage});
    row("tovani.ini unreadable", Shape::Missing, Shape::Unreadable, 1, {ServerMessage});
    row("tovani.ini a directory", Shape::Missing, Shape::Directory, 1, {ServerMessage});
    row("tovani.ini binary", Shape::Missing, Shape::Binary, 1, {ServerMessage});
    row("tovani.ini a line of 10 MB", Shape::Missing, Shape::LongLine, 0, {choice2});
    row("tovani.ini invalid UTF-8", Shape::Missing, Shape::InvalidUtf8, 0, {choice2});
    // A NUL inside the server's name names no server.
    row("tovani.ini a NUL byte", Shape::Missing, Shape::Nul, 1, {ServerMessage});
}

void TestFaults::listFiles()
{
    QFETCH(int, bases);
    QFETCH(int, tovani);
    QFETCH(int, status);
    QFETCH(QStringList, seen);
    // Either file at mode 000 needs a run without root's read-any power.
    const bool unreadable = bases == int(Shape::Unreadable) || tovani == int(Shape::Unreadable);

    World world;
    world.place(QStringLiteral("unc/SRV1/MERIDOX/BASES.TXT"), Shape(bases),
                basesContent(Shape(bases)));
    world.place(QStringLiteral("c:/windows/tovani.ini"), Shape(tovani),
                tovaniContent(Shape(tovani)));
    // SRV2's list is always present, so the rows differ only in the two files under test.
    world.place(QStringLiteral("unc/SRV2/MERIDOX/BASES.TXT"), Shape::Good, "BASE3\r\nBASE4\r\n");
    // root reads any file: an unreadable one needs a run without that power.
    const bool asRoot = unreadable && geteuid() == 0;
    const Outcome outcome = world.run(Good, AllMenus, QString(), asRoot);

    QVERIFY2(runEnded(outcome), qPrintable(u"the launcher did not end:\n"_qs + outcome.output));
    // Checked after runEnded, so a hang is still recorded before the row is skipped.
    if (asRoot && outcome.status == CannotDropReadAnyFile)
        QSKIP("root's power to read any file cannot be given up here (no CAP_SETPCAP)");
    // Searched in the raw bytes of both streams, so no decoding can hide the password.
    QVERIFY2(!outcome.everything.contains(Password), "the password was shown");
    QCOMPARE(outcome.status, status);
    verifySeenInOrder(outcome.output, seen);
}

void TestFaults::components_data()
{
    // Folders are searched first found first, so a broken plug-in placed before the good set takes
    // the place of the good one.
    QTest::addColumn<QStringList>("folders"); // the component plug-ins, first found first
    QTest::addColumn<QString>("set");         // fixture settings
    QTest::addColumn<QString>("open");        // the module to open
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QString>("unseen"); // a line that must not show

    const QString signInFailed = QStringLiteral(
        "message|Exclamation|Message VESTRAMIK|La connexion à la base de données a échoué.");
    const QString cancel = QStringLiteral("cancel|Frm_Connexion");
    const QString unexpected =
        QStringLiteral("message|Critical|Message VESTRAMIK|Erreur inattendue : ");
    const QString mainWindow = QStringLiteral("window|MDI_Menu|");
    // A call made to fail, each with a number of its own, so the message must carry the
    // number of the call that failed.
    quint32 nextNumber = 0x80041001u;
    QString number;
    // Returns the setting to append to AllMenus and leaves its number in number, which the row
    // built right after it reads.
    auto fail = [&](const QString& key) {
        number = QStringLiteral("0x") + QString::number(nextNumber++, 16).toUpper();
        return QStringLiteral(";%1=%2").arg(key, number);
    };
    auto row = [&](const QString& name, const QStringList& folders, const QString& set,
                   const QString& open, int status, const QStringList& seen,
                   const QString& unseen = QString()) {
        QTest::newRow(qPrintable(name))
            << folders << AllMenus + set << open << status << seen << unseen;
    };
    const QStringList rightsAndModules = {QStringLiteral("fake_rights"),
                                          QStringLiteral("fake_modules")};
    const QStringList clientAndModules = {QStringLiteral("fake_dataaccess"),
                                          QStringLiteral("fake_modules")};
    const QStringList clientAndRights = {QStringLiteral("fake_dataaccess"),
                                         QStringLiteral("fake_rights")};

    // modules|1|010 means one module window is open, and while it is, only Exports is enabled.
    row(QStringLiteral("all present"), Good, QString(), QStringLiteral("import"), 0,
        {QStringLiteral("window|MDI_Menu|"), QStringLiteral("modules|1|010")});

    // The data-access server.
    const QStringList brokenClient[] = {
        rightsAndModules, QStringList{QStringLiteral("reg_notplugin")} + rightsAndModules,
        QStringList{QStringLiteral("fault_wrongroot_dataaccess")} + rightsAndModules,
        QStringList{QStringLiteral("fault_bare_dataaccess")} + rightsAndModules};
    // These four names are shared by every broken-component family below.
    const char* clientNames[] = {"missing", "not a plug-in", "wrong interface", "members missing"};
    // An unusable data-access server only fails the sign-in. The runner is shown the message, then
    // cancels the sign-in when it comes back, and the main window never appears; the status is 0.
    for (int i = 0; i < 4; ++i)
        row(QStringLiteral("data-access server: %1").arg(QLatin1String(clientNames[i])),
            brokenClient[i], QString(), QString(), 0, {signInFailed, cancel}, mainWindow);
    // Each failure names its step and the number of that call; for example, ClientConnect gives
    // Connexion au serveur : erreur 0x80041001.
    for (const auto& [member, step] : {std::pair{"ClientConnect", "Connexion au serveur"},
                                       std::pair{"OpenDatabase", "Ouverture de la base BASE1"}}) {
        const QString set = fail(QStringLiteral("CClient.fail.") + QLatin1String(member));
        row(QStringLiteral("data-access server: %1 fails").arg(QLatin1String(member)), Good, set,
            QString(), 0,
            {signInFailed + u'\n' + QLatin1String(step) + QStringLiteral(" : erreur ") + number,
             cancel},
            mainWindow);
    }
    // A failing disconnect shows only at the quit, after the main window, and ends the run with
    // status 1.
    const QString disconnectFails = fail(QStringLiteral("CClient.fail.ClientDisconnect"));
    row(QStringLiteral("data-access server: ClientDisconnect fails"), Good, disconnectFails,
        QString(), 1,
        {mainWindow, unexpected + QStringLiteral("déconnexion du serveur\nErreur ") + number});

    // The rights component.
    const QStringList brokenRights[] = {
        clientAndModules, QStringList{QStringLiteral("reg_notplugin")} + clientAndModules,
        QStringList{QStringLiteral("fault_wrongroot_rights")} + clientAndModules,
        QStringList{QStringLiteral("fault_bare_rights")} + clientAndModules};
    // Without a working rights component, the run ends with status 1 before the main window, on
    // the message about creating the rights object.
    for (int i = 0; i < 4; ++i)
        row(QStringLiteral("rights: %1").arg(QLatin1String(clientNames[i])), brokenRights[i],
            QString(), QString(), 1,
            {unexpected + QStringLiteral("création de l'objet des droits")}, mainWindow);
    // Each row fails one rights call. The message names that step with the argument it was made
    // with, such as DROITS or Accords.
    for (const auto& [entry, step] :
         {std::pair{"create", "création de l'objet des droits"}, std::pair{"Base", "CDroits.Base"},
          std::pair{"Utilisateur", "CDroits.Utilisateur"},
          std::pair{"Droit", "CDroits.Droit(DROITS)"}, std::pair{"Liste", "CDroits.Liste"},
          std::pair{"get_Valeur", "CDroit.Valeur (Accords)"},
          std::pair{"Ajouter", "CListeDroits.Ajouter(DROITS)"}}) {
        const QString set = fail(QStringLiteral("Droits.fail.") + QLatin1String(entry));
        row(QStringLiteral("rights: %1 fails").arg(QLatin1String(entry)), Good, set, QString(), 1,
            {unexpected + QString::fromUtf8(step) + QStringLiteral("\nErreur ") + number},
            mainWindow);
    }

    // Each module.
    for (const QString& module : {QStringLiteral("import"), QStringLiteral("export")}) {
        const QString kind =
            module == u"import" ? QStringLiteral("Brevalune") : QStringLiteral("Sorvaline");
        // The broken plug-in must come before Good here, because Good holds the working modules;
        // the first two rows simply leave fake_modules out.
        const QStringList broken[] = {
            clientAndRights, QStringList{QStringLiteral("reg_notplugin")} + clientAndRights,
            QStringList{QStringLiteral("fault_wrongroot_") + module} + Good,
            QStringList{QStringLiteral("fault_bare_") + module} + Good};
        // A module that cannot be made shows an unexpected error after the main window, yet the
        // run still ends with status 0.
        for (int i = 0; i < 4; ++i)
            row(QStringLiteral("%1 module: %2").arg(module, QLatin1String(clientNames[i])),
                broken[i], QString(), module, 0, {mainWindow, unexpected});
        row(QStringLiteral("%1 module: members missing (lacking)").arg(module),
            QStringList{QStringLiteral("fake_modules_lacking")} + Good, QString(), module, 0,
            {mainWindow, unexpected});
        const QString caption = module == u"import" ? QStringLiteral("Import des prises en charge")
                                                    : QStringLiteral("Exports des données");
        // The message names the failing member, with W_Sortir shown as lecture de W_Sortir,
        // followed by the module window's caption and the call's number.
        for (const char* member :
             {"TheClient", "TheDatabase", "DroitsUtilisateur", "Init", "W_Sortir"}) {
            const QString set = fail(kind + QStringLiteral(".fail.") + QLatin1String(member));
            const QString step =
                QLatin1String(member == QByteArray("W_Sortir") ? "lecture de W_Sortir" : member);
            row(QStringLiteral("%1 module: %2 fails").arg(module, QLatin1String(member)), Good, set,
                module, 0,
                {mainWindow,
                 unexpected + step + QStringLiteral(" (%1)\nErreur ").arg(caption) + number});
        }
    }
}

void TestFaults::components()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, set);
    QFETCH(QString, open);
    QFETCH(int, status);
    QFETCH(QStringList, seen);
    QFETCH(QString, unseen);

    World world;
    world.placeGoodList();
    const Outcome outcome = world.run(folders, set, open, false);

    QVERIFY2(runEnded(outcome), qPrintable(u"the launcher did not end:\n"_qs + outcome.output));
    QVERIFY2(!outcome.everything.contains(Password), "the password was shown");
    QCOMPARE(outcome.status, status);
    verifySeenInOrder(outcome.output, seen);
    // A QVERIFY2 failure inside verifySeenInOrder returns only from that helper, so the row stops
    // here by itself.
    if (QTest::currentTestFailed())
        return;
    // An empty unseen value means the row forbids nothing.
    if (!unseen.isEmpty())
        QVERIFY2(!outcome.output.contains(unseen), qPrintable(outcome.output));
}

void TestFaults::settingsFaults_data()
{
    QTest::addColumn<int>("file"); // the settings file
    QTest::addColumn<int>("root"); // the Windows root it names
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("seen");
    // On standard error; %1 is the settings file, %2 the root; empty: no cause at all.
    QTest::addColumn<QString>("cause");

    const QString signIn = QStringLiteral("window|Frm_Connexion");
    auto row = [](const char* name, Shape file, Shape root, int status, const QString& seen,
                  const char* cause) {
        QTest::newRow(name) << int(file) << int(root) << status << seen << QString::fromUtf8(cause);
    };
    // With good settings, nothing about them goes to standard error and the sign-in is reached.
    row("all good", Shape::Good, Shape::Good, 0, signIn, "");
    row("settings file unreadable", Shape::Unreadable, Shape::Good, 1, ServerMessage,
        "Le fichier de réglages %1 ne peut être lu : ");
    row("settings file a directory", Shape::Directory, Shape::Good, 1, ServerMessage,
        "Le fichier de réglages %1 est un dossier\n");
    row("Windows root missing", Shape::Good, Shape::Missing, 1, ServerMessage,
        "La racine Windows %2 (Plateforme/RacineWindows) n'existe pas\n");
    row("Windows root a file", Shape::Good, Shape::Binary, 1, ServerMessage,
        "La racine Windows %2 (Plateforme/RacineWindows) n'est pas un dossier\n");
}

void TestFaults::settingsFaults()
{
    QFETCH(int, file);
    QFETCH(int, root);
    QFETCH(int, status);
    QFETCH(QString, seen);
    QFETCH(QString, cause);

    World world;
    world.placeGoodList();
    world.setSettings(Shape(file), Shape(root));
    // Only an unreadable settings file needs the run without root's read-any power.
    const bool asRoot = file == int(Shape::Unreadable) && geteuid() == 0;
    const Outcome outcome = world.run(Good, AllMenus, QString(), asRoot);

    QVERIFY2(runEnded(outcome), qPrintable(u"the launcher did not end:\n"_qs + outcome.output));
    if (asRoot && outcome.status == CannotDropReadAnyFile)
        QSKIP("root's power to read any file cannot be given up here (no CAP_SETPCAP)");
    QCOMPARE(outcome.status, status);
    // The user still sees only what he saw before.
    QVERIFY2(outcome.output.contains(seen), qPrintable(outcome.output));
    // With an empty cause, neither message may start anywhere on standard error.
    if (cause.isEmpty()) {
        for (const char* any : {"Le fichier de réglages", "La racine Windows"})
            QVERIFY2(!outcome.errors.contains(QString::fromUtf8(any)), qPrintable(outcome.errors));
        return;
    }
    // Filled with this World's paths; for example, %1 becomes the path ending in
    // config/esppadom/launcher.ini.
    const QString expected = QString(cause)
                                 .replace(QLatin1String("%1"), world.settingsFile())
                                 .replace(QLatin1String("%2"), world.root());
    QVERIFY2(
        outcome.errors.contains(expected),
        qPrintable(
            QStringLiteral("not on standard error: %1\nin:\n%2").arg(expected, outcome.errors)));
}

// No GUI is needed here: this process only starts runners, and the windows live in the child
// processes, offscreen.
QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
