#include "platform/menubar.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace platform {

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent)
{
    new QShortcut(QKeySequence(Qt::Key_F10), this, this, &MenuBar::tapAlt, Qt::WindowShortcut);
}

void MenuBar::tapAlt()
{
    // Qt's bar enters and leaves keyboard navigation on a lone Alt, which it watches for on its
    // window: the override of the press, then the release. The event of a modifier key reports
    // that modifier toggled, so the press is made without it and the release with it.
    QWidget* target = window();
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &release);
}

void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenuBar::initStyleOption(option, action);
    // Some styles (Fusion) mark only an item whose menu is open, so a command on the bar is
    // never seen selected: draw a selected item as a pressed one.
    if (option->state & QStyle::State_Selected)
        option->state |= QStyle::State_Sunken;
}

} // namespace platform
