#include "rights/rightobject.h"

RightObject::RightObject(const QString& name, qint32 level) : m_name(name), m_level(level) {}

ComError RightObject::get_Nom(QString* name)
{
    *name = m_name;
    return {};
}

ComError RightObject::put_Nom(QString name)
{
    m_name = name;
    return {};
}

ComError RightObject::get_Valeur(qint32* level)
{
    *level = m_level;
    return {};
}

ComError RightObject::put_Valeur(qint32 level)
{
    m_level = level;
    return {};
}
