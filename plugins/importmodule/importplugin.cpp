#include "importmodule/importplugin.h"

#include "importmodule/ctr_brevalune.h"

QObject* ImportPlugin::createObject(const QString& name, ComError* error)
{
    if (name == u"Ctr_Brevalune")
        return new Ctr_Brevalune;
    *error = ComError::make(ErrorNumber::ClassNotRegistered,
                            QStringLiteral("Classe inconnue : %1").arg(name));
    return nullptr;
}
