#pragma once

// What the end-to-end walks share: the demo environment set up in a folder with the real
// plug-ins, and the gestures and reads a walk is made of.
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLineEdit;
class QWidget;

namespace demoroad {

// Lays out the demo in dir with scripts/demo-setup.sh and points the program at it and at the
// real plug-ins only. On failure, error says why.
bool setUp(const QString& dir, QString* error);

// Runs action once the active modal window is the one named, polling from a timer; ends the
// test with a message naming what is on screen when that window has not come within 30 s.
void whenModalNamed(const QString& name, std::function<void(QWidget*)> action);

// Runs the start-up procedure to its return; ends the test with a message naming what is on
// screen when it has not returned within 60 s (a dialog left waiting for a person).
void runStartUp();

// Replaces the text of a box by typing, as a user would.
void typeInto(QLineEdit* edit, const QString& text);

// The main window's three menu items, found by name; null where one is missing.
struct MenuItems
{
    QAction* accords;
    QAction* exports;
    QAction* quitter;
};
MenuItems menuItems(QWidget* mainWindow);

// Picks "&Quitter" and runs the program's event loop until the run ends; returns its exit
// status, or 99 when it has not ended within 30 s.
int quitThroughTheEventLoop(QAction* quitter);

// The sign-in state lives until the process ends; a test ends it here.
void releaseSignInState();

} // namespace demoroad
