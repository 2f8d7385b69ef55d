#pragma once

#include "platform/dialog.h"
#include "platform/form.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>

// The database choice. Its load step fills the list from BASES.TXT, or ends the program
// when no list can be had; the user then picks or types a name.
class Frm_SelectionBase : public platform::Form
{
    Q_OBJECT

public:
    using Form::Form;

    QComboBox* Cbo_BaseDispo() const { return m_cboBaseDispo; }
    QPushButton* Cmd_OK() const { return m_cmdOk; }
    QPushButton* Cmd_Quitter() const { return m_cmdQuitter; }
    QList<QObject*> controls() const override;
    // An entry of Cbo_BaseDispo whole, as BASES.TXT gave it; the list shows a long one cut.
    QString entry(int index) const;

    void Cmd_Ok_Click();
    void Cmd_Quitter_Click();

protected:
    QWidget* createWindow() override;
    void formLoad() override;
    void windowGone() override;
    void showWindow(QWidget* window) override;
    bool closeRequested() override;

private:
    QPointer<platform::Dialog> m_dialog;
    QPointer<QComboBox> m_cboBaseDispo;
    QPointer<QStringListModel> m_model;
    QPointer<QPushButton> m_cmdOk;
    QPointer<QPushButton> m_cmdQuitter;
};

// The one instance of the run.
Frm_SelectionBase& frmSelectionBase();
