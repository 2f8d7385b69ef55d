#include "components/dataaccessproxy.h"

#include "components/dataaccess.h"
#include "platform/com/dispatch.h"

#include <QString>

ComError DataAccessProxy::connect(const QString& user, const QString& password) const
{
    return com::invoke(m_client, DataAccess::ClientConnect, nullptr, user, password, QString());
}

ComError DataAccessProxy::openDatabase(const QString& product, QString& name,
                                       ComRef* database) const
{
    QVariant opened;
    if (ComError error =
            com::invoke(m_client, DataAccess::OpenDatabase, &opened, product, com::byRef(name));
        error.failed())
        return error;
    ComRef base = refFromVariant(opened);
    if (!comCast<CDatabase>(base))
        return ComError::make(ErrorNumber::NoInterface,
                              QStringLiteral("OpenDatabase n'a pas rendu de base ouverte"));
    *database = base;
    return {};
}

ComError DataAccessProxy::disconnect() const
{
    return com::invoke(m_client, DataAccess::ClientDisconnect, nullptr);
}
