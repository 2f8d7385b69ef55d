#pragma once

#include "platform/form.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>

// The splash window between the sign-in and the main window. Its timer hands over to the
// main window on its second tick.
class EcranPresentation : public platform::Form
{
    Q_OBJECT

public:
    using Form::Form;

    // The window inside its border, which holds the controls.
    QWidget* clientArea() const { return m_clientArea; }
    QTimer* Timer1() const { return m_timer1; }
    QGroupBox* fraMainFrame() const { return m_fraMainFrame; }
    QLabel* Image1() const { return m_image1; }
    QLabel* lblProductName() const { return m_lblProductName; }
    QLabel* lblPlatform() const { return m_lblPlatform; }
    QLabel* lblVersion() const { return m_lblVersion; }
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

    QPointer<QWidget> m_clientArea;
    QPointer<QTimer> m_timer1;
    QPointer<QGroupBox> m_fraMainFrame;
    QPointer<QLabel> m_image1;
    QPointer<QLabel> m_lblProductName;
    QPointer<QLabel> m_lblPlatform;
    QPointer<QLabel> m_lblVersion;
};

// The one instance of the run.
EcranPresentation& ecranPresentation();
