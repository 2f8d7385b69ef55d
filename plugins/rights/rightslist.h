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
    com::Ref find(const QString& name) const;
    void replaceAll(const QList<com::Ref>& rights) { m_rights = rights; }

    // CListeDroits
    com::Error reserved1() override { return {}; }
    com::Error reserved2() override { return {}; }
    com::Error reserved3() override { return {}; }
    com::Error reserved4() override { return {}; }
    com::Error Ajouter(com::Ref* droit) override;

private:
    QList<com::Ref> m_rights;
};
