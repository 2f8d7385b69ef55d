/*
 * Builds and drives the sign-in dialog. formLoad proposes the Windows logon name. Cmd_Ok_Click
 * creates the data-access client, connects with the typed name and password and opens the chosen
 * database, recording each step in an error trail. A wrong password empties the password box for
 * another try; any other failure is shown, with the password masked out of the components' texts.
 * On success the upper-cased name is stored, the splash screen is loaded and shown, and the dialog
 * unloads. The dialog refuses to close until W_FermetureAutorisee is set, by success or by
 * Annuler.
 */
#include "startup/frm_connexion.h"

#include <algorithm>

#include "components/dataaccess.h"
#include "components/dataaccessproxy.h"
#include "platform/com/errortrail.h"
#include "platform/com/registry.h"
#include "platform/dialog.h"
#include "platform/events.h"
#include "platform/logon.h"
#include "platform/messagebox.h"
#include "platform/mousepointer.h"
#include "platform/program.h"
#include "platform/showntext.h"
#include "platform/twips.h"
#include "platform/windowplacement.h"
#include "startup/ecranpresentation.h"
#include "startup/mod_menu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>
#include <vector>

namespace {

// First buffer size in bytes for the logon name, its terminating null included.
constexpr quint32 LogonBufferSize = 20;

// A component may echo what it was given: every character of the text that belongs to an
// occurrence of the password, in any case, is hidden, runs of them behind one fixed mask
// that does not tell the password's length.
QString maskPassword(const QString& text, const QString& password)
{
    if (password.isEmpty())
        return text;
    // One flag per character of text. The search restarts one character after each match start, so
    // matches may overlap: the password "aa" in "aaa" hides all three characters.
    std::vector<bool> hidden(size_t(text.size()), false);
    for (qsizetype at = text.indexOf(password, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(password, at + 1, Qt::CaseInsensitive))
        std::fill_n(hidden.begin() + at, password.size(), true);
    QString masked;
    // Each run of hidden characters gives a single mask: "x secret y" with the password "secret"
    // becomes "x ******** y".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!hidden[size_t(i)])
            masked += text.at(i);
        else if (i == 0 || !hidden[size_t(i - 1)])
            masked += QStringLiteral("********");
    }
    return masked;
}

// One line per failed step of the trail, with its name and error number. The component's text,
// when there is one, is masked and then cut to platform::ShownTextLength.
QString failureText(const com::ErrorTrail& trail, const QString& password)
{
    QString text = QStringLiteral("La connexion à la base de données a échoué.");
    for (const com::ErrorTrail::Step& failure : trail.failedSteps()) {
        text += QStringLiteral("\n%1 : erreur %2")
                    .arg(failure.name, com::formatErrorNumber(failure.error.number));
        if (!failure.error.text.isEmpty())
            text += QStringLiteral(" (%1)").arg(platform::shownText(
                maskPassword(failure.error.text, password), platform::ShownTextLength));
    }
    return text;
}

} // namespace

QWidget* Frm_Connexion::createWindow()
{
    auto* dialog =
        new platform::Dialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    dialog->setFont(platform::dialogFont());
    dialog->setObjectName(QStringLiteral("Frm_Connexion"));
    dialog->setWindowTitle(QStringLiteral("Identification"));
    dialog->resize(platform::twips::toPixels(3735, 1335));

    auto* etqUtilisateur = new QLabel(QStringLiteral("Utilisateur"), dialog);
    etqUtilisateur->setObjectName(QStringLiteral("Etq_Utilisateur"));
    etqUtilisateur->setGeometry(platform::twips::toPixels(240, 120, 1095, 255));
    auto* txtUtilisateur = new QLineEdit(dialog);
    txtUtilisateur->setObjectName(QStringLiteral("Txt_Utilisateur"));
    txtUtilisateur->setGeometry(platform::twips::toPixels(1800, 120, 1815, 285));
    auto* etqMotPasse = new QLabel(QStringLiteral("Mot de Passe"), dialog);
    etqMotPasse->setObjectName(QStringLiteral("Etq_MotPasse"));
    etqMotPasse->setGeometry(platform::twips::toPixels(240, 480, 975, 255));
    auto* txtMotPasse = new QLineEdit(dialog);
    txtMotPasse->setObjectName(QStringLiteral("Txt_MotPasse"));
    txtMotPasse->setGeometry(platform::twips::toPixels(1800, 480, 1815, 285));
    txtMotPasse->setEchoMode(QLineEdit::Password);
    txtMotPasse->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Neither box limits its text (Qt's own limit is 32 767 characters).
    for (QLineEdit* box : {txtUtilisateur, txtMotPasse})
        box->setMaxLength(std::numeric_limits<int>::max());
    auto* ok = new QPushButton(QStringLiteral("&Ok"), dialog);
    ok->setObjectName(QStringLiteral("Cmd_Ok"));
    ok->setGeometry(platform::twips::toPixels(2040, 840, 735, 375));
    auto* annuler = new QPushButton(QStringLiteral("A&nnuler"), dialog);
    annuler->setObjectName(QStringLiteral("Cmd_Annuler"));
    annuler->setGeometry(platform::twips::toPixels(2880, 840, 735, 375));

    // The labels were drawn for a narrower font than any at hand here: let them grow to
    // their text rather than cut it (the text boxes start well to the right of them).
    for (QLabel* label : {etqUtilisateur, etqMotPasse})
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());

    // The labels take no focus; the focus goes round the boxes and the buttons.
    QWidget::setTabOrder(txtUtilisateur, txtMotPasse);
    QWidget::setTabOrder(txtMotPasse, ok);
    QWidget::setTabOrder(ok, annuler);
    dialog->setDefaultButton(ok);
    dialog->setCancelButton(annuler);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { Cmd_Ok_Click(); });
    QObject::connect(annuler, &QPushButton::clicked, this, [this] { Cmd_Annuler_Click(); });

    m_ui = std::make_unique<Ui>(Ui{.dialog = dialog,
                                   .etqUtilisateur = etqUtilisateur,
                                   .txtUtilisateur = txtUtilisateur,
                                   .etqMotPasse = etqMotPasse,
                                   .txtMotPasse = txtMotPasse,
                                   .cmdOk = ok,
                                   .cmdAnnuler = annuler});
    return dialog;
}

QString Frm_Connexion::GetUser() const
{
    // The size goes in as the buffer's capacity and is read back as the count written, null
    // included, hence the minus one below: a name of six characters comes back as 7.
    QByteArray buffer(int(LogonBufferSize), ' ');
    quint32 size = LogonBufferSize;
    if (!platform::getUserNameA(buffer.data(), &size)) {
        // A name of 20 characters or more does not fit: ask again with the size reported,
        // so that the whole name is proposed.
        if (size <= LogonBufferSize)
            return {};
        buffer = QByteArray(int(size), ' ');
        if (!platform::getUserNameA(buffer.data(), &size))
            return {};
    }
    // A zero size would make the length below negative, so it gives an empty name.
    if (size == 0)
        return {};
    return QString::fromLocal8Bit(buffer.constData(), qsizetype(size) - 1);
}

void Frm_Connexion::formLoad()
{
    // The dialog refuses to close until a sign-in succeeds or Annuler is pressed.
    W_FermetureAutorisee = false;
    m_ui->txtUtilisateur->setText(GetUser());
    // The proposed name is selected whole, so that typing replaces it.
    m_ui->txtUtilisateur->setSelection(0, int(m_ui->txtUtilisateur->text().size()));
}

void Frm_Connexion::formUnload(qint16& cancel)
{
    // Setting cancel refuses the unload, so the dialog stays until W_FermetureAutorisee is set.
    if (!W_FermetureAutorisee)
        cancel = -1;
}

void Frm_Connexion::windowGone()
{
    m_ui.reset();
}

void Frm_Connexion::showWindow(QWidget* window)
{
    platform::showCentredWithFocus(window, m_ui->txtUtilisateur);
}

QList<QObject*> Frm_Connexion::controls() const
{
    if (!m_ui)
        return {};
    return {m_ui->etqUtilisateur, m_ui->txtUtilisateur, m_ui->etqMotPasse,
            m_ui->txtMotPasse,    m_ui->cmdOk,          m_ui->cmdAnnuler};
}

void Frm_Connexion::Cmd_Ok_Click()
{
    // The pass over pending events below must not start a second sign-in.
    if (m_busy || !m_ui)
        return;
    // Set before any slow call and cleared only after pending events have been processed, so a
    // click handled meanwhile finds it set and returns.
    m_busy = true;
    com::ErrorTrail trail;

    platform::setMousePointer(platform::MousePointer::Hourglass);
    // The disabled dialog takes no input while the slow calls run.
    m_ui->dialog->setEnabled(false);

    com::Error error;
    com::Ref client =
        com::Registry::instance().createByProgId(QLatin1String(DataAccess::ClientProgId), &error);
    // Each step is recorded with its name, whether or not it failed; failureText lists the failed
    // ones.
    trail.record(
        error,
        QStringLiteral("Création du client %1").arg(QLatin1String(DataAccess::ClientProgId)));
    // When creation fails, the client of an earlier attempt, if any, stays in G_Client and is used
    // below.
    if (client)
        Mod_Menu::G_Client = client; // the previous client goes without a disconnect
    client.reset();

    const QString password = m_ui->txtMotPasse->text();
    const DataAccessProxy server(Mod_Menu::G_Client.data());
    // The connection and the opening both run even after an earlier step has failed; each result
    // goes into the trail.
    trail.record(server.connect(m_ui->txtUtilisateur->text(), password),
                 QStringLiteral("Connexion au serveur"));

    com::Ref base;
    error = server.openDatabase(Mod_Menu::Produit, Mod_Menu::G_NomBase, &base);
    // As with the client, a failed opening leaves any database opened by an earlier attempt in
    // G_Base.
    if (base)
        Mod_Menu::G_Base = base;
    base.reset();
    trail.record(
        error,
        QStringLiteral("Ouverture de la base %1").arg(platform::shownName(Mod_Menu::G_NomBase)));

    // Input queued during the slow calls is handled here, while the dialog is still disabled and
    // m_busy is still set, so it cannot start another sign-in.
    platform::processPendingEvents();
    platform::setMousePointer(platform::MousePointer::Default);
    m_ui->dialog->setEnabled(true);
    m_busy = false;

    // A wrong password gets its own message and a retry, not the general failure text.
    if (trail.lastNumber() == DataAccess::WrongPassword) {
        platform::messageBox(QStringLiteral("Le mot de passe saisi n'est pas correct."),
                             platform::MessageIcon::Exclamation, Mod_Menu::TitreMessage);
        if (m_ui) {
            // Only the password box is emptied for the retry; the user name stays as typed.
            m_ui->txtMotPasse->clear();
            m_ui->txtMotPasse->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (trail.failed()) {
        // No open database: the hand-over must not start, so the user may try again.
        platform::messageBox(failureText(trail, password), platform::MessageIcon::Exclamation,
                             Mod_Menu::TitreMessage);
        return;
    }
    // The name is stored upper-cased whatever case was typed; the password is kept nowhere beyond
    // this call.
    Mod_Menu::G_Utilisateur = m_ui->txtUtilisateur->text().toUpper();
    ecranPresentation().load();
    ecranPresentation().show();
    // Set just before unload, so that formUnload lets it through.
    W_FermetureAutorisee = true;
    unload();
}

void Frm_Connexion::Cmd_Annuler_Click()
{
    // Set before ending, so that formUnload does not refuse if it is reached while the program
    // ends.
    W_FermetureAutorisee = true;
    // Cancelling the sign-in ends the program with status 0, as a normal exit.
    platform::endNow(0);
}

Frm_Connexion& frmConnexion()
{
    return platform::soleForm<Frm_Connexion>();
}
