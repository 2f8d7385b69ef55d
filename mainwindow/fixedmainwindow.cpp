#include "mainwindow/fixedmainwindow.h"

#include "platform/windowplacement.h"

#include <QMoveEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

FixedMainWindow::FixedMainWindow(QWidget* parent) : QMainWindow(parent) {}

void FixedMainWindow::centreOnScreen()
{
    m_placed = true;
    // Its native window is not made here: made before the window is first shown maximised,
    // it loses the restored position. The frame is taken in at the first exposure.
    setGeometry(QRect(platform::centredPosition(this), size()));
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
    // A restored window as large as the work area is one that the window manager is still
    // maximising or restoring: placed now, that size would stay the restored size.
    if (const QScreen* screen = this->screen()) {
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const QSize whole = size().grownBy(frame);
        const QSize area = screen->availableGeometry().size();
        if (whole.width() >= area.width() && whole.height() >= area.height())
            return;
    }
    if (const QPoint home = platform::centredPosition(this); geometry().topLeft() != home)
        setGeometry(QRect(home, size()));
}
