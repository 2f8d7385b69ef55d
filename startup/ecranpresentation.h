#pragma once

#include "platform/form.h"

#include <memory>

class QGroupBox;
class QLabel;
class QTimer;

// The splash window between the sign-in and the main window. Its timer hands over to the
// main window on its second tick.
class EcranPresentation : public platform::Form
{
    Q_OBJECT

public:
    using Form::Form;

    // Null while the window is not loaded. The client area is the window inside its border,
    // which holds the controls.
    QWidget* clientArea() const { return m_ui ? m_ui->clientArea : nullptr; }
    QTimer* Timer1() const { return m_ui ? m_ui->timer1 : nullptr; }
    QGroupBox* fraMainFrame() const { return m_ui ? m_ui->fraMainFrame : nullptr; }
    QLabel* Image1() const { return m_ui ? m_ui->image1 : nullptr; }
    QLabel* lblProductName() const { return m_ui ? m_ui->lblProductName : nullptr; }
    QLabel* lblPlatform() const { return m_ui ? m_ui->lblPlatform : nullptr; }
    QLabel* lblVersion() const { return m_ui ? m_ui->lblVersion : nullptr; }
    QList<QObject*> controls() const override;

    // Ticks of Timer1 handled so far.
    qint16 W_Compteur = 0;

    void Timer1_Timer();

protected:
    QWidget* createWindow() override;
    void formLoad() override;
    void windowGone() override;
    void showWindow(QWidget* window) override;
    bool closeRequested() override;

private:
    void handOver();

    // The window's widgets and its timer, all owned by the window; made with it, dropped
    // when it goes.
    struct Ui
    {
        QWidget* clientArea;
        QTimer* timer1;
        QGroupBox* fraMainFrame;
        QLabel* image1;
        QLabel* lblProductName;
        QLabel* lblPlatform;
        QLabel* lblVersion;
    };
    std::unique_ptr<Ui> m_ui;
};

// The one instance of the run.
EcranPresentation& ecranPresentation();
