/*
 * Shows what a module was handed: the database's title, the client's user and each right with its
 * level, plus whether the host window could be fitted and a check box whose state mayClose
 * reports. The constructor sizes the widget from twips and builds the named labels, the list and
 * the check box. Init then fills them from m_database, m_rights and m_client, which must already
 * hold a database and rights. Init returns nothing itself and keeps its failure in m_error for
 * takeError.
 */
#include "common/modulestandin.h"

#include "components/dataaccess.h"
#include "components/modulecontrol.h"
#include "components/rights.h"
#include "platform/com/comref.h"
#include "platform/com/dispatch.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr quint32 BadHandOver = 0x80040030u;

} // namespace

ModuleStandIn::ModuleStandIn(const QString& caption, int widthTwips, int heightTwips)
    : m_caption(caption)
{
    // Twips to pixels: 4800 twips wide at 96 DPI gives 320 pixels, and widthInTwips turns 320 back
    // into 4800.
    resize(qRound(widthTwips * logicalDpiX() / TwipsPerInch),
           qRound(heightTwips * logicalDpiY() / TwipsPerInch));

    auto* title = new QLabel(caption, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_databaseLabel = new QLabel(this);
    m_databaseLabel->setObjectName(QStringLiteral("Etq_Base"));
    m_userLabel = new QLabel(this);
    m_userLabel->setObjectName(QStringLiteral("Etq_Utilisateur"));
    m_rightsList = new QListWidget(this);
    m_rightsList->setObjectName(QStringLiteral("Lst_Droits"));
    m_windowLabel = new QLabel(this);
    m_windowLabel->setObjectName(QStringLiteral("Etq_Fenetre"));
    m_mayClose = new QCheckBox(QStringLiteral("Le module peut être fermé"), this);
    m_mayClose->setObjectName(QStringLiteral("Chk_Sortir"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_databaseLabel);
    layout->addWidget(m_userLabel);
    layout->addWidget(new QLabel(QStringLiteral("Droits reçus :"), this));
    layout->addWidget(m_rightsList, 1);
    layout->addWidget(m_windowLabel);
    layout->addWidget(m_mayClose);
}

bool ModuleStandIn::mayClose() const
{
    return m_mayClose->isChecked();
}

double ModuleStandIn::widthInTwips() const
{
    return width() * TwipsPerInch / logicalDpiX();
}

com::Error ModuleStandIn::takeError()
{
    // Clearing the error after reading it makes each failure reported once.
    com::Error error = m_error;
    m_error = {};
    return error;
}

QVariant ModuleStandIn::Init(QVariantList&)
{
    // A failure here leaves the labels partly filled and skips fitting the host window.
    m_error = showHandedOver();
    if (m_error.failed())
        return QVariant();
    // A window that cannot fit us is no reason not to work: say so and go on.
    const com::Error fit = fitHostWindow();
    // The label is emptied on success, so a failure from an earlier Init does not remain shown.
    m_windowLabel->setText(fit.failed() ? QStringLiteral("La fenêtre n'a pas pu s'ajuster "
                                                         "(erreur %1) : %2")
                                              .arg(com::formatErrorNumber(fit.number), fit.text)
                                        : QString());
    return QVariant();
}

com::Error ModuleStandIn::showHandedOver()
{
    auto* base = com::cast<CDatabase>(com::refFromVariant(m_database));
    const com::Ref rightsRef = com::refFromVariant(m_rights);
    auto* droits = com::cast<CDroits>(rightsRef);
    // Both must cast to their class; a missing or other object fails with BadHandOver before any
    // label changes.
    if (!base || !droits)
        return com::Error::make(BadHandOver,
                                QStringLiteral("%1 : la base de données et les droits doivent "
                                               "être donnés avant Init.")
                                    .arg(m_caption));
    QString title;
    if (com::Error error = base->get_Title(&title); error.failed())
        return error;
    m_databaseLabel->setText(QStringLiteral("Base : %1").arg(title));

    // Our own client names its user and our own list its rights; others may not.
    QVariant user;
    com::get(com::refFromVariant(m_client).data(), DataAccess::ClientUtilisateur, &user);
    m_userLabel->setText(QStringLiteral("Utilisateur : %1").arg(user.toString()));

    com::Ref listRef;
    if (com::Error error = droits->get_Liste(&listRef); error.failed())
        return error;
    QVariant listed;
    com::get(listRef.data(), Rights::ListeNoms, &listed);
    const QStringList names = listed.toStringList();
    // Cleared so that a second Init lists each right once, not twice.
    m_rightsList->clear();
    for (QString name : names) {
        com::Ref rightRef;
        if (com::Error error = droits->Droit(&name, &rightRef); error.failed())
            return error;
        // Stays 0 when the right does not cast to CDroit.
        qint32 level = 0;
        if (auto* droit = com::cast<CDroit>(rightRef))
            droit->get_Valeur(&level);
        m_rightsList->addItem(QStringLiteral("%1 : %2").arg(name).arg(level));
    }
    return {};
}

com::Error ModuleStandIn::fitHostWindow()
{
    // When nothing is returned, the result becomes a default Error, the same value takeError
    // leaves in m_error.
    return ModuleControl::setHostAdapteExe(this, m_caption).value_or(com::Error());
}
