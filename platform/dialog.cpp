#include "platform/dialog.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>

namespace platform {

Dialog::Dialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void Dialog::setDefaultButton(QPushButton* button)
{
    // The other buttons keep Qt's auto-default: a focused button takes Enter itself.
    button->setDefault(true);
}

void Dialog::setCancelButton(QPushButton* button)
{
    m_cancel = button;
}

void Dialog::accept() {}

void Dialog::reject()
{
    // Esc, or a close request that QDialog turns into reject().
    if (m_cancel && m_cancel->isEnabled() && isEnabled())
        m_cancel->click();
}

void Dialog::done(int) {}

void Dialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() ||
        windowFlags().testFlag(Qt::WindowMinimizeButtonHint))
        return;
    // Left minimised, a dialog with no minimise control would leave the user no way back to it
    // where there is no task bar. Undone once the window system has finished its change.
    QTimer::singleShot(0, this, [this] {
        if (isMinimized()) {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            activateWindow();
        }
    });
}

} // namespace platform
