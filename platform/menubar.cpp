#include "platform/menubar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace platform {

namespace {

// The application's style, but the keyboard reaches an item that is off, as it reaches the
// first item when navigation starts: else the arrows could never come back to it.
class MenuBarStyle : public QProxyStyle
{
public:
    MenuBarStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent)
{
    auto* style = new MenuBarStyle;
    style->setParent(this);
    setStyle(style);
    new QShortcut(QKeySequence(Qt::Key_F10), this, this, &MenuBar::tapAlt, Qt::WindowShortcut);
}

void MenuBar::tapAlt()
{
    // Qt's bar enters and leaves keyboard navigation on a lone Alt, which it watches for on its
    // window: the override of the press, then the release. The event of a modifier key reports
    // that modifier toggled, so the press is made without it and the release with it.
    QWidget* target = window();
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &release);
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
