// The launcher's own start-up, run whole, with a stand-in for the person at the screen:
// it answers every message box, quits the database choice once it is shown, signs in once
// (and cancels when the sign-in comes back), opens the module named by FAULT_OPEN, closes
// it and quits. What the user would see goes to stdout, one line each:
//   message|<Critical|Exclamation>|<title>|<text>
//   window|Frm_SelectionBase|<number of entries>     window|Frm_Connexion
//   window|MDI_Menu|<caption>|<menus enabled, as 0/1 for Accords Exports Quitter>
//   modules|<open module windows>|<menus enabled>     stuck (no way to quit is left)
//   timeout|<what was awaited>  when the run has not ended within 60 s (status 124)
// Environment: FAULT_COMPONENTS (folders, ':'-separated), FAULT_SET ("key=value;..."
// fixture settings), FAULT_OPEN (import|export), FAULT_PASSWORD_FILE (a file holding the password
// typed at the sign-in, never the environment).
#include "fixtures/fixturelog.h"
#include "mainwindow/mdi_menu.h"
#include "platform/form.h"
#include "platform/mdi.h"
#include "platform/messagebox.h"
#include "startup/frm_connexion.h"
#include "startup/frm_selectionbase.h"
#include "startup/launcher.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

// The password to type, from the file named by FAULT_PASSWORD_FILE.
QString typedPassword()
{
    QFile file(qEnvironmentVariable("FAULT_PASSWORD_FILE"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void say(const QString& line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

// What the person waits for, for the line that says the run did not end.
std::atomic<const char*> awaited{"the database choice or the sign-in"};

// Ends a run that hangs with a line that says what it waited for, even when the event loop no
// longer runs: the test then fails at once instead of waiting on the process.
void startWatchdog()
{
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        std::printf("timeout|%s\n", awaited.load());
        std::fflush(stdout);
        std::_Exit(124);
    }).detach();
}

QString menus(const MDI_Menu& menu)
{
    auto bit = [](QAction* action) { return action && action->isEnabled() ? u'1' : u'0'; };
    return QString() + bit(menu.Mnu_Accords()) + bit(menu.Mnu_Exports()) + bit(menu.Mnu_Quitter());
}

class Person : public QObject
{
public:
    Person()
    {
        connect(&m_timer, &QTimer::timeout, this, &Person::look);
        m_timer.start(20);
    }

private:
    void look()
    {
        if (m_busy)
            return;
        m_busy = true;
        act();
        m_busy = false;
    }

    void act()
    {
        Frm_SelectionBase& choice = frmSelectionBase();
        if (choice.isLoaded() && choice.window() && choice.window()->isVisible()) {
            say(QStringLiteral("window|Frm_SelectionBase|%1").arg(choice.Cbo_BaseDispo()->count()));
            choice.Cmd_Quitter()->click();
            return;
        }
        Frm_Connexion& signIn = frmConnexion();
        if (signIn.isLoaded() && signIn.window() && signIn.window()->isVisible() &&
            signIn.window()->isEnabled()) {
            if (m_signedIn) {
                say(QStringLiteral("cancel|Frm_Connexion"));
                signIn.Cmd_Annuler()->click();
                return;
            }
            m_signedIn = true;
            awaited = "the main window after the sign-in";
            say(QStringLiteral("window|Frm_Connexion"));
            signIn.Txt_Utilisateur()->setText(QStringLiteral("alice"));
            signIn.Txt_MotPasse()->setText(typedPassword());
            signIn.Cmd_Ok()->click();
            return;
        }
        MDI_Menu& menu = mdiMenu();
        if (!m_mainSeen && menu.isLoaded() && menu.mainWindow() && menu.mainWindow()->isVisible()) {
            m_mainSeen = true;
            awaited = "the end of the program after the work in the main window";
            say(QStringLiteral("window|MDI_Menu|%1|%2")
                    .arg(menu.mainWindow()->windowTitle(), menus(menu)));
            work(menu);
        }
    }

    void work(MDI_Menu& menu)
    {
        const QString open = qEnvironmentVariable("FAULT_OPEN");
        QAction* item = open == u"import"   ? menu.Mnu_Accords()
                        : open == u"export" ? menu.Mnu_Exports()
                                            : nullptr;
        if (item && item->isEnabled()) {
            item->trigger();
            say(QStringLiteral("modules|%1|%2")
                    .arg(menu.mdiArea()->subWindowList().size())
                    .arg(menus(menu)));
            menu.mdiArea()->closeAllSubWindows();
        }
        if (!menu.Mnu_Quitter() || !menu.Mnu_Quitter()->isEnabled()) {
            say(QStringLiteral("stuck|%1").arg(menus(menu)));
            std::fflush(stdout);
            _exit(3);
        }
        menu.Mnu_Quitter()->trigger();
    }

    QTimer m_timer;
    bool m_busy = false;
    bool m_signedIn = false;
    bool m_mainSeen = false;
};

void applySettings()
{
    const QStringList pairs = qEnvironmentVariable("FAULT_SET").split(u';', Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = pair.left(eq), text = pair.mid(eq + 1);
        if (key.endsWith(QStringLiteral(".held"))) { // name:level,name:level
            QVariantMap held;
            for (const QString& item : text.split(u',', Qt::SkipEmptyParts))
                held.insert(item.section(u':', 0, 0), item.section(u':', 1).toInt());
            fixture::set(key, held);
            continue;
        }
        bool number = false;
        const qlonglong value = text.toLongLong(&number, 0);
        fixture::set(key, number ? QVariant(value) : QVariant(text));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    startWatchdog();
    QApplication app(argc, argv);
    std::optional<Person> person;
    // The program's own main path, with the stand-ins put in once the application is set up.
    return launcher::run(app, [&person] {
        testsupport::useComponentFolders(
            qEnvironmentVariable("FAULT_COMPONENTS").split(u':', Qt::SkipEmptyParts));
        applySettings();
        platform::setMessageBoxResponder([](const QString& text, platform::MessageIcon icon,
                                            const QString& title) {
            say(QStringLiteral("message|%1|%2|%3")
                    .arg(icon == platform::MessageIcon::Critical ? QStringLiteral("Critical")
                                                                 : QStringLiteral("Exclamation"),
                         title, text));
        });
        person.emplace();
    });
}
