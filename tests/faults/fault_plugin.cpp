#include "fault_plugin.h"

#include <QWidget>

#ifndef FAULT_WRONG_ROOT
QObject* FaultPlugin::createObject(const QString& name, ComError* error)
{
    if (error)
        *error = ComError::ok();
    // Module controls are widgets; the others plain objects.
    if (name.startsWith(QStringLiteral("Ctr_")))
        return new QWidget;
    return new QObject;
}
#endif
