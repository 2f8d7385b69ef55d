#include "dataaccess/dataaccessplugin.h"

#include "dataaccess/cclient.h"

QObject* DataAccessPlugin::createObject(const QString& name, ComError* error)
{
    if (name == u"CClient")
        return new CClient;
    *error = ComError::make(ErrorNumber::ClassNotRegistered,
                            QStringLiteral("Classe inconnue : %1").arg(name));
    return nullptr;
}
