#include "fixtures/fixturelog.h"
#include "platform/com/registry.h"
#include "platform/form.h"
#include "platform/logon.h"
#include "startup/ecranpresentation.h"
#include "startup/frm_connexion.h"
#include "startup/frm_selectionbase.h"
#include "startup/mod_menu.h"
#include "startupdriver.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using testsupport::Message;

namespace {

const QString Bases = QStringLiteral("\\\\srv1\\MERIDOX\\BASES.TXT");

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
    void main_data();
    void main();

private:
    void showDialog(const QByteArray& bases);

    std::unique_ptr<testsupport::WindowsTree> m_tree;
    std::unique_ptr<testsupport::SettingsFile> m_settings;
};

void TestFrmSelectionBase::initTestCase()
{
    QVERIFY2(startupdriver::screenHasExpectedDpi(), "the screen has not the resolution expected");
}

void TestFrmSelectionBase::init()
{
    m_settings =
        std::make_unique<testsupport::SettingsFile>(QVariantMap{{"ServeurParDefaut", "srv1"}});
    m_tree = std::make_unique<testsupport::WindowsTree>();
    m_tree->makeDirectory("c:\\windows");
    startupdriver::resetState();
    platform::setLogonNameForTest(QByteArray("jdupont"));
}

void TestFrmSelectionBase::cleanup()
{
    startupdriver::unloadAll();
    platform::setLogonNameForTest(std::nullopt);
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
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

    showDialog("A\r\nB\r\n");
    Frm_SelectionBase& form = frmSelectionBase();
    QWidget* window = form.window();
    QCOMPARE(window->windowTitle(), QStringLiteral("Sélection de la Base de Données"));
    QVERIFY(!(window->windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(window->size(), size);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Centred on the screen, frame included.
    const QPoint centre = window->screen()->availableGeometry().center();
    QVERIFY((window->frameGeometry().center() - centre).manhattanLength() <= 2);
    QCOMPARE(form.Cbo_BaseDispo()->geometry(), list);
    QCOMPARE(form.Cmd_OK()->geometry(), ok);
    QCOMPARE(form.Cmd_Quitter()->geometry(), quit);
    QCOMPARE(form.Cmd_OK()->text(), QStringLiteral("&OK"));
    QCOMPARE(form.Cmd_Quitter()->text(), QStringLiteral("Quitter"));
    QVERIFY(form.Cmd_OK()->isDefault());
    // An empty text, no entry chosen, the focus in the list.
    QCOMPARE(form.Cbo_BaseDispo()->count(), 2);
    QCOMPARE(form.Cbo_BaseDispo()->currentText(), QString());
    QCOMPARE(form.Cbo_BaseDispo()->currentIndex(), -1);
    QTRY_VERIFY(form.Cbo_BaseDispo()->hasFocus());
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

    testsupport::MessageRecorder messages;
    showDialog("A\r\nBASE2\r\n");
    Frm_SelectionBase& form = frmSelectionBase();
    QComboBox* combo = form.Cbo_BaseDispo();
    if (typed.contains(u'\t'))
        combo->lineEdit()->insert(typed);
    else
        QTest::keyClicks(combo->lineEdit(), typed);
    if (how == u"Enter") {
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    } else if (how == u"Enter on OK") {
        combo->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(form.Cmd_OK()->hasFocus());
        QTest::keyClick(form.Cmd_OK(), Qt::Key_Return);
    } else {
        QTest::mouseClick(form.Cmd_OK(), Qt::LeftButton);
    }

    if (accepted) {
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(Mod_Menu::G_NomBase, typed);
        QVERIFY(!form.isLoaded());
    } else {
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
    showDialog("  A  \r\nB\r\n");
    QComboBox* combo = frmSelectionBase().Cbo_BaseDispo();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("  A  "));
    QTest::keyClick(combo, Qt::Key_Return);
    QVERIFY(messages.messages.isEmpty());
    QCOMPARE(Mod_Menu::G_NomBase, QStringLiteral("  A  "));
    QVERIFY(!frmSelectionBase().isLoaded());
}

void TestFrmSelectionBase::main_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<bool>("choiceShown");
    QTest::addColumn<QString>("database");

    QTest::newRow("one entry") << QByteArray("Base1\r\n") << false << "Base1";
    QTest::newRow("one entry with blanks around")
        << QByteArray("  Base 1  \r\n") << false << "  Base 1  ";
    QTest::newRow("one entry of blanks") << QByteArray("   ") << false << "   ";
    QTest::newRow("empty file: one empty entry") << QByteArray() << true << "Choisie";
    QTest::newRow("one blank line") << QByteArray("\r\n") << true << "Choisie";
    QTest::newRow("two entries") << QByteArray("A\r\nB\r\n") << true << "Choisie";
    QTest::newRow("duplicates") << QByteArray("A\r\nA\r\n") << true << "Choisie";
    QTest::newRow("an entry and an empty one") << QByteArray("A\r\n\r\n") << true << "Choisie";
    // 65 537 entries would read as one through a 16-bit count.
    QByteArray many;
    for (int i = 0; i < 65537; ++i)
        many += "Base" + QByteArray::number(i) + "\r\n";
    QTest::newRow("65 537 entries") << many << true << "Choisie";
}

void TestFrmSelectionBase::main()
{
    QFETCH(QByteArray, bases);
    QFETCH(bool, choiceShown);
    QFETCH(QString, database);

    m_tree->write(Bases, bases);
    testsupport::MessageRecorder messages;
    startupdriver::ShownWindows shown;
    startupdriver::ModalDriver driver;
    driver.on("Frm_SelectionBase", [](QWidget*) {
        QTest::keyClicks(frmSelectionBase().Cbo_BaseDispo()->lineEdit(), "Choisie");
        QTest::mouseClick(frmSelectionBase().Cmd_OK(), Qt::LeftButton);
    });
    driver.on("Frm_Connexion", [](QWidget*) {
        QTest::keyClicks(frmConnexion().Txt_MotPasse(), "secret");
        QTest::mouseClick(frmConnexion().Cmd_Ok(), Qt::LeftButton);
    });

    Mod_Menu::Main();

    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(shown.names.contains("Frm_SelectionBase"), choiceShown);
    QCOMPARE(driver.handled.last(), QStringLiteral("Frm_Connexion"));
    QCOMPARE(Mod_Menu::G_NomBase, database);
    QVERIFY(messages.messages.isEmpty());
    const QString open =
        QStringLiteral("CClient#1.OpenDatabase(\"VESTRAMIK\", \"%1\")").arg(database);
    QVERIFY2(fixture::calls().contains(open), qPrintable(fixture::calls().join('\n')));
    // Main returns with the splash screen as the only loaded window.
    QCOMPARE(platform::LoadedForms::all(), QList<platform::Form*>{&ecranPresentation()});
    QVERIFY(ecranPresentation().window()->isVisible());
}

QTEST_MAIN(TestFrmSelectionBase)
#include "tst_frm_selectionbase.moc"
