#include "startup/frm_selectionbase.h"

#include "platform/dialog.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "platform/windowplacement.h"
#include "startup/databaselist.h"
#include "startup/entrylistmodel.h"
#include "startup/mod_menu.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>

namespace {

// Only spaces count as blanks here, as in the list files.
QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

QWidget* Frm_SelectionBase::createWindow()
{
    // Thin fixed border, title bar without a control box.
    auto* dialog =
        new platform::Dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFont(platform::dialogFont());
    dialog->setObjectName(QStringLiteral("Frm_SelectionBase"));
    dialog->setWindowTitle(QStringLiteral("Sélection de la Base de Données"));
    dialog->setFixedSize(platform::twips::toPixels(3150, 1215));

    auto* combo = new QComboBox(dialog);
    combo->setObjectName(QStringLiteral("Cbo_BaseDispo"));
    combo->setEditable(true);
    // The typed text is the choice: no completion from the list may change it.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setGeometry(platform::twips::toPixels(240, 240, 2655, 315));
    // A long list must stay quick: a plain model, rows of one height, no sizing to contents.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* model = new EntryListModel(combo);
    combo->setModel(model);
    auto* view = new QListView(combo);
    view->setUniformItemSizes(true);
    combo->setView(view);

    auto* ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("Cmd_OK"));
    ok->setGeometry(platform::twips::toPixels(1320, 720, 735, 375));
    auto* quit = new QPushButton(QStringLiteral("Quitter"), dialog);
    quit->setObjectName(QStringLiteral("Cmd_Quitter"));
    quit->setGeometry(platform::twips::toPixels(2160, 720, 735, 375));

    QWidget::setTabOrder(combo, ok);
    QWidget::setTabOrder(ok, quit);
    dialog->setDefaultButton(ok);
    dialog->setCancelButton(quit);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { Cmd_Ok_Click(); });
    QObject::connect(quit, &QPushButton::clicked, this, [this] { Cmd_Quitter_Click(); });

    m_ui = std::make_unique<Ui>(
        Ui{.cboBaseDispo = combo, .model = model, .cmdOk = ok, .cmdQuitter = quit});
    return dialog;
}

void Frm_SelectionBase::formLoad()
{
    const databaselist::Result list = databaselist::read(platform::settings::serveurParDefaut());
    if (!list.found) {
        platform::messageBox(QStringLiteral("Problème dans le nom ou l'adresse IP du serveur"),
                             platform::MessageIcon::Critical, Mod_Menu::TitreMessage);
        // Not reaching the file server is a failure: the status says so.
        platform::endNow(1);
    }
    m_ui->model->setStringList(list.entries);
    m_ui->cboBaseDispo->setCurrentIndex(-1);
    m_ui->cboBaseDispo->setEditText(QString());
}

void Frm_SelectionBase::windowGone()
{
    m_ui.reset();
}

void Frm_SelectionBase::showWindow(QWidget* window)
{
    platform::showCentredWithFocus(window, m_ui->cboBaseDispo);
}

QString Frm_SelectionBase::entry(int index) const
{
    return m_ui->cboBaseDispo->itemData(index, EntryListModel::WholeTextRole).toString();
}

bool Frm_SelectionBase::closeRequested()
{
    // The window has no close control: the choice is left by "&OK" or "Quitter" only.
    return false;
}

QList<QObject*> Frm_SelectionBase::controls() const
{
    if (!m_ui)
        return {};
    return {m_ui->cboBaseDispo, m_ui->cmdOk, m_ui->cmdQuitter};
}

void Frm_SelectionBase::Cmd_Ok_Click()
{
    QString choice = m_ui->cboBaseDispo->currentText();
    // The edit field shows a long entry cut short: the entry picked is taken whole.
    const int picked = m_ui->cboBaseDispo->currentIndex();
    if (picked >= 0 && choice == m_ui->cboBaseDispo->itemText(picked))
        choice = entry(picked);
    if (trimSpaces(choice).isEmpty()) {
        platform::messageBox(QStringLiteral("Vous devez sélectionner une base de données."),
                             platform::MessageIcon::Exclamation, Mod_Menu::TitreMessage);
        return;
    }
    Mod_Menu::G_NomBase = choice;
    unload();
}

void Frm_SelectionBase::Cmd_Quitter_Click()
{
    platform::endNow(0);
}

Frm_SelectionBase& frmSelectionBase()
{
    return platform::soleForm<Frm_SelectionBase>();
}
