#pragma once

#include "components/rights.h"
#include "platform/com/comref.h"

#include <QObject>
#include <QSharedPointer>

class RightsList;

// The rights object "CDroits": given the open database and the user, it reads that user's
// rights for that database from the store and holds them in memory for the run.
class RightsObject : public QObject, public CDroits
{
    Q_OBJECT
    Q_INTERFACES(CDroits)

public:
    RightsObject();

    // CDroits
    ComError get_Liste(ComRef* liste) override;
    ComError reserved1() override { return {}; }
    ComError reserved2() override { return {}; }
    ComError Base(ComRef base) override;
    ComError Utilisateur(QString* user) override;
    ComError Droit(QString* name, ComRef* right) override;

private:
    RightsList* list() const;

    ComRef m_list;
    QString m_storePath;
    QString m_database;
    bool m_hasBase = false;
    bool m_ready = false;
};
