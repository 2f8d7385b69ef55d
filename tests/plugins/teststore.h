#pragma once

#include "platform/com/comref.h"
#include "support/testsupport.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

// A store made from the demo's SQL text in a temporary folder, named by the administrator's
// settings for as long as the object lives. Users added here get cheap hashes.
class TestStore
{
public:
    TestStore();
    QString path() const { return m_dir.filePath(QStringLiteral("store.sqlite")); }
    QString folder() const { return m_dir.path(); }
    void addUser(const QString& name, const QString& password);
    void addRight(const QString& user, const QString& base, const QString& right, int level);
    void exec(const QString& sql, const QVariantList& values = {});
    // The journal's events for a user, oldest first.
    QStringList journal(const QString& user);
    // The journal's rows for a user, oldest first, as "event|database".
    QStringList journalRows(const QString& user);
    // The whole journal as text, every column of every row.
    QString journalText();

    // Points the settings at another store path (missing, broken, relative...).
    void pointAt(const QString& storeSetting);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::SettingsFile> m_settings;
};

// Makes a client of the real data-access plug-in and signs in; the last error of the two
// calls, as the sign-in looks at it.
struct SignIn
{
    quint32 connectNumber = 0;
    quint32 openNumber = 0;
    QString connectText;
    QString openText;
    com::Ref client;
    com::Ref database;
};
SignIn signIn(const QString& user, const QString& password, const QString& database);
