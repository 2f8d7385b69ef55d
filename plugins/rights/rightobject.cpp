/*
 * Accessors for a right's name and level; each one always succeeds and checks no value.
 */
#include "rights/rightobject.h"

RightObject::RightObject(const QString& name, qint32 level) : m_name(name), m_level(level) {}

com::Error RightObject::get_Nom(QString* name)
{
    *name = m_name;
    return {};
}

// Lists read a right's name afresh on each lookup, so renaming changes which name it matches.
com::Error RightObject::put_Nom(QString name)
{
    m_name = name;
    return {};
}

com::Error RightObject::get_Valeur(qint32* level)
{
    *level = m_level;
    return {};
}

com::Error RightObject::put_Valeur(qint32 level)
{
    m_level = level;
    return {};
}
