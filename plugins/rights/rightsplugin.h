/*
 * Declares the rights plugin's component factory, which Qt's plugin loader finds through the
 * metadata in rights.json.
 */
#pragma once

#include "platform/com/componentfactory.h"

#include <QObject>

// Makes the rights objects.
class RightsPlugin : public QObject, public ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ComponentFactory_iid FILE "rights.json")
    Q_INTERFACES(ComponentFactory)

public:
    QObject* createObject(const QString& name, com::Error* error) override;
};
