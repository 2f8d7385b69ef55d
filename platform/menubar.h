#pragma once

#include <QMenuBar>

namespace platform {

// The menu bar of a main window as on Windows: F10 enters and leaves keyboard navigation as a
// tap of Alt does, the item that the keyboard or the pointer has reached is drawn
// highlighted, a command with no menu of its own included, and the arrows reach an item that
// is off as they reach the others (it is highlighted, and Enter on it runs nothing).
class MenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MenuBar(QWidget* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    void tapAlt();
};

} // namespace platform
