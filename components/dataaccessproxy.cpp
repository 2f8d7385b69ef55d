/*
 * Forwards each data-access call by name to the client through com::invoke and returns its error
 * unchanged; openDatabase also turns the returned variant into a reference before handing it out.
 */
#include "components/dataaccessproxy.h"

#include "components/dataaccess.h"
#include "platform/com/dispatch.h"

#include <QString>

com::Error DataAccessProxy::connect(const QString& user, const QString& password) const
{
    return com::invoke(m_client, DataAccess::ClientConnect, nullptr, user, password, QString());
}

com::Error DataAccessProxy::openDatabase(const QString& product, QString& name,
                                         com::Ref* database) const
{
    QVariant opened;
    if (com::Error error =
            com::invoke(m_client, DataAccess::OpenDatabase, &opened, product, com::byRef(name));
        error.failed())
        return error;
    com::Ref base = com::refFromVariant(opened);
    // A result that offers no CDatabase, a null one included, is reported as NoInterface and
    // leaves *database untouched.
    if (!com::cast<CDatabase>(base))
        return com::Error::make(com::ErrorNumber::NoInterface,
                                QStringLiteral("OpenDatabase n'a pas rendu de base ouverte"));
    *database = base;
    return {};
}

com::Error DataAccessProxy::disconnect() const
{
    return com::invoke(m_client, DataAccess::ClientDisconnect, nullptr);
}
