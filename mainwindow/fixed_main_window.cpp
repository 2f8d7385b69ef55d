#include "mainwindow/fixed_main_window.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

FixedMainWindow::FixedMainWindow(QWidget* parent) : QMainWindow(parent) {}

QPoint FixedMainWindow::centredClientPosition(const QSize& client, const QMargins& frame,
                                              const QRect& area)
{
    QRect whole(QPoint(), client.grownBy(frame));
    whole.moveCenter(area.center());
    return whole.topLeft() + QPoint(frame.left(), frame.top());
}

QPoint FixedMainWindow::home() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return geometry().topLeft();
    // The frame is known once the window system has framed the window; none before.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return centredClientPosition(size(), frame, shown->availableGeometry());
}

void FixedMainWindow::centreOnScreen()
{
    m_placed = true;
    setGeometry(QRect(home(), size()));
}

void FixedMainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    keepHomeLater();
}

void FixedMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    keepHomeLater();
}

void FixedMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window manager frames the window without moving it: only its native window learns of
    // the frame, when it is exposed.
    if (QWindow* native = windowHandle())
        native->installEventFilter(this);
}

bool FixedMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        keepHomeLater();
    return QMainWindow::eventFilter(watched, event);
}

void FixedMainWindow::keepHomeLater()
{
    if (!m_placed || m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, &FixedMainWindow::keepHome);
}

void FixedMainWindow::keepHome()
{
    m_pending = false;
    // Maximised or minimised the window system places it; restored, a drag is undone.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    if (geometry().topLeft() != home())
        setGeometry(QRect(home(), size()));
}
