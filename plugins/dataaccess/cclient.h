#pragma once

#include "platform/com/errorsource.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace store {
class Session;
}

// The data-access client "Quelbor.CClient": signs a user in against the store and opens one
// of its databases. Members are called by name; each leaves its failure for takeError().
class CClient : public QObject, public ErrorSource
{
    Q_OBJECT
    Q_INTERFACES(ErrorSource)
    // The signed-in user, in upper case; empty until ClientConnect has succeeded.
    Q_PROPERTY(QString Utilisateur READ user)

public:
    CClient();

    // (user, password, selector): three texts. Returns True when the user is signed in.
    Q_INVOKABLE QVariant ClientConnect(QVariantList& args);
    // (product, database name by reference): the open database, as CDatabase.
    Q_INVOKABLE QVariant OpenDatabase(QVariantList& args);
    Q_INVOKABLE QVariant ClientDisconnect(QVariantList& args);

    QString user() const { return m_connected ? m_user : QString(); }

    com::Error takeError() override;

private:
    QVariant fail(const com::Error& error);
    void record(store::Session& session, const QString& user, const QString& database,
                const QString& event);
    // A refused sign-in waits for OpenDatabase to learn the database it was meant for.
    void recordRefusal(const QString& database);

    QString m_storePath;
    QString m_user;
    QString m_database;
    bool m_connected = false;
    // Why the last ClientConnect did not sign in: OpenDatabase repeats it, so that a wrong
    // password stays the last error whichever call is looked at last.
    com::Error m_connectFailure;
    // The refusal of the last ClientConnect not yet in the journal, and the name refused.
    QString m_refusal;
    QString m_refusedUser;
    com::Error m_error;
};
