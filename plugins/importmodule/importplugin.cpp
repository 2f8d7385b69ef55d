/*
 * Builds the import module control by class name: only Ctr_Brevalune, case included, is made;
 * other names set ClassNotRegistered and return null.
 */
#include "importmodule/importplugin.h"

#include "importmodule/ctr_brevalune.h"

QObject* ImportPlugin::createObject(const QString& name, com::Error* error)
{
    if (name == u"Ctr_Brevalune")
        return new Ctr_Brevalune;
    *error = com::Error::make(com::ErrorNumber::ClassNotRegistered,
                              QStringLiteral("Classe inconnue : %1").arg(name));
    return nullptr;
}
