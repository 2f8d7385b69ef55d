#include "mainwindow/fixed_main_window.h"

#include <QMoveEvent>

FixedMainWindow::FixedMainWindow(QWidget* parent) : QMainWindow(parent) {}

void FixedMainWindow::placeAt(const QPoint& position)
{
    // The client geometry, not the frame: the window system's decorations are its own.
    m_home = position;
    m_placed = true;
    setGeometry(QRect(position, size()));
}

void FixedMainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Maximised or minimised the window system places it; restored, a drag is undone.
    if (!m_placed ||
        (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    if (geometry().topLeft() != m_home)
        setGeometry(QRect(m_home, size()));
}
