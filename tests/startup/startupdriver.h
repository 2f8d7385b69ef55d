#pragma once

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
class ModalDriver : public QObject
{
public:
    ModalDriver();
    void on(const QString& window, std::function<void(QWidget*)> action);
    QStringList handled;

private:
    void poll();
    QList<std::pair<QString, std::function<void(QWidget*)>>> m_actions;
    QWidget* m_last = nullptr;
};

// Starts from empty: the sign-in state, the fixture log, the registry on the fake
// data-access component only.
void resetState();
// Unloads every start-up window that is still loaded and releases the sign-in state.
void unloadAll();

} // namespace startupdriver
