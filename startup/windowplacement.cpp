#include "startup/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace windowplacement {

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace windowplacement
