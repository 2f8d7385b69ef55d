/*
 * Builds objects by class name: only CClient, matched exactly and with case, is known; any other
 * name sets ClassNotRegistered and yields null.
 */
#include "dataaccess/dataaccessplugin.h"

#include "dataaccess/cclient.h"

QObject* DataAccessPlugin::createObject(const QString& name, com::Error* error)
{
    if (name == u"CClient")
        return new CClient;
    *error = com::Error::make(com::ErrorNumber::ClassNotRegistered,
                              QStringLiteral("Classe inconnue : %1").arg(name));
    return nullptr;
}
