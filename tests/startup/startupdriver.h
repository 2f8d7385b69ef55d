#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

// Helpers for the start-up tests.
namespace startupdriver {

// Records the windows (by objectName) that are shown, in order, while it lives.
class ShownWindows : public QObject
{
public:
    ShownWindows();
    ~ShownWindows() override;
    QStringList names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Answers modal displays as they come, each with the action given for its window's
// objectName, until the object goes. A modal window with no action is left alone.
// A run that is still in a start-up window after timeoutMs fails at once: the driver says
// which window it was stuck in and unloads every start-up window, so that the modal
// displays return and the test goes on to report it.
class ModalDriver : public QObject
{
public:
    explicit ModalDriver(int timeoutMs = 20000);
    void on(const QString& window, std::function<void(QWidget*)> action);
    QStringList handled;
    // Empty while the run kept to its time.
    QString failure() const { return m_failure; }

private:
    void poll();
    QList<std::pair<QString, std::function<void(QWidget*)>>> m_actions;
    QWidget* m_last = nullptr;
    QElapsedTimer m_clock;
    int m_timeoutMs;
    QString m_failure;
};

// The resolution the test expects the screen to have (LAUNCHER_TEST_DPI, 96 by default);
// fails when the screen has another, so that no layout row is left out unnoticed.
int expectedDpi();
bool screenHasExpectedDpi();

// Starts from empty: the sign-in state, the fixture log, the registry on the fake
// data-access component only.
void resetState();
// Unloads every start-up window that is still loaded and releases the sign-in state.
void unloadAll();

// Ends a child process that has not ended by itself in time, saying so on stderr.
void endChildAfter(int timeoutMs, const char* what);

} // namespace startupdriver
