#pragma once

#include "platform/com/comerror.h"
#include "platform/com/comexport.h"
#include "platform/com/comref.h"

class QObject;
class QString;

// The data-access client (DataAccess::ClientProgId) as the launcher calls it: one typed call
// per member, each giving the failure the client left.
class LAUNCHER_ABI_EXPORT DataAccessProxy
{
public:
    explicit DataAccessProxy(QObject* client) : m_client(client) {}

    // ClientConnect(user, password, ""): the empty third text is the contract's.
    com::Error connect(const QString& user, const QString& password) const;
    // OpenDatabase(product, name). The name goes by reference: it comes back as the server
    // left it, whatever the outcome. *database is set only on success, and then offers
    // CDatabase.
    com::Error openDatabase(const QString& product, QString& name, com::Ref* database) const;
    com::Error disconnect() const;

private:
    QObject* m_client;
};
