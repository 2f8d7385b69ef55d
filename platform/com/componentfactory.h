#pragma once

#include "platform/com/comerror.h"

#include <QObject>
#include <QtPlugin>

// The root object of every component plug-in. Its JSON metadata lists the classes it makes:
//   { "classes": [ { "name": "CClient", "progId": "Quelbor.CClient",
//                    "clsid": "{...}" } ] }
// A class needs a name and at least one of progId and clsid. createObject() gets the name
// and returns a new object with no parent, which the caller owns, or nullptr and an error.
class ComponentFactory
{
public:
    virtual ~ComponentFactory() = default;
    virtual QObject* createObject(const QString& name, com::Error* error) = 0;
};

#define ComponentFactory_iid "esppadom.com.ComponentFactory/1.0"
Q_DECLARE_INTERFACE(ComponentFactory, ComponentFactory_iid)
