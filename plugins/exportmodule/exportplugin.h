/*
 * Qt plug-in entry that offers the export control's factory through ComponentFactory, with
 * metadata read from sorvaline.json.
 */
#pragma once

#include "platform/com/componentfactory.h"

#include <QObject>

// Makes the module controls Sorvaline.Ctr_Sorvaline.
class ExportPlugin : public QObject, public ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ComponentFactory_iid FILE "sorvaline.json")
    Q_INTERFACES(ComponentFactory)

public:
    QObject* createObject(const QString& name, com::Error* error) override;
};
