// The ends of the program that the main window makes: the quit with status 0, and an
// unexpected failure during the hand-over or the quit with a message and status 1.
#include "signedin.h"
#include "support/testsupport.h"

#include "mainwindow/mdi_menu.h"
#include "platform/form.h"
#include "startup/ecranpresentation.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace signedin;

namespace {

int appArgc = 1;
char name[] = "mainwindow_deathtest";
char* appArgv[] = {name, nullptr};

// Prints each message on stderr so that the death test can match it.
void answerMessages()
{
    platform::setMessageBoxResponder(
        [](const QString& text, platform::MessageIcon icon, const QString& title) {
            std::fprintf(stderr, "[%s|%s|%s]\n", qPrintable(title),
                         icon == platform::MessageIcon::Critical ? "critical" : "exclamation",
                         qPrintable(text));
        });
}

void prepare(QApplication&)
{
    answerMessages();
    testsupport::useComponentFolders({testsupport::fixturePluginFolder("fake_rights")});
    fixture::reset();
}

// The splash screen's two ticks: the hand-over loads the main window.
void handOver()
{
    ecranPresentation().show();
    ecranPresentation().Timer1_Timer();
    ecranPresentation().Timer1_Timer();
}

// Runs the program's event loop with the main window open, clicks "&Quitter" from it, and
// exits with the loop's status, or 3 when the quit did not disconnect exactly once.
void quitFromTheMenu()
{
    QApplication app(appArgc, appArgv);
    prepare(app);
    signIn();
    openMainWindow();
    platform::LoadedForms::setStartupReturned();
    QTimer::singleShot(0, [] { clickMenu(mdiMenu().Mnu_Quitter()); });
    const int status = app.exec();
    const bool once =
        callsStartingWith("Client.") == QStringList{"Client.ClientDisconnect(base released)"};
    std::fflush(nullptr);
    std::_Exit(once ? status : 3);
}

} // namespace

TEST(MainWindowDeathTest, QuitEndsWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitFromTheMenu(), testing::ExitedWithCode(0), "");
}

TEST(MainWindowDeathTest, NoDatabaseAtLoadEndsAfterMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QApplication app(appArgc, appArgv);
            prepare(app);
            signIn();
            Mod_Menu::G_Base.reset();
            handOver();
            std::_Exit(4);
        },
        testing::ExitedWithCode(1), "Message VESTRAMIK\\|critical\\|Erreur inattendue");
}

TEST(MainWindowDeathTest, FailingTitleEndsAfterMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QApplication app(appArgc, appArgv);
            prepare(app);
            fixture::set("Base.fail.Title", 0x80040201u);
            signIn();
            handOver();
            std::_Exit(4);
        },
        testing::ExitedWithCode(1), "critical\\|Erreur inattendue.*0x80040201");
}

TEST(MainWindowDeathTest, FailingDisconnectEndsAfterMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QApplication app(appArgc, appArgv);
            prepare(app);
            fixture::set("Client.fail.ClientDisconnect", 0x80040202u);
            signIn();
            openMainWindow();
            clickMenu(mdiMenu().Mnu_Quitter());
            std::_Exit(4);
        },
        testing::ExitedWithCode(1), "critical\\|Erreur inattendue.*0x80040202");
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
