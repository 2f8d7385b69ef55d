/*
 * Tests databaselist in two parts. serverFromConfiguration picks a server name out of
 * configuration lines by fixed columns. read builds the list of bases, starting from a default
 * server. Each read row writes its files and folders into a testsupport::WindowsTree, calls read
 * with srv1 as the default, and compares found, entries and server. Taken together, the rows fix
 * the lookup order: first the default server's bases file, then the server named in the ini file
 * under c:\windows, or under c:\winnt only when c:\windows is absent.
 */
#include "startup/databaselist.h"
#include "support/testsupport.h"

#include <QTest>

using Files = QList<std::pair<QString, QByteArray>>;
// Lets QTest carry a list of (path, bytes) pairs as a data column.
Q_DECLARE_METATYPE(Files)
using databaselist::Result;

namespace {

// A server line: the product name, columns 10 to 20 filled, then the rest from column 21.
QString line21(const QString& fromColumn21)
{
    // The name takes columns 1 to 9 and "=SERVEUR   " takes columns 10 to 20, so the argument
    // starts exactly at column 21.
    return QStringLiteral("VESTRAMIK") + QStringLiteral("=SERVEUR   ") + fromColumn21;
}

QByteArray iniBytes(const QString& fromColumn21)
{
    // CRLF line ends under a section header, as the ini file holds them.
    return "[Reseau]\r\n" + line21(fromColumn21).toUtf8() + "\r\n";
}

// Bases1 is the file on srv1, the default server given to read. Bases2 is on srv2 and is reached
// only through the server named in the ini file.
const QString Bases1 = QStringLiteral("\\\\srv1\\MERIDOX\\BASES.TXT");
const QString Bases2 = QStringLiteral("\\\\srv2\\MERIDOX\\BASES.TXT");
const QString IniWindows = QStringLiteral("c:\\windows\\tovani.ini");
const QString IniWinnt = QStringLiteral("c:\\winnt\\tovani.ini");

} // namespace

class TestDatabaseList : public QObject
{
    Q_OBJECT

private slots:
    void serverLine_data();
    void serverLine();
    void read_data();
    void read();
};

void TestDatabaseList::serverLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("server");

    QTest::newRow("name then comma") << QStringList{line21("srv1,port=12,x")} << "srv1";
    QTest::newRow("no comma: rest of line")
        << QStringList{line21("srv1 et la suite")} << "srv1 et la suite";
    QTest::newRow("space before comma kept") << QStringList{line21("srv1 ,x")} << "srv1 ";
    // Nine letters plus eleven commas fill columns 1 to 20, so srv1 starts at column 21. Columns
    // 10 to 20 are not checked, and commas there do not cut the name.
    QTest::newRow("comma before column 21 plays no part")
        << QStringList{QStringLiteral("VESTRAMIK,,,,,,,,,,,srv1,x")} << "srv1";
    // A comma right at column 21 gives an empty name; the reader does not skip to the next field.
    QTest::newRow("comma at column 21") << QStringList{line21(",srv1")} << "";
    QTest::newRow("line of 20 characters") << QStringList{line21("")} << "";
    QTest::newRow("line of 9 characters") << QStringList{"VESTRAMIK"} << "";
    // Each matching line overwrites the result, so the last one counts, even when it is too short
    // to hold a name (next row).
    QTest::newRow("last line wins")
        << QStringList{line21("srv1"), "Autre=1", line21("srv2,")} << "srv2";
    QTest::newRow("short last line wins, even empty")
        << QStringList{line21("srv1"), QStringLiteral("VESTRAMIK court")} << "";
    // The match is on the exact case of the name, starting at column 1.
    QTest::newRow("lower case is no server line")
        << QStringList{QStringLiteral("vestramik=SERVEUR   srv1")} << "";
    QTest::newRow("leading blank is no server line")
        << QStringList{QStringLiteral(" VESTRAMIK=SERVEUR  srv1")} << "";
    // A line that does not match leaves the earlier result, so srv1 stays.
    QTest::newRow("lower case after a server line")
        << QStringList{line21("srv1"), QStringLiteral("Vestramik=SERVEUR   srv2")} << "srv1";
    QTest::newRow("no server line") << QStringList{"[Reseau]", "Serveur=srv1"} << "";
    QTest::newRow("no line") << QStringList{} << "";
}

void TestDatabaseList::serverLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, server);
    QCOMPARE(databaselist::serverFromConfiguration(lines), server);
}

void TestDatabaseList::read_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<Result>("expected");

    const QStringList windows{"c:\\windows"};

    // Entries are the file's lines as they stand: not deduplicated, not trimmed, blank lines kept.
    QTest::newRow("duplicates kept in file order")
        << Files{{Bases1, "A\r\nB\r\nA\r\n"}} << windows
        << Result{true, QStringList{"A", "B", "A"}, "srv1"};
    QTest::newRow("blanks around a name kept") << Files{{Bases1, "  A  \r\nB"}} << windows
                                               << Result{true, QStringList{"  A  ", "B"}, "srv1"};
    QTest::newRow("blank line inside") << Files{{Bases1, "A\n\nB\n"}} << windows
                                       << Result{true, QStringList{"A", "", "B"}, "srv1"};
    // A final line break ends the last line without opening another. Yet an empty file, or a file
    // holding one line break, still gives one empty entry.
    QTest::newRow("trailing line break adds nothing")
        << Files{{Bases1, "A\r\n"}} << windows << Result{true, QStringList{"A"}, "srv1"};
    QTest::newRow("LF, CRLF and lone CR end lines")
        << Files{{Bases1, "A\nB\r\nC\rD"}} << windows
        << Result{true, QStringList{"A", "B", "C", "D"}, "srv1"};
    QTest::newRow("empty file gives one empty entry")
        << Files{{Bases1, ""}} << windows << Result{true, QStringList{""}, "srv1"};
    QTest::newRow("one blank line gives one empty entry")
        << Files{{Bases1, "\r\n"}} << windows << Result{true, QStringList{""}, "srv1"};
    // Without a byte-order mark the bytes are read as Windows-1252, with the mark as UTF-8; both
    // rows must spell the same name.
    QTest::newRow("Windows-1252 text") << Files{{Bases1, "Base d\xE9partement\r\n"}} << windows
                                       << Result{true, QStringList{"Base département"}, "srv1"};
    QTest::newRow("UTF-8 with byte-order mark")
        << Files{{Bases1, "\xEF\xBB\xBF"
                          "Base d\xC3\xA9partement\r\n"}}
        << windows << Result{true, QStringList{"Base département"}, "srv1"};
    // The default server's file wins even when the ini file names another server with its own
    // file.
    QTest::newRow("default server first: tovani.ini not used")
        << Files{{Bases1, "Defaut"}, {IniWindows, iniBytes("srv2")}, {Bases2, "Autre"}} << windows
        << Result{true, QStringList{"Defaut"}, "srv1"};
    QTest::newRow("default missing: server from tovani.ini")
        << Files{{IniWindows, iniBytes("srv2,1")}, {Bases2, "X\nY"}} << windows
        << Result{true, QStringList{"X", "Y"}, "srv2"};
    QTest::newRow("empty file on the configured server")
        << Files{{IniWindows, iniBytes("srv2")}, {Bases2, ""}} << windows
        << Result{true, QStringList{""}, "srv2"};
    // The ini file names srv1, whose file is missing; read looks no further and reports not found.
    QTest::newRow("tovani.ini names the unreachable default server")
        << Files{{IniWindows, iniBytes("srv1")}} << windows << Result{false, {}, ""};
    // When c:\windows exists but holds no ini file the search stops there; c:\winnt is read only
    // when c:\windows is absent.
    QTest::newRow("c:\\windows without tovani.ini: c:\\winnt not tried")
        << Files{{IniWinnt, iniBytes("srv2")}, {Bases2, "X"}} << windows << Result{false, {}, ""};
    QTest::newRow("no c:\\windows: c:\\winnt\\tovani.ini")
        << Files{{IniWinnt, iniBytes("srv2")}, {Bases2, "X"}} << QStringList{}
        << Result{true, QStringList{"X"}, "srv2"};
    QTest::newRow("no tovani.ini anywhere")
        << Files{{Bases2, "X"}} << QStringList{} << Result{false, {}, ""};
    QTest::newRow("no server line")
        << Files{{IniWindows, "[Reseau]\r\nvestramik=SERVEUR   srv2\r\n"}, {Bases2, "X"}} << windows
        << Result{false, {}, ""};
    // The last server line yields an empty name, which counts as no server even after a good line.
    QTest::newRow("last server line empty after a good one")
        << Files{{IniWindows, iniBytes("srv2") + "VESTRAMIK\r\n"}, {Bases2, "X"}} << windows
        << Result{false, {}, ""};
    // Names such as "..", or names holding backslashes, are refused instead of being joined into a
    // share path.
    QTest::newRow("a server name cannot climb out of the share")
        << Files{{IniWindows, iniBytes("..")}} << windows << Result{false, {}, ""};
    QTest::newRow("a server name cannot hold a path")
        << Files{{IniWindows, iniBytes("srv2\\MERIDOX\\BASES.TXT\\..")}, {Bases2, "X"}} << windows
        << Result{false, {}, ""};
}

void TestDatabaseList::read()
{
    QFETCH(Files, files);
    QFETCH(QStringList, folders);
    QFETCH(Result, expected);

    // Each row builds its own tree, so read sees only that row's folders and files.
    testsupport::WindowsTree tree;
    for (const QString& folder : folders)
        tree.makeDirectory(folder);
    for (const auto& [path, bytes] : files)
        tree.write(path, bytes);

    // srv1 is the default in every row, which is why Bases1 is the file read first.
    const Result result = databaselist::read(QStringLiteral("srv1"));
    QCOMPARE(result.found, expected.found);
    QCOMPARE(result.entries, expected.entries);
    QCOMPARE(result.server, expected.server);
}

QTEST_MAIN(TestDatabaseList)
#include "tst_databaselist.moc"
