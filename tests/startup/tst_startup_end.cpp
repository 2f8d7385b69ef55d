// The ends of the program at once: each case runs in a child process.
#include "fixtures/fixturelog.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/logon.h"
#include "platform/mousepointer.h"
#include "startup/ecranpresentation.h"
#include "startup/frm_connexion.h"
#include "startup/frm_selectionbase.h"
#include "startup/mod_menu.h"
#include "startupdriver.h"
#include "support/deathtests.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>

namespace {

// Writes each message to stderr with what was on screen then, for the parent to match.
void reportMessages(testsupport::MessageRecorder& recorder)
{
    // The callback runs inside the message box before it returns, so the visible windows and the
    // pointer shape printed here are those of the moment the message appears. The parent process
    // sees only the child's stderr.
    recorder.onMessage = [](const testsupport::Message& m) {
        QStringList visible;
        for (QWidget* widget : testsupport::visibleTopLevels())
            visible << widget->objectName();
        // Only the hourglass is told apart; every other pointer prints as "default".
        const bool hourglass = platform::mousePointer() == platform::MousePointer::Hourglass;
        std::fprintf(stderr, "MESSAGE[%s|%s] shown=[%s] pointer=%s\n", qPrintable(m.title),
                     qPrintable(m.text), qPrintable(visible.join(',')),
                     hourglass ? "hourglass" : "default");
    };
}

// With the threadsafe death-test style, SetUp runs both in the parent and again in the child
// started for each case.
class StartupDeathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings name srv1 as the default server, which is why the cancel cases write
        // BASES.TXT under \\srv1.
        m_settings =
            std::make_unique<testsupport::SettingsFile>(QVariantMap{{"ServeurParDefaut", "srv1"}});
        m_tree = std::make_unique<testsupport::WindowsTree>();
        m_tree->makeDirectory("c:\\windows");
        // The child runs SetUp again: it keeps the parent's log file.
        m_log = qEnvironmentVariable("FAKE_DATAACCESS_LOG");
        // In the parent the variable is empty, so the log goes in the parent's temporary folder.
        // Exporting the variable lets the child inherit it, so childLog in the parent reads the
        // file the child wrote.
        if (m_log.isEmpty()) {
            m_log = m_logDir.filePath("calls.log");
            qputenv("FAKE_DATAACCESS_LOG", m_log.toLocal8Bit());
        }
        // The registry sees only the two fixture plug-in folders. The logon name "jean" is the one
        // that the expected ClientConnect log line contains.
        startupdriver::resetState();
        testsupport::useComponentFolders({testsupport::fixturePluginFolder("fake_dataaccess"),
                                          testsupport::fixturePluginFolder("fake_rights")});
        platform::setLogonNameForTest(QByteArray("jean"));
    }
    // Unsetting the variable makes the next test's parent choose a fresh log under its own
    // temporary folder.
    void TearDown() override { qunsetenv("FAKE_DATAACCESS_LOG"); }

    QString childLog() const
    {
        QFile file(m_log);
        // A log that cannot be opened reads as empty, so contains checks on it find nothing.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::unique_ptr<testsupport::SettingsFile> m_settings;
    std::unique_ptr<testsupport::WindowsTree> m_tree;
    QTemporaryDir m_logDir;
    QString m_log;
};

TEST_F(StartupDeathTest, UnreachableServerEndsWithFailureBeforeAnyDialog)
{
    // The test expects the server named in this line, srv2, to fail: the pattern requires the
    // server name/address message with no top-level window visible, and exit code 1.
    m_tree->write("c:\\windows\\tovani.ini", "VESTRAMIK=SERVEUR   srv2,\r\n");
    EXPECT_EXIT(
        {
            testsupport::MessageRecorder messages;
            reportMessages(messages);
            startupdriver::ShownWindows shown;
            startupdriver::ModalDriver bounded;
            Mod_Menu::Main();
            std::fprintf(stderr, "Main returned\n");
        },
        ::testing::ExitedWithCode(1),
        "MESSAGE\\[Message VESTRAMIK\\|Problème dans le nom ou l'adresse IP du serveur\\] "
        "shown=\\[\\]");
}

// Both strings are printed only after the point where the program should already have ended, so
// either one shows that it went on.
const auto NothingAfterTheEnd =
    ::testing::AllOf(::testing::Not(::testing::HasSubstr("Main returned")),
                     ::testing::Not(::testing::HasSubstr("sign-in dialog shown")));

// How the user leaves a start-up dialog by its cancel button.
enum class CancelWay { Button, Escape, EnterOnFocusedButton };

// Gives case names such as Cancel/CancelEndDeathTest.QuitterEndsAtOnce/Escape. The final return is
// reached only for a value outside the enum.
std::string cancelWayName(const ::testing::TestParamInfo<CancelWay>& info)
{
    switch (info.param) {
    case CancelWay::Button:
        return "Button";
    case CancelWay::Escape:
        return "Escape";
    case CancelWay::EnterOnFocusedButton:
        return "EnterOnFocusedButton";
    }
    return {};
}

// Enter on a focused button clicks that button, not the default one.
void cancelBy(CancelWay way, QPushButton* button, QWidget* box)
{
    switch (way) {
    case CancelWay::Button:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case CancelWay::Escape:
        // Escape goes to a field of the dialog rather than to the button, so it counts only if the
        // dialog itself reacts to Escape.
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case CancelWay::EnterOnFocusedButton:
        // Focus is given first, by keyboard navigation, so that Return lands on this button rather
        // than on the dialog's default button.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        break;
    }
}

// The choice's and the sign-in's cancel buttons, each reached in every way.
class CancelEndDeathTest : public StartupDeathTest, public ::testing::WithParamInterface<CancelWay>
{
};

// Exit code 0 must come from the Quitter handling itself. If Main returned instead, the child
// would exit with 3 and print "Main returned". No message box may appear either.
TEST_P(CancelEndDeathTest, QuitterEndsAtOnce)
{
    const CancelWay way = GetParam();
    // Two bases are listed for the default server srv1.
    m_tree->write("\\\\srv1\\MERIDOX\\BASES.TXT", "A\r\nB\r\n");
    EXPECT_EXIT(
        {
            testsupport::MessageRecorder messages;
            reportMessages(messages);
            startupdriver::ModalDriver driver;
            driver.on("Frm_SelectionBase", [way](QWidget*) {
                cancelBy(way, frmSelectionBase().Cmd_Quitter(), frmSelectionBase().Cbo_BaseDispo());
            });
            driver.on("Frm_Connexion",
                      [](QWidget*) { std::fprintf(stderr, "sign-in dialog shown\n"); });
            Mod_Menu::Main();
            std::fprintf(stderr, "Main returned\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(NothingAfterTheEnd, ::testing::Not(::testing::HasSubstr("MESSAGE"))));
}

// The choice has no close control: a close request from the window system leaves the user
// in it, and the sign-in follows only a choice.
TEST_F(StartupDeathTest, CloseRequestToTheChoiceStaysInIt)
{
    m_tree->write("\\\\srv1\\MERIDOX\\BASES.TXT", "A\r\nB\r\n");
    EXPECT_EXIT(
        {
            testsupport::MessageRecorder messages;
            reportMessages(messages);
            startupdriver::ModalDriver driver;
            driver.on("Frm_SelectionBase", [](QWidget* dialog) {
                // Both the window system's close and QWidget::close are tried. The expected output
                // loaded=1 visible=1 shows that the dialog survives both.
                dialog->windowHandle()->close();
                dialog->close();
                std::fprintf(stderr, "after the close requests: loaded=%d visible=%d\n",
                             int(frmSelectionBase().isLoaded()), int(dialog->isVisible()));
                // After that, typing B in the editable combo box and pressing OK must lead to
                // sign-in for base B. Exit 3 there tells this apart from Main returning, which
                // exits with 4.
                QTest::keyClicks(frmSelectionBase().Cbo_BaseDispo()->lineEdit(), "B");
                QTest::mouseClick(frmSelectionBase().Cmd_OK(), Qt::LeftButton);
            });
            driver.on("Frm_Connexion", [](QWidget*) {
                std::fprintf(stderr, "sign-in dialog shown for [%s]\n",
                             qPrintable(Mod_Menu::G_NomBase));
                std::exit(3);
            });
            Mod_Menu::Main();
            std::fprintf(stderr, "Main returned\n");
            std::exit(4);
        },
        ::testing::ExitedWithCode(3),
        ::testing::AllOf(::testing::HasSubstr("after the close requests: loaded=1 visible=1\n"
                                              "sign-in dialog shown for [B]"),
                         ::testing::Not(::testing::HasSubstr("MESSAGE"))));
}

TEST_P(CancelEndDeathTest, AnnulerEndsWithoutDisconnect)
{
    const CancelWay way = GetParam();
    // A single base is listed, and no handler is set for the choice dialog.
    m_tree->write("\\\\srv1\\MERIDOX\\BASES.TXT", "Base1\r\n");
    EXPECT_EXIT(
        {
            testsupport::MessageRecorder messages;
            fixture::set("CClient.password", "bon");
            startupdriver::ModalDriver driver;
            driver.on("Frm_Connexion", [way](QWidget*) {
                // A first attempt makes a client; the end must not disconnect it.
                QTest::keyClicks(frmConnexion().Txt_MotPasse(), "faux");
                // "faux" differs from the fixture password "bon", so this first attempt fails but
                // creates CClient#1.
                QTest::mouseClick(frmConnexion().Cmd_Ok(), Qt::LeftButton);
                std::fprintf(stderr, "first attempt done\n");
                cancelBy(way, frmConnexion().Cmd_Annuler(), frmConnexion().Txt_MotPasse());
            });
            Mod_Menu::Main();
            std::fprintf(stderr, "Main returned\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(NothingAfterTheEnd, ::testing::HasSubstr("first attempt done")));
    // This runs in the parent after the child has ended, and reads the log the child wrote.
    const QString log = childLog();
    // The password must appear masked, and the wrong text "faux" must never be written; no second
    // client, disconnect or release may follow the cancel.
    EXPECT_TRUE(log.contains(R"(CClient#1.ClientConnect("jean", <masqué>, ""))"))
        << log.toStdString();
    // Enter on the focused "A&nnuler" makes no second attempt.
    EXPECT_FALSE(log.contains("CClient#2")) << log.toStdString();
    EXPECT_FALSE(log.contains("faux")) << log.toStdString();
    EXPECT_FALSE(log.contains("ClientDisconnect")) << log.toStdString();
    EXPECT_FALSE(log.contains("released")) << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cancel, CancelEndDeathTest,
                         ::testing::Values(CancelWay::Button, CancelWay::Escape,
                                           CancelWay::EnterOnFocusedButton),
                         cancelWayName);

// The hand-over with a signed-in state, as the sign-in leaves it.
void signInAndHandOver()
{
    com::Error error;
    // Builds the signed-in state directly, without the dialogs: a client made by ProgId, a
    // connection as jean/bon, Base1 opened and the user set.
    Mod_Menu::G_Client = com::Registry::instance().createByProgId("Quelbor.CClient", &error);
    QVariantList args{QString("jean"), QString("bon"), QString()};
    com::call(Mod_Menu::G_Client.data(), "ClientConnect", args);
    QVariantList open{Mod_Menu::Produit, QString("Base1")};
    QVariant base;
    com::call(Mod_Menu::G_Client.data(), "OpenDatabase", open, &base);
    Mod_Menu::G_Base = com::refFromVariant(base);
    Mod_Menu::G_Utilisateur = "JEAN";
    ecranPresentation().show();
    // The limit of 20000 ms bounds exec, which runs until the hand-over ends the process.
    startupdriver::endChildAfter(20000, "the hand-over");
    QApplication::exec();
}

// name gives the case name. key and number are handed to fixture::set so that one step fails. step
// is a word expected in the message.
struct HandOverFailure
{
    const char* name;
    const char* key;
    quint32 number;
    const char* step; // a word of the failed step, in the message
};

// Makes gtest print a parameter by its name alone.
void PrintTo(const HandOverFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

class HandOverEndDeathTest : public StartupDeathTest,
                             public ::testing::WithParamInterface<HandOverFailure>
{
};

// The message comes alone: the splash is hidden first and the pointer is back to normal.
TEST_P(HandOverEndDeathTest, EndsWithFailureAndNoWindowShown)
{
    const HandOverFailure failure = GetParam();
    // Each [^]]* keeps the match inside the bracketed title|text part, so the step word must
    // appear in the message body itself. No window may be shown and the pointer must be back to
    // default.
    EXPECT_EXIT(
        {
            testsupport::MessageRecorder messages;
            reportMessages(messages);
            fixture::set(failure.key, failure.number);
            signInAndHandOver();
        },
        ::testing::ExitedWithCode(1),
        "MESSAGE\\[Message VESTRAMIK\\|Erreur inattendue[^]]*" + std::string(failure.step) +
            "[^]]*\\] shown=\\[\\] pointer=default");
}

INSTANTIATE_TEST_SUITE_P(
    HandOver, HandOverEndDeathTest,
    ::testing::Values(
        HandOverFailure{"RightsComponentCannotBeMade", "Droits.fail.create", 0x80040154u, "droits"},
        HandOverFailure{"UnreadableTitle", "CDatabase.fail.Title", 0x80004005u, "titre"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before any widget. Each child started for a death test
    // runs main again and builds its own.
    QApplication app(argc, argv);
    return testsupport::runDeathTests(argc, argv);
}
