#include "rights/rightsplugin.h"

#include "rights/rightsobject.h"

QObject* RightsPlugin::createObject(const QString& name, ComError* error)
{
    if (name == u"CDroits")
        return new RightsObject;
    *error = ComError::make(ErrorNumber::ClassNotRegistered,
                            QStringLiteral("Classe inconnue : %1").arg(name));
    return nullptr;
}
