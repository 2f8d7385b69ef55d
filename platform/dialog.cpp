#include "platform/dialog.h"

#include <QPushButton>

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

} // namespace platform
