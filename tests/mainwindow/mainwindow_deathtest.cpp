// The ends of the program that the main window makes: the quit with status 0 (also after a
// module window closed while its module's Init ran a nested event loop, and by the main
// window's close box during such an Init), and an unexpected failure during the hand-over
// or the quit with a message and status 1.
#include "signedin.h"
#include "support/deathtests.h"
#include "support/testsupport.h"

#include "mainwindow/chd_fille.h"
#include "mainwindow/mdi_menu.h"
#include "platform/form.h"
#include "startup/ecranpresentation.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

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

// Runs steps in the child, signed in; steps that come back end it with status 4.
[[noreturn]] void signedInThen(const std::function<void()>& steps)
{
    QApplication app(appArgc, appArgv);
    prepare(app);
    signIn();
    steps();
    std::_Exit(4);
}

// A step that cannot be taken, or a run that does not end by itself, ends the test at
// once with its own status and message rather than by the test's timeout.
[[noreturn]] void stuck(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    std::fflush(nullptr);
    std::_Exit(5);
}

void endWhenStuck()
{
    QTimer::singleShot(10000, [] { stuck("the program did not end"); });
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
    QTimer::singleShot(0, [] {
        if (!clickMenu(mdiMenu().Mnu_Quitter()))
            stuck("Quitter is not enabled");
    });
    endWhenStuck();
    const int status = app.exec();
    const bool once =
        callsStartingWith("Client.") == QStringList{"Client.ClientDisconnect(base released)"};
    std::fflush(nullptr);
    std::_Exit(once ? status : 3);
}

// Opens the import module, whose Init runs a nested event loop, and closes a window while it
// runs: the module window (then "&Quitter" ends the run) or the main window. Exits with the
// loop's status, or 3 when the steps did not come in the order the close needs.
void closeDuringInit(bool mainWindow)
{
    QApplication app(appArgc, appArgv);
    prepare(app);
    testsupport::useComponentFolders({testsupport::fixturePluginFolder("fake_rights"),
                                      testsupport::fixturePluginFolder("fake_modules")});
    fixture::set("Droits.held", QVariantMap{{"Accords", 1}});
    fixture::set("Brevalune.initLoop", 300);
    signIn();
    openMainWindow();
    platform::LoadedForms::setStartupReturned();
    QTimer::singleShot(0, [mainWindow] {
        QTimer::singleShot(0, [mainWindow] {
            fixture::record("close asked");
            if (mainWindow)
                mdiMenu().mainWindow()->close();
            else
                mdiMenu().chdFille().subWindow()->close();
        });
        if (!clickMenu(mdiMenu().Mnu_Accords()))
            stuck("the import item is not enabled");
        if (!mainWindow && !clickMenu(mdiMenu().Mnu_Quitter()))
            stuck("Quitter is not enabled");
    });
    endWhenStuck();
    const int status = app.exec();
    QStringList expected{"close asked", "Brevalune#1.W_Sortir"};
    if (mainWindow)
        expected << "Client.ClientDisconnect(base released)";
    expected << "Brevalune#1.Init returns"
             << "Brevalune#1.destroyed";
    if (!mainWindow)
        expected << "Client.ClientDisconnect(base released)";
    QStringList seen;
    for (const QString& call : fixture::calls())
        if (expected.contains(call))
            seen << call;
    if (seen != expected)
        std::fprintf(stderr, "calls: %s\n", qPrintable(fixture::calls().join(u", ")));
    std::fflush(nullptr);
    std::_Exit(seen == expected ? status : 3);
}

} // namespace

TEST(MainWindowDeathTest, QuitEndsWithStatusZero)
{
    EXPECT_EXIT(quitFromTheMenu(), testing::ExitedWithCode(0), "");
}

TEST(MainWindowDeathTest, QuitAfterAModuleClosedDuringItsInitEndsWithStatusZero)
{
    EXPECT_EXIT(closeDuringInit(false), testing::ExitedWithCode(0), "");
}

TEST(MainWindowDeathTest, CloseBoxDuringAModuleInitEndsWithStatusZero)
{
    EXPECT_EXIT(closeDuringInit(true), testing::ExitedWithCode(0), "");
}

TEST(MainWindowDeathTest, NoDatabaseAtLoadEndsAfterMessage)
{
    EXPECT_EXIT(signedInThen([] {
                    Mod_Menu::G_Base.reset();
                    handOver();
                }),
                testing::ExitedWithCode(1), "Message VESTRAMIK\\|critical\\|Erreur inattendue");
}

TEST(MainWindowDeathTest, FailingTitleEndsAfterMessage)
{
    EXPECT_EXIT(signedInThen([] {
                    fixture::set("Base.fail.Title", 0x80040201u);
                    handOver();
                }),
                testing::ExitedWithCode(1), "critical\\|Erreur inattendue.*0x80040201");
}

TEST(MainWindowDeathTest, FailingDisconnectEndsAfterMessage)
{
    EXPECT_EXIT(signedInThen([] {
                    fixture::set("Client.fail.ClientDisconnect", 0x80040202u);
                    openMainWindow();
                    clickMenu(mdiMenu().Mnu_Quitter());
                }),
                testing::ExitedWithCode(1), "critical\\|Erreur inattendue.*0x80040202");
}

int main(int argc, char** argv)
{
    return testsupport::runDeathTests(argc, argv);
}
