#include "platform/windowplacement.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

QPoint centredClientPosition(const QSize& client, const QMargins& frame, const QRect& area)
{
    QRect whole(QPoint(), client.grownBy(frame));
    whole.moveCenter(area.center());
    return whole.topLeft() + QPoint(frame.left(), frame.top());
}

QPoint centredPosition(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return window->geometry().topLeft();
    const QMargins frame =
        window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    return centredClientPosition(window->size(), frame, screen->availableGeometry());
}

void centreOnScreen(QWidget* window)
{
    // The frame that the window system adds is known once the native window exists, where
    // the platform tells it.
    window->winId();
    window->setGeometry(QRect(centredPosition(window), window->size()));
}

void showCentred(QWidget* window)
{
    centreOnScreen(window);
    window->show();
}

void showCentredWithFocus(QWidget* window, QWidget* control)
{
    showCentred(window);
    window->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

QFont dialogFont()
{
    // Liberation Sans has the narrow metrics the layouts were drawn with.
    QFont font = QGuiApplication::font();
    if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        font.setFamily(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8);
    return font;
}

} // namespace platform
