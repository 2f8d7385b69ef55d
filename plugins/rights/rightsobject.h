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
    com::Error get_Liste(com::Ref* liste) override;
    com::Error reserved1() override { return {}; }
    com::Error reserved2() override { return {}; }
    com::Error Base(com::Ref base) override;
    com::Error Utilisateur(QString* user) override;
    com::Error Droit(QString* name, com::Ref* right) override;

private:
    RightsList* list() const;

    com::Ref m_list;
    QString m_storePath;
    QString m_database;
    bool m_hasBase = false;
    bool m_ready = false;
};
