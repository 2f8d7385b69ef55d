#pragma once

#include "components/rights.h"
#include "platform/com/comref.h"

#include <QList>
#include <QObject>
#include <QStringList>

// The rights that a rights object holds: the very objects, never copies. Noms lists their
// names in order, for whoever wants to show them (the module controls do).
class RightsList : public QObject, public CListeDroits
{
    Q_OBJECT
    Q_INTERFACES(CListeDroits)
    Q_PROPERTY(QStringList Noms READ names)

public:
    QStringList names() const;
    // The held right of that name (case does not count), or none.
    ComRef find(const QString& name) const;
    void replaceAll(const QList<ComRef>& rights) { m_rights = rights; }

    // CListeDroits
    ComError reserved1() override { return {}; }
    ComError reserved2() override { return {}; }
    ComError reserved3() override { return {}; }
    ComError reserved4() override { return {}; }
    ComError Ajouter(ComRef* droit) override;

private:
    QList<ComRef> m_rights;
};
