/*
 * Loads one user's rights on one database from the store and hands them out by name. Calls must
 * come in order: Base takes an open database from the data-access server and keeps its name and
 * store path, Utilisateur then reads that user's rows into the RightsList, and only after that
 * does Droit answer. A new Base makes Droit refuse again until Utilisateur has run once more.
 */
#include "rights/rightsobject.h"

#include "common/store.h"
#include "components/dataaccess.h"
#include "platform/com/dispatch.h"
#include "rights/rightobject.h"
#include "rights/rightslist.h"

RightsObject::RightsObject() : m_list(new RightsList) {}

RightsList* RightsObject::list() const
{
    return static_cast<RightsList*>(m_list.data());
}

com::Error RightsObject::get_Liste(com::Ref* liste)
{
    *liste = m_list;
    return {};
}

com::Error RightsObject::Base(com::Ref base)
{
    // The database must come from our data-access server: it names its store.
    QObject* object = base.data();
    QVariant name;
    QVariant storePath;
    // Only a CDatabase that answers both Nom and Magasin is accepted; these are the properties
    // DatabaseObject exposes.
    if (!qobject_cast<CDatabase*>(object) ||
        com::get(object, DataAccess::DatabaseNom, &name).failed() ||
        com::get(object, DataAccess::DatabaseMagasin, &storePath).failed())
        return com::Error::make(store::Error::BadArgument,
                                QStringLiteral("Base attend une base de données ouverte par le "
                                               "serveur Quelbor."));
    m_database = name.toString();
    m_storePath = storePath.toString();
    m_hasBase = true;
    // Rights loaded for an earlier database can no longer be asked for through Droit until
    // Utilisateur reloads them.
    m_ready = false;
    return {};
}

com::Error RightsObject::Utilisateur(QString* user)
{
    if (!m_hasBase)
        return com::Error::make(store::Error::RightsNotReady,
                                QStringLiteral("La base doit être donnée avant l'utilisateur."));
    store::Session session(m_storePath);
    if (!session.isOpen())
        return session.error();
    QSqlQuery query(session.db());
    com::Error error;
    // The user is matched in upper case, as CClient keeps names: dupont reads the rows of DUPONT,
    // sorted by right name.
    if (!session.run(query,
                     QStringLiteral("SELECT droit, valeur FROM droits WHERE utilisateur = ? "
                                    "AND base = ? ORDER BY droit"),
                     {user->toUpper(), m_database}, &error))
        return error;
    QList<com::Ref> rights;
    while (query.next())
        rights << com::Ref(new RightObject(query.value(0).toString(), query.value(1).toInt()));
    // The whole list is replaced, dropping rights added with Ajouter; a failure above returns
    // first and leaves the list and readiness as they were.
    list()->replaceAll(rights);
    m_ready = true;
    return {};
}

com::Error RightsObject::Droit(QString* name, com::Ref* right)
{
    if (!m_ready)
        return com::Error::make(store::Error::RightsNotReady,
                                QStringLiteral("La base et l'utilisateur doivent être donnés "
                                               "avant de demander un droit."));
    com::Ref held = list()->find(*name);
    // A name not held gives a blank right, outside the list until Ajouter takes it.
    *right = held ? held : com::Ref(new RightObject);
    return {};
}
