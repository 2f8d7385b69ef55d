#pragma once

#include <QDialog>

class QPushButton;

namespace platform {

// A dialog as on the Windows desktop: Enter clicks the button that has the focus, and the
// default button when the focus is on another control; Esc clicks the cancel button.
// It never closes itself: accept/reject/done do nothing but that, and a request to close
// goes to the window's unload handler (see Form). A dialog without a minimise control cannot be
// minimised, even by a window manager that offers it anyway.
class Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setDefaultButton(QPushButton* button);
    void setCancelButton(QPushButton* button);

    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QPushButton* m_cancel = nullptr;
};

} // namespace platform
