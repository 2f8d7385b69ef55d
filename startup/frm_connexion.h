#pragma once

#include "platform/form.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class Dialog;
}

// The sign-in dialog: signs the user in to the chosen database through the data-access
// server, with a retry after a wrong password, then shows the splash screen.
class Frm_Connexion : public platform::Form
{
    Q_OBJECT

public:
    using Form::Form;

    // The Windows logon name of the user who runs the program.
    QString GetUser() const;

    // Null while the window is not loaded.
    QLineEdit* Txt_Utilisateur() const { return m_ui ? m_ui->txtUtilisateur : nullptr; }
    QLineEdit* Txt_MotPasse() const { return m_ui ? m_ui->txtMotPasse : nullptr; }
    QPushButton* Cmd_Ok() const { return m_ui ? m_ui->cmdOk : nullptr; }
    QPushButton* Cmd_Annuler() const { return m_ui ? m_ui->cmdAnnuler : nullptr; }
    QList<QObject*> controls() const override;

    bool W_FermetureAutorisee = false;

    void Cmd_Ok_Click();
    void Cmd_Annuler_Click();

protected:
    QWidget* createWindow() override;
    void formLoad() override;
    void formUnload(qint16& cancel) override;
    void windowGone() override;
    void showWindow(QWidget* window) override;

private:
    // The window's widgets, all owned by the window; made with it, dropped when it goes.
    struct Ui
    {
        platform::Dialog* dialog;
        QLabel* etqUtilisateur;
        QLineEdit* txtUtilisateur;
        QLabel* etqMotPasse;
        QLineEdit* txtMotPasse;
        QPushButton* cmdOk;
        QPushButton* cmdAnnuler;
    };
    std::unique_ptr<Ui> m_ui;
    bool m_busy = false;
};

// The one instance of the run.
Frm_Connexion& frmConnexion();
