/*
 * Keeps an ordered list of CDroit references and matches them by name, ignoring case. Names are
 * read from each right on every lookup, never cached, so the list follows renames; Ajouter puts a
 * right of a held name in the old one's place.
 */
#include "rights/rightslist.h"

#include "common/store.h"

namespace {

// A reference that is not a CDroit gives an empty name.
QString nameOf(const com::Ref& right)
{
    QString name;
    if (CDroit* droit = com::cast<CDroit>(right))
        droit->get_Nom(&name);
    return name;
}

} // namespace

QStringList RightsList::names() const
{
    QStringList list;
    for (const com::Ref& right : m_rights)
        list << nameOf(right);
    return list;
}

com::Ref RightsList::find(const QString& name) const
{
    // An empty name matches nothing, not even a right whose name is empty.
    if (name.isEmpty())
        return {};
    for (const com::Ref& right : m_rights)
        if (nameOf(right).compare(name, Qt::CaseInsensitive) == 0)
            return right;
    return {};
}

com::Error RightsList::Ajouter(com::Ref* droit)
{
    if (!droit || !com::cast<CDroit>(*droit))
        return com::Error::make(store::Error::BadArgument,
                                QStringLiteral("Ajouter attend un droit (CDroit)."));
    const QString name = nameOf(*droit);
    if (name.isEmpty())
        return com::Error::make(store::Error::BadArgument,
                                QStringLiteral("Un droit sans nom ne peut pas être ajouté."));
    // One right per name: a new right of a held name takes its place.
    for (com::Ref& held : m_rights)
        if (held == *droit || nameOf(held).compare(name, Qt::CaseInsensitive) == 0) {
            held = *droit;
            return {};
        }
    m_rights.append(*droit);
    return {};
}
