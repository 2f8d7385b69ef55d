/*
 * Runs each Form through load and unload and keeps the list of loaded forms that all of them
 * share. load builds the window, filters its events, adds the form to the list and then calls
 * formLoad. unload asks formUnload, destroys the window, removes the form from the list and emits
 * unloaded; once the start-up procedure has returned, the last unload quits the application.
 * showModal waits in a local event loop that the unloaded signal ends.
 */
#include "platform/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

namespace platform {
namespace {

struct Collection
{
    QList<Form*> forms;
    bool startupReturned = false;
};

Collection& collection()
{
    static Collection c;
    return c;
}

} // namespace

Form::Form(QObject* parent) : QObject(parent) {}

Form::~Form()
{
    if (m_loaded)
        LoadedForms::remove(this);
    // Deleted at once here, not deferred as in destroyWindow; the QPointer is null if the window
    // is already gone.
    delete m_window.data();
}

bool Form::load()
{
    if (m_loaded)
        return true;
    QWidget* window = createWindow();
    Q_ASSERT(window);
    m_window = window;
    window->installEventFilter(this);
    m_loaded = true;
    LoadedForms::add(this);
    formLoad();
    // formLoad may itself unload the form; false then tells show and showModal to do nothing.
    return m_loaded;
}

bool Form::unload()
{
    if (!m_loaded)
        return true;
    // A call made from inside formUnload fails instead of running the handler a second time.
    if (m_unloading)
        return false;
    m_unloading = true;
    qint16 cancel = 0;
    formUnload(cancel);
    m_unloading = false;
    if (cancel != 0)
        return false;
    // The handler may itself have unloaded the window.
    if (!m_loaded)
        return true;
    destroyWindow();
    m_loaded = false;
    LoadedForms::remove(this);
    emit unloaded();
    if (LoadedForms::startupReturned() && LoadedForms::count() == 0)
        QCoreApplication::exit(0);
    return true;
}

void Form::destroyWindow()
{
    QWidget* window = m_window;
    m_window = nullptr;
    if (window) {
        window->removeEventFilter(this);
        window->hide();
        // Deferred: the request to close may come from inside the window's own event.
        window->deleteLater();
    }
    windowGone();
}

void Form::show()
{
    if (!load())
        return;
    if (m_window)
        showWindow(m_window);
}

void Form::showModal()
{
    if (!load() || !m_window)
        return;
    QEventLoop loop;
    connect(this, &Form::unloaded, &loop, &QEventLoop::quit);
    m_window->setWindowModality(Qt::ApplicationModal);
    showWindow(m_window);
    // Showing may already have unloaded the form; the loop would then wait for a signal that never
    // comes.
    if (m_loaded)
        loop.exec(QEventLoop::DialogExec);
}

void Form::showWindow(QWidget* window)
{
    window->show();
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Close) {
        // The window stays until the unload handler allows it; unload() destroys it.
        event->ignore();
        closeRequested();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

int LoadedForms::count()
{
    return int(collection().forms.size());
}

QList<Form*> LoadedForms::all()
{
    return collection().forms;
}

void LoadedForms::setStartupReturned(bool returned)
{
    collection().startupReturned = returned;
}

bool LoadedForms::startupReturned()
{
    return collection().startupReturned;
}

void LoadedForms::add(Form* form)
{
    collection().forms.append(form);
}

void LoadedForms::remove(Form* form)
{
    collection().forms.removeAll(form);
}

} // namespace platform
