/*
 * A right as a name and a signed 32-bit level kept in memory, readable directly or through the
 * CDroit accessors.
 */
#pragma once

#include "components/rights.h"

#include <QObject>

// One right: a name and a level, held in memory.
class RightObject : public QObject, public CDroit
{
    Q_OBJECT
    Q_INTERFACES(CDroit)

public:
    // The defaults make the blank right that RightsObject::Droit hands out for a name that is not
    // held.
    explicit RightObject(const QString& name = QString(), qint32 level = 0);

    QString name() const { return m_name; }
    qint32 level() const { return m_level; }

    // CDroit
    com::Error get_Nom(QString* name) override;
    com::Error put_Nom(QString name) override;
    com::Error get_Valeur(qint32* level) override;
    com::Error put_Valeur(qint32 level) override;

private:
    QString m_name;
    qint32 m_level = 0;
};
