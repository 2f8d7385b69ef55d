#include "fixtures/fixturelog.h"
// MdiArea complete before the main window's header, which holds a QPointer to it.
#include "platform/mdi.h"
// clang-format off
#include "mainwindow/mdi_menu.h"
// clang-format on
#include "platform/com/registry.h"
#include "platform/form.h"
#include "platform/logon.h"
#include "platform/mousepointer.h"
#include "startup/ecranpresentation.h"
#include "startup/frm_connexion.h"
#include "startup/frm_selectionbase.h"
#include "startup/mod_menu.h"
#include "startupdriver.h"
#include "support/testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <memory>

// Watches the main window's display: what stood when it became visible.
class MainShown : public QObject
{
public:
    int shows = 0;
    bool rightsApplied = false;
    bool hourglass = false;
    bool splashVisible = false;
    bool tickDuringHandOver = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && mdiMenu().window() == watched) {
            ++shows;
            rightsApplied = !fixture::calls().filter("CDroits.Droit(").isEmpty();
            hourglass = platform::mousePointer() == platform::MousePointer::Hourglass;
            splashVisible =
                ecranPresentation().window() && ecranPresentation().window()->isVisible();
            if (tickDuringHandOver) {
                // A further tick of the splash's own timer, delivered mid hand-over.
                QTimer* timer = ecranPresentation().Timer1();
                QTimerEvent tick(timer->timerId());
                QCoreApplication::sendEvent(timer, &tick);
            }
        }
        return false;
    }
};

class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void splashLayout();
    void wholeRoad_data();
    void wholeRoad();
    void splashGoneEarly();

private:
    std::unique_ptr<testsupport::SettingsFile> m_settings;
    std::unique_ptr<testsupport::WindowsTree> m_tree;
};

void TestHandOver::init()
{
    m_settings = std::make_unique<testsupport::SettingsFile>(
        QVariantMap{{"ServeurParDefaut", "srv1"}, {"CompteSuperviseur", "SUPERVISEURGEN"}});
    m_tree = std::make_unique<testsupport::WindowsTree>();
    m_tree->makeDirectory("c:\\windows");
    startupdriver::resetState();
    testsupport::useComponentFolders({testsupport::fixturePluginFolder("fake_dataaccess"),
                                      testsupport::fixturePluginFolder("fake_rights")});
    platform::setLogonNameForTest(QByteArray("jean"));
    fixture::set("CClient.password", "bon");
    fixture::set("CDatabase.Title", "Base de test");
    fixture::set("Droits.held", QVariantMap{{"Accords", 1}, {"Exports", 0}});
}

void TestHandOver::cleanup()
{
    mdiMenu().unload();
    startupdriver::unloadAll();
    platform::setLogonNameForTest(std::nullopt);
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
    QCOMPARE(platform::mousePointer(), platform::MousePointer::Default);
    m_tree.reset();
    m_settings.reset();
}

void TestHandOver::splashLayout()
{
    EcranPresentation& splash = ecranPresentation();
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(splash.window()));
    QWidget* window = splash.window();
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window->windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    QCOMPARE(window->size(), QSize(497, 308));
    QCOMPARE(splash.fraMainFrame()->geometry(), QRect(3, -1, 492, 306));
    QCOMPARE(splash.fraMainFrame()->title(), QString());
    QCOMPARE(splash.Image1()->geometry(), QRect(24, 48, 160, 160));
    QVERIFY(splash.Image1()->hasScaledContents());
    QCOMPARE(splash.Image1()->pixmap().size(), QSize(424, 424));
    QCOMPARE(splash.Timer1()->interval(), 1000);
    QVERIFY(splash.Timer1()->isActive());

    struct Expected
    {
        QLabel* label;
        QString text;
        double points;
        Qt::Alignment alignment;
        QPoint place;
    };
    const QList<Expected> labels{
        {splash.lblProductName(), "VESTRAMIK", 20.25, Qt::AlignLeft, {216, 80}},
        {splash.lblPlatform(), "Windows 95, 98", 15.75, Qt::AlignRight, {309, 160}},
        {splash.lblVersion(), "Version 1", 12, Qt::AlignRight, {395, 184}},
    };
    for (const Expected& e : labels) {
        QCOMPARE(e.label->text(), e.text);
        QCOMPARE(e.label->font().pointSizeF(), e.points);
        QVERIFY(e.label->font().bold());
        QVERIFY(e.label->alignment() & e.alignment);
        QCOMPARE(e.label->pos(), e.place);
        QCOMPARE(e.label->size(), e.label->sizeHint());
        QVERIFY(QStringList({"Arial", "Liberation Sans"})
                    .contains(QFontInfo(e.label->font()).family()));
    }
    // Centred on the screen.
    const QPoint centre = window->screen()->availableGeometry().center();
    QVERIFY((window->frameGeometry().center() - centre).manhattanLength() <= 2);
}

void TestHandOver::wholeRoad_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<bool>("choice");
    QTest::addColumn<bool>("tickDuringHandOver");

    QTest::newRow("one database") << QByteArray("Base1\r\n") << false << false;
    QTest::newRow("several databases") << QByteArray("Base1\r\nBase2\r\n") << true << false;
    QTest::newRow("a tick during the hand-over") << QByteArray("Base1\r\n") << false << true;
}

void TestHandOver::wholeRoad()
{
    QFETCH(QByteArray, bases);
    QFETCH(bool, choice);
    QFETCH(bool, tickDuringHandOver);

    m_tree->write("\\\\srv1\\MERIDOX\\BASES.TXT", bases);
    testsupport::MessageRecorder messages;
    startupdriver::ShownWindows shown;
    startupdriver::ModalDriver driver;
    driver.on("Frm_SelectionBase", [](QWidget*) {
        QComboBox* combo = frmSelectionBase().Cbo_BaseDispo();
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Return);
    });
    driver.on("Frm_Connexion", [](QWidget*) {
        QTest::keyClicks(frmConnexion().Txt_MotPasse(), "faux");
        QTest::keyClick(frmConnexion().Txt_MotPasse(), Qt::Key_Return);
        QTest::keyClicks(frmConnexion().Txt_MotPasse(), "bon");
        QTest::keyClick(frmConnexion().Txt_MotPasse(), Qt::Key_Return);
    });
    MainShown mainShown;
    mainShown.tickDuringHandOver = tickDuringHandOver;
    qApp->installEventFilter(&mainShown);

    Mod_Menu::Main();

    QCOMPARE(shown.names.contains("Frm_SelectionBase"), choice);
    QCOMPARE(Mod_Menu::G_NomBase, choice ? QStringLiteral("Base2") : QStringLiteral("Base1"));
    QCOMPARE(messages.messages.size(), 1); // the wrong password
    QCOMPARE(messages.messages[0].text, QStringLiteral("Le mot de passe saisi n'est pas correct."));
    QCOMPARE(Mod_Menu::G_Utilisateur, QStringLiteral("JEAN"));
    QCOMPARE(platform::LoadedForms::all(), QList<platform::Form*>{&ecranPresentation()});
    QVERIFY(ecranPresentation().window()->isVisible());

    // The first tick changes nothing that shows.
    QTRY_COMPARE_WITH_TIMEOUT(ecranPresentation().W_Compteur, qint16(1), 3000);
    QVERIFY(!mdiMenu().isLoaded());
    QVERIFY(ecranPresentation().window()->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(!ecranPresentation().isLoaded(), 3000);
    qApp->removeEventFilter(&mainShown);
    QVERIFY(mdiMenu().isLoaded());
    QVERIFY(mdiMenu().window()->isVisible());
    QCOMPARE(mainShown.shows, 1);
    QVERIFY(mainShown.rightsApplied);
    QVERIFY(mainShown.hourglass);
    QVERIFY(mainShown.splashVisible);
    QVERIFY(mdiMenu().window()->windowTitle().endsWith(QStringLiteral("Base de test")));
    QVERIFY(mdiMenu().Mnu_Accords()->isEnabled());
    QVERIFY(!mdiMenu().Mnu_Exports()->isEnabled());
    QVERIFY(mdiMenu().Mnu_Quitter()->isEnabled());
    QCOMPARE(fixture::calls().filter("CDroits.Base(").size(), 1);
    QCOMPARE(platform::mousePointer(), platform::MousePointer::Default);
    QCOMPARE(platform::LoadedForms::all(), QList<platform::Form*>{&mdiMenu()});
    QCOMPARE(messages.messages.size(), 1);
}

void TestHandOver::splashGoneEarly()
{
    ecranPresentation().show();
    QTRY_COMPARE_WITH_TIMEOUT(ecranPresentation().W_Compteur, qint16(1), 3000);
    const QPointer<QTimer> timer = ecranPresentation().Timer1();
    ecranPresentation().unload();
    testsupport::flushDeferredDeletes();
    // The timer went with the window: no second tick can come to open the main window.
    QVERIFY(timer.isNull());
    QVERIFY(!mdiMenu().isLoaded());
}

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
