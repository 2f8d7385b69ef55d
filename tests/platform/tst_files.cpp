// Windows paths mapped under the configured root, and the text files read through them.

#include "platform/com/registry.h"
#include "platform/form.h"
#include "platform/textfile.h"
#include "platform/windowspaths.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <sys/stat.h>

// Test cases for mapping Windows paths to local paths under the configured root, and for reading
// text files through such paths; each test leaves no form loaded and no registry object alive.
class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after every test function and after every data row, so a leaked form or
    // object fails the row that leaked it.
    void cleanup();

    void toLocal_data();
    void toLocal();
    void noPathLeavesTheRoot_data();
    void noPathLeavesTheRoot();
    void uncServerNames_data();
    void uncServerNames();
    void directoryExists();
    void noRootMapsNothing();
    void symbolicLinksUnderTheRootAreFollowed_data();
    void symbolicLinksUnderTheRootAreFollowed();

    void readLines_data();
    void readLines();
    void readLinesThatCannotOpen_data();
    void readLinesThatCannotOpen();
    void aFailedReadKeepsWholeLines_data();
    void aFailedReadKeepsWholeLines();
};

namespace {

// Marks a path that maps to nothing; expected columns hold either a path relative to the root or
// this marker, so one comparison covers refused and accepted paths alike.
const QString None = QStringLiteral("<none>");

// Returns toLocal's result relative to the current root, e.g. root "/tmp/r" and local
// "/tmp/r/c:/windows/tovani.ini" give "c:/windows/tovani.ini"; a result outside the root is
// prefixed "<outside> " so it can never match an expected relative path.
QString mapped(const QString& windowsPath)
{
    const std::optional<QString> local = platform::windowspaths::toLocal(windowsPath);
    if (!local)
        return None;
    const QString root = platform::windowspaths::root();
    // The slash after the root is required so that a sibling such as "/tmp/r2/x" does not pass as
    // lying under "/tmp/r".
    return local->startsWith(root + u'/') ? local->mid(root.size() + 1)
                                          : QStringLiteral("<outside> ") + *local;
}

} // namespace

void TestFiles::cleanup()
{
    // Checked after every row: a test that leaves a form loaded would make the counts of the next
    // tests wrong.
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
}

void TestFiles::toLocal_data()
{
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("underRoot");
    // A one-character string holding U+0000, joined into paths below because a NUL inside a C
    // string literal would end the string when it becomes a QString.
    const QString nul(QChar(0));

    // Accepted paths: a UNC path maps to unc/<server>/<share>/..., a drive path to <letter>:/...,
    // with each backslash turned into a slash.
    QTest::newRow("UNC file") << R"(\\srv1\MERIDOX\BASES.TXT)"
                              << "unc/srv1/MERIDOX/BASES.TXT";
    QTest::newRow("UNC share") << R"(\\srv1\MERIDOX)"
                               << "unc/srv1/MERIDOX";
    QTest::newRow("drive file") << R"(c:\windows\tovani.ini)"
                                << "c:/windows/tovani.ini";
    // Only the drive letter is lower-cased; the other components keep their case as written.
    QTest::newRow("upper-case drive") << R"(C:\WINDOWS\tovani.ini)"
                                      << "c:/WINDOWS/tovani.ini";
    QTest::newRow("other drive") << R"(D:\data\x.txt)"
                                 << "d:/data/x.txt";
    // A drive root and a bare drive both map to the drive folder itself, with no trailing slash,
    // as a folder with a trailing backslash does.
    QTest::newRow("drive root") << R"(c:\)"
                                << "c:";
    QTest::newRow("bare drive") << "c:"
                                << "c:";
    QTest::newRow("folder with trailing backslash") << R"(c:\winnt\)"
                                                    << "c:/winnt";
    // Blanks at the start or end of a component are kept, not trimmed.
    QTest::newRow("blanks kept") << R"(c:\a b\ c )"
                                 << "c:/a b/ c ";

    // Refused paths: a component that is empty, "." or "..", or holds "/" or NUL, and any path
    // with neither a drive letter nor a UNC server and share.
    QTest::newRow("UNC without share") << R"(\\srv1)" << None;
    QTest::newRow("UNC empty server") << R"(\\\MERIDOX\BASES.TXT)" << None;
    QTest::newRow("UNC server .") << R"(\\.\MERIDOX\BASES.TXT)" << None;
    QTest::newRow("UNC server ..") << R"(\\..\MERIDOX\BASES.TXT)" << None;
    // A "/" inside a component would act as a separator on the local side and add components the
    // Windows path never had.
    QTest::newRow("UNC server with /") << R"(\\a/b\MERIDOX\BASES.TXT)" << None;
    QTest::newRow("UNC server with NUL") << "\\\\a" + nul + "b\\MERIDOX\\BASES.TXT" << None;
    QTest::newRow("UNC share ..") << R"(\\srv1\..\x)" << None;
    QTest::newRow("UNC .. deeper") << R"(\\srv1\MERIDOX\..\..\..\x)" << None;
    QTest::newRow("UNC empty component") << R"(\\srv1\MERIDOX\\BASES.TXT)" << None;
    QTest::newRow("drive ..") << R"(c:\..\..\etc\passwd)" << None;
    QTest::newRow("drive .. at the end") << R"(c:\windows\..)" << None;
    QTest::newRow("drive .") << R"(c:\windows\.\tovani.ini)" << None;
    QTest::newRow("drive component with /") << R"(c:\windows/../../x)" << None;
    QTest::newRow("drive component with NUL") << "c:\\win" + nul + "dows\\x" << None;
    QTest::newRow("drive empty component") << R"(c:\windows\\tovani.ini)" << None;
    QTest::newRow("relative") << R"(windows\tovani.ini)" << None;
    QTest::newRow("rooted without drive") << R"(\windows\tovani.ini)" << None;
    QTest::newRow("POSIX absolute") << "/etc/passwd" << None;
    // The drive must be a letter; a digit followed by a colon is not a drive.
    QTest::newRow("digit for a drive") << R"(1:\x)" << None;
    QTest::newRow("empty") << "" << None;
}

void TestFiles::toLocal()
{
    QFETCH(QString, windowsPath);
    QFETCH(QString, underRoot);
    testsupport::WindowsTree tree;
    // Every row is checked through mapped(), so a refused path must give None and an accepted one
    // a path under the root.
    QCOMPARE(mapped(windowsPath), underRoot);
}

void TestFiles::noPathLeavesTheRoot_data()
{
    QTest::addColumn<QString>("windowsPath");
    // Each would reach <outer>/secret.txt if its components were joined as they are.
    QTest::newRow("drive ..") << R"(c:\..\..\secret.txt)";
    // Within one Windows component, "/" followed by ".." would climb on the local side even though
    // the backslash-separated components look harmless.
    QTest::newRow("drive / ..") << R"(c:\x/../../../secret.txt)";
    QTest::newRow("UNC server ..") << R"(\\..\..\..\secret.txt)";
    QTest::newRow("UNC share ..") << R"(\\srv\..\..\..\secret.txt)";
    // The server name itself carries the slashes and the climb.
    QTest::newRow("UNC server with /") << R"(\\../../..\secret.txt)";
}

void TestFiles::noPathLeavesTheRoot()
{
    QFETCH(QString, windowsPath);
    QTemporaryDir outer;
    // The folder root/c:/x must exist because the local file system resolves ".." only through
    // folders that exist: root/c:/x/../../../secret.txt climbs x, c: and root and lands on
    // outer/secret.txt.
    QVERIFY(QDir(outer.path()).mkpath(QStringLiteral("root/c:/x")));
    QFile secret(outer.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("secret\n");
    secret.close();
    // The root is set inside the temporary folder, so a path that escaped would reach the secret
    // file one level above it.
    platform::windowspaths::setRoot(outer.filePath(QStringLiteral("root")));
    // Both the mapping and the read must refuse the path; the read reports NotOpened and returns
    // no lines, not even the single empty line an empty file gives.
    QCOMPARE(mapped(windowsPath), None);
    const platform::textfile::Lines read = platform::textfile::readLines(windowsPath);
    QCOMPARE(read.open, platform::textfile::OpenResult::NotOpened);
    QVERIFY(read.lines.isEmpty());
}

void TestFiles::uncServerNames_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("path");
    // The server name is given alone; unc() builds the whole path from it and a fixed share path,
    // keeping blanks as they are.
    QTest::newRow("a name") << "srv1"
                            << R"(\\srv1\MERIDOX\BASES.TXT)";
    QTest::newRow("name with blanks") << " srv 1 "
                                      << R"(\\ srv 1 \MERIDOX\BASES.TXT)";
    // An empty name, ".", "..", or a name holding "/", "\" or NUL builds no path.
    QTest::newRow("empty") << "" << None;
    QTest::newRow(".") << "." << None;
    QTest::newRow("..") << ".." << None;
    QTest::newRow("with /") << "srv/x" << None;
    QTest::newRow("only /") << "/" << None;
    QTest::newRow("with \\") << R"(srv\x)" << None;
    QTest::newRow("with NUL") << QString(QStringLiteral("srv") + QChar(0)) << None;
}

void TestFiles::uncServerNames()
{
    QFETCH(QString, server);
    QFETCH(QString, path);
    testsupport::WindowsTree tree;
    // Only the server srv1 has a file, so any other good name builds a path that cannot be opened.
    tree.write(R"(\\srv1\MERIDOX\BASES.TXT)", "base\r\n");
    const std::optional<QString> built =
        platform::windowspaths::unc(server, QStringLiteral(R"(MERIDOX\BASES.TXT)"));
    QCOMPARE(built.value_or(None), path);
    if (built) {
        // A good name reaches its server's file, or fails as an unreachable one would.
        const platform::textfile::Lines read = platform::textfile::readLines(*built);
        // " srv 1 " builds a valid path but names a server with no folder, so its read fails to
        // open.
        QCOMPARE(read.open == platform::textfile::OpenResult::Opened, server == u"srv1");
    }
}

void TestFiles::directoryExists()
{
    testsupport::WindowsTree tree;
    // Before the tree holds anything the folder does not exist.
    QVERIFY(!platform::windowspaths::directoryExists(R"(c:\windows)"));
    tree.write(R"(c:\windows)", "a file, not a folder");
    // A file with the folder's name does not count as a folder.
    QVERIFY(!platform::windowspaths::directoryExists(R"(c:\windows)"));
    tree.makeDirectory(R"(c:\winnt)");
    QVERIFY(platform::windowspaths::directoryExists(R"(c:\winnt)"));
    // The upper-case form with a trailing backslash is compared with what the local file system
    // says of "c:\WINNT", since whether "WINNT" finds "winnt" depends on the file system's case
    // rules; the drive letter is lower-cased either way.
    QVERIFY(platform::windowspaths::directoryExists(R"(C:\WINNT\)") ==
            QFileInfo(tree.local(R"(c:\WINNT)")).isDir());
    // A ".." component is refused even where it would lead back to a folder that exists.
    QVERIFY(!platform::windowspaths::directoryExists(R"(c:\winnt\..\winnt)"));
}

void TestFiles::noRootMapsNothing()
{
    platform::windowspaths::setRoot(QString());
    // An empty root must not turn into the current folder.
    QCOMPARE(platform::windowspaths::toLocal(R"(c:\windows\tovani.ini)").value_or(None), None);
    // UNC paths are refused the same way as drive paths when no root is set.
    QCOMPARE(platform::windowspaths::toLocal(R"(\\srv1\MERIDOX\BASES.TXT)").value_or(None), None);
}

void TestFiles::symbolicLinksUnderTheRootAreFollowed_data()
{
    // Where the link stands under the root; the share's folder lies outside the root.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("windowsPath");
    // The link replaces the server folder, so the target must hold MERIDOX/BASES.TXT.
    QTest::newRow("a server mounted by a link")
        << u"unc/srv1"_qs << uR"(\\srv1\MERIDOX\BASES.TXT)"_qs;
    QTest::newRow("a share that is a link")
        << u"unc/srv1/MERIDOX"_qs << uR"(\\srv1\MERIDOX\BASES.TXT)"_qs;
    // The link replaces the drive folder itself, so c:\MERIDOX\BASES.TXT resolves through it to
    // the folder outside the root.
    QTest::newRow("a drive that is a link") << u"c:"_qs << uR"(c:\MERIDOX\BASES.TXT)"_qs;
}

void TestFiles::symbolicLinksUnderTheRootAreFollowed()
{
    QFETCH(QString, link);
    QFETCH(QString, windowsPath);
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    // The root is set before the link is made; mapping looks only at the text of the path, so the
    // order does not matter to it.
    platform::windowspaths::setRoot(root.path());
    // The target holds MERIDOX/BASES.TXT, or BASES.TXT when the link is the share itself.
    const QString target =
        link.endsWith(u"MERIDOX") ? elsewhere.path() : elsewhere.filePath(u"MERIDOX"_qs);
    // Creates the target with any missing parents, e.g. elsewhere/MERIDOX when the link stands for
    // a server or a drive.
    QVERIFY(QDir().mkpath(target));
    QFile file(target + u"/BASES.TXT"_qs);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("BASE1\r\n");
    file.close();
    const QString at = root.filePath(link);
    // Creates the parent of the link's place, e.g. root/unc for "unc/srv1" or root/unc/srv1 for
    // the share, since a link can only be made inside a folder that exists.
    QVERIFY(QDir().mkpath(QFileInfo(at).absolutePath()));
    // The link points at the temporary folder itself; the target computed above only decides where
    // BASES.TXT was written within it.
    QVERIFY(QFile::link(elsewhere.path(), at));
    // The mapping is lexical: the path stays under the root, and the link is followed.
    QVERIFY(mapped(windowsPath) != None && !mapped(windowsPath).startsWith(u"<outside>"));
    const platform::textfile::Lines read = platform::textfile::readLines(windowsPath);
    QCOMPARE(read.open, platform::textfile::OpenResult::Opened);
    // The CRLF is dropped, so the single line read is the text alone.
    QCOMPARE(read.lines, QStringList{u"BASE1"_qs});
}

void TestFiles::readLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // CRLF, LF and CR each end one line.
    QTest::newRow("CRLF") << QByteArray("a\r\nb\r\nc") << QStringList{"a", "b", "c"};
    QTest::newRow("LF") << QByteArray("a\nb\nc") << QStringList{"a", "b", "c"};
    QTest::newRow("CR") << QByteArray("a\rb\rc") << QStringList{"a", "b", "c"};
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    // A break at the very end adds no empty last line, whichever kind it is.
    QTest::newRow("trailing CRLF adds no line")
        << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("trailing CR adds no line") << QByteArray("a\r") << QStringList{"a"};
    QTest::newRow("blank line inside") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    // LF then CR is two breaks with an empty line between, since only CR followed by LF counts as
    // one.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    // An empty file gives one empty line, not none; likewise a lone break gives one empty line and
    // two breaks give two.
    QTest::newRow("empty file") << QByteArray() << QStringList{""};
    QTest::newRow("one line break") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("two line breaks") << QByteArray("\n\n") << QStringList{"", ""};
    // Blanks at either end of a line are kept.
    QTest::newRow("blanks kept") << QByteArray("  base 1  \r\n") << QStringList{"  base 1  "};
    // The UTF-8 byte order mark is dropped and does not become part of the first line.
    QTest::newRow("BOM dropped") << QByteArray("\xEF\xBB\xBF"
                                               "a\r\nb")
                                 << QStringList{"a", "b"};
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << QStringList{""};
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9\r\n\xE2\x82\xAC")
                           << QStringList{u"café"_qs, u"€"_qs};
    // When the bytes are not valid UTF-8 the file is decoded as Windows-1252, whether the odd byte
    // is at the end or inside the text.
    QTest::newRow("Windows-1252 at the end") << QByteArray("caf\xE9") << QStringList{u"café"_qs};
    QTest::newRow("Windows-1252 inside")
        << QByteArray("\xE9t\xE9\r\n\x80 \x9C") << QStringList{u"été"_qs, u"€ œ"_qs};
    // The choice is made for the whole file: one byte that is invalid UTF-8 turns even the valid
    // UTF-8 sequence of the first line into two Windows-1252 characters.
    QTest::newRow("one bad byte makes it all 1252")
        << QByteArray("caf\xC3\xA9\r\n\xE9") << QStringList{u"cafÃ©"_qs, u"é"_qs};
    // The byte order mark is dropped even when the rest of the file turns out to be Windows-1252.
    QTest::newRow("BOM dropped before Windows-1252") << QByteArray("\xEF\xBB\xBF"
                                                                   "Base d\xE9p")
                                                     << QStringList{u"Base dép"_qs};
}

void TestFiles::readLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    testsupport::WindowsTree tree;
    // Each row writes its bytes to the same UNC file and reads them back through its Windows path.
    tree.write(R"(\\srv1\MERIDOX\BASES.TXT)", bytes);
    const platform::textfile::Lines read =
        platform::textfile::readLines(R"(\\srv1\MERIDOX\BASES.TXT)");
    QCOMPARE(read.open, platform::textfile::OpenResult::Opened);
    // A read that ran to the end reports no failure; aFailedReadKeepsWholeLines covers the failing
    // case.
    QVERIFY(!read.readFailed);
    QCOMPARE(read.lines, lines);
}

void TestFiles::readLinesThatCannotOpen_data()
{
    QTest::addColumn<QString>("windowsPath");
    QTest::newRow("missing file") << R"(\\srv1\MERIDOX\AUTRE.TXT)";
    // The server folder srv2 does not exist under the root.
    QTest::newRow("missing server") << R"(\\srv2\MERIDOX\BASES.TXT)";
    // A folder stands where the file should be; opening it must fail and not return its contents
    // as lines.
    QTest::newRow("a folder in place of the file") << R"(c:\windows\tovani.ini)";
    // An empty server name is refused by the mapping, so nothing is ever opened.
    QTest::newRow("no server named") << R"(\\\MERIDOX\BASES.TXT)";
    // A named pipe stands in the file's place; it must be refused without being opened.
    QTest::newRow("a pipe in place of the file") << R"(\\srv1\MERIDOX\FIFO.TXT)";
}

void TestFiles::readLinesThatCannotOpen()
{
    QFETCH(QString, windowsPath);
    testsupport::WindowsTree tree;
    tree.write(R"(\\srv1\MERIDOX\BASES.TXT)", "base\r\n");
    // A folder with the file's name, so the path exists but is not a regular file.
    tree.makeDirectory(R"(c:\windows\tovani.ini)");
    // Opening a pipe for reading would wait for a writer for ever.
    QCOMPARE(mkfifo(QFile::encodeName(tree.local(R"(\\srv1\MERIDOX\FIFO.TXT)")).constData(), 0600),
             0);
    const platform::textfile::Lines read = platform::textfile::readLines(windowsPath);
    // NotOpened always comes with an empty line list, never the single empty line of an empty
    // file.
    QCOMPARE(read.open, platform::textfile::OpenResult::NotOpened);
    QVERIFY(read.lines.isEmpty());
}

void TestFiles::aFailedReadKeepsWholeLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // True when the read stopped with an error before the end of the file.
    QTest::addColumn<bool>("readFailed");
    QTest::addColumn<QStringList>("lines");
    // A read that reached the end keeps its last line even with no break after it.
    QTest::newRow("read to the end")
        << QByteArray("a\r\nb\r\nc") << false << QStringList{"a", "b", "c"};
    // On a failed read the last line is kept only if a break ended it; here "c" has none and is
    // dropped.
    QTest::newRow("cut inside a line")
        << QByteArray("a\r\nb\r\nc") << true << QStringList{"a", "b"};
    // Both lines ended with a break, so the failure costs nothing.
    QTest::newRow("cut after a break") << QByteArray("a\nb\n") << true << QStringList{"a", "b"};
    // A CR ends its line at once, so "a" is whole even though an LF might have followed.
    QTest::newRow("cut between CR and LF") << QByteArray("a\r") << true << QStringList{"a"};
    // No line was ended, so what is left matches an empty file: one empty line.
    QTest::newRow("cut inside the first line") << QByteArray("ab") << true << QStringList{""};
    QTest::newRow("nothing read") << QByteArray() << true << QStringList{""};
}

void TestFiles::aFailedReadKeepsWholeLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readFailed);
    QFETCH(QStringList, lines);
    // linesRead works on the bytes directly, so a failed read is simulated without a file that
    // fails.
    QCOMPARE(platform::textfile::linesRead(bytes, readFailed), lines);
}

// A console application object is enough: none of these tests makes a widget.
QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
