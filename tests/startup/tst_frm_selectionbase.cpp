/*
 * Drives the database selection dialog of the startup sequence against a BASES.TXT written into a
 * simulated Windows tree on the default server's share. Each test writes that file, then either
 * shows the dialog or runs Mod_Menu::Main. It then checks the layout, how typed or picked text
 * reaches Mod_Menu::G_NomBase, and when the dialog stays loaded. init must run before each row to
 * create the settings, the tree and a logon name. cleanup unloads the forms and then requires that
 * no form and no registered COM object is left, so a leak fails the row that caused it.
 */
#include "fixtures/fixturelog.h"
#include "platform/com/registry.h"
#include "platform/form.h"
#include "platform/logon.h"
#include "platform/showntext.h"
#include "startup/ecranpresentation.h"
#include "startup/frm_connexion.h"
#include "startup/frm_selectionbase.h"
#include "startup/mod_menu.h"
#include "startupdriver.h"
#include "support/testsupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using testsupport::Message;

namespace {

// Path of the list the dialog reads; its server part matches the ServeurParDefaut value set in
// init, and each row writes its bytes here before the dialog or Main reads them.
const QString Bases = QStringLiteral("\\\\srv1\\MERIDOX\\BASES.TXT");

// A line of megabytes, as an accidental binary file on the share gives one: no line break in
// it, words of every byte, invalid as UTF-8.
QByteArray binaryLine(int size)
{
    // Filled in place below; the initial 'x' bytes are all overwritten.
    QByteArray line(size, 'x');
    for (int i = 0; i < size; ++i) {
        // Because 37 is odd, each run of 256 consecutive positions yields every byte value exactly
        // once, so the line holds every byte value many times over.
        const char c = char((i * 37) % 256);
        // CR and LF become spaces so the whole buffer stays a single line of the file.
        line[i] = (c == '\r' || c == '\n') ? ' ' : c;
    }
    return line;
}

QString ellipsis()
{
    // U+2026, the single-character ellipsis a cut entry is expected to end with.
    return QString(QChar(0x2026));
}

} // namespace

class TestFrmSelectionBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void okButton_data();
    void okButton();
    void pickedEntry();
    void overLongLine_data();
    void overLongLine();
    void main_data();
    void main();

private:
    // Writes the bases file, then shows the dialog and waits until its window is exposed, so
    // geometry and focus checks see the real window.
    void showDialog(const QByteArray& bases);

    // Simulated Windows file tree, recreated per row so each starts with only c:\windows and the
    // file it writes.
    std::unique_ptr<testsupport::WindowsTree> m_tree;
    // Settings holding the default server; cleanup resets them after the tree.
    std::unique_ptr<testsupport::SettingsFile> m_settings;
};

void TestFrmSelectionBase::initTestCase()
{
    // Every expected pixel value below is computed for one of three resolutions, so the whole case
    // stops here on any other screen.
    QVERIFY2(startupdriver::screenHasExpectedDpi(), "the screen has not the resolution expected");
}

void TestFrmSelectionBase::init()
{
    m_settings =
        std::make_unique<testsupport::SettingsFile>(QVariantMap{{"ServeurParDefaut", "srv1"}});
    m_tree = std::make_unique<testsupport::WindowsTree>();
    m_tree->makeDirectory("c:\\windows");
    startupdriver::resetState();
    // A fixed logon name so code reading the user's name sees the same value in every row; cleanup
    // removes it again.
    platform::setLogonNameForTest(QByteArray("jdupont"));
}

void TestFrmSelectionBase::cleanup()
{
    // Forms are unloaded before the counts below, which must then be zero: a form or COM object
    // surviving a row fails that row rather than the next.
    startupdriver::unloadAll();
    platform::setLogonNameForTest(std::nullopt);
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
    // The tree and settings go last, after every form that might read them has been unloaded.
    m_tree.reset();
    m_settings.reset();
}

void TestFrmSelectionBase::showDialog(const QByteArray& bases)
{
    m_tree->write(Bases, bases);
    frmSelectionBase().show();
    QVERIFY(QTest::qWaitForWindowExposed(frmSelectionBase().window()));
}

void TestFrmSelectionBase::layout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("list");
    QTest::addColumn<QRect>("ok");
    QTest::addColumn<QRect>("quit");

    // Twips at the screen's resolution: 15 to the pixel at 96 dpi, 12 at 120, 10 at 144.
    const int dpi = startupdriver::expectedDpi();
    // Only the row for the current resolution is added; the others scale the 96 dpi row, e.g.
    // width 210 × 120/96 = 262.5 gives 263 and × 144/96 = 315, height 81 gives 101 and 122 (121.5
    // rounded up).
    if (dpi == 96)
        QTest::newRow("96 dpi") << QSize(210, 81) << QRect(16, 16, 177, 21) << QRect(88, 48, 49, 25)
                                << QRect(144, 48, 49, 25);
    if (dpi == 120)
        QTest::newRow("120 dpi") << QSize(263, 101) << QRect(20, 20, 221, 26)
                                 << QRect(110, 60, 61, 31) << QRect(180, 60, 61, 31);
    if (dpi == 144)
        QTest::newRow("144 dpi") << QSize(315, 122) << QRect(24, 24, 266, 32)
                                 << QRect(132, 72, 74, 38) << QRect(216, 72, 74, 38);
}

void TestFrmSelectionBase::layout()
{
    QFETCH(QSize, size);
    QFETCH(QRect, list);
    QFETCH(QRect, ok);
    QFETCH(QRect, quit);

    // Two entries, so the dialog opens with a list to drop down.
    showDialog("A\r\nB\r\n");
    Frm_SelectionBase& form = frmSelectionBase();
    QWidget* window = form.window();
    QCOMPARE(window->windowTitle(), QStringLiteral("Sélection de la Base de Données"));
    // The title bar offers neither a system menu nor a close button.
    QVERIFY(!(window->windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(window->size(), size);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Centred on the screen, frame included.
    const QPoint centre = window->screen()->availableGeometry().center();
    // Up to two pixels of rounding are tolerated, counted as the sum of the x and y offsets.
    QVERIFY((window->frameGeometry().center() - centre).manhattanLength() <= 2);
    QCOMPARE(form.Cbo_BaseDispo()->geometry(), list);
    QCOMPARE(form.Cmd_OK()->geometry(), ok);
    QCOMPARE(form.Cmd_Quitter()->geometry(), quit);
    QCOMPARE(form.Cmd_OK()->text(), QStringLiteral("&OK"));
    QCOMPARE(form.Cmd_Quitter()->text(), QStringLiteral("Quitter"));
    QVERIFY(form.Cmd_OK()->isDefault());
    // An empty text, no entry chosen, the focus in the list.
    QCOMPARE(form.Cbo_BaseDispo()->count(), 2);
    // The two entries are loaded but none is preselected, so an untouched dialog carries no
    // database name.
    QCOMPARE(form.Cbo_BaseDispo()->currentText(), QString());
    QCOMPARE(form.Cbo_BaseDispo()->currentIndex(), -1);
    // QTRY because the focus arrives through the event loop after the window is exposed.
    QTRY_VERIFY(form.Cbo_BaseDispo()->hasFocus());
    // Tab order is list, OK, Quitter; the Enter-on-OK rows of okButton rely on one Tab from the
    // list reaching OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(form.Cmd_OK()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(form.Cmd_Quitter()->hasFocus());
}

void TestFrmSelectionBase::okButton_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how"); // "click", "Enter" in the list, "Enter on OK" focused
    QTest::addColumn<bool>("accepted");

    // Rows with no real name expect a refusal; all others expect the text exactly as typed,
    // surrounding spaces included.
    QTest::newRow("nothing typed") << ""
                                   << "click" << false;
    QTest::newRow("blanks only") << "   "
                                 << "click" << false;
    QTest::newRow("blanks only, Enter") << "   "
                                        << "Enter" << false;
    QTest::newRow("blanks only, Enter on OK") << "   "
                                              << "Enter on OK" << false;
    QTest::newRow("blanks around a name kept") << "  Base B  "
                                               << "click" << true;
    QTest::newRow("a name not in the list") << "Nouvelle"
                                            << "click" << true;
    QTest::newRow("Enter acts as OK") << "Nouvelle"
                                      << "Enter" << true;
    QTest::newRow("Enter on the focused OK") << "Nouvelle"
                                             << "Enter on OK" << true;
    // Only spaces are trimmed: a tab (pasted, the Tab key moves the focus) is a choice.
    QTest::newRow("a tab") << "\t"
                           << "click" << true;
    // A tab keeps the text from counting as blank even with spaces around it.
    QTest::newRow("a tab among spaces") << "  \t "
                                        << "Enter" << true;
    // The list holds "BASE2": what is typed is kept, never completed from it.
    QTest::newRow("the start of an entry") << "BASE"
                                           << "click" << true;
    QTest::newRow("the start of an entry, Enter") << "BASE"
                                                  << "Enter" << true;
    QTest::newRow("the start of an entry in lower case") << "base"
                                                         << "click" << true;
    QTest::newRow("the start of an entry in lower case, Enter") << "base"
                                                                << "Enter" << true;
}

void TestFrmSelectionBase::okButton()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(bool, accepted);

    // Records message boxes instead of showing them, so the refusal's text, icon and title can be
    // checked without blocking.
    testsupport::MessageRecorder messages;
    showDialog("A\r\nBASE2\r\n");
    Frm_SelectionBase& form = frmSelectionBase();
    QComboBox* combo = form.Cbo_BaseDispo();
    // A tab cannot be entered with key clicks because Tab moves the focus, so text holding one is
    // inserted directly.
    if (typed.contains(u'\t'))
        combo->lineEdit()->insert(typed);
    else
        QTest::keyClicks(combo->lineEdit(), typed);
    if (how == u"Enter") {
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    } else if (how == u"Enter on OK") {
        // Focus first goes back to the list so that a single Tab reaches OK, following the tab
        // order checked in layout.
        combo->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(form.Cmd_OK()->hasFocus());
        QTest::keyClick(form.Cmd_OK(), Qt::Key_Return);
    } else {
        QTest::mouseClick(form.Cmd_OK(), Qt::LeftButton);
    }

    // Acceptance stores the text untouched, e.g. "  Base B  " with both pairs of spaces, and
    // unloads the dialog.
    if (accepted) {
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(Mod_Menu::G_NomBase, typed);
        QVERIFY(!form.isLoaded());
    } else {
        // A refusal shows exactly one exclamation box, keeps the dialog loaded with the typed text
        // and both entries, and leaves G_NomBase empty.
        QCOMPARE(messages.messages.size(), 1);
        const Message& m = messages.messages.first();
        QCOMPARE(m.text, QStringLiteral("Vous devez sélectionner une base de données."));
        QCOMPARE(m.icon, platform::MessageIcon::Exclamation);
        QCOMPARE(m.title, QStringLiteral("Message VESTRAMIK"));
        QVERIFY(form.isLoaded());
        QCOMPARE(combo->currentText(), typed);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(Mod_Menu::G_NomBase, QString());
    }
}

void TestFrmSelectionBase::pickedEntry()
{
    testsupport::MessageRecorder messages;
    // The first entry has spaces around it, which must survive the pick.
    showDialog("  A  \r\nB\r\n");
    QComboBox* combo = frmSelectionBase().Cbo_BaseDispo();
    // With no current entry (index -1), one Down press selects index 0.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("  A  "));
    // Return in the list accepts the picked entry, as OK would.
    QTest::keyClick(combo, Qt::Key_Return);
    QVERIFY(messages.messages.isEmpty());
    QCOMPARE(Mod_Menu::G_NomBase, QStringLiteral("  A  "));
    QVERIFY(!frmSelectionBase().isLoaded());
}

void TestFrmSelectionBase::overLongLine_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<int>("row"); // the entry picked
    QTest::addColumn<int>("wholeSize");

    // 5 MiB is 5,242,880 bytes; wholeSize expects one character per byte, so no invalid byte may
    // be dropped or merged on reading.
    const QByteArray binary = binaryLine(5 * 1024 * 1024);
    QTest::newRow("5 MB of binary between two names") << "A\r\n" + binary + "\r\nB\r\n"
                                                      << 1 << int(binary.size());
    // Four bytes of UTF-8, two units of UTF-16 each: the cut must not split one.
    QByteArray smileys;
    // 500,000 sequences of two UTF-16 units each give the 1,000,000 expected for entry 0.
    for (int i = 0; i < 500'000; ++i)
        smileys += "\xf0\x9f\x98\x80";
    QTest::newRow("2 MB of characters outside the BMP") << smileys + "\r\nB\r\n" << 0 << 1'000'000;
    // Alike in all that is shown: the one picked is the one taken.
    const QByteArray start(300, 'N');
    // Each long line is 300 'N' plus a suffix: "-un" gives 303 and "-deux" gives 305; row 2 is the
    // "-deux" line, after "A" at row 0.
    QTest::newRow("two long names alike at their start")
        << "A\r\n" + start + "-un\r\n" + start + "-deux\r\n"
        << 2 << 305;
}

void TestFrmSelectionBase::overLongLine()
{
    QFETCH(QByteArray, bases);
    QFETCH(int, row);
    QFETCH(int, wholeSize);

    testsupport::MessageRecorder messages;
    showDialog(bases);
    Frm_SelectionBase& form = frmSelectionBase();
    QComboBox* combo = form.Cbo_BaseDispo();
    // entry returns the whole text of a line, which the list may show cut.
    const QString whole = form.entry(row);
    QCOMPARE(whole.size(), wholeSize);

    // What the drop-down draws and what the edit field would take, for every entry.
    for (int i = 0; i < combo->count(); ++i) {
        // The model's display text and itemText are read separately; they must agree, so the edit
        // field never holds more than the drop-down draws.
        const QString drawn = combo->model()->index(i, 0).data(Qt::DisplayRole).toString();
        const QString edited = combo->itemText(i);
        // On failure only the first 200 characters are printed.
        QVERIFY2(drawn.size() <= platform::ShownNameLength, qPrintable(drawn.left(200)));
        QCOMPARE(edited, drawn);
        // A cut entry ends in the ellipsis, the text before it is a prefix of the whole entry, and
        // it ends on no lone high surrogate, which would mean a pair was split.
        if (form.entry(i).size() > platform::ShownNameLength) {
            QVERIFY(drawn.endsWith(ellipsis()));
            QVERIFY(form.entry(i).startsWith(drawn.chopped(1)));
            QVERIFY(!drawn.at(drawn.size() - 2).isHighSurrogate());
        } else {
            // Entries within the limit are shown whole.
            QCOMPARE(drawn, form.entry(i));
        }
    }

    // The drop-down opens and closes.
    combo->showPopup();
    // QTRY waits for the popup over megabyte-long entries to become visible.
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTRY_VERIFY(!combo->view()->isVisible());

    // Starting from index -1, row + 1 presses reach row: for row 2, three presses go -1, 0, 1, 2.
    for (int i = 0; i <= row; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), row);
    // The edit field holds the cut item text, yet Return below must store the whole entry, so the
    // stored name cannot come from the edit text.
    QCOMPARE(combo->lineEdit()->text(), combo->itemText(row));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QVERIFY(messages.messages.isEmpty());
    QVERIFY(!form.isLoaded());
    // QCOMPARE would print megabytes.
    QVERIFY2(Mod_Menu::G_NomBase == whole, qPrintable(QStringLiteral("%1 characters taken of %2")
                                                          .arg(Mod_Menu::G_NomBase.size())
                                                          .arg(whole.size())));
}

void TestFrmSelectionBase::main_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<bool>("choiceShown");
    QTest::addColumn<QString>("database");

    // choiceShown tells whether Main shows the dialog; when it does, the driver types "Choisie",
    // which then becomes the expected name.
    QTest::newRow("one entry") << QByteArray("Base1\r\n") << false << "Base1";
    QTest::newRow("one entry with blanks around")
        << QByteArray("  Base 1  \r\n") << false << "  Base 1  ";
    // A file with no line break still gives one entry, taken as it is, without showing the dialog.
    QTest::newRow("one entry of blanks") << QByteArray("   ") << false << "   ";
    // An empty file also gives one entry, yet that empty entry does not skip the dialog, unlike
    // the blank one above.
    QTest::newRow("empty file: one empty entry") << QByteArray() << true << "Choisie";
    QTest::newRow("one blank line") << QByteArray("\r\n") << true << "Choisie";
    QTest::newRow("two entries") << QByteArray("A\r\nB\r\n") << true << "Choisie";
    // Equal lines still count as two entries.
    QTest::newRow("duplicates") << QByteArray("A\r\nA\r\n") << true << "Choisie";
    QTest::newRow("an entry and an empty one") << QByteArray("A\r\n\r\n") << true << "Choisie";
    // 65 537 entries would read as one through a 16-bit count.
    QByteArray many;
    for (int i = 0; i < 65537; ++i)
        many += "Base" + QByteArray::number(i) + "\r\n";
    QTest::newRow("65 537 entries") << many << true << "Choisie";
    // Taken whole, though the list would show it cut.
    const QByteArray line(3 * 1024 * 1024, 'L');
    // Latin-1 conversion of the all-'L' line gives 3,145,728 characters, one per byte.
    QTest::newRow("one entry of 3 MB") << line + "\r\n" << false << QString::fromLatin1(line);
}

void TestFrmSelectionBase::main()
{
    QFETCH(QByteArray, bases);
    QFETCH(bool, choiceShown);
    QFETCH(QString, database);

    // Main reads the file itself, so the file is written without showing the dialog.
    m_tree->write(Bases, bases);
    testsupport::MessageRecorder messages;
    // Collects the names of windows shown during Main, to tell whether the dialog appeared.
    startupdriver::ShownWindows shown;
    startupdriver::ModalDriver driver;
    // Handlers are keyed by form name; this one types a name absent from the file and clicks OK.
    driver.on("Frm_SelectionBase", [](QWidget*) {
        QTest::keyClicks(frmSelectionBase().Cbo_BaseDispo()->lineEdit(), "Choisie");
        QTest::mouseClick(frmSelectionBase().Cmd_OK(), Qt::LeftButton);
    });
    // The connexion dialog is answered with a password so Main can go on past it.
    driver.on("Frm_Connexion", [](QWidget*) {
        QTest::keyClicks(frmConnexion().Txt_MotPasse(), "secret");
        QTest::mouseClick(frmConnexion().Cmd_Ok(), Qt::LeftButton);
    });

    // Runs the whole startup sequence; the handlers above answer each dialog while it runs.
    Mod_Menu::Main();

    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(shown.names.contains("Frm_SelectionBase"), choiceShown);
    // Whatever the number of entries, the last dialog handled is the connexion one.
    QCOMPARE(driver.handled.last(), QStringLiteral("Frm_Connexion"));
    // Not QCOMPARE: a 3 MB name would be printed whole.
    QVERIFY2(Mod_Menu::G_NomBase == database,
             qPrintable(platform::shownText(Mod_Menu::G_NomBase, 200)));
    QVERIFY(messages.messages.isEmpty());
    const QString open =
        QStringLiteral("CClient#1.OpenDatabase(\"VESTRAMIK\", \"%1\")").arg(database);
    // The database must be opened under the chosen name; on failure the call log, cut to 2000
    // characters, is printed.
    QVERIFY2(fixture::calls().contains(open),
             qPrintable(platform::shownText(fixture::calls().join('\n'), 2000)));
    // Main returns with the splash screen as the only loaded window.
    QCOMPARE(platform::LoadedForms::all(), QList<platform::Form*>{&ecranPresentation()});
    QVERIFY(ecranPresentation().window()->isVisible());
}

QTEST_MAIN(TestFrmSelectionBase)
#include "tst_frm_selectionbase.moc"
