/*
 * Keeps the name, title and store path as constructed; get_Title returns the title and cannot
 * fail.
 */
#include "dataaccess/databaseobject.h"

DatabaseObject::DatabaseObject(const QString& name, const QString& title, const QString& storePath)
    : m_name(name), m_title(title), m_storePath(storePath)
{
}

com::Error DatabaseObject::get_Title(QString* title)
{
    *title = m_title;
    return {};
}
