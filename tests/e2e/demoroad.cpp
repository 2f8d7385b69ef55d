/*
 * Helpers for the end-to-end walks. setUp builds the demo folder and points the program at it.
 * whenModalNamed and runStartUp drive the modal dialogs from timers while Mod_Menu::Main blocks
 * inside them, so a walk must register its answers before calling runStartUp. Any stall ends the
 * process through qFatal with a list of what is on screen, because the walk may be stuck inside a
 * modal loop.
 */
#include "demoroad.h"

#include "platform/form.h"
#include "startup/launcher.h"
#include "startup/mod_menu.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace demoroad {

bool setUp(const QString& dir, QString* error)
{
    QProcess setup;
    setup.start(QStringLiteral("bash"),
                {QStringLiteral(LAUNCHER_SOURCE_DIR "/scripts/demo-setup.sh"), dir});
    // A timeout after 120 s, a crash or a non-zero exit all count as failure, and the script's
    // standard error becomes the reason.
    if (!setup.waitForFinished(120000) || setup.exitStatus() != QProcess::NormalExit ||
        setup.exitCode() != 0) {
        *error = QString::fromLocal8Bit(setup.readAllStandardError());
        return false;
    }
    // Set before initialiseApplication below, so the settings it reads are looked up in the demo's
    // config folder.
    qputenv("XDG_CONFIG_DIRS", (dir + QStringLiteral("/config")).toLocal8Bit());
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) {
        *error = QStringLiteral("no QApplication");
        return false;
    }
    launcher::initialiseApplication(*app);
    // The real plug-ins, and nothing else.
    testsupport::useComponentFolders({QStringLiteral(LAUNCHER_PLUGIN_DIR)});
    return true;
}

namespace {

QString onScreen()
{
    QStringList names;
    // Windows with no object name are listed by their class name instead.
    for (const QWidget* window : testsupport::visibleTopLevels())
        names << (window->objectName().isEmpty() ? QLatin1String(window->metaObject()->className())
                                                 : window->objectName());
    const QWidget* modal = QApplication::activeModalWidget();
    return QStringLiteral("windows shown: %1; active modal window: %2")
        .arg(names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")),
             modal ? modal->objectName() : QStringLiteral("none"));
}

// The walk cannot go on, and it may be stuck inside a modal display: the test ends here.
[[noreturn]] void giveUp(const QString& why)
{
    qFatal("%s (%s)", qPrintable(why), qPrintable(onScreen()));
}

} // namespace

void whenModalNamed(const QString& name, std::function<void(QWidget*)> action)
{
    // Parented to the application so it outlives this call; it deletes itself once the window has
    // been found.
    auto* timer = new QTimer(qApp);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, action, waited] {
        QWidget* modal = QApplication::activeModalWidget();
        // Polled every 10 ms, because the dialog becomes the active modal window only once its own
        // modal loop has shown it.
        if (modal && modal->isVisible() && modal->objectName() == name) {
            // Stopped before action runs: action may itself block in another modal loop, and a
            // live timer would then call action a second time.
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (waited.hasExpired(30000)) {
            giveUp(
                QStringLiteral("%1 has not become the active modal window within 30 s").arg(name));
        }
    });
    timer->start(10);
}

void runStartUp()
{
    // The timeout can only fire while Main spins an event loop inside a modal dialog, which is
    // exactly where a stall happens.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout,
                     [] { giveUp(QStringLiteral("the start-up has not returned within 60 s")); });
    guard.start(60000);
    Mod_Menu::Main();
    platform::LoadedForms::setStartupReturned();
}

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // Ctrl+A followed by Delete clears whatever the box held, so the typed text replaces the old
    // text instead of being added to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

MenuItems menuItems(QWidget* mainWindow)
{
    return {mainWindow->findChild<QAction*>(QStringLiteral("Mnu_Accords")),
            mainWindow->findChild<QAction*>(QStringLiteral("Mnu_Exports")),
            mainWindow->findChild<QAction*>(QStringLiteral("Mnu_Quitter"))};
}

int quitThroughTheEventLoop(QAction* quitter)
{
    // Queued at 0 ms so that the trigger happens inside the exec below, with the program's event
    // loop running.
    QTimer::singleShot(0, quitter, &QAction::trigger);
    QTimer guard;
    guard.setSingleShot(true);
    // 99 lets a stall be told apart from the status the program gives when it ends on its own.
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(30000);
    return QCoreApplication::exec();
}

void releaseSignInState()
{
    // Released rights first, then database, then client; pending deleteLater calls are then
    // flushed so that the live-object counts can reach zero.
    Mod_Menu::G_Droits.reset();
    Mod_Menu::G_Base.reset();
    Mod_Menu::G_Client.reset();
    testsupport::flushDeferredDeletes();
}

} // namespace demoroad
