#pragma once

#include "platform/com/componentfactory.h"

#include <QObject>

// Broken stand-ins for one outside component, built once per component with that
// component's class in fault_classes.json (generated per target).
#ifdef FAULT_WRONG_ROOT
// A plug-in built for some other interface: its root object is no component factory.
class FaultPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "esppadom.faults.SomethingElse/1.0" FILE "fault_classes.json")
};
#else
// A factory whose objects are bare: no member, no interface.
class FaultPlugin : public QObject, public ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ComponentFactory_iid FILE "fault_classes.json")
    Q_INTERFACES(ComponentFactory)

public:
    QObject* createObject(const QString& name, com::Error* error) override;
};
#endif
