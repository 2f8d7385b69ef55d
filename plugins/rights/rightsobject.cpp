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

ComError RightsObject::get_Liste(ComRef* liste)
{
    *liste = m_list;
    return {};
}

ComError RightsObject::Base(ComRef base)
{
    // The database must come from our data-access server: it names its store.
    QObject* object = base.data();
    QVariant name;
    QVariant storePath;
    if (!qobject_cast<CDatabase*>(object) ||
        com::get(object, DataAccess::DatabaseNom, &name).failed() ||
        com::get(object, DataAccess::DatabaseMagasin, &storePath).failed())
        return ComError::make(store::Error::BadArgument,
                              QStringLiteral("Base attend une base de données ouverte par le "
                                             "serveur Quelbor."));
    m_database = name.toString();
    m_storePath = storePath.toString();
    m_hasBase = true;
    m_ready = false;
    return {};
}

ComError RightsObject::Utilisateur(QString* user)
{
    if (!m_hasBase)
        return ComError::make(store::Error::RightsNotReady,
                              QStringLiteral("La base doit être donnée avant l'utilisateur."));
    store::Session session(m_storePath);
    if (!session.isOpen())
        return session.error();
    QSqlQuery query(session.db());
    ComError error;
    if (!session.run(query,
                     QStringLiteral("SELECT droit, valeur FROM droits WHERE utilisateur = ? "
                                    "AND base = ? ORDER BY droit"),
                     {user->toUpper(), m_database}, &error))
        return error;
    QList<ComRef> rights;
    while (query.next())
        rights << ComRef(new RightObject(query.value(0).toString(), query.value(1).toInt()));
    list()->replaceAll(rights);
    m_ready = true;
    return {};
}

ComError RightsObject::Droit(QString* name, ComRef* right)
{
    if (!m_ready)
        return ComError::make(store::Error::RightsNotReady,
                              QStringLiteral("La base et l'utilisateur doivent être donnés "
                                             "avant de demander un droit."));
    ComRef held = list()->find(*name);
    // A name not held gives a blank right, outside the list until Ajouter takes it.
    *right = held ? held : ComRef(new RightObject);
    return {};
}
