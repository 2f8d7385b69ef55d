#pragma once

#include "components/dataaccess.h"

#include <QObject>

// An open database of the store. Nom and Magasin let the rights component read the rights
// of that database from the same store.
class DatabaseObject : public QObject, public CDatabase
{
    Q_OBJECT
    Q_INTERFACES(CDatabase)
    Q_PROPERTY(QString Title READ title CONSTANT)
    Q_PROPERTY(QString Nom READ name CONSTANT)
    Q_PROPERTY(QString Magasin READ storePath CONSTANT)

public:
    DatabaseObject(const QString& name, const QString& title, const QString& storePath);

    QString title() const { return m_title; }
    QString name() const { return m_name; }
    QString storePath() const { return m_storePath; }

    // CDatabase
    com::Error reserved1() override { return {}; }
    com::Error reserved2() override { return {}; }
    com::Error get_Title(QString* title) override;

private:
    QString m_name;
    QString m_title;
    QString m_storePath;
};
