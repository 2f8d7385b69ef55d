/*
 * Creates a RightsObject for the class name CDroits; for any other name it sets a
 * class-not-registered error and returns null.
 */
#include "rights/rightsplugin.h"

#include "rights/rightsobject.h"

QObject* RightsPlugin::createObject(const QString& name, com::Error* error)
{
    if (name == u"CDroits")
        return new RightsObject;
    *error = com::Error::make(com::ErrorNumber::ClassNotRegistered,
                              QStringLiteral("Classe inconnue : %1").arg(name));
    return nullptr;
}
