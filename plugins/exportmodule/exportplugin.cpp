#include "exportmodule/exportplugin.h"

#include "exportmodule/ctr_sorvaline.h"

QObject* ExportPlugin::createObject(const QString& name, ComError* error)
{
    if (name == u"Ctr_Sorvaline")
        return new Ctr_Sorvaline;
    *error = ComError::make(ErrorNumber::ClassNotRegistered,
                            QStringLiteral("Classe inconnue : %1").arg(name));
    return nullptr;
}
