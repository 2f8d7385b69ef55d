#include "fault_plugin.h"

#include <QWidget>

#ifndef FAULT_WRONG_ROOT
QObject* FaultPlugin::createObject(const QString& name, com::Error* error)
{
    if (error)
        *error = com::Error::ok();
    // Module controls are widgets; the others plain objects.
    if (name.startsWith(QStringLiteral("Ctr_")))
        return new QWidget;
    return new QObject;
}
#endif
