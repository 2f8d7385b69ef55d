#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>

#include <QWidget>

namespace platform {

// The life cycle that the launcher's windows live by.
// - load(): creates the window hidden with its controls, counts it as loaded and runs the
//   load step (formLoad). Loading a loaded window does nothing.
// - unload(): runs the unload handler (formUnload) with a cancel flag while the window still
//   counts as loaded; unless cancelled, hides and destroys the window. Every request to close
//   the window (close box, Alt+F4, window menu) goes through closeRequested(), which unloads.
// - show(): modeless; loads first when needed; returns at once.
// - showModal(): application-modal; loads first when needed; returns once the window has
//   been unloaded.
// The program ends when the start-up procedure has returned and the last loaded window goes.
class Form : public QObject
{
    Q_OBJECT

public:
    explicit Form(QObject* parent = nullptr);
    ~Form() override;

    bool load();
    bool unload();
    void show();
    void showModal();

    bool isLoaded() const { return m_loaded; }
    QWidget* window() const { return m_window; }

    // The window's controls by position, position 0 first; each offers objectName and
    // enabled to calls by name.
    virtual QList<QObject*> controls() const { return {}; }

signals:
    void unloaded();

protected:
    // Builds the window, hidden. Called by load().
    virtual QWidget* createWindow() = 0;
    virtual void formLoad() {}
    virtual void formUnload(qint16& cancel) { Q_UNUSED(cancel); }
    // Called after the window is destroyed, so members that point into it can be reset.
    virtual void windowGone() {}
    virtual void showWindow(QWidget* window);
    // A request to close the window from the user or the window system.
    virtual bool closeRequested() { return unload(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void destroyWindow();

    QPointer<QWidget> m_window;
    bool m_loaded = false;
    bool m_unloading = false;
};

// The collection of the program's loaded windows. It counts hidden and minimised windows,
// and a window while its unload handler runs.
class LoadedForms
{
public:
    static int count();
    static QList<Form*> all();
    // The start-up procedure has returned: from now on unloading the last window ends the run.
    static void setStartupReturned(bool returned = true);
    static bool startupReturned();

private:
    friend class Form;
    static void add(Form* form);
    static void remove(Form* form);
};

// The one object of a form class for the run, owned by the application; made again when
// asked for after it was destroyed.
template <typename F>
F& soleForm()
{
    static QPointer<F> instance;
    if (!instance)
        instance = new F(QCoreApplication::instance());
    return *instance;
}

} // namespace platform
