/*
 * Qt plug-in entry that offers the import control's factory through ComponentFactory, with
 * metadata read from brevalune.json.
 */
#pragma once

#include "platform/com/componentfactory.h"

#include <QObject>

// Makes the module controls Brevalu.Ctr_Brevalune.
class ImportPlugin : public QObject, public ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ComponentFactory_iid FILE "brevalune.json")
    Q_INTERFACES(ComponentFactory)

public:
    QObject* createObject(const QString& name, com::Error* error) override;
};
