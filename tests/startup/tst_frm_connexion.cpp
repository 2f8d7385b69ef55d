/*
 * Drives the sign-in dialog Frm_Connexion through QTest on a real window. It covers the layout at
 * the screen's resolution, the proposed user name, each way to press Ok, and how each failure of
 * the data-access client is shown. Each test starts from resetState with a set logon name and
 * database name. The fixture logs every call the dialog makes, so tests compare the exact
 * sequence, and fixture::set makes chosen calls fail with a given number and text. cleanup unloads
 * every form and checks that no form, COM object or busy pointer is left behind.
 */
#include "components/dataaccess.h"
#include "fixtures/fixturelog.h"
#include "platform/com/registry.h"
#include "platform/form.h"
#include "platform/logon.h"
#include "platform/mousepointer.h"
#include "platform/showntext.h"
#include "startup/ecranpresentation.h"
#include "startup/frm_connexion.h"
#include "startup/mod_menu.h"
#include "startupdriver.h"
#include "support/testsupport.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using testsupport::Message;

namespace {

// The one failure number that gets the short wrong-password message and empties the password box.
const quint32 WrongPassword = DataAccess::WrongPassword;
// Any other failure, shown in the message by its number in hex, here "0x80004005".
const quint32 Fail = 0x80004005u;

// The call log joined into one string, for the text of QVERIFY2 failures.
QString calls()
{
    return fixture::calls().join(u'\n');
}

} // namespace

class TestFrmConnexion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void logonName_data();
    void logonName();
    void signIn_data();
    void signIn();
    void nameRewrittenByServer();
    void busyWhileCalling();
    void wrongPasswordThenRight_data();
    void wrongPasswordThenRight();
    void otherErrorStaysOpen_data();
    void otherErrorStaysOpen();
    void overLongNameInTheMessage();
    void passwordMasked_data();
    void passwordMasked();
    void failedCreationKeepsClient();
    void longTexts();
    void closeRefused();

private:
    void showDialog();
    Frm_Connexion& form() { return frmConnexion(); }
};

void TestFrmConnexion::initTestCase()
{
    // Layout rows exist only for 96, 120 and 144 dpi; at any other resolution the whole case stops
    // here rather than skipping rows.
    QVERIFY2(startupdriver::screenHasExpectedDpi(), "the screen has not the resolution expected");
}

void TestFrmConnexion::init()
{
    startupdriver::resetState();
    platform::setLogonNameForTest(QByteArray("jdupont"));
    // Blanks on both sides check that the name reaches OpenDatabase and G_NomBase untrimmed.
    Mod_Menu::G_NomBase = QStringLiteral("  Base 1 ");
}

void TestFrmConnexion::cleanup()
{
    startupdriver::unloadAll();
    platform::setLogonNameForTest(std::nullopt);
    // After unloadAll, a leftover form, object or hourglass pointer from the test fails it here.
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
    QCOMPARE(platform::mousePointer(), platform::MousePointer::Default);
}

void TestFrmConnexion::showDialog()
{
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(form().window()));
    // QTRY because focus arrives after exposure; the typing in later tests goes to the user box.
    QTRY_VERIFY(form().Txt_Utilisateur()->hasFocus());
}

void TestFrmConnexion::layout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRect>>("places");

    // Twips at the screen's resolution: 15 to the pixel at 96 dpi, 12 at 120, 10 at 144.
    const int dpi = startupdriver::expectedDpi();
    // Positions agree at every resolution: Ok's left edge is 2040 twips, as 136×15, 170×12 and
    // 204×10. Sizes are rounded to whole pixels, so its 735 twips of width give 49, 61 and 74.
    if (dpi == 96)
        QTest::newRow("96 dpi") << QSize(249, 89)
                                << QList<QRect>{{16, 8, 73, 17},   {120, 8, 121, 19},
                                                {16, 32, 65, 17},  {120, 32, 121, 19},
                                                {136, 56, 49, 25}, {192, 56, 49, 25}};
    if (dpi == 120)
        QTest::newRow("120 dpi") << QSize(311, 111)
                                 << QList<QRect>{{20, 10, 91, 21},  {150, 10, 151, 24},
                                                 {20, 40, 81, 21},  {150, 40, 151, 24},
                                                 {170, 70, 61, 31}, {240, 70, 61, 31}};
    if (dpi == 144)
        QTest::newRow("144 dpi") << QSize(374, 134)
                                 << QList<QRect>{{24, 12, 110, 26}, {180, 12, 182, 29},
                                                 {24, 48, 98, 26},  {180, 48, 182, 29},
                                                 {204, 84, 74, 38}, {288, 84, 74, 38}};
}

void TestFrmConnexion::layout()
{
    QFETCH(QSize, size);
    QFETCH(QList<QRect>, places);

    showDialog();
    QWidget* window = form().window();
    QCOMPARE(window->windowTitle(), QStringLiteral("Identification"));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QCOMPARE(window->size(), size);
    QVERIFY(window->minimumSize() != window->maximumSize()); // resizable
    // Centred on the screen, frame included.
    const QPoint centre = window->screen()->availableGeometry().center();
    // Allows 2 pixels, counted as Manhattan length, for the rounding of odd sizes.
    QVERIFY2((window->frameGeometry().center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centre %1,%2")
                            .arg(window->frameGeometry().center().x())
                            .arg(window->frameGeometry().center().y())));
    // The form's controls in order: two label and box pairs, then Ok and Annuler, matched to
    // places and texts by index.
    const QList<QObject*> controls = form().controls();
    const QStringList texts{"Utilisateur", "jdupont", "Mot de Passe", "", "&Ok", "A&nnuler"};
    QCOMPARE(controls.size(), 6);
    for (int i = 0; i < 6; ++i) {
        auto* widget = qobject_cast<QWidget*>(controls[i]);
        if (qobject_cast<QLabel*>(widget)) {
            // A label keeps its place and may grow so that its whole text shows.
            QCOMPARE(widget->pos(), places[i].topLeft());
            QCOMPARE(widget->height(), places[i].height());
            QVERIFY(widget->width() >= places[i].width());
            QVERIFY(widget->width() >= widget->sizeHint().width());
        } else {
            QCOMPARE(widget->geometry(), places[i]);
        }
        // The user box shows the proposed logon name and the password box starts empty.
        QCOMPARE(widget->property("text").toString(), texts[i]);
    }
    QCOMPARE(form().Txt_MotPasse()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(form().Txt_MotPasse(), "s3cret");
    // Six characters typed, six asterisks shown.
    QCOMPARE(form().Txt_MotPasse()->displayText(), QStringLiteral("******"));
    // As the default button, Ok is pressed by Enter in either box, which signIn relies on.
    QVERIFY(form().Cmd_Ok()->isDefault());
    // Focus order: the boxes, then the buttons.
    form().Txt_Utilisateur()->setFocus();
    for (QWidget* next :
         {static_cast<QWidget*>(form().Txt_MotPasse()), static_cast<QWidget*>(form().Cmd_Ok()),
          static_cast<QWidget*>(form().Cmd_Annuler())}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestFrmConnexion::logonName_data()
{
    QTest::addColumn<QByteArray>("logon");
    QTest::addColumn<QString>("proposed");

    // Names of 19, 20 and 35 characters are all proposed whole, so GetUser does not cut them.
    QTest::newRow("1 character") << QByteArray("j") << "j";
    QTest::newRow("19 characters") << QByteArray(19, 'a') << QString(19, u'a');
    QTest::newRow("20 characters") << QByteArray(20, 'b') << QString(20, u'b');
    QTest::newRow("35 characters") << QByteArray(35, 'c') << QString(35, u'c');
    QTest::newRow("no name") << QByteArray() << "";
}

void TestFrmConnexion::logonName()
{
    QFETCH(QByteArray, logon);
    QFETCH(QString, proposed);

    platform::setLogonNameForTest(logon);
    QCOMPARE(form().GetUser(), proposed);
    showDialog();
    QLineEdit* user = form().Txt_Utilisateur();
    QCOMPARE(user->text(), proposed);
    // The name is proposed selected, so the first key typed replaces it, as the next lines check.
    QCOMPARE(user->selectedText(), proposed);
    QCOMPARE(form().Txt_MotPasse()->text(), QString());
    QTest::keyClicks(user, "x");
    QCOMPARE(user->text(), QStringLiteral("x"));
}

void TestFrmConnexion::signIn_data()
{
    QTest::addColumn<int>(
        "how"); // 0: click, 1: Enter in the user box, 2: Enter in the password box

    QTest::newRow("click") << 0;
    QTest::newRow("Enter in user name") << 1;
    QTest::newRow("Enter in password") << 2;
    // Tab from the password box reaches Ok, then Enter presses the focused button.
    QTest::newRow("Enter on the focused Ok button") << 3;
}

void TestFrmConnexion::signIn()
{
    QFETCH(int, how);

    testsupport::MessageRecorder messages;
    showDialog();
    QTest::keyClicks(form().Txt_Utilisateur(), "jean Martin");
    // Blanks around the password are passed on as typed.
    QTest::keyClicks(form().Txt_MotPasse(), " s3cret ");
    if (how == 0)
        QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);
    else if (how == 1)
        QTest::keyClick(form().Txt_Utilisateur(), Qt::Key_Return);
    else if (how == 2)
        QTest::keyClick(form().Txt_MotPasse(), Qt::Key_Return);
    else {
        form().Txt_MotPasse()->setFocus();
        QTest::keyClick(form().Txt_MotPasse(), Qt::Key_Tab);
        QVERIFY(form().Cmd_Ok()->hasFocus());
        QTest::keyClick(form().Cmd_Ok(), Qt::Key_Return);
    }

    // The exact order: a new client, ClientConnect with the name and password as typed and an
    // empty third argument, OpenDatabase with the database name, then the database object.
    QCOMPARE(
        fixture::calls(),
        (QStringList{"CClient#1.new", R"(CClient#1.ClientConnect("jean Martin", " s3cret ", ""))",
                     R"(CClient#1.OpenDatabase("VESTRAMIK", "  Base 1 "))",
                     R"(CDatabase.new("Base   Base 1 "))"}));
    QVERIFY(messages.messages.isEmpty());
    // The user name is kept upper-cased; the database name keeps its blanks.
    QCOMPARE(Mod_Menu::G_Utilisateur, QStringLiteral("JEAN MARTIN"));
    QCOMPARE(Mod_Menu::G_NomBase, QStringLiteral("  Base 1 "));
    QVERIFY(Mod_Menu::G_Client);
    QVERIFY(com::cast<CDatabase>(Mod_Menu::G_Base));
    // Success unloads the dialog, leaving the presentation screen as the one loaded form.
    QVERIFY(!form().isLoaded());
    QVERIFY(form().W_FermetureAutorisee);
    QVERIFY(ecranPresentation().isLoaded());
    QVERIFY(ecranPresentation().window()->isVisible());
    QCOMPARE(platform::LoadedForms::count(), 1);
    QCOMPARE(platform::mousePointer(), platform::MousePointer::Default);
}

void TestFrmConnexion::nameRewrittenByServer()
{
    // OpenDatabase takes the name by reference: the server's spelling is the one kept.
    fixture::set("CClient.renameDatabase", "BASE1");
    showDialog();
    QTest::keyClicks(form().Txt_MotPasse(), "secret");
    QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);

    QVERIFY2(fixture::calls().contains(R"(CClient#1.OpenDatabase("VESTRAMIK", "  Base 1 "))"),
             qPrintable(calls()));
    // The spelling returned by the server replaces the name the dialog had.
    QCOMPARE(Mod_Menu::G_NomBase, QStringLiteral("BASE1"));
    QVERIFY(!form().isLoaded());
    QVERIFY(ecranPresentation().isLoaded());
}

void TestFrmConnexion::busyWhileCalling()
{
    showDialog();
    QTest::keyClicks(form().Txt_MotPasse(), "secret");
    // Runs in the one pass over pending events, after the calls: a second press then
    // finds the dialog disabled.
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        ran = true;
        QVERIFY(!form().window()->isEnabled());
        QCOMPARE(platform::mousePointer(), platform::MousePointer::Hourglass);
        // By then all four sign-in calls have been logged, yet the handler has not returned.
        QCOMPARE(fixture::calls().size(), 4);
        QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);
        QTest::keyClick(form().Txt_MotPasse(), Qt::Key_Return);
        // The handler itself, as a second event would reach it: the press under way
        // guards against it.
        form().Cmd_Ok_Click();
        // Three more presses while busy, still only one ClientConnect.
        QCOMPARE(fixture::calls().filter("ClientConnect").size(), 1);
    });
    QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);
    // mouseClick returns only after the handler, so the lambda must have run inside it.
    QVERIFY(ran);
    QCOMPARE(fixture::calls().filter("ClientConnect").size(), 1);
    QVERIFY(!form().isLoaded());
}

void TestFrmConnexion::wrongPasswordThenRight_data()
{
    QTest::addColumn<QString>("failing");

    QTest::newRow("ClientConnect") << "ClientConnect";
    QTest::newRow("OpenDatabase") << "OpenDatabase";
}

void TestFrmConnexion::wrongPasswordThenRight()
{
    QFETCH(QString, failing);

    testsupport::MessageRecorder messages;
    bool enabledDuringMessage = false;
    QString passwordDuringMessage;
    // Taken while the message is up: the dialog must already be enabled, with the normal pointer,
    // and the password still in its box.
    messages.onMessage = [&](const Message&) {
        enabledDuringMessage = form().window()->isEnabled() &&
                               platform::mousePointer() == platform::MousePointer::Default;
        passwordDuringMessage = form().Txt_MotPasse()->text();
    };
    // Each row makes one of the two calls fail with the wrong-password number.
    fixture::set("CClient.fail." + failing, WrongPassword);
    showDialog();
    QTest::keyClicks(form().Txt_Utilisateur(), "jean");
    QTest::keyClicks(form().Txt_MotPasse(), "faux");
    QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);

    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, QStringLiteral("Le mot de passe saisi n'est pas correct."));
    QCOMPARE(messages.messages[0].icon, platform::MessageIcon::Exclamation);
    QCOMPARE(messages.messages[0].title, QStringLiteral("Message VESTRAMIK"));
    QVERIFY(enabledDuringMessage);
    // The box is emptied once the message has been closed, not before.
    QCOMPARE(passwordDuringMessage, QStringLiteral("faux"));
    QVERIFY(form().isLoaded());
    QCOMPARE(form().Txt_MotPasse()->text(), QString());
    QTRY_VERIFY(form().Txt_MotPasse()->hasFocus());
    QCOMPARE(form().Txt_Utilisateur()->text(), QStringLiteral("jean"));
    QVERIFY(form().window()->isEnabled());
    QCOMPARE(platform::mousePointer(), platform::MousePointer::Default);
    QCOMPARE(Mod_Menu::G_Utilisateur, QString());
    // The database is kept only from a call that did not fail.
    QCOMPARE(bool(Mod_Menu::G_Base), failing != "OpenDatabase");
    QVERIFY(!ecranPresentation().isLoaded());

    // Removing the setting lets the next attempt succeed.
    fixture::set("CClient.fail." + failing, QVariant());
    QTest::keyClicks(form().Txt_MotPasse(), "bon");
    QTest::keyClick(form().Txt_MotPasse(), Qt::Key_Return);
    const QStringList log = fixture::calls();
    // A new client; the first one goes without a disconnect.
    QCOMPARE(log.mid(log.indexOf("CClient#2.new"), 4),
             (QStringList{"CClient#2.new", "CClient#1.released",
                          R"(CClient#2.ClientConnect("jean", "bon", ""))",
                          R"(CClient#2.OpenDatabase("VESTRAMIK", "  Base 1 "))"}));
    // The released first client is never disconnected.
    QVERIFY2(log.filter("ClientDisconnect").isEmpty(), qPrintable(calls()));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(Mod_Menu::G_Utilisateur, QStringLiteral("JEAN"));
    QVERIFY(!form().isLoaded());
    QVERIFY(ecranPresentation().isLoaded());
}

namespace {

// A failure of the data-access server other than a wrong password, and the message it gives.
struct ServerError
{
    // Fixture key that makes a call fail, with number as the failure number.
    QString setting;
    quint32 number;
    // How the number must appear in the message text.
    QString shown;
    QString textKey; // empty: the component's own text
    QString text;
};

} // namespace

void TestFrmConnexion::otherErrorStaysOpen_data()
{
    QTest::addColumn<ServerError>("failure");

    // With no text key set, the message must still hold the text the client gives by itself.
    QTest::newRow("client cannot be made") << ServerError{"CClient.failCreate", Fail, "0x80004005",
                                                          "", "Serveur de données indisponible"};
    QTest::newRow("ClientConnect fails")
        << ServerError{"CClient.fail.ClientConnect", Fail, "0x80004005",
                       "CClient.failText.ClientConnect", "Annuaire hors service"};
    QTest::newRow("OpenDatabase fails")
        << ServerError{"CClient.fail.OpenDatabase", 0x80040010u, "0x80040010",
                       "CClient.failText.OpenDatabase", "Base verrouillée par la sauvegarde"};
    // Only the whole number 0x80040006 is the wrong password.
    QTest::newRow("low half 0x0006 of another facility")
        << ServerError{"CClient.fail.OpenDatabase", 0x80070006u, "0x80070006",
                       "CClient.failText.OpenDatabase", "Descripteur non valide"};
    QTest::newRow("0x80040006 without its high bit")
        << ServerError{"CClient.fail.ClientConnect", 0x00040006u, "0x00040006",
                       "CClient.failText.ClientConnect", "Avertissement du serveur"};
    // A wrong password must be the last error to count as one.
    QTest::newRow("wrong password, then another error")
        << ServerError{"CClient.fail.OpenDatabase", Fail, "0x80004005",
                       "CClient.failText.OpenDatabase", "Base introuvable"};
}

void TestFrmConnexion::otherErrorStaysOpen()
{
    QFETCH(ServerError, failure);

    testsupport::MessageRecorder messages;
    fixture::set(failure.setting, failure.number);
    if (!failure.textKey.isEmpty())
        fixture::set(failure.textKey, failure.text);
    // This row also fails ClientConnect with the wrong password. The dialog still calls
    // OpenDatabase, and its later failure is the one reported.
    if (QByteArray(QTest::currentDataTag()).startsWith("wrong password"))
        fixture::set("CClient.fail.ClientConnect", WrongPassword);
    showDialog();
    QTest::keyClicks(form().Txt_MotPasse(), "MotDePasseSecret");
    QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);

    QCOMPARE(messages.messages.size(), 1);
    const Message& m = messages.messages[0];
    QVERIFY2(m.text.contains(failure.shown), qPrintable(m.text));
    QVERIFY2(m.text.contains(failure.text), qPrintable(m.text));
    // The typed password never appears in the message.
    QVERIFY(!m.text.contains("MotDePasseSecret"));
    QVERIFY(m.text != QStringLiteral("Le mot de passe saisi n'est pas correct."));
    QCOMPARE(m.title, QStringLiteral("Message VESTRAMIK"));
    QVERIFY(form().isLoaded());
    QVERIFY(form().window()->isEnabled());
    // Unlike a wrong password, another error leaves the password in its box for the next press.
    QCOMPARE(form().Txt_MotPasse()->text(), QStringLiteral("MotDePasseSecret"));
    QCOMPARE(platform::mousePointer(), platform::MousePointer::Default);
    // G_Base is set only when OpenDatabase succeeded, that is in the rows where only ClientConnect
    // failed.
    QCOMPARE(bool(Mod_Menu::G_Base), failure.setting == "CClient.fail.ClientConnect");
    QVERIFY(!ecranPresentation().isLoaded());

    // Once the server answers, the next press signs in.
    fixture::reset();
    QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(!form().isLoaded());
    QVERIFY(Mod_Menu::G_Base);
    QVERIFY(ecranPresentation().isLoaded());
}

void TestFrmConnexion::overLongNameInTheMessage()
{
    // A database name of megabytes, from a list file; the server quotes it in its text.
    const QString name = QStringLiteral("BASE ") + QString(5'000'000, u'z');
    Mod_Menu::G_NomBase = name;
    testsupport::MessageRecorder messages;
    fixture::set("CClient.fail.OpenDatabase", 0x80040010u);
    fixture::set("CClient.failText.OpenDatabase",
                 QStringLiteral("La base « %1 » est inconnue du serveur.").arg(name));
    showDialog();
    QTest::keyClicks(form().Txt_MotPasse(), "MotDePasseSecret");
    QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);

    // The server was given the name whole.
    const QString open = QStringLiteral("CClient#1.OpenDatabase(\"VESTRAMIK\", \"%1\")").arg(name);
    QVERIFY(fixture::calls().contains(open));
    QCOMPARE(messages.messages.size(), 1);
    const QString text = messages.messages[0].text;
    // The message is capped, whatever the 5 million characters: at most the shown-name and
    // shown-text lengths plus 100.
    QVERIFY2(text.size() <= platform::ShownNameLength + platform::ShownTextLength + 100,
             qPrintable(QString::number(text.size())));
    QVERIFY2(text.contains(QStringLiteral("Ouverture de la base BASE zzz")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" : erreur 0x80040010 (La base « BASE zzz")),
             qPrintable(text));
    // Two ellipses: one where the dialog's own mention of the name is cut, one where the quoted
    // server text is cut.
    QCOMPARE(text.count(QChar(0x2026)), 2);
    QVERIFY(form().isLoaded());
    // Only the message is shortened; G_NomBase keeps the full name.
    QCOMPARE(Mod_Menu::G_NomBase.size(), name.size());
}

void TestFrmConnexion::passwordMasked_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("text");  // the component's text
    QTest::addColumn<QString>("shown"); // what the message shows of it

    // Each masked run becomes eight asterisks whatever the password's length, and the server text
    // is shown in parentheses.
    QTest::newRow("the password echoed") << "MotDePasseSecret"
                                         << "Refusé pour MotDePasseSecret."
                                         << "(Refusé pour ********.)";
    QTest::newRow("twice") << "s3cret"
                           << "s3cret != s3cret!"
                           << "(******** != ********!)";
    // The match ignores case.
    QTest::newRow("in another case") << "Secret-2024"
                                     << "SECRET-2024 inconnu"
                                     << "(******** inconnu)";
    // In "x ababab y" the matches at offsets 2 and 4 overlap. Their union, ababab, becomes one run
    // of eight asterisks.
    QTest::newRow("occurrences that overlap") << "abab"
                                              << "x ababab y"
                                              << "(x ******** y)";
    QTest::newRow("nowhere in the text") << "Secret-2024"
                                         << "Annuaire hors service"
                                         << "(Annuaire hors service)";
    // An empty password masks nothing.
    QTest::newRow("an empty password") << ""
                                       << "Mot de passe vide"
                                       << "(Mot de passe vide)";
}

// The component's text may hold what it was given: the message never shows the password.
void TestFrmConnexion::passwordMasked()
{
    QFETCH(QString, password);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    testsupport::MessageRecorder messages;
    fixture::set("CClient.fail.ClientConnect", Fail);
    fixture::set("CClient.failText.ClientConnect", text);
    showDialog();
    form().Txt_MotPasse()->insert(password);
    QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);

    QCOMPARE(messages.messages.size(), 1);
    const QString& m = messages.messages[0].text;
    QVERIFY2(m.contains(shown), qPrintable(m));
    // Checked only for a non-empty password, since every text contains the empty string.
    if (!password.isEmpty())
        QVERIFY2(!m.contains(password, Qt::CaseInsensitive), qPrintable(m));
    // Masking changes the message only; the box keeps the password.
    QCOMPARE(form().Txt_MotPasse()->text(), password);
}

void TestFrmConnexion::failedCreationKeepsClient()
{
    testsupport::MessageRecorder messages;
    // Only "bon" signs in, so the first press fails on the password and leaves client #1 in
    // G_Client.
    fixture::set("CClient.password", "bon");
    showDialog();
    QTest::keyClicks(form().Txt_MotPasse(), "faux");
    QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);
    // A QPointer goes null if the first client is deleted, so a later check shows whether it
    // survived.
    const QPointer<QObject> first = Mod_Menu::G_Client.data();
    QVERIFY(first);

    // The old client signs in, but the failed creation is the number recorded.
    fixture::set("CClient.failCreate", Fail);
    QTest::keyClicks(form().Txt_MotPasse(), "bon");
    QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);
    QCOMPARE(messages.messages.size(), 2);
    QVERIFY2(messages.messages[1].text.contains("0x80004005"),
             qPrintable(messages.messages[1].text));
    // The old client stays in G_Client and is never released.
    QCOMPARE(Mod_Menu::G_Client.data(), first.data());
    QVERIFY2(!fixture::calls().contains("CClient#1.released"), qPrintable(calls()));
    QVERIFY(form().isLoaded());
}

// Neither box limits its text: a name and a password longer than Qt's 32 767 characters,
// pasted, reach the server whole.
void TestFrmConnexion::longTexts()
{
    // 40 000 characters plus one final marker, so a cut anywhere shows in the size check and in
    // the upper-cased name.
    const QString user = QString(40000, u'n') + u'Z';
    const QString password = QString(40000, u'p') + u'!';
    // The fixture accepts only this password, so reaching the presentation screen shows that it
    // arrived whole.
    fixture::set("CClient.password", password);
    testsupport::MessageRecorder messages;
    showDialog();
    QLineEdit* boxes[] = {form().Txt_Utilisateur(), form().Txt_MotPasse()};
    const QString texts[] = {user, password};
    for (int i = 0; i < 2; ++i) {
        boxes[i]->setFocus();
        boxes[i]->selectAll();
        QGuiApplication::clipboard()->setText(texts[i]);
        // Ctrl+V replaces the selected text with the clipboard's.
        QTest::keyClick(boxes[i], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boxes[i]->text().size(), texts[i].size());
    }
    QTest::mouseClick(form().Cmd_Ok(), Qt::LeftButton);
    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.messages.value(0).text));
    QCOMPARE(Mod_Menu::G_Utilisateur, user.toUpper());
    QVERIFY(ecranPresentation().isLoaded());
}

void TestFrmConnexion::closeRefused()
{
    testsupport::MessageRecorder messages;
    showDialog();
    // The dialog refuses a plain close() while it has not been allowed to close.
    QVERIFY(!form().window()->close());
    // A close request as the window system sends it (the title bar's button, Alt+F4).
    QCloseEvent request;
    QCoreApplication::sendEvent(form().window()->windowHandle(), &request);
    QVERIFY(!request.isAccepted());
    QVERIFY(form().isLoaded());
    QVERIFY(form().window()->isVisible());
    QVERIFY(messages.messages.isEmpty());
    // Refusing makes no client call and shows no message.
    QVERIFY(fixture::calls().isEmpty());
}

QTEST_MAIN(TestFrmConnexion)
#include "tst_frm_connexion.moc"
