/*
 * Follows the startup hand-over from the splash window to the main MDI window, using fake
 * data-access and rights plugins whose calls land in the fixture log. MainShown, installed as an
 * application event filter, records what held at the moment the main window first shows. Tests
 * check the splash layout, and that its one-second timer runs from the moment it is loaded. The
 * whole road through Main covers the database choice, a wrong then a right password, and the
 * splash left alone after Main. On a later tick the main window is loaded with rights applied and
 * the splash is unloaded. cleanup requires no loaded form, no live COM object and the default
 * pointer.
 */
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
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

#include <memory>

// Watches the main window's display: what stood when it became visible.
class MainShown : public QObject
{
public:
    // Number of Show events seen on the main window; wholeRoad requires exactly one, even with an
    // extra tick.
    int shows = 0;
    // True when a CDroits.Droit( call was already logged as the main window showed.
    bool rightsApplied = false;
    // Whether the hourglass pointer was on at that moment.
    bool hourglass = false;
    // Whether the splash was still visible then, which the test requires: the splash goes only
    // after the main window appears.
    bool splashVisible = false;
    // Set by the test before Main to inject one extra splash tick from inside the Show event.
    bool tickDuringHandOver = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the main window's Show counts; every other object and event passes untouched.
        if (event->type() == QEvent::Show && mdiMenu().window() == watched) {
            ++shows;
            rightsApplied = !fixture::calls().filter("CDroits.Droit(").isEmpty();
            hourglass = platform::mousePointer() == platform::MousePointer::Hourglass;
            splashVisible =
                ecranPresentation().window() && ecranPresentation().window()->isVisible();
            if (tickDuringHandOver) {
                // A further tick of the splash's own timer, delivered mid hand-over.
                QTimer* timer = ecranPresentation().Timer1();
                // A timer event with the timer's own id, sent synchronously, acts as a tick
                // arriving while the main window is still being shown.
                QTimerEvent tick(timer->timerId());
                QCoreApplication::sendEvent(timer, &tick);
            }
        }
        // false lets the Show event reach the window as usual.
        return false;
    }
};

class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void splashLayout_data();
    void splashLayout();
    void timerRunsFromLoad();
    void wholeRoad_data();
    void wholeRoad();
    void splashGoneEarly();

private:
    // Recreated per row in init; cleanup resets the tree first, then the settings.
    std::unique_ptr<testsupport::SettingsFile> m_settings;
    std::unique_ptr<testsupport::WindowsTree> m_tree;
};

void TestHandOver::initTestCase()
{
    QVERIFY2(startupdriver::screenHasExpectedDpi(), "the screen has not the resolution expected");
}

void TestHandOver::init()
{
    m_settings = std::make_unique<testsupport::SettingsFile>(
        QVariantMap{{"ServeurParDefaut", "srv1"}, {"CompteSuperviseur", "SUPERVISEURGEN"}});
    m_tree = std::make_unique<testsupport::WindowsTree>();
    m_tree->makeDirectory("c:\\windows");
    startupdriver::resetState();
    // Loads the fake data-access and rights plugins, whose calls the later checks find through
    // fixture::calls.
    testsupport::useComponentFolders({testsupport::fixturePluginFolder("fake_dataaccess"),
                                      testsupport::fixturePluginFolder("fake_rights")});
    platform::setLogonNameForTest(QByteArray("jean"));
    // Only "bon" is accepted as password, so the "faux" typed in wholeRoad draws one message.
    fixture::set("CClient.password", "bon");
    // The main window's title is expected to end with this database title.
    fixture::set("CDatabase.Title", "Base de test");
    // Rights held: 1 leaves the Accords menu enabled, 0 disables Exports.
    fixture::set("Droits.held", QVariantMap{{"Accords", 1}, {"Exports", 0}});
}

void TestHandOver::cleanup()
{
    // The main window may be loaded after a hand-over, so it is unloaded before the count checks.
    mdiMenu().unload();
    startupdriver::unloadAll();
    platform::setLogonNameForTest(std::nullopt);
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
    // The hourglass set during the hand-over must have been restored.
    QCOMPARE(platform::mousePointer(), platform::MousePointer::Default);
    m_tree.reset();
    m_settings.reset();
}

namespace {

// The splash window's layout at one resolution, in pixels.
struct SplashLayout
{
    // Width in pixels of the border the window draws on each side of the client area.
    int border;
    QSize client;
    // Frame geometry within the client area; its top lies slightly above the client's top at every
    // resolution.
    QRect frame;
    QRect image;
    // Top-left corners of the product, platform and version labels, in that order.
    QList<QPoint> labels;
};

} // namespace

void TestHandOver::splashLayout_data()
{
    QTest::addColumn<SplashLayout>("layout");

    // Twips at the screen's resolution: 15 to the pixel at 96 dpi, 12 at 120, 10 at 144.
    const int dpi = startupdriver::expectedDpi();
    // The 120 and 144 dpi rows scale this one, e.g. image side 160 × 1.25 = 200 and × 1.5 = 240.
    if (dpi == 96)
        QTest::newRow("96 dpi") << SplashLayout{3, QSize(497, 308), QRect(3, -1, 492, 306),
                                                QRect(24, 48, 160, 160),
                                                QList<QPoint>{{216, 80}, {309, 160}, {395, 184}}};
    if (dpi == 120)
        QTest::newRow("120 dpi") << SplashLayout{4, QSize(621, 385), QRect(4, -1, 615, 383),
                                                 QRect(30, 60, 200, 200),
                                                 QList<QPoint>{{270, 100}, {386, 200}, {494, 230}}};
    if (dpi == 144)
        QTest::newRow("144 dpi") << SplashLayout{5, QSize(746, 462), QRect(5, -2, 738, 459),
                                                 QRect(36, 72, 240, 240),
                                                 QList<QPoint>{{324, 120}, {464, 240}, {593, 276}}};
}

void TestHandOver::splashLayout()
{
    QFETCH(SplashLayout, layout);

    EcranPresentation& splash = ecranPresentation();
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(splash.window()));
    QWidget* window = splash.window();
    // No title bar from the window system; a fixed dialog border drawn by the window itself
    // around the client area.
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    // The window type itself must be a splash screen, not merely carry the frameless flag.
    QCOMPARE(window->windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    QCOMPARE(splash.clientArea()->geometry(),
             QRect(QPoint(layout.border, layout.border), layout.client));
    // Border counted on both sides: at 96 dpi 497 + 6 by 308 + 6 gives 503 by 314.
    QCOMPARE(window->size(), layout.client + QSize(2 * layout.border, 2 * layout.border));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Grabs the rendered window; each edge's midpoint must differ from the background colour,
    // which shows the border is painted.
    const QImage shot = window->grab().toImage();
    const QColor background = window->palette().color(QPalette::Window);
    for (const QPoint edge :
         {QPoint(shot.width() / 2, shot.height() - 1), QPoint(shot.width() - 1, shot.height() / 2),
          QPoint(shot.width() / 2, 0), QPoint(0, shot.height() / 2)})
        QVERIFY2(shot.pixelColor(edge) != background, "no border drawn at an edge");
    QCOMPARE(splash.fraMainFrame()->parentWidget(), splash.clientArea());
    QCOMPARE(splash.fraMainFrame()->geometry(), layout.frame);
    QCOMPARE(splash.fraMainFrame()->title(), QString());
    QCOMPARE(splash.Image1()->geometry(), layout.image);
    QVERIFY(splash.Image1()->hasScaledContents());
    // The source image is 424 pixels square, scaled down into the image control.
    QCOMPARE(splash.Image1()->pixmap().size(), QSize(424, 424));
    // One tick per second, already running once the splash is shown.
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
    // Text, point size, alignment and position for the three labels, whose sizes must equal their
    // size hints.
    const QList<Expected> expected{
        {splash.lblProductName(), "VESTRAMIK", 20.25, Qt::AlignLeft, layout.labels[0]},
        {splash.lblPlatform(), "Windows 95, 98", 15.75, Qt::AlignRight, layout.labels[1]},
        {splash.lblVersion(), "Version 1", 12, Qt::AlignRight, layout.labels[2]},
    };
    for (const Expected& e : expected) {
        QCOMPARE(e.label->text(), e.text);
        QCOMPARE(e.label->font().pointSizeF(), e.points);
        QVERIFY(e.label->font().bold());
        QVERIFY(e.label->alignment() & e.alignment);
        QCOMPARE(e.label->pos(), e.place);
        QCOMPARE(e.label->size(), e.label->sizeHint());
        // Either family is accepted, as font matching may fall back to the second.
        QVERIFY(QStringList({"Arial", "Liberation Sans"})
                    .contains(QFontInfo(e.label->font()).family()));
    }
    // Centred on the screen.
    const QPoint centre = window->screen()->availableGeometry().center();
    QVERIFY((window->frameGeometry().center() - centre).manhattanLength() <= 2);
}

// The timer counts from the load, whether the splash is shown or not.
void TestHandOver::timerRunsFromLoad()
{
    EcranPresentation& splash = ecranPresentation();
    // Loaded but never shown.
    QVERIFY(splash.load());
    QVERIFY(splash.Timer1()->isActive());
    // With a 1000 ms interval the first tick lands well within the 3 s wait.
    QTRY_COMPARE_WITH_TIMEOUT(splash.W_Compteur, qint16(1), 3000);
    QVERIFY(!splash.window()->isVisible());
    // After the first tick the main window is still not loaded.
    QVERIFY(!mdiMenu().isLoaded());
}

void TestHandOver::wholeRoad_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<bool>("choice");
    QTest::addColumn<bool>("tickDuringHandOver");
    QTest::addColumn<bool>("closeRequests"); // to the splash, before its second tick

    // choice tells whether the selection dialog appears; here it does for the two-line file only.
    QTest::newRow("one database") << QByteArray("Base1\r\n") << false << false << false;
    QTest::newRow("several databases")
        << QByteArray("Base1\r\nBase2\r\n") << true << false << false;
    QTest::newRow("a tick during the hand-over")
        << QByteArray("Base1\r\n") << false << true << false;
    // The splash has no close control: the hand-over always runs.
    QTest::newRow("close requests to the splash")
        << QByteArray("Base1\r\n") << false << false << true;
}

void TestHandOver::wholeRoad()
{
    QFETCH(QByteArray, bases);
    QFETCH(bool, choice);
    QFETCH(bool, tickDuringHandOver);
    QFETCH(bool, closeRequests);

    m_tree->write("\\\\srv1\\MERIDOX\\BASES.TXT", bases);
    testsupport::MessageRecorder messages;
    startupdriver::ShownWindows shown;
    startupdriver::ModalDriver driver;
    // From index -1, two Down presses select index 1, Base2, which Return then accepts.
    driver.on("Frm_SelectionBase", [](QWidget*) {
        QComboBox* combo = frmSelectionBase().Cbo_BaseDispo();
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Return);
    });
    // A wrong password first, then the one set in init.
    driver.on("Frm_Connexion", [](QWidget*) {
        QTest::keyClicks(frmConnexion().Txt_MotPasse(), "faux");
        QTest::keyClick(frmConnexion().Txt_MotPasse(), Qt::Key_Return);
        QTest::keyClicks(frmConnexion().Txt_MotPasse(), "bon");
        QTest::keyClick(frmConnexion().Txt_MotPasse(), Qt::Key_Return);
    });
    MainShown mainShown;
    mainShown.tickDuringHandOver = tickDuringHandOver;
    // Installed on the whole application so it sees the main window's Show whenever that window is
    // created.
    qApp->installEventFilter(&mainShown);

    Mod_Menu::Main();

    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(shown.names.contains("Frm_SelectionBase"), choice);
    QCOMPARE(Mod_Menu::G_NomBase, choice ? QStringLiteral("Base2") : QStringLiteral("Base1"));
    // Only the wrong password's message is expected, here and again at the end.
    QCOMPARE(messages.messages.size(), 1); // the wrong password
    QCOMPARE(messages.messages[0].text, QStringLiteral("Le mot de passe saisi n'est pas correct."));
    // The logon name "jean" is stored in upper case.
    QCOMPARE(Mod_Menu::G_Utilisateur, QStringLiteral("JEAN"));
    // When Main returns, the splash is the only loaded form; the rest of the hand-over is left to
    // its timer.
    QCOMPARE(platform::LoadedForms::all(), QList<platform::Form*>{&ecranPresentation()});
    QVERIFY(ecranPresentation().window()->isVisible());
    // As the window system sends it (Alt+F4, a window menu), and as Qt's own close().
    const auto closeRefused = [] {
        // A close event sent to the native window, as the window system would send it, must be
        // refused; close() must also return false, with the splash still loaded and visible.
        QCloseEvent request;
        QCoreApplication::sendEvent(ecranPresentation().window()->windowHandle(), &request);
        return !request.isAccepted() && ecranPresentation().isLoaded() &&
               !ecranPresentation().window()->close() && ecranPresentation().isLoaded() &&
               ecranPresentation().window()->isVisible();
    };
    if (closeRequests)
        QVERIFY2(closeRefused(), "the splash went on a close request before its first tick");

    // The first tick changes nothing that shows.
    QTRY_COMPARE_WITH_TIMEOUT(ecranPresentation().W_Compteur, qint16(1), 3000);
    QVERIFY(!mdiMenu().isLoaded());
    QVERIFY(ecranPresentation().window()->isVisible());
    if (closeRequests)
        QVERIFY2(closeRefused(), "the splash went on a close request after its first tick");

    // A later tick unloads the splash; within 3 s the main window must stand in its place.
    QTRY_VERIFY_WITH_TIMEOUT(!ecranPresentation().isLoaded(), 3000);
    // Removed before inspection, so later Show events are not counted.
    qApp->removeEventFilter(&mainShown);
    QVERIFY(mdiMenu().isLoaded());
    QVERIFY(mdiMenu().window()->isVisible());
    // The snapshot taken at the first Show: rights logged, hourglass on, splash still visible.
    QCOMPARE(mainShown.shows, 1);
    QVERIFY(mainShown.rightsApplied);
    QVERIFY(mainShown.hourglass);
    QVERIFY(mainShown.splashVisible);
    QVERIFY(mdiMenu().window()->windowTitle().endsWith(QStringLiteral("Base de test")));
    QVERIFY(mdiMenu().Mnu_Accords()->isEnabled());
    QVERIFY(!mdiMenu().Mnu_Exports()->isEnabled());
    QVERIFY(mdiMenu().Mnu_Quitter()->isEnabled());
    // The rights base is set exactly once, even when an extra tick arrives during the hand-over.
    QCOMPARE(fixture::calls().filter("CDroits.Base(").size(), 1);
    // The hourglass that was on at Show is gone once the hand-over ends.
    QCOMPARE(platform::mousePointer(), platform::MousePointer::Default);
    QCOMPARE(platform::LoadedForms::all(), QList<platform::Form*>{&mdiMenu()});
    QCOMPARE(messages.messages.size(), 1);
}

void TestHandOver::splashGoneEarly()
{
    ecranPresentation().show();
    // Waits for the first tick, then unloads before the second can come.
    QTRY_COMPARE_WITH_TIMEOUT(ecranPresentation().W_Compteur, qint16(1), 3000);
    // A QPointer turns null when the timer object is deleted, so it shows whether the timer
    // outlived the unload.
    const QPointer<QTimer> timer = ecranPresentation().Timer1();
    ecranPresentation().unload();
    // Deferred deletions are run before the pointer is checked.
    testsupport::flushDeferredDeletes();
    // The timer went with the window: no second tick can come to open the main window.
    QVERIFY(timer.isNull());
    QVERIFY(!mdiMenu().isLoaded());
}

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
