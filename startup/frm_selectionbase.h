#pragma once

#include "platform/form.h"

#include <memory>

class EntryListModel;
class QComboBox;
class QPushButton;

// The database choice. Its load step fills the list from BASES.TXT, or ends the program
// when no list can be had; the user then picks or types a name.
class Frm_SelectionBase : public platform::Form
{
    Q_OBJECT

public:
    using Form::Form;

    // Null while the window is not loaded.
    QComboBox* Cbo_BaseDispo() const { return m_ui ? m_ui->cboBaseDispo : nullptr; }
    QPushButton* Cmd_OK() const { return m_ui ? m_ui->cmdOk : nullptr; }
    QPushButton* Cmd_Quitter() const { return m_ui ? m_ui->cmdQuitter : nullptr; }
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
    // The window's widgets, all owned by the window; made with it, dropped when it goes.
    struct Ui
    {
        QComboBox* cboBaseDispo;
        EntryListModel* model;
        QPushButton* cmdOk;
        QPushButton* cmdQuitter;
    };
    std::unique_ptr<Ui> m_ui;
};

// The one instance of the run.
Frm_SelectionBase& frmSelectionBase();
