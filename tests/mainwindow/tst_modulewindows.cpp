/*
 * Drives the module windows that the main window opens from its Accords and Exports items: which
 * menu items are on while they are open and in what order they change, their designed caption,
 * size and place, the hand-over to a new control at each opening, the module's answer to a close
 * request, closing and the system menu by keyboard, a close that comes during Init, the AdapteExe
 * request that sets caption and width, and failures while opening, closing or sizing. open() signs
 * in with both rights at 1 and waits for the maximised main window; runSteps() then opens, closes
 * and minimises windows by letter. Results are read from menus(), the loaded-form count, the
 * fixture's call log and the messages m_case collects.
 */
#include "signedin.h"
#include "support/testsupport.h"

#include "mainwindow/chd_fille.h"
#include "mainwindow/chd_fille2.h"
#include "mainwindow/mdi_menu.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/form.h"
#include "platform/mdi.h"
#include "platform/twips.h"
#include "startup/mod_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace signedin;

namespace {

// The enabled state of the three menu items; the defaulted == and the toString overload below let
// QCOMPARE compare and print it.
struct Menus
{
    bool accords, exports, quitter;
    bool operator==(const Menus&) const = default;
};

Menus menus()
{
    return {mdiMenu().Mnu_Accords()->isEnabled(), mdiMenu().Mnu_Exports()->isEnabled(),
            mdiMenu().Mnu_Quitter()->isEnabled()};
}

// Found by argument-dependent lookup beside Menus, it gives QCOMPARE a readable text for a failing
// value.
char* toString(const Menus& m)
{
    return QTest::toString(QStringLiteral("Accords %1, Exports %2, Quitter %3")
                               .arg(m.accords)
                               .arg(m.exports)
                               .arg(m.quitter));
}

// The import module's window and menu item, or the export module's.
ModuleWindow& moduleWindow(bool import)
{
    // The cast gives both branches of the conditional the one type ModuleWindow&.
    return import ? static_cast<ModuleWindow&>(mdiMenu().chdFille()) : mdiMenu().chdFille2();
}

QAction* moduleItem(bool import)
{
    // Accords opens the import window, Exports the export window.
    return import ? mdiMenu().Mnu_Accords() : mdiMenu().Mnu_Exports();
}

// Where the import module's control sits: the object it sets AdapteExe on.
QWidget* importClientArea()
{
    // controls().value(0) is the module's single control; the tests write AdapteExe on its parent
    // widget.
    return qobject_cast<QWidget*>(mdiMenu().chdFille().controls().value(0))->parentWidget();
}

// The close command of the window's system menu, as the user picks it.
void closeFromSystemMenu(ModuleWindow& window)
{
    QMdiSubWindow* sub = window.subWindow();
    QVERIFY(sub);
    // testsupport::closeCommand finds the close action in the sub-window's system menu; triggering
    // it goes the way a user's pick does, through the module's close rule.
    QAction* close = testsupport::closeCommand(sub);
    QVERIFY2(close, "no close command in the system menu");
    close->trigger();
}

// Saves a picture of the main window for a reader, once it has its maximised size.
void saveGrab(const QString& name)
{
    QMainWindow* window = mdiMenu().mainWindow();
    QVERIFY(window->isMaximized());
    // The frame can reach its maximised size after isMaximized reports it, so the grab waits until
    // the frame fills the available screen area.
    QTRY_COMPARE(window->frameGeometry().size(), window->screen()->availableGeometry().size());
    QVERIFY(window->grab().save(testsupport::picturePath(name + QStringLiteral(".png"))));
}

const QString FixtureTrue = QStringLiteral("fixture-true");

} // namespace

class TestModuleWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menusFollowTheWindows_data();
    void menusFollowTheWindows();
    void menusChangeInTheirOrder_data();
    void menusChangeInTheirOrder();
    void windowsAsDesigned_data();
    void windowsAsDesigned();
    void eachOpeningHandsOverToANewControl();
    void closeRule_data();
    void closeRule();
    void mainWindowCloseAsksTheModules();
    void closeByKeyboard_data();
    void closeByKeyboard();
    void systemMenuByKeyboard_data();
    void systemMenuByKeyboard();
    void closeDuringInit_data();
    void closeDuringInit();
    void adapteExe_data();
    void adapteExe();
    void adapteExeOnAMinimisedWindow_data();
    void adapteExeOnAMinimisedWindow();
    void openingFailures_data();
    void openingFailures();
    void closeFailuresStillLetTheWindowGo_data();
    void closeFailuresStillLetTheWindowGo();
    void widthFailuresKeepTheWindow_data();
    void widthFailuresKeepTheWindow();

private:
    // Signs in and opens the maximised main window with the rights plug-in and the given folder;
    // an empty folder leaves the module plug-ins out.
    void open(const QString& folder = QStringLiteral("fake_modules"));
    void runSteps(const QString& steps);
    void openWithKeyboardOn(const QString& steps, bool import);

    MainWindowCase m_case;
};

void TestModuleWindows::init()
{
    m_case.init();
}

void TestModuleWindows::open(const QString& folder)
{
    QStringList folders{testsupport::fixturePluginFolder("fake_rights")};
    if (!folder.isEmpty())
        folders << testsupport::fixturePluginFolder(folder);
    testsupport::useComponentFolders(folders);
    // Both module rights held at 1, so both items start on.
    fixture::set("Droits.held", QVariantMap{{"Accords", 1}, {"Exports", 1}});
    // The title " (Base)" is appended to the design caption, as menusFollowTheWindows checks.
    signIn(QStringLiteral(" (Base)"));
    openMainWindow();
    QTRY_VERIFY(mdiMenu().mainWindow()->isMaximized());
}

void TestModuleWindows::cleanup()
{
    m_case.cleanup();
}

void TestModuleWindows::menusFollowTheWindows_data()
{
    // Steps as runSteps() takes them.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<Menus>("after");

    // While any module window is loaded Quitter is off, and each open window holds its own item
    // off; the other item stays on.
    QTest::newRow("import alone") << "A" << Menus{false, true, false};
    QTest::newRow("export alone") << "E" << Menus{true, false, false};
    QTest::newRow("import closed") << "Aa" << Menus{true, true, true};
    QTest::newRow("export closed") << "Ee" << Menus{true, true, true};
    QTest::newRow("both open") << "AE" << Menus{false, false, false};
    QTest::newRow("both, import closed") << "AEa" << Menus{true, false, false};
    QTest::newRow("both, export closed") << "AEe" << Menus{false, true, false};
    QTest::newRow("both closed, import first") << "AEae" << Menus{true, true, true};
    QTest::newRow("both closed, export first") << "EAea" << Menus{true, true, true};
    // A minimised window is still loaded and still holds its item off.
    QTest::newRow("minimised import still counts") << "AEme" << Menus{false, true, false};
    // Reopening after a close gives the same state as opening both.
    QTest::newRow("reopened after closing") << "AaEA" << Menus{false, false, false};
}

void TestModuleWindows::menusFollowTheWindows()
{
    QFETCH(QString, steps);
    QFETCH(Menus, after);

    open();
    const QString caption = mdiMenu().window()->windowTitle();
    QCOMPARE(caption, MDI_Menu::DesignCaption + " (Base)");
    runSteps(steps);
    // runSteps can fail inside its loop; stopping here keeps the checks below from reporting on a
    // half-run sequence.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(menus(), after);
    QCOMPARE(mdiMenu().chdFille().isLoaded(), !after.accords);
    QCOMPARE(mdiMenu().chdFille2().isLoaded(), !after.exports);
    // The main form plus one form per open module window: "AEa" leaves 1 + 0 + 1 = 2.
    QCOMPARE(platform::LoadedForms::count(), 1 + int(!after.accords) + int(!after.exports));
    // Opening and closing children never changes the main window's caption.
    QCOMPARE(mdiMenu().window()->windowTitle(), caption);
    QVERIFY(m_case.messages->messages.isEmpty());
}

// Steps: A/E open the import/export window from its menu, a/e close it, m minimises the
// import window.
void TestModuleWindows::runSteps(const QString& steps)
{
    for (QChar step : steps) {
        switch (step.unicode()) {
        case 'A':
            QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
            break;
        case 'E':
            QVERIFY(clickMenu(mdiMenu().Mnu_Exports()));
            break;
        case 'a':
            closeFromSystemMenu(mdiMenu().chdFille());
            break;
        case 'e':
            closeFromSystemMenu(mdiMenu().chdFille2());
            break;
        case 'm':
            mdiMenu().chdFille().subWindow()->showMinimized();
            QTRY_VERIFY(mdiMenu().chdFille().subWindow()->isMinimized());
            break;
        default:
            // An unknown letter fails the row, so a misspelt step string cannot pass quietly.
            QFAIL(qPrintable(QStringLiteral("no step %1").arg(step)));
        }
        // QVERIFY and QFAIL return only from runSteps; this check stops the remaining steps, and
        // the callers check again.
        if (QTest::currentTestFailed())
            return;
    }
}

// Opens the main window, runs the steps, and waits until the import window (or the export
// window) is the active child of the active main window, the one the keys go to.
void TestModuleWindows::openWithKeyboardOn(const QString& steps, bool import)
{
    open();
    runSteps(steps);
    if (QTest::currentTestFailed())
        return;
    // Keys go to the active window, so the main window must be active and the module window its
    // active child before any key is sent; the window opened last is expected to be that child.
    QVERIFY(QTest::qWaitForWindowActive(mdiMenu().mainWindow()));
    QTRY_COMPARE(mdiMenu().mdiArea()->activeSubWindow(), moduleWindow(import).subWindow());
}

void TestModuleWindows::menusChangeInTheirOrder_data()
{
    // The opening disables Quitter before the window's item; on a close the import window
    // enables its item first, the export window Quitter first.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("changes");
    // On opening, Quitter goes off before the window's own item.
    const QStringList importOpens{"Mnu_Quitter off", "Mnu_Accords off"};
    const QStringList exportOpens{"Mnu_Quitter off", "Mnu_Exports off"};
    QTest::newRow("import opens") << "A" << importOpens;
    QTest::newRow("export opens") << "E" << exportOpens;
    QTest::newRow("import closes")
        << "Aa" << importOpens + QStringList{"Mnu_Accords on", "Mnu_Quitter on"};
    QTest::newRow("export closes")
        << "Ee" << exportOpens + QStringList{"Mnu_Quitter on", "Mnu_Exports on"};
    // The export window opened while the import one is open changes only its own item, since
    // Quitter is already off and enabledChanged fires only on a change; closing the import window
    // then turns Accords on and leaves Quitter off.
    QTest::newRow("import closes, export stays")
        << "AEa" << importOpens + QStringList{"Mnu_Exports off", "Mnu_Accords on"};
    // Closing the export window last turns Quitter on, then Exports.
    QTest::newRow("export closes last")
        << "AEae"
        << importOpens +
               QStringList{"Mnu_Exports off", "Mnu_Accords on", "Mnu_Quitter on", "Mnu_Exports on"};
}

void TestModuleWindows::menusChangeInTheirOrder()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, changes);

    open();
    QStringList seen;
    // The lambdas capture seen by reference; with recording as their context they are disconnected
    // when it goes out of scope at the end of the row, before seen does.
    QObject recording;
    for (QAction* item :
         {mdiMenu().Mnu_Accords(), mdiMenu().Mnu_Exports(), mdiMenu().Mnu_Quitter()})
        connect(item, &QAction::enabledChanged, &recording, [&seen, item](bool enabled) {
            seen << item->objectName() + (enabled ? QStringLiteral(" on") : QStringLiteral(" off"));
        });
    runSteps(steps);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(seen, changes);
}

void TestModuleWindows::windowsAsDesigned_data()
{
    QTest::addColumn<bool>("import");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("control");
    QTest::addColumn<QString>("controlName");
    // The control's design size is a little larger than the client area: by 15 x 45 twips for the
    // import window and 30 x 30 for the export window.
    QTest::newRow("Chd_Fille") << true << "Import des prises en charge"
                               << platform::twips::toPixels(12120, 5850)
                               << platform::twips::toPixels(12135, 5895) << "Ctr_Brevalune";
    QTest::newRow("Chd_Fille2") << false << "Exports des données"
                                << platform::twips::toPixels(6345, 2625)
                                << platform::twips::toPixels(6375, 2655) << "Ctr_Sorvaline";
}

void TestModuleWindows::windowsAsDesigned()
{
    QFETCH(bool, import);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QSize, control);
    QFETCH(QString, controlName);

    open();
    ModuleWindow& window = moduleWindow(import);
    QAction* item = moduleItem(import);
    // A control that moves its window when shown: the opening still puts it at the top left.
    const QString kind = import ? QStringLiteral("Brevalune") : QStringLiteral("Sorvaline");
    // The fake control moves its window by this offset when shown; the opening is still expected
    // to leave the window at (0, 0).
    fixture::set(kind + ".moveWhenShown", QPoint(37, 23));
    QVERIFY(clickMenu(item));
    // Init, with no argument, finds its window placed, shown, and the menus set.
    QCOMPARE(callsStartingWith(kind + "#1.Init"),
             QStringList({kind + "#1.Init(0)", kind + "#1.Init returns"}));
    // The fake records what it found during Init: its window at (0, 0), shown, its own item and
    // Quitter already off, the other item on.
    QCOMPARE(fixture::setting(kind + ".found").toString(),
             import ? QStringLiteral("(0,0) shown Accords off Exports on Quitter off")
                    : QStringLiteral("(0,0) shown Accords on Exports off Quitter off"));
    QMdiSubWindow* sub = window.subWindow();
    QVERIFY(sub && sub->isVisible());
    // The sub-window takes the module form's name, which is the data tag.
    QCOMPARE(sub->objectName(), QString(QTest::currentDataTag()));
    QCOMPARE(shownTitle(sub), caption);
    QCOMPARE(sub->pos(), QPoint(0, 0));
    const Qt::WindowFlags flags = sub->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // No maximise button, and equal minimum and maximum sizes, keep the window at its design size.
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(sub->minimumSize(), sub->maximumSize());
    QTRY_COMPARE(sub->widget()->size(), client);
    QCOMPARE(window.controls().size(), 1);
    auto* ctl = qobject_cast<QWidget*>(window.controls().value(0));
    QVERIFY(ctl);
    QCOMPARE(ctl->objectName(), controlName);
    // The control fills its window from the origin at its own design size.
    QCOMPARE(ctl->geometry(), QRect(QPoint(0, 0), control));
    // This child is the only window in the MDI area.
    QCOMPARE(mdiMenu().mdiArea()->subWindowList(), QList<QMdiSubWindow*>{sub});

    // Moved by the user, it opens again at the top left corner.
    sub->move(60, 45);
    closeFromSystemMenu(window);
    QVERIFY(!window.isLoaded());
    QVERIFY(clickMenu(item));
    QCOMPARE(window.subWindow()->pos(), QPoint(0, 0));
    saveGrab(QString::fromLatin1(QTest::currentDataTag()));
}

void TestModuleWindows::eachOpeningHandsOverToANewControl()
{
    open();
    const QString client = address(Mod_Menu::G_Client);
    const QString base = address(Mod_Menu::G_Base);
    const QString rights = address(Mod_Menu::G_Droits);
    // The hand-over for each new control, in order: client, database and rights object by address,
    // then Init(0) and its return.
    auto handOver = [&](const QString& control) {
        return QStringList{control + ".TheClient(" + client + ")",
                           control + ".TheDatabase(" + base + ")",
                           control + ".DroitsUtilisateur(" + rights + ")", control + ".Init(0)",
                           control + ".Init returns"};
    };

    QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
    // The first opening creates control #1.
    QCOMPARE(callsStartingWith("Brevalune#"), handOver("Brevalune#1"));
    closeFromSystemMenu(mdiMenu().chdFille());
    // The control is deleted later; flushing deferred deletes makes its destroyed entry appear in
    // the log.
    testsupport::flushDeferredDeletes();
    QVERIFY(fixture::calls().contains("Brevalune#1.destroyed"));

    QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
    // Opening again creates a new control, #2, with the full hand-over; the export module's
    // controls are counted apart and start at #1.
    QCOMPARE(callsStartingWith("Brevalune#2"), handOver("Brevalune#2"));
    QVERIFY(clickMenu(mdiMenu().Mnu_Exports()));
    QCOMPARE(callsStartingWith("Sorvaline#"), handOver("Sorvaline#1"));
}

void TestModuleWindows::closeRule_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("closes");

    // The module agrees to close only with these answers: True; a number equal to -1 in any
    // integer or floating type; Null; or text reading True, vrai, Vrai or -1 once blanks are
    // trimmed. 1, 0, -0.5, the unsigned maximum, Empty, the texts False, 0 and oui, and empty text
    // keep the window.
    QTest::newRow("True") << QVariant(true) << true;
    QTest::newRow("False") << QVariant(false) << false;
    QTest::newRow("int -1") << QVariant(-1) << true;
    QTest::newRow("int 0") << QVariant(0) << false;
    QTest::newRow("int 1") << QVariant(1) << false;
    QTest::newRow("short -1") << QVariant::fromValue<short>(-1) << true;
    QTest::newRow("signed char -1") << QVariant::fromValue<signed char>(-1) << true;
    QTest::newRow("long long -1") << QVariant::fromValue<qint64>(-1) << true;
    QTest::newRow("float -1") << QVariant::fromValue<float>(-1.0f) << true;
    QTest::newRow("double -1") << QVariant(-1.0) << true;
    QTest::newRow("double -0.5") << QVariant(-0.5) << false;
    // 0xFFFFFFFF is -1 only as a signed 32-bit pattern; held as unsigned it is a large positive
    // number and keeps the window.
    QTest::newRow("unsigned max") << QVariant::fromValue<quint32>(0xFFFFFFFFu) << false;
    QTest::newRow("Empty") << QVariant() << false;
    QTest::newRow("Null") << com::nullVariant() << true;
    QTest::newRow("text True") << QVariant("True") << true;
    QTest::newRow("text vrai") << QVariant("vrai") << true;
    QTest::newRow("text -1") << QVariant("-1") << true;
    QTest::newRow("text True with blanks") << QVariant(" True  ") << true;
    QTest::newRow("text Vrai with blanks") << QVariant("\tVrai ") << true;
    QTest::newRow("text False with blanks") << QVariant(" False ") << false;
    QTest::newRow("text False") << QVariant("False") << false;
    QTest::newRow("text 0") << QVariant("0") << false;
    QTest::newRow("text oui") << QVariant("oui") << false;
    QTest::newRow("empty text") << QVariant(QString()) << false;
}

void TestModuleWindows::closeRule()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, closes);

    open();
    QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
    // The fake's W_Sortir answers with the value in this list.
    fixture::set("Brevalune.W_Sortir", QVariantList{answer});
    const Menus before = menus();
    closeFromSystemMenu(mdiMenu().chdFille());
    // Each close request asks the module once.
    QCOMPARE(callsStartingWith("Brevalune#1.W_Sortir").size(), 1);
    QVERIFY(m_case.messages->messages.isEmpty());
    if (closes) {
        QVERIFY(!mdiMenu().chdFille().isLoaded());
        // Closed: all items back on, and only the main form loaded.
        QCOMPARE(menus(), (Menus{true, true, true}));
        QCOMPARE(platform::LoadedForms::count(), 1);
        return;
    }
    QVERIFY(mdiMenu().chdFille().isLoaded());
    QVERIFY(mdiMenu().chdFille().subWindow()->isVisible());
    // Refused: the window stays shown and the menus keep their state.
    QCOMPARE(menus(), before);
    QCOMPARE(platform::LoadedForms::count(), 2);

    // The module is asked again at the next request.
    fixture::set("Brevalune.W_Sortir", QVariantList{true});
    closeFromSystemMenu(mdiMenu().chdFille());
    // A refusal is not remembered: the next request asks again, and True closes the window.
    QCOMPARE(callsStartingWith("Brevalune#1.W_Sortir").size(), 2);
    QVERIFY(!mdiMenu().chdFille().isLoaded());
    QCOMPARE(menus(), (Menus{true, true, true}));
}

void TestModuleWindows::mainWindowCloseAsksTheModules()
{
    open();
    QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
    QVERIFY(clickMenu(mdiMenu().Mnu_Exports()));
    // Only the export module's answer is set, to refuse; the check of menus below accepts the
    // import window either closed or open, with Accords matching it.
    fixture::set("Sorvaline.W_Sortir", QVariantList{false});

    mdiMenu().mainWindow()->close();
    // The export module is asked once.
    QVERIFY(callsStartingWith("Sorvaline#1.W_Sortir").size() == 1);
    // One refusal keeps the whole main window: still loaded and shown, the database kept and no
    // disconnect.
    QVERIFY(mdiMenu().isLoaded());
    QVERIFY(mdiMenu().mainWindow()->isVisible());
    QVERIFY(mdiMenu().chdFille2().isLoaded());
    QVERIFY(Mod_Menu::G_Base);
    QVERIFY(callsStartingWith("Client.").isEmpty());
    // Whichever agreed is gone, and the menus say so.
    QCOMPARE(menus(), (Menus{!mdiMenu().chdFille().isLoaded(), false, false}));

    fixture::set("Sorvaline.W_Sortir", QVariantList{true});
    // With both modules agreeing the close goes through: every form unloaded and one disconnect,
    // after the database was released.
    mdiMenu().mainWindow()->close();
    QVERIFY(!mdiMenu().isLoaded());
    QVERIFY(!mdiMenu().chdFille().isLoaded());
    QVERIFY(!mdiMenu().chdFille2().isLoaded());
    QCOMPARE(callsStartingWith("Client."), QStringList{"Client.ClientDisconnect(base released)"});
}

void TestModuleWindows::closeByKeyboard_data()
{
    // Steps as runSteps() takes them; the window opened last is the active one.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("allowed"); // W_Sortir of both modules
    QTest::addColumn<bool>("import");  // the active window
    QTest::addColumn<Menus>("after");
    // Both Ctrl+F4 and Ctrl+W close the active module window.
    const QKeyCombination ctrlF4 = Qt::CTRL | Qt::Key_F4, ctrlW = Qt::CTRL | Qt::Key_W;
    QTest::newRow("Ctrl+F4, import") << "A" << ctrlF4 << true << true << Menus{true, true, true};
    QTest::newRow("Ctrl+F4, export") << "E" << ctrlF4 << true << false << Menus{true, true, true};
    QTest::newRow("Ctrl+F4, refused")
        << "A" << ctrlF4 << false << true << Menus{false, true, false};
    // A minimised active window still closes by key.
    QTest::newRow("Ctrl+F4, minimised")
        << "Am" << ctrlF4 << true << true << Menus{true, true, true};
    // With both open, the export window opened last is active: only it closes, and the import
    // window keeps Accords and Quitter off.
    QTest::newRow("Ctrl+F4, both open")
        << "AE" << ctrlF4 << true << false << Menus{false, true, false};
    QTest::newRow("Ctrl+W, import") << "A" << ctrlW << true << true << Menus{true, true, true};
}

// The key closes the active module window as its system menu's close command does.
void TestModuleWindows::closeByKeyboard()
{
    QFETCH(QString, steps);
    QFETCH(QKeyCombination, key);
    QFETCH(bool, allowed);
    QFETCH(bool, import);
    QFETCH(Menus, after);

    openWithKeyboardOn(steps, import);
    if (QTest::currentTestFailed())
        return;
    // Both modules answer the same; only the active one is expected to be asked.
    fixture::set("Brevalune.W_Sortir", QVariantList{allowed});
    fixture::set("Sorvaline.W_Sortir", QVariantList{allowed});
    ModuleWindow& window = moduleWindow(import);

    QVERIFY2(testsupport::pressKey(key), "no widget has the keyboard");
    const QString kind = import ? QStringLiteral("Brevalune") : QStringLiteral("Sorvaline");
    const QString other = import ? QStringLiteral("Sorvaline") : QStringLiteral("Brevalune");
    QCOMPARE(callsStartingWith(kind + "#1.W_Sortir").size(), 1);
    QVERIFY(callsStartingWith(other + "#1.W_Sortir").isEmpty());
    // Still loaded afterwards only when the module refused.
    QCOMPARE(window.isLoaded(), !allowed);
    QCOMPARE(menus(), after);
    QCOMPARE(platform::LoadedForms::count(), 1 + int(!after.accords) + int(!after.exports));
    QVERIFY(m_case.messages->messages.isEmpty());
}

void TestModuleWindows::systemMenuByKeyboard_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("import"); // the active window
    QTest::newRow("import") << "A" << true;
    QTest::newRow("export") << "E" << false;
    QTest::newRow("both open") << "EA" << true;
}

// With the keyboard alone the active module window is minimised, restored and closed
// through its system menu, which shows the key of its close command.
void TestModuleWindows::systemMenuByKeyboard()
{
    QFETCH(QString, steps);
    QFETCH(bool, import);

    openWithKeyboardOn(steps, import);
    if (QTest::currentTestFailed())
        return;
    ModuleWindow& window = moduleWindow(import);
    QMdiSubWindow* sub = window.subWindow();
    // Every other child window, whose system menu must stay hidden while the active one's opens.
    const QList<QMdiSubWindow*> others = [&] {
        QList<QMdiSubWindow*> list = mdiMenu().mdiArea()->subWindowList();
        list.removeAll(sub);
        return list;
    }();
    const Menus before = menus();
    auto command = [&](const QString& key) {
        // Alt+- opens the menu, the letter picks the command.
        QVERIFY2(testsupport::pressKey(Qt::ALT | Qt::Key_Minus), "no widget has the keyboard");
        // The menu opens through the event loop, hence the wait.
        QTRY_VERIFY(sub->systemMenu()->isVisible());
        for (QMdiSubWindow* other : others)
            QVERIFY(!other->systemMenu()->isVisible());
        // Qt key codes for letters equal their upper-case character codes, so "n" becomes
        // Qt::Key_N.
        QVERIFY2(testsupport::pressKey(QKeyCombination(Qt::Key(key.at(0).toUpper().unicode()))),
                 "no widget has the keyboard");
        QTRY_VERIFY(!sub->systemMenu()->isVisible());
    };
    QAction* close = testsupport::closeCommand(sub);
    QVERIFY(close);
    // The close command shows Ctrl+F4, the key that closeByKeyboard presses.
    QCOMPARE(close->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+F4"));

    command("n"); // Mi&nimize
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(sub->isMinimized());
    // Minimising neither unloads the window nor changes the menus.
    QVERIFY(window.isLoaded());
    QCOMPARE(menus(), before);
    command("r"); // &Restore
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(!sub->isMinimized());
    command("c"); // &Close
    if (QTest::currentTestFailed())
        return;
    // Only the close asks the module, once; minimising and restoring do not.
    QCOMPARE(callsStartingWith((import ? "Brevalune" : "Sorvaline") + QStringLiteral("#1.W_Sortir"))
                 .size(),
             1);
    QVERIFY(!window.isLoaded());
    // The module's item comes back on.
    QVERIFY(moduleItem(import)->isEnabled());
    QVERIFY(m_case.messages->messages.isEmpty());
}

void TestModuleWindows::closeDuringInit_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::newRow("the module window's system menu") << false;
    QTest::newRow("the main window's close box") << true;
}

void TestModuleWindows::closeDuringInit()
{
    QFETCH(bool, mainWindow);

    open();
    // Init runs a nested event loop (a progress dialog, say); the close comes inside it.
    fixture::set("Brevalune.initLoop", 200);
    // A zero-time timer fires in the first event loop that runs, here the nested one inside Init,
    // since clickMenu returns only after Init; the recorded marker places the request in the log.
    QTimer::singleShot(0, this, [mainWindow] {
        fixture::record("close asked");
        if (mainWindow)
            mdiMenu().mainWindow()->close();
        else
            closeFromSystemMenu(mdiMenu().chdFille());
    });
    QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));

    // The window closed during the call; its control lived until the call had returned.
    QStringList expected{"Brevalune#1.Init(0)", "close asked", "Brevalune#1.W_Sortir"};
    // With the main window's close the disconnect also happens inside Init, before Init returns.
    if (mainWindow)
        expected << "Client.ClientDisconnect(base released)";
    expected << "Brevalune#1.Init returns"
             << "Brevalune#1.destroyed";
    QStringList seen;
    for (const QString& call : fixture::calls())
        if (call == u"close asked" || call.startsWith("Client.") ||
            (call.startsWith("Brevalune#") && !call.contains(".The") && !call.contains(".Droits")))
            seen << call;
    QCOMPARE(seen, expected);
    QVERIFY(!mdiMenu().chdFille().isLoaded());
    QVERIFY(m_case.messages->messages.isEmpty());
    QCOMPARE(com::Registry::instance().liveObjects(), 1); // the rights object only
    if (mainWindow) {
        QVERIFY(!mdiMenu().isLoaded());
        // Closing the main window unloads every form.
        QCOMPARE(platform::LoadedForms::count(), 0);
        return;
    }
    QCOMPARE(menus(), (Menus{true, true, true}));
    QCOMPARE(platform::LoadedForms::count(), 1);
    // The sub-window is deleted later; flushing lets the list be checked empty.
    testsupport::flushDeferredDeletes();
    QVERIFY(mdiMenu().mdiArea()->subWindowList().isEmpty());

    // The program goes on: the module opens again, and the user can quit.
    fixture::set("Brevalune.initLoop", 0);
    QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
    QVERIFY(mdiMenu().chdFille().isLoaded());
    closeFromSystemMenu(mdiMenu().chdFille());
    // Quitting still works after the interrupted opening.
    QVERIFY(clickMenu(mdiMenu().Mnu_Quitter()));
    QVERIFY(!mdiMenu().isLoaded());
}

void TestModuleWindows::adapteExe_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<float>("outerTwips");
    // The window's outer width is the module's Width plus 240 twips: 5000 gives 5240, 9000.5 gives
    // 9240.5, and the text "3000" is read as the number 3000.
    QTest::newRow("empty caption") << QString() << QVariant(5000) << 5240.0f;
    QTest::newRow("caption with blanks")
        << QStringLiteral(" Import 2 ") << QVariant(9000.5) << 9240.5f;
    QTest::newRow("width as text") << QStringLiteral("Import") << QVariant("3000") << 3240.0f;
    // A width beyond the MDI area is kept as asked.
    QTest::newRow("wider than the area") << QStringLiteral("Large") << QVariant(30000) << 30240.0f;
    QTest::newRow("modified-mark placeholders")
        << QStringLiteral("[*] Import [*][*]") << QVariant(5000) << 5240.0f;
}

void TestModuleWindows::adapteExe()
{
    QFETCH(QString, caption);
    QFETCH(QVariant, width);
    QFETCH(float, outerTwips);

    open();
    QVERIFY(clickMenu(mdiMenu().Mnu_Exports()));
    // The export window is opened and moved first so the test can show that adapting the import
    // window leaves it in place.
    QMdiSubWindow* other = mdiMenu().chdFille2().subWindow();
    other->move(30, 20);
    const QRect otherBefore = other->geometry();

    // The fake control writes AdapteExe with this caption during Init, and its Width property
    // gives the width.
    fixture::set("Brevalune.adapte", caption);
    fixture::set("Brevalune.Width", width);
    QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
    QMdiSubWindow* sub = mdiMenu().chdFille().subWindow();
    // The height stays the design client height plus the frame, as platform::childFrameSize gives
    // it.
    const int designHeight =
        platform::childFrameSize(sub, platform::twips::toPixels(12120, 5850)).height();
    QCOMPARE(shownTitle(sub), caption);
    QCOMPARE(sub->width(), platform::twips::toPixelsX(outerTwips));
    QCOMPARE(sub->height(), designHeight);
    QCOMPARE(sub->pos(), QPoint(0, 0));
    QCOMPARE(other->geometry(), otherBefore);
    QCOMPARE(shownTitle(other), QStringLiteral("Exports des données"));
    // The module is told the outcome through AdapteExe; a zero number means success.
    QCOMPARE(callsStartingWith("Brevalune#1.AdapteExe"),
             QStringList{"Brevalune#1.AdapteExe(0x00000000)"});

    // Set again after the user moved the window: back at the top left corner.
    sub->move(50, 50);
    QWidget* area = importClientArea();
    // The write returns error number 0.
    QCOMPARE(com::put(area, "AdapteExe", QStringLiteral("Encore [*]")).number, 0u);
    QCOMPARE(shownTitle(sub), QStringLiteral("Encore [*]"));
    QCOMPARE(sub->pos(), QPoint(0, 0));
    QCOMPARE(sub->width(), platform::twips::toPixelsX(outerTwips));
    QVariant unread;
    // AdapteExe can only be written: reading it fails with NotReadable.
    QCOMPARE(com::get(area, "AdapteExe", &unread).number, com::ErrorNumber::NotReadable);
    QVERIFY(m_case.messages->messages.isEmpty());
    saveGrab(QStringLiteral("adapteexe"));
}

void TestModuleWindows::adapteExeOnAMinimisedWindow_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrower") << 5000;
    QTest::newRow("wider") << 30000;
}

void TestModuleWindows::adapteExeOnAMinimisedWindow()
{
    QFETCH(int, width);

    open();
    fixture::set("Brevalune.Width", width);
    QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
    QMdiSubWindow* sub = mdiMenu().chdFille().subWindow();
    // The size expected after restoring: Width + 240 twips wide, at the current height.
    const QSize adapted(platform::twips::toPixelsX(width + 240), sub->height());
    // Moved and minimised before the request, so the adapted size can only take effect on restore.
    sub->move(40, 30);
    sub->showMinimized();
    QTRY_VERIFY(sub->isMinimized());
    const QRect minimised = sub->geometry();

    QWidget* area = importClientArea();
    // On a minimised window the request changes only the caption; the minimised geometry stays.
    QCOMPARE(com::put(area, "AdapteExe", QStringLiteral("Réduite")).number, 0u);
    QCOMPARE(shownTitle(sub), QStringLiteral("Réduite"));
    QVERIFY(sub->isMinimized());
    QCOMPARE(sub->geometry(), minimised);

    // Restored, it has the width asked for, at the top left corner, and stays fixed-size.
    for (int round = 0; round < 2; ++round) {
        sub->showNormal();
        QTRY_VERIFY(!sub->isMinimized());
        QCOMPARE(sub->geometry(), QRect(QPoint(0, 0), adapted));
        QCOMPARE(sub->minimumSize(), adapted);
        QCOMPARE(sub->maximumSize(), adapted);
        sub->showMinimized();
        QTRY_VERIFY(sub->isMinimized());
    }
    QVERIFY(m_case.messages->messages.isEmpty());
}

void TestModuleWindows::openingFailures_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("import");
    QTest::addColumn<QString>("inMessage");

    // Without the module plug-in the message names the class that could not be created.
    QTest::newRow("no module plug-in") << QString() << QString() << true << "Brevalu.Ctr_Brevalune";
    QTest::newRow("TheClient rejected") << "fake_modules"
                                        << "Brevalune.fail.TheClient" << true << "TheClient";
    QTest::newRow("TheDatabase rejected") << "fake_modules"
                                          << "Sorvaline.fail.TheDatabase" << false << "TheDatabase";
    QTest::newRow("DroitsUtilisateur rejected")
        << "fake_modules"
        << "Brevalune.fail.DroitsUtilisateur" << true << "DroitsUtilisateur";
    QTest::newRow("Init fails") << "fake_modules"
                                << "Sorvaline.fail.Init" << false << "Init";
    // The fake_modules_lacking folder serves wherever a control member is absent: Init here,
    // W_Sortir and Width in the tests below.
    QTest::newRow("no Init") << "fake_modules_lacking" << QString() << false << "Init";
}

void TestModuleWindows::openingFailures()
{
    QFETCH(QString, folder);
    QFETCH(QString, key);
    QFETCH(bool, import);
    QFETCH(QString, inMessage);

    open(folder);
    if (!key.isEmpty())
        fixture::set(key, 0x80045678u);
    const Menus before = menus();
    ModuleWindow& window = moduleWindow(import);
    QVERIFY(clickMenu(moduleItem(import)));

    // Every opening failure is reported once, as a critical message with this title, naming the
    // failing step.
    QCOMPARE(m_case.messages->messages.size(), 1);
    const testsupport::Message& message = m_case.messages->messages.first();
    QCOMPARE(message.title, QStringLiteral("Message VESTRAMIK"));
    QCOMPARE(message.icon, platform::MessageIcon::Critical);
    QVERIFY2(message.text.contains(inMessage), qPrintable(message.text));
    QVERIFY(!window.isLoaded());
    // Menus are as before the click, and only the main form stays loaded.
    QCOMPARE(menus(), before);
    QCOMPARE(platform::LoadedForms::count(), 1);
    // The sub-window goes later; once deferred deletes are flushed the area is empty and only the
    // rights object remains registered.
    testsupport::flushDeferredDeletes();
    QVERIFY(mdiMenu().mdiArea()->subWindowList().isEmpty());
    QCOMPARE(com::Registry::instance().liveObjects(), 1); // the rights object only

    // The user can still quit.
    QVERIFY(clickMenu(mdiMenu().Mnu_Quitter()));
    QVERIFY(!mdiMenu().isLoaded());
}

void TestModuleWindows::closeFailuresStillLetTheWindowGo_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    // A failing call, an answer that cannot be compared, or a control without W_Sortir.
    QTest::newRow("W_Sortir fails") << "fake_modules"
                                    << "Brevalune.fail.W_Sortir" << QVariant(0x80045678u);
    QTest::newRow("W_Sortir not comparable")
        << "fake_modules"
        << "Brevalune.W_Sortir" << QVariant(QVariantList{QPoint(1, 2)});
    QTest::newRow("no W_Sortir") << "fake_modules_lacking" << QString() << QVariant();
}

void TestModuleWindows::closeFailuresStillLetTheWindowGo()
{
    QFETCH(QString, folder);
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    open(folder);
    QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
    QVERIFY(mdiMenu().chdFille().isLoaded());
    if (!key.isEmpty())
        fixture::set(key, value);
    closeFromSystemMenu(mdiMenu().chdFille());
    // Each is reported once as a critical message naming W_Sortir, and the window closes anyway,
    // with all items back on.
    QCOMPARE(m_case.messages->messages.size(), 1);
    QCOMPARE(m_case.messages->messages.first().icon, platform::MessageIcon::Critical);
    QVERIFY2(m_case.messages->messages.first().text.contains("W_Sortir"),
             qPrintable(m_case.messages->messages.first().text));
    QVERIFY(!mdiMenu().chdFille().isLoaded());
    QCOMPARE(menus(), (Menus{true, true, true}));
}

void TestModuleWindows::widthFailuresKeepTheWindow_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<quint32>("number");
    // The error number expected whenever a width cannot become a window width.
    constexpr quint32 overflow = 0x800A0006u;
    QTest::newRow("Width fails") << "fake_modules"
                                 << "Brevalune.fail.Width" << QVariant(0x80045678u) << 0x80045678u;
    QTest::newRow("Width not a number")
        << "fake_modules"
        << "Brevalune.Width" << QVariant("large") << com::ErrorNumber::TypeMismatch;
    // Without a Width member the read fails with MemberNotFound.
    QTest::newRow("no Width") << "fake_modules_lacking" << QString() << QVariant()
                              << com::ErrorNumber::MemberNotFound;
    // Numbers no window can be as wide as.
    QTest::newRow("-5000") << "fake_modules"
                           << "Brevalune.Width" << QVariant(-5000) << overflow;
    // -240 twips leaves an outer width of 0 once the frame's 240 twips are added.
    QTest::newRow("no room for the frame") << "fake_modules"
                                           << "Brevalune.Width" << QVariant(-240) << overflow;
    QTest::newRow("NaN") << "fake_modules"
                         << "Brevalune.Width" << QVariant(qQNaN()) << overflow;
    QTest::newRow("text nan") << "fake_modules"
                              << "Brevalune.Width" << QVariant("nan") << overflow;
    QTest::newRow("inf") << "fake_modules"
                         << "Brevalune.Width" << QVariant(qInf()) << overflow;
    QTest::newRow("-inf") << "fake_modules"
                          << "Brevalune.Width" << QVariant::fromValue<float>(-qInf()) << overflow;
    QTest::newRow("1e12") << "fake_modules"
                          << "Brevalune.Width" << QVariant(1e12) << overflow;
    // QWIDGETSIZE_MAX is Qt's largest widget size, 16777215; this Width makes the outer width one
    // pixel more, in twips at the X scale.
    QTest::newRow("above the widget maximum")
        << "fake_modules"
        << "Brevalune.Width" << QVariant((QWIDGETSIZE_MAX + 1) * platform::twips::perPixelX() - 240)
        << overflow;
}

void TestModuleWindows::widthFailuresKeepTheWindow()
{
    QFETCH(QString, folder);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(quint32, number);

    open(folder);
    if (!key.isEmpty())
        fixture::set(key, value);
    // Only the fake_modules controls write AdapteExe during Init; the lacking ones do not.
    const bool setInInit = folder == u"fake_modules";
    if (setInInit)
        fixture::set("Brevalune.adapte", QStringLiteral("Ouverture"));
    QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
    if (setInInit) {
        // The module that set it learns that it failed, and why; its window stays open.
        QCOMPARE(callsStartingWith("Brevalune#1.AdapteExe"),
                 QStringList{"Brevalune#1.AdapteExe(" + com::formatErrorNumber(number) + ")"});
        QCOMPARE(m_case.messages->messages.size(), 1);
        m_case.messages->messages.clear();
    }
    QMdiSubWindow* sub = mdiMenu().chdFille().subWindow();
    QVERIFY(sub);
    sub->move(40, 30);
    const QRect before = sub->geometry();
    QWidget* area = importClientArea();
    // The direct write returns the same number and reports it once, naming Width and the number.
    QCOMPARE(com::put(area, "AdapteExe", QStringLiteral("Nouveau")).number, number);
    QCOMPARE(m_case.messages->messages.size(), 1);
    QVERIFY(m_case.messages->messages.first().text.contains("Width"));
    QVERIFY2(m_case.messages->messages.first().text.contains(com::formatErrorNumber(number)),
             qPrintable(m_case.messages->messages.first().text));
    // The caption still changes while the geometry stays: a failed width leaves the window where
    // it was, and open.
    QCOMPARE(shownTitle(sub), QStringLiteral("Nouveau"));
    QCOMPARE(sub->geometry(), before);
    QVERIFY(mdiMenu().chdFille().isLoaded());
    // The failure went with that write: the next one that succeeds reports success.
    fixture::reset();
    QCOMPARE(com::put(area, "AdapteExe", QStringLiteral("Encore")).number, setInInit ? 0u : number);
}

QTEST_MAIN(TestModuleWindows)
#include "tst_modulewindows.moc"
