/*
 * Qt plug-in entry that offers the data-access factory through the ComponentFactory interface,
 * with its metadata read from dataaccess.json.
 */
#pragma once

#include "platform/com/componentfactory.h"

#include <QObject>

// Makes the data-access clients.
class DataAccessPlugin : public QObject, public ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ComponentFactory_iid FILE "dataaccess.json")
    Q_INTERFACES(ComponentFactory)

public:
    QObject* createObject(const QString& name, com::Error* error) override;
};
