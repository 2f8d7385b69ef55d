/*
 * Helpers shared by the start-up tests. ShownWindows installs itself as an application-wide event
 * filter for as long as it lives and records each named top-level window as it is shown.
 * ModalDriver polls the active modal window every 10 ms and runs the action registered for that
 * window's objectName, once per window. Past its time limit it records a failure, closes a message
 * box and unloads every loaded form, so that blocked modal calls return. resetState and unloadAll
 * clear the global sign-in state in Mod_Menu before and after a test.
 */
#include "startupdriver.h"

#include "fixtures/fixturelog.h"
#include "platform/form.h"
#include "startup/ecranpresentation.h"
#include "startup/frm_connexion.h"
#include "startup/frm_selectionbase.h"
#include "startup/mod_menu.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace startupdriver {

ShownWindows::ShownWindows()
{
    qApp->installEventFilter(this);
}

ShownWindows::~ShownWindows()
{
    qApp->removeEventFilter(this);
}

bool ShownWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && !watched->objectName().isEmpty())
        names.append(watched->objectName());
    // Returning false lets every event go on to its target: the filter only watches.
    return false;
}

ModalDriver::ModalDriver(int timeoutMs) : m_timeoutMs(timeoutMs)
{
    m_clock.start();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ModalDriver::poll);
    // The timer also fires inside a modal window's own event loop, which is what lets the driver
    // act while exec is blocking.
    timer->start(10);
}

void ModalDriver::on(const QString& window, std::function<void(QWidget*)> action)
{
    m_actions.append({window, std::move(action)});
}

void ModalDriver::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // Once failed, every later tick repeats the teardown, so windows that appear during unloading
    // are closed too.
    if (!m_failure.isEmpty() || m_clock.elapsed() > m_timeoutMs) {
        if (m_failure.isEmpty()) {
            m_failure = QStringLiteral("still in %1 after %2 ms (handled: %3)")
                            .arg(modal ? modal->objectName() : QStringLiteral("no modal window"))
                            .arg(m_timeoutMs)
                            .arg(handled.join(QStringLiteral(", ")));
            qWarning("ModalDriver: %s", qPrintable(m_failure));
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->done(0);
        // Set first: otherwise the sign-in dialog refuses to close and its modal display never
        // returns.
        frmConnexion().W_FermetureAutorisee = true;
        for (platform::Form* form : platform::LoadedForms::all())
            form->unload();
        return;
    }
    // m_last stops a window that is still open on the next tick from getting its action twice.
    if (!modal || !modal->isVisible() || modal == m_last)
        return;
    for (const auto& [name, action] : m_actions) {
        if (modal->objectName() == name) {
            m_last = modal;
            handled.append(name);
            action(modal);
            return;
        }
    }
}

void resetState()
{
    fixture::reset();
    Mod_Menu::G_NomBase.clear();
    Mod_Menu::G_Client.reset();
    Mod_Menu::G_Base.reset();
    Mod_Menu::G_Utilisateur.clear();
    Mod_Menu::G_Droits.reset();
    testsupport::useComponentFolders({testsupport::fixturePluginFolder("fake_dataaccess")});
}

void unloadAll()
{
    // The sign-in dialog refuses a close until it may close.
    frmConnexion().W_FermetureAutorisee = true;
    frmConnexion().unload();
    frmSelectionBase().unload();
    ecranPresentation().unload();
    Mod_Menu::G_Base.reset();
    Mod_Menu::G_Client.reset();
    Mod_Menu::G_Droits.reset();
    testsupport::flushDeferredDeletes();
}

int expectedDpi()
{
    const QByteArray dpi = qgetenv("LAUNCHER_TEST_DPI");
    // An unset or empty variable gives 96. A value that is not a number gives 0 through toInt,
    // which screenHasExpectedDpi then refuses.
    return dpi.isEmpty() ? 96 : dpi.toInt();
}

bool screenHasExpectedDpi()
{
    // The layout tables have rows for these resolutions only.
    if (!QList<int>{96, 120, 144}.contains(expectedDpi()))
        return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The rounded logical dpi must match on both axes. With no primary screen the check fails.
    return screen && qRound(screen->logicalDotsPerInchX()) == expectedDpi() &&
           qRound(screen->logicalDotsPerInchY()) == expectedDpi();
}

void endChildAfter(int timeoutMs, const char* what)
{
    QTimer::singleShot(timeoutMs, qApp, [what, timeoutMs] {
        std::fprintf(stderr, "%s did not end within %d ms\n", what, timeoutMs);
        std::fflush(stderr);
        // _Exit ends the process at once, skipping destructors and atexit handlers, so a hung
        // event loop cannot hold it; the parent sees exit code 97.
        std::_Exit(97);
    });
}

} // namespace startupdriver
