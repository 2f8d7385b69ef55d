/*
 * Builds the export module control by class name: only Ctr_Sorvaline, case included, is made;
 * other names set ClassNotRegistered and return null.
 */
#include "exportmodule/exportplugin.h"

#include "exportmodule/ctr_sorvaline.h"

QObject* ExportPlugin::createObject(const QString& name, com::Error* error)
{
    if (name == u"Ctr_Sorvaline")
        return new Ctr_Sorvaline;
    *error = com::Error::make(com::ErrorNumber::ClassNotRegistered,
                              QStringLiteral("Classe inconnue : %1").arg(name));
    return nullptr;
}
