/*
 * Gives plugin tests a store and a settings file pointing at it: the constructor builds the store
 * from the demo SQL and writes settings naming its path, and pointAt can later replace that
 * setting. exec runs bound statements against the store, which addUser and addRight use to add
 * users with libsodium password hashes and their rights, while the journal methods read back what
 * the code under test logged. signIn creates the data access client through the COM registry,
 * connects, then opens a database, recording the error number and text of both steps.
 */
#include "teststore.h"

#include "components/dataaccess.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "support/storefile.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <sodium.h>

namespace {

// The store is made by the test: one that does not open ends the run.
void withStore(const QString& path, const std::function<void(QSqlDatabase&)>& fn)
{
    // Any store that cannot be opened stops the whole run, so callers never work on a missing
    // store.
    if (!testsupport::withStoreFile(path, fn))
        qFatal("cannot open %s", qPrintable(path));
}

} // namespace

TestStore::TestStore()
{
    QFile sql(QStringLiteral(LAUNCHER_SOURCE_DIR "/demo/store.sql"));
    if (!sql.open(QIODevice::ReadOnly))
        qFatal("demo/store.sql missing");
    const QString text = QString::fromUtf8(sql.readAll());
    withStore(path(), [&](QSqlDatabase& db) {
        // The script is split at a semicolon followed by a line end, so a statement must not
        // contain that pair; blank pieces, such as the one after the last statement, are skipped.
        for (const QString& statement : text.split(QStringLiteral(";\n"))) {
            if (statement.trimmed().isEmpty())
                continue;
            QSqlQuery query(db);
            // A failing statement ends the run with the database's error text.
            if (!query.exec(statement))
                qFatal("demo/store.sql: %s", qPrintable(query.lastError().text()));
        }
    });
    pointAt(path());
}

void TestStore::pointAt(const QString& storeSetting)
{
    // Without the reset, the new settings file would be built while the old one still exists and
    // the old one destroyed afterwards; resetting first destroys it before the new one is made.
    m_settings.reset();
    m_settings = std::make_unique<testsupport::SettingsFile>(
        QVariantMap{{QStringLiteral("Quelbor/Magasin"), storeSetting}});
}

void TestStore::exec(const QString& sql, const QVariantList& values)
{
    withStore(path(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(sql);
        // Values bind to the ? placeholders in order, so the list must match them one for one.
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    });
}

void TestStore::addUser(const QString& name, const QString& password)
{
    // sodium_init must succeed before any hashing; later calls are harmless once it has.
    if (sodium_init() < 0)
        qFatal("libsodium");
    const QByteArray typed = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The minimum cost limits keep hashing fast in tests; the result is a NUL-terminated string
    // holding salt and parameters.
    if (crypto_pwhash_str(hash, typed.constData(), size_t(typed.size()), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0)
        qFatal("crypto_pwhash_str");
    exec(QStringLiteral("INSERT INTO utilisateurs (nom, empreinte) VALUES (?, ?)"),
         {name, QString::fromLatin1(hash)});
}

void TestStore::addRight(const QString& user, const QString& base, const QString& right, int level)
{
    exec(QStringLiteral("INSERT INTO droits (utilisateur, base, droit, valeur) "
                        "VALUES (?, ?, ?, ?)"),
         {user, base, right, level});
}

QStringList TestStore::journal(const QString& user)
{
    return testsupport::journalEvents(path(), user);
}

QStringList TestStore::journalRows(const QString& user)
{
    return testsupport::journalRows(path(), user);
}

QString TestStore::journalText()
{
    QString text;
    withStore(path(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // Every column of every row is appended, each followed by a line end, so the text can be
        // searched whatever the table's columns.
        query.exec(QStringLiteral("SELECT * FROM journal"));
        while (query.next())
            for (int i = 0; i < query.record().count(); ++i)
                text += query.value(i).toString() + u'\n';
    });
    return text;
}

SignIn signIn(const QString& user, const QString& password, const QString& database)
{
    SignIn result;
    com::Error error;
    result.client = com::Registry::instance().createByProgId(
        QString::fromLatin1(DataAccess::ClientProgId), &error);
    if (!result.client)
        qFatal("no client: %s", qPrintable(error.text));
    // The third connect argument is passed as an empty string.
    QVariantList connectArgs{user, password, QString()};
    error = com::call(result.client.data(), DataAccess::ClientConnect, connectArgs);
    result.connectNumber = error.number;
    result.connectText = error.text;
    QVariantList openArgs{QStringLiteral("VESTRAMIK"), database};
    QVariant opened;
    // The open is tried even when the connection failed, so tests can check the errors of both
    // steps; database holds whatever reference the call returned.
    error = com::call(result.client.data(), DataAccess::OpenDatabase, openArgs, &opened);
    result.openNumber = error.number;
    result.openText = error.text;
    result.database = com::refFromVariant(opened);
    return result;
}
