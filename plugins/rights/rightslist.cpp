#include "rights/rightslist.h"

#include "common/store.h"

namespace {

QString nameOf(const ComRef& right)
{
    QString name;
    if (CDroit* droit = comCast<CDroit>(right))
        droit->get_Nom(&name);
    return name;
}

} // namespace

QStringList RightsList::names() const
{
    QStringList list;
    for (const ComRef& right : m_rights)
        list << nameOf(right);
    return list;
}

ComRef RightsList::find(const QString& name) const
{
    if (name.isEmpty())
        return {};
    for (const ComRef& right : m_rights)
        if (nameOf(right).compare(name, Qt::CaseInsensitive) == 0)
            return right;
    return {};
}

ComError RightsList::Ajouter(ComRef* droit)
{
    if (!droit || !comCast<CDroit>(*droit))
        return ComError::make(store::Error::BadArgument,
                              QStringLiteral("Ajouter attend un droit (CDroit)."));
    const QString name = nameOf(*droit);
    if (name.isEmpty())
        return ComError::make(store::Error::BadArgument,
                              QStringLiteral("Un droit sans nom ne peut pas être ajouté."));
    // One right per name: a new right of a held name takes its place.
    for (ComRef& held : m_rights)
        if (held == *droit || nameOf(held).compare(name, Qt::CaseInsensitive) == 0) {
            held = *droit;
            return {};
        }
    m_rights.append(*droit);
    return {};
}
