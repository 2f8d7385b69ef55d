#include "dataaccess/cclient.h"

#include "common/store.h"
#include "dataaccess/databaseobject.h"
#include "platform/com/comref.h"
#include "platform/showntext.h"

#include <QDateTime>
#include <QSqlQuery>

#include <cstdio>

#include <sodium.h>

namespace {

com::Error wrongPassword()
{
    // The same text for an unknown user and a wrong password: the caller learns nothing
    // about which names exist.
    return com::Error::make(store::Error::WrongPassword,
                            QStringLiteral("Utilisateur inconnu ou mot de passe incorrect."));
}

bool passwordMatches(const QString& hash, const QString& password)
{
    QByteArray typed = password.toUtf8();
    const QByteArray stored = hash.toLatin1();
    const bool matches =
        crypto_pwhash_str_verify(stored.constData(), typed.constData(), size_t(typed.size())) == 0;
    sodium_memzero(typed.data(), size_t(typed.size()));
    return matches;
}

// A hash of nothing anyone types, made like the stored ones: an unknown name pays the same
// check as a known one, so the time taken does not tell which names exist.
const QString& dummyHash()
{
    static const QString hash = [] {
        const char nothing[] = "quelbor-no-such-user";
        char made[crypto_pwhash_STRBYTES] = {};
        if (crypto_pwhash_str(made, nothing, sizeof nothing - 1, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            return QString();
        return QString::fromLatin1(made);
    }();
    return hash;
}

// The journal's events.
const QString SignedIn = QStringLiteral("connexion");
const QString Opened = QStringLiteral("ouverture");
const QString SignedOut = QStringLiteral("deconnexion");
const QString RefusedPassword = QStringLiteral("refus mot de passe");
const QString RefusedUnknownUser = QStringLiteral("refus utilisateur inconnu");
const QString RefusedUnknownDatabase = QStringLiteral("refus base inconnue");
const QString RefusedNoRights = QStringLiteral("refus sans droits");

} // namespace

CClient::CClient() = default;

com::Error CClient::takeError()
{
    com::Error error = m_error;
    m_error = {};
    return error;
}

QVariant CClient::fail(const com::Error& error)
{
    m_error = error;
    return QVariant();
}

QVariant CClient::ClientConnect(QVariantList& args)
{
    recordRefusal(QString());
    m_connected = false;
    m_user.clear();
    m_database.clear();
    m_connectFailure = {};
    m_storePath = store::configuredPath();

    // Exactly the name given, case aside: blanks around it make another name.
    const QString user = args.value(0).toString().toUpper();
    const QString password = args.value(1).toString();

    if (sodium_init() < 0)
        m_connectFailure = com::Error::make(
            store::Error::CryptoUnavailable,
            QStringLiteral("La vérification des mots de passe est impossible sur ce poste."));
    else
        dummyHash(); // made before the look-up, so its cost falls on every name alike
    store::Session session(m_storePath);
    if (!m_connectFailure.failed()) {
        if (!session.isOpen()) {
            m_connectFailure = session.error();
        } else {
            QSqlQuery query(session.db());
            com::Error error;
            if (!session.run(query,
                             QStringLiteral("SELECT empreinte FROM utilisateurs WHERE nom = ?"),
                             {user}, &error)) {
                m_connectFailure = error;
            } else {
                const bool known = query.next();
                const bool matches =
                    passwordMatches(known ? query.value(0).toString() : dummyHash(), password);
                if (!known || !matches) {
                    m_connectFailure = wrongPassword();
                    m_refusal = known ? RefusedPassword : RefusedUnknownUser;
                    m_refusedUser = user;
                }
            }
        }
    }
    if (m_connectFailure.failed())
        return fail(m_connectFailure);
    m_user = user;
    m_connected = true;
    record(session, m_user, QString(), SignedIn);
    return true;
}

QVariant CClient::OpenDatabase(QVariantList& args)
{
    // Names come from a list file or are typed: spaces around them and case do not count.
    const QString wanted = args.value(1).toString().trimmed();
    if (!m_connected) {
        recordRefusal(wanted);
        return fail(m_connectFailure.failed()
                        ? m_connectFailure
                        : com::Error::make(store::Error::NotConnected,
                                           QStringLiteral("Aucun utilisateur n'est connecté.")));
    }

    store::Session session(m_storePath);
    if (!session.isOpen())
        return fail(session.error());
    QSqlQuery query(session.db());
    com::Error error;
    if (!session.run(query,
                     QStringLiteral("SELECT nom, titre FROM bases WHERE nom = ? COLLATE NOCASE"),
                     {wanted}, &error))
        return fail(error);
    if (!query.next()) {
        query.finish();
        record(session, m_user, wanted, RefusedUnknownDatabase);
        return fail(com::Error::make(store::Error::UnknownDatabase,
                                     QStringLiteral("La base de données « %1 » est inconnue du "
                                                    "serveur.")
                                         .arg(platform::shownName(wanted))));
    }
    const QString name = query.value(0).toString();
    const QString title = query.value(1).toString();

    if (!session.run(query,
                     QStringLiteral("SELECT count(*) FROM droits WHERE utilisateur = ? AND "
                                    "base = ?"),
                     {m_user, name}, &error))
        return fail(error);
    const bool rights = query.next() && query.value(0).toInt() != 0;
    // A read left open would keep the journal's write waiting on the store's lock.
    query.finish();
    if (!rights) {
        record(session, m_user, name, RefusedNoRights);
        return fail(
            com::Error::make(store::Error::NoRights,
                             QStringLiteral("L'utilisateur %1 n'a aucun droit sur la base « %2 ».")
                                 .arg(m_user, name)));
    }

    m_database = name;
    record(session, m_user, name, Opened);
    return com::toVariant(com::Ref(new DatabaseObject(name, title, m_storePath)));
}

QVariant CClient::ClientDisconnect(QVariantList&)
{
    recordRefusal(QString());
    if (m_connected) {
        store::Session session(m_storePath);
        record(session, m_user, m_database, SignedOut);
    }
    m_connected = false;
    m_user.clear();
    m_database.clear();
    return QVariant();
}

void CClient::recordRefusal(const QString& database)
{
    if (m_refusal.isEmpty())
        return;
    store::Session session(m_storePath);
    record(session, m_refusedUser, database, m_refusal);
    m_refusal.clear();
    m_refusedUser.clear();
}

void CClient::record(store::Session& session, const QString& user, const QString& database,
                     const QString& event)
{
    // The journal is for the administrator; a store that cannot be written to does not stop
    // anybody's work, but the row it lost is told on standard error.
    const QString moment = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    // A refused name may be a damaged list's line of megabytes or a paste: each attempt would
    // store it whole. Any real name is kept as it is.
    const QString userKept = platform::shownName(user.isNull() ? QStringLiteral("") : user);
    const QString databaseKept = platform::shownName(database);
    com::Error error;
    if (session.write(
            QStringLiteral("INSERT INTO journal (moment, utilisateur, base, evenement) "
                           "VALUES (?, ?, ?, ?)"),
            {moment, userKept, databaseKept.isEmpty() ? QVariant() : QVariant(databaseKept), event},
            &error))
        return;
    const QString line = QStringLiteral("quelbor-dataaccess : ligne du journal non écrite "
                                        "(moment %1, utilisateur %2, base %3, événement %4) : %5\n")
                             .arg(moment, userKept, databaseKept, event, error.text);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}
