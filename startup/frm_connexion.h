#pragma once

#include "platform/dialog.h"
#include "platform/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// The sign-in dialog: signs the user in to the chosen database through the data-access
// server, with a retry after a wrong password, then shows the splash screen.
class Frm_Connexion : public platform::Form
{
    Q_OBJECT

public:
    using Form::Form;

    // The Windows logon name of the user who runs the program.
    QString GetUser() const;

    QLineEdit* Txt_Utilisateur() const { return m_txtUtilisateur; }
    QLineEdit* Txt_MotPasse() const { return m_txtMotPasse; }
    QPushButton* Cmd_Ok() const { return m_cmdOk; }
    QPushButton* Cmd_Annuler() const { return m_cmdAnnuler; }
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
    QPointer<platform::Dialog> m_dialog;
    QPointer<QLabel> m_etqUtilisateur;
    QPointer<QLineEdit> m_txtUtilisateur;
    QPointer<QLabel> m_etqMotPasse;
    QPointer<QLineEdit> m_txtMotPasse;
    QPointer<QPushButton> m_cmdOk;
    QPointer<QPushButton> m_cmdAnnuler;
    bool m_busy = false;
};

// The one instance of the run.
Frm_Connexion& frmConnexion();
