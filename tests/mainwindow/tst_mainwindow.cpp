/*
 * Checks the signed-in main window of the menu form: its caption, its designed bar, icon,
 * background and restored placement, the rights step that InitialiserDroits runs, the interface
 * identifiers of the rights and database types, what a failing rights call leaves behind, and how
 * quitting and the keyboard act on the window. Each test signs in through the helpers of
 * signedin.h, then either opens the whole window or loads the form and calls InitialiserDroits
 * alone, so that the fixture's call log holds only that step. Results are read from that log, from
 * the rights object through com::invoke, and from the messages that m_case collects.
 */
#include "signedin.h"
#include "support/testsupport.h"

#include "components/rights.h"
#include "mainwindow/chd_fille.h"
#include "mainwindow/chd_fille2.h"
#include "mainwindow/mdi_menu.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/failure.h"
#include "platform/form.h"
#include "platform/mdi.h"
#include "platform/twips.h"
#include "startup/launcher.h"
#include "startup/mod_menu.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

using namespace signedin;

namespace {

// The rights that the administrator step asks for, creates when missing and sets to level 2, in
// the order the expected call log lists them.
const QStringList AdminRights = {"DROITS", "DROITSGROUPE", "DROITSUTIL"};

// What a method of the rights object that takes no argument returns.
QVariant askRights(const char* method)
{
    QVariant result;
    // Calls the method by name on the rights object held in Mod_Menu::G_Droits, with no argument;
    // the answer is written into result through the pointer.
    com::invoke(Mod_Menu::G_Droits.data(), method, &result);
    return result;
}

QVariantMap heldRights()
{
    // Held answers a map from right name to level; the tests compare it with the map they stored
    // under "Droits.held", plus any level the step wrote.
    return askRights("Held").toMap();
}

int addCount()
{
    // AddCount is how many rights were added to the list, which must equal the number of
    // administrator rights the user did not hold.
    return askRights("AddCount").toInt();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionEndsWithTheTitle_data();
    void captionEndsWithTheTitle();
    void windowAsDesigned();
    void administratorStep_data();
    void administratorStep();
    void menuStep_data();
    void menuStep();
    void menuPrefixHasCase_data();
    void menuPrefixHasCase();
    void interfaceIdentifiers_data();
    void interfaceIdentifiers();
    void failingRightsStopTheStep_data();
    void failingRightsStopTheStep();
    void quitReleasesThenDisconnectsOnce();
    void closeBoxAlsoReleasesAndDisconnects();
    void menuBarByKeyboard_data();
    void menuBarByKeyboard();

private:
    // Shared set-up of the signed-in case; each row's init() and cleanup() go through it, and its
    // messages list collects what is shown to the user.
    MainWindowCase m_case;
};

void TestMainWindow::init()
{
    m_case.init();
    // Both plug-in folders are installed for every row: the rights component and the module
    // controls. failingRightsStopTheStep replaces this list with the modules alone for its "no
    // component" row.
    testsupport::useComponentFolders({testsupport::fixturePluginFolder("fake_rights"),
                                      testsupport::fixturePluginFolder("fake_modules")});
}

void TestMainWindow::cleanup()
{
    m_case.cleanup();
}

void TestMainWindow::captionEndsWithTheTitle_data()
{
    QTest::addColumn<QString>("title");
    // An empty title must leave the design caption exactly as designed, with nothing appended.
    QTest::newRow("empty title") << QString();
    QTest::newRow("plain") << QStringLiteral("Conseil départemental");
    QTest::newRow("leading blank") << QStringLiteral(" Base 2024");
    QTest::newRow("leading dash") << QStringLiteral("- Base");
    QTest::newRow("trailing blanks") << QStringLiteral("Base   ");
    // "[*]" is the mark that QWidget window titles treat as the modified placeholder; the test
    // expects the shown caption to keep every one of them as written.
    QTest::newRow("modified-mark placeholders") << QStringLiteral("[*] Base [*][*]");
}

void TestMainWindow::captionEndsWithTheTitle()
{
    QFETCH(QString, title);
    signIn(title);
    openMainWindow();
    // Pins the design caption: the literal on the next line has 46 characters, so a caption that
    // gained or lost one fails here before the longer comparison.
    QCOMPARE(MDI_Menu::DesignCaption.size(), 46);
    QCOMPARE(shownTitle(mdiMenu().window()),
             QStringLiteral("Ruduzav Ivudorizovuro - Gestion norme ESPPADOM") + title);
    // The title is read from the database object once, however the caption is built.
    QCOMPARE(callsStartingWith("Base.Title").size(), 1);
}

void TestMainWindow::windowAsDesigned()
{
    signIn();
    openMainWindow();
    QMainWindow* window = mdiMenu().mainWindow();
    // Maximising goes through the window system and may settle after openMainWindow returns, hence
    // the wait.
    QTRY_VERIFY(window->isMaximized());

    // Exactly three items on the bar, no sub-menu, no shortcut; they are its only controls.
    const QList<QAction*> items = window->menuBar()->actions();
    QCOMPARE(items.size(), 3);
    const QStringList names = {"Mnu_Accords", "Mnu_Exports", "Mnu_Quitter"};
    const QStringList captions = {"Import des prises en charge", "Exports", "&Quitter"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(items[i]->objectName(), names[i]);
        QCOMPARE(items[i]->text(), captions[i]);
        QVERIFY(!items[i]->menu());
        QVERIFY(items[i]->shortcut().isEmpty());
        // controls() lists the same actions in the bar's order, index for index.
        QCOMPARE(mdiMenu().controls().value(i), items[i]);
    }
    QCOMPARE(mdiMenu().controls().size(), 3);

    const QList<QSize> iconSizes = window->windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(32, 32)));
    // The same image is the application's icon.
    launcher::initialiseApplication(*qApp);
    QCOMPARE(QApplication::windowIcon().pixmap(32, 32).toImage(),
             window->windowIcon().pixmap(32, 32).toImage());
    // Both pictures are stored at 24 bits per pixel.
    for (const char* name : {":/images/icon.bmp", ":/images/background.bmp"}) {
        QFile file{QLatin1String(name)};
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
        // A BMP file starts with the "BM" signature and holds its bits per pixel as a
        // little-endian 16-bit field at offset 28; bytes 0x18 and 0x00 there read as 24.
        const QByteArray header = file.read(30);
        QCOMPARE(header.left(2), QByteArray("BM"));
        QCOMPARE(quint8(header[28]) | quint8(header[29]) << 8, 24);
    }
    // Scroll bars appear only when the child windows need them.
    QCOMPARE(mdiMenu().mdiArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(mdiMenu().mdiArea()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    // The picture is centred on the area, drawn as it is.
    const QImage picture = mdiMenu().mdiArea()->backgroundPicture().toImage();
    // The background picture keeps its own size, 795 x 526, and is not scaled.
    QCOMPARE(picture.size(), QSize(795, 526));
    const QImage drawn = mdiMenu().mdiArea()->viewport()->grab().toImage();
    const QPoint pictureCentre(picture.width() / 2, picture.height() / 2);
    // The picture's centre is shifted by half the spare room on each axis: in a 1280 x 900
    // viewport the offset is (242, 187), so the picture's centre (397, 263) lands at (639, 450) of
    // the grab.
    const QPoint drawnCentre = pictureCentre + QPoint((drawn.width() - picture.width()) / 2,
                                                      (drawn.height() - picture.height()) / 2);
    QCOMPARE(drawn.pixel(drawnCentre), picture.pixel(pictureCentre));
    // The centre pixel must differ from the background brush, or the comparison above would pass
    // with no picture drawn.
    QVERIFY(picture.pixel(pictureCentre) != mdiMenu().mdiArea()->background().color().rgb());
    // Around the picture, the workspace colour that Qt's MDI areas take from the palette.
    QTRY_VERIFY(mdiMenu().mdiArea()->viewport()->height() > picture.height());
    const QImage around = mdiMenu().mdiArea()->viewport()->grab().toImage();
    // Comparing the #rrggbb names leaves alpha out of the comparison.
    QCOMPARE(QColor(around.pixel(0, 0)).name(),
             QApplication::palette().color(QPalette::Dark).name());

    // Restored: the design client area, centred on the screen, and a drag is undone.
    window->showNormal();
    QTRY_VERIFY(!window->isMaximized());
    // Restored, the window must give the MDI area its design size of 8010 x 5880 twips; at 15
    // twips a pixel that is 534 x 392.
    QTRY_COMPARE(mdiMenu().mdiArea()->size(), platform::twips::toPixels(8010, 5880));
    const QPoint screenCentre = window->screen()->availableGeometry().center();
    // A tolerance of 2 pixels in all allows for sizes that cannot be centred to the pixel.
    QVERIFY((window->geometry().center() - screenCentre).manhattanLength() <= 2);
    const QRect placed = window->geometry();
    // The move stands for a user's drag; the window is expected to go back to the very same
    // geometry.
    window->move(window->pos() + QPoint(40, 30));
    QTRY_COMPARE(window->geometry(), placed);

    // A picture for a reader of the results, saved in the test support's picture folder.
    QVERIFY(window->grab().save(testsupport::picturePath("mdi_menu.png")));
}

void TestMainWindow::administratorStep_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVariantMap>("held");
    QTest::addColumn<bool>("administrator");

    const QString admin = QStringLiteral("SUPERVISEURGEN");
    // Only the user named in the CompteSuperviseur setting is the administrator, compared exactly:
    // no trimming, no case folding, no prefix match. The levels already held never decide whether
    // the step runs.
    QTest::newRow("all three missing") << admin << admin << QVariantMap{{"Accords", 1}} << true;
    QTest::newRow("held at 0 and above 2")
        << admin << admin << QVariantMap{{"DROITS", 0}, {"DROITSUTIL", 7}} << true;
    QTest::newRow("all held") << admin << admin
                              << QVariantMap{{"DROITS", 2}, {"DROITSGROUPE", -1}, {"DROITSUTIL", 1}}
                              << true;
    QTest::newRow("no right held at all") << admin << admin << QVariantMap() << true;
    // With no setting written, SUPERVISEURGEN is still taken as the administrator account.
    QTest::newRow("default setting") << admin << QString() << QVariantMap() << true;
    QTest::newRow("another user") << QStringLiteral("DUPONT") << admin << QVariantMap() << false;
    QTest::newRow("trailing blank") << admin + u' ' << admin << QVariantMap() << false;
    QTest::newRow("leading blank") << u' ' + admin << admin << QVariantMap() << false;
    QTest::newRow("prefix only") << QStringLiteral("SUPERVISEUR") << admin << QVariantMap()
                                 << false;
    QTest::newRow("lower-case setting")
        << admin << QStringLiteral("superviseurgen") << QVariantMap() << false;
}

void TestMainWindow::administratorStep()
{
    QFETCH(QString, user);
    QFETCH(QString, setting);
    QFETCH(QVariantMap, held);
    QFETCH(bool, administrator);

    // A null setting leaves the settings as m_case set them up, for the "default setting" row.
    if (!setting.isNull())
        m_case.useSettings(QVariantMap{{"CompteSuperviseur", setting}});
    fixture::set("Droits.held", held);
    signIn(QStringLiteral("Base"), user);
    mdiMenu().load();
    // The form is loaded and InitialiserDroits called directly, so the log holds this step only
    // and no module or window call.
    mdiMenu().InitialiserDroits();

    QStringList calls = fixture::calls();
    // The title read may fall anywhere in the log; it is dropped so that the positions below count
    // rights calls only.
    calls.removeAll("Base.Title");
    // The step first hands the rights object the database, by its address, then the user name,
    // which is also kept in Mod_Menu::G_Utilisateur.
    QCOMPARE(calls.value(0), "CDroits.Base(" + address(Mod_Menu::G_Base) + ")");
    QCOMPARE(calls.value(1), QStringLiteral("CDroits.Utilisateur(%1)").arg(user));
    QCOMPARE(Mod_Menu::G_Utilisateur, user);
    const int menuStep = calls.indexOf("CDroits.Droit(Accords)");
    QVERIFY(menuStep > 0);
    // The administrator calls are those between the two hand-over calls and the first menu right
    // asked; for a plain user menuStep is 2 and the slice is empty.
    const QStringList adminCalls = calls.mid(2, menuStep - 2);

    QStringList expected;
    QVariantMap after = held;
    int missing = 0;
    if (administrator) {
        // For each administrator right: ask for it and read its name; when it was not held, name
        // it, fetch the list and add it there; then set its level to 2. In the row "held at 0 and
        // above 2" only DROITSGROUPE is missing, so missing is 1 and all three end at level 2.
        for (const QString& name : AdminRights) {
            const QString right = QStringLiteral("CDroit[%1].").arg(name);
            expected << "CDroits.Droit(" + name + ")" << right + "get_Nom";
            if (!held.contains(name)) {
                expected << right + "put_Nom(" + name + ")"
                         << "CDroits.Liste"
                         << "CListeDroits.Ajouter(" + name + ")";
                ++missing;
            }
            expected << right + "put_Valeur(2)";
            after.insert(name, 2);
        }
    }
    QCOMPARE(adminCalls, expected);
    // Afterwards the map is what was held plus the three administrator rights at 2; any other
    // right keeps its level.
    QCOMPARE(heldRights(), after);
    QCOMPARE(addCount(), missing);
}

namespace {

// The rights held, and the menu items they leave on.
struct HeldRights
{
    QVariant accords; // invalid: the right is not held
    QVariant exports;
    QVariant quitter;
    // The level reported for a right that is not held, stored under "Droits.blankLevel".
    int blankLevel;
    // Expected enabled states of the Accords and Exports items; Quitter has no column, as it is
    // expected on in every row.
    bool accordsOn;
    bool exportsOn;
};

} // namespace

void TestMainWindow::menuStep_data()
{
    QTest::addColumn<HeldRights>("rights");

    // An item is on when its level is not zero, so -1 and 2 turn it on and 0 turns it off; a right
    // not held reads as blankLevel. Quitter is held at 0 in some rows and still stays on.
    QTest::newRow("-1 and 0") << HeldRights{-1, 0, 1, 0, true, false};
    QTest::newRow("0 and 1") << HeldRights{0, 1, 0, 0, false, true};
    QTest::newRow("2 and -1") << HeldRights{2, -1, {}, 0, true, true};
    QTest::newRow("0 and 0") << HeldRights{0, 0, 0, 0, false, false};
    QTest::newRow("not held, blank at 0") << HeldRights{{}, {}, {}, 0, false, false};
    QTest::newRow("not held, blank at 1") << HeldRights{{}, 0, {}, 1, true, false};
}

void TestMainWindow::menuStep()
{
    QFETCH(HeldRights, rights);

    // Only valid levels are stored, so an invalid one leaves the right out of the map, as not
    // held.
    QVariantMap held;
    if (rights.accords.isValid())
        held.insert("Accords", rights.accords);
    if (rights.exports.isValid())
        held.insert("Exports", rights.exports);
    if (rights.quitter.isValid())
        held.insert("Quitter", rights.quitter);
    fixture::set("Droits.held", held);
    fixture::set("Droits.blankLevel", rights.blankLevel);
    signIn();
    openMainWindow();

    QCOMPARE(mdiMenu().Mnu_Accords()->isEnabled(), rights.accordsOn);
    QCOMPARE(mdiMenu().Mnu_Exports()->isEnabled(), rights.exportsOn);
    QVERIFY(mdiMenu().Mnu_Quitter()->isEnabled());
    QStringList asked = callsStartingWith("CDroits.Droit(");
    // Sorting leaves the order free but still requires each of the three rights to be asked
    // exactly once.
    asked.sort();
    QCOMPARE(asked, QStringList({"CDroits.Droit(Accords)", "CDroits.Droit(Exports)",
                                 "CDroits.Droit(Quitter)"}));
    // Read only: nothing added, nothing written.
    QCOMPARE(addCount(), 0);
    QCOMPARE(heldRights(), held);
    // Nothing reaches the list of rights either.
    QVERIFY(callsStartingWith("CListeDroits").isEmpty());
    for (const QString& call : fixture::calls())
        QVERIFY2(!call.contains("put_"), qPrintable(call));

    // The data tag names the picture file, blanks turned into underscores.
    QVERIFY(mdiMenu().window()->grab().save(
        testsupport::picturePath(QStringLiteral("mdi_menu_rights_%1.png")
                                     .arg(QTest::currentDataTag())
                                     .replace(u' ', u'_'))));
}

void TestMainWindow::menuPrefixHasCase_data()
{
    QTest::addColumn<QString>("name");
    // Each name differs from Mnu_ only in case, or is shorter than it; the test expects such an
    // item to be left out of the rights step.
    QTest::newRow("upper case") << "MNU_Accords";
    QTest::newRow("lower case") << "mnu_Accords";
    QTest::newRow("mixed case") << "MNu_Accords";
    QTest::newRow("shorter than the prefix") << "Mnu";
}

void TestMainWindow::menuPrefixHasCase()
{
    QFETCH(QString, name);
    // Both rights are held at level 0, so an item the step reached would go off; Exports going off
    // shows that the step ran.
    fixture::set("Droits.held", QVariantMap{{"Accords", 0}, {"Exports", 0}});
    signIn();
    mdiMenu().load();
    mdiMenu().Mnu_Accords()->setObjectName(name);
    mdiMenu().InitialiserDroits();

    // That item is left as designed, and no right is asked for it.
    QVERIFY(mdiMenu().Mnu_Accords()->isEnabled());
    QVERIFY(!mdiMenu().Mnu_Exports()->isEnabled());
    // Compared in order: Exports then Quitter, and no request for the renamed item.
    QCOMPARE(callsStartingWith("CDroits.Droit("),
             QStringList({"CDroits.Droit(Exports)", "CDroits.Droit(Quitter)"}));
}

void TestMainWindow::interfaceIdentifiers_data()
{
    QTest::addColumn<QByteArray>("iid");
    QTest::addColumn<QByteArray>("contract");
    // Each interface type's identifier, as qobject_interface_iid gives it, must equal the fixed
    // string beside it byte for byte, braces included.
    QTest::newRow("CDroits") << QByteArray(qobject_interface_iid<CDroits*>())
                             << QByteArray("{38A882DA-AF86-468E-B58B-3BA5BB796A2B}");
    QTest::newRow("CDroit") << QByteArray(qobject_interface_iid<CDroit*>())
                            << QByteArray("{C4AEC978-865C-11D5-8CBC-0010B5659076}");
    QTest::newRow("CListeDroits") << QByteArray(qobject_interface_iid<CListeDroits*>())
                                  << QByteArray("{EA479682-ADA2-11D5-ADFC-00500457E33C}");
    QTest::newRow("CDatabase") << QByteArray(qobject_interface_iid<CDatabase*>())
                               << QByteArray("{32C8648F-9888-11D5-ADED-00500457E33C}");
}

void TestMainWindow::interfaceIdentifiers()
{
    QFETCH(QByteArray, iid);
    QFETCH(QByteArray, contract);
    QCOMPARE(iid, contract);
}

namespace {

// A rights step that fails at one call, and what is left after it.
struct RightsFailure
{
    QString key; // empty: no rights component at all
    // A right's name for the noObject and noInterface rows, the error number for the others.
    QVariant value;
    bool administrator;
    // The error number the thrown platform::Failure must carry.
    quint32 number;
    // Whether Mod_Menu::G_Droits still holds an object after the failure.
    bool rightsObjectKept;
    // Accords and Exports are held at 0: an item that the step reached is off; the others
    // keep their design state, on.
    QString menus;
};

} // namespace

void TestMainWindow::failingRightsStopTheStep_data()
{
    QTest::addColumn<RightsFailure>("failure");

    // One error number serves every injected call failure, so the test sees it come through
    // unchanged.
    const quint32 n = 0x80041234u;
    const QString untouched = QStringLiteral("on on on");
    // With the rights plug-in absent, creation fails as a class not registered and no rights
    // object is kept.
    QTest::newRow("no component") << RightsFailure{
        {}, {}, false, com::ErrorNumber::ClassNotRegistered, false, untouched};
    // Only a failure to create the rights object leaves none; every later failure keeps it in
    // place.
    QTest::newRow("creation fails")
        << RightsFailure{"Droits.fail.create", n, false, n, false, untouched};
    QTest::newRow("Base fails") << RightsFailure{"Droits.fail.Base", n, false, n, true, untouched};
    QTest::newRow("Utilisateur fails")
        << RightsFailure{"Droits.fail.Utilisateur", n, false, n, true, untouched};
    QTest::newRow("Droit fails") << RightsFailure{
        "Droits.fail.Droit", n, false, n, true, untouched};
    QTest::newRow("Valeur fails") << RightsFailure{
        "Droits.fail.get_Valeur", n, false, n, true, untouched};
    // The step works through Accords, Exports and Quitter in turn and applies each level as soon
    // as it is read: with no object for Exports, Accords has already gone off.
    QTest::newRow("no object") << RightsFailure{
        "Droits.noObject", "Exports", false, com::ErrorNumber::NoObject, true, "off on on",
    };
    QTest::newRow("no CDroit") << RightsFailure{
        "Droits.noInterface", "Accords", false, com::ErrorNumber::NoInterface, true, untouched};
    // Failing at Quitter, both earlier items were reached and are off; Quitter itself keeps its
    // design state.
    QTest::newRow("no CDroit for Quitter") << RightsFailure{
        "Droits.noInterface", "Quitter", false, com::ErrorNumber::NoInterface, true, "off off on"};
    // Administrator failures come before any menu item is reached, so all three stay on.
    QTest::newRow("administrator, Liste fails")
        << RightsFailure{"Droits.fail.Liste", n, true, n, true, untouched};
    QTest::newRow("administrator, Ajouter fails")
        << RightsFailure{"Droits.fail.Ajouter", n, true, n, true, untouched};
    QTest::newRow("administrator, Nom fails")
        << RightsFailure{"Droits.fail.put_Nom", n, true, n, true, untouched};
    QTest::newRow("administrator, level 2 fails")
        << RightsFailure{"Droits.fail.put_Valeur", n, true, n, true, untouched};
}

void TestMainWindow::failingRightsStopTheStep()
{
    QFETCH(RightsFailure, failure);

    // An empty key swaps the folders for the module plug-ins alone, so there is no rights
    // component to create.
    if (failure.key.isEmpty())
        testsupport::useComponentFolders({testsupport::fixturePluginFolder("fake_modules")});
    else
        fixture::set(failure.key, failure.value);
    fixture::set("Droits.held", QVariantMap{{"Accords", 0}, {"Exports", 0}});
    signIn(QStringLiteral("Base"),
           failure.administrator ? QStringLiteral("SUPERVISEURGEN") : QStringLiteral("DUPONT"));
    mdiMenu().load();
    // Stays 0 when no platform::Failure escapes, which then fails the comparison against the
    // expected number.
    quint32 thrown = 0;
    try {
        mdiMenu().InitialiserDroits();
    } catch (const platform::Failure& caught) {
        thrown = caught.error().number;
    }
    QCOMPARE(thrown, failure.number);
    QCOMPARE(!Mod_Menu::G_Droits.isNull(), failure.rightsObjectKept);
    QVERIFY(m_case.messages->messages.isEmpty()); // the hand-over reports it
    QStringList states;
    for (QAction* item :
         {mdiMenu().Mnu_Accords(), mdiMenu().Mnu_Exports(), mdiMenu().Mnu_Quitter()})
        states << (item->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
    QCOMPARE(states.join(u' '), failure.menus);
}

void TestMainWindow::quitReleasesThenDisconnectsOnce()
{
    signIn();
    openMainWindow();
    // Quitting must release the database object yet leave the client and rights references as they
    // were; copies are taken to compare with.
    const com::Ref client = Mod_Menu::G_Client;
    const com::Ref rights = Mod_Menu::G_Droits;
    QVERIFY(clickMenu(mdiMenu().Mnu_Quitter()));
    // One disconnect call, logged after the database was released.
    QCOMPARE(callsStartingWith("Client."), QStringList{"Client.ClientDisconnect(base released)"});
    QVERIFY(!mdiMenu().isLoaded());
    // No form is left loaded.
    QCOMPARE(platform::LoadedForms::count(), 0);
    QVERIFY(Mod_Menu::G_Base.isNull());
    QCOMPARE(Mod_Menu::G_Client, client);
    QCOMPARE(Mod_Menu::G_Droits, rights);
    QVERIFY(m_case.messages->messages.isEmpty());
}

void TestMainWindow::closeBoxAlsoReleasesAndDisconnects()
{
    signIn();
    openMainWindow();
    // The result of close() is not relied on alone: the check passes when close reports success or
    // when the form is already unloaded.
    QVERIFY(mdiMenu().mainWindow()->close() || !mdiMenu().isLoaded());
    QCOMPARE(callsStartingWith("Client."), QStringList{"Client.ClientDisconnect(base released)"});
    QVERIFY(!mdiMenu().isLoaded());
    QVERIFY(Mod_Menu::G_Base.isNull());
}

void TestMainWindow::menuBarByKeyboard_data()
{
    QTest::addColumn<bool>("importOpen");             // opened by a click first
    QTest::addColumn<QList<QKeyCombination>>("keys"); // before Enter
    QTest::addColumn<int>("selected");
    using Keys = QList<QKeyCombination>;
    // alt is the Alt key pressed with the Alt modifier, as a lone press of Alt arrives.
    const QKeyCombination alt = Qt::ALT | Qt::Key_Alt, f10 = QKeyCombination(Qt::Key_F10),
                          right = QKeyCombination(Qt::Key_Right);
    // Alt and F10 both put the keyboard on the first item; Right then moves it to the second.
    QTest::newRow("Alt") << false << Keys{alt} << 0;
    QTest::newRow("Alt, Right") << false << Keys{alt, right} << 1;
    QTest::newRow("F10") << false << Keys{f10} << 0;
    QTest::newRow("F10, Right") << false << Keys{f10, right} << 1;
    // With the import window already open from a click, F10 still reaches the bar.
    QTest::newRow("import open: F10, Right") << true << Keys{f10, right} << 1;
}

// The item that the keyboard reaches on the bar is drawn highlighted, and Enter runs it.
void TestMainWindow::menuBarByKeyboard()
{
    QFETCH(bool, importOpen);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, selected);

    // Both modules' rights at 1, so both items are on and Enter can run either.
    fixture::set("Droits.held", QVariantMap{{"Accords", 1}, {"Exports", 1}});
    signIn();
    openMainWindow();
    QMainWindow* window = mdiMenu().mainWindow();
    QTRY_VERIFY(window->isMaximized());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QMenuBar* bar = window->menuBar();
    if (importOpen)
        QVERIFY(clickMenu(mdiMenu().Mnu_Accords()));
    const QList<QAction*> items = bar->actions();
    // The bar as drawn before any key, to compare item by item afterwards.
    const QImage unselected = bar->grab().toImage();

    for (QKeyCombination key : keys)
        QVERIFY2(testsupport::pressKey(key), "no widget has the keyboard");
    QCOMPARE(bar->activeAction(), items.at(selected));
    const QImage shown = bar->grab().toImage();
    QVERIFY(shown.save(testsupport::picturePath(
        QStringLiteral("menubar-%1.png")
            .arg(QString::fromLatin1(QTest::currentDataTag())
                     .replace(QRegularExpression("[^A-Za-z0-9]+"), QStringLiteral("-"))))));
    // The grab is in device pixels while actionGeometry is in logical ones; with a ratio of 2 the
    // rectangle (10, 0, 80, 24) becomes (20, 0, 160, 48) in the image.
    const qreal ratio = shown.devicePixelRatio();
    auto part = [ratio](const QImage& image, const QRect& rect) {
        return image.copy(QRect(rect.topLeft() * ratio, rect.size() * ratio));
    };
    for (int i = 0; i < items.size(); ++i) {
        const QRect rect = bar->actionGeometry(items.at(i));
        // Exactly the selected item looks different from the first grab; every other item is drawn
        // unchanged.
        QVERIFY2((part(shown, rect) == part(unselected, rect)) == (i != selected),
                 qPrintable(QStringLiteral("item %1 as drawn").arg(i)));
    }

    // Enter runs the selected item and leaves the bar.
    QVERIFY2(testsupport::pressKey(QKeyCombination(Qt::Key_Return)), "no widget has the keyboard");
    QVERIFY(!bar->activeAction());
    QVERIFY(!bar->hasFocus());
    // The import window is loaded when Enter ran its item or when the click had already opened it;
    // the export window only when Enter ran its item.
    QCOMPARE(mdiMenu().chdFille().isLoaded(), selected == 0 || importOpen);
    QCOMPARE(mdiMenu().chdFille2().isLoaded(), selected == 1);
    QVERIFY(m_case.messages->messages.isEmpty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
