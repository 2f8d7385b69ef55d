/*
 * Opens the SQLite store file for one callback at a time and reads a user's journal through it.
 * journalRows builds "event|database" strings in rowid order, and journalEvents cuts each one back
 * to the part before the first bar. The connection always has the same name, so calls must not
 * nest.
 */
#include "support/storefile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace testsupport {

bool withStoreFile(const QString& path, const std::function<void(QSqlDatabase&)>& fn)
{
    const QString name = QStringLiteral("teststore");
    bool opened = false;
    {
        // The database handle lives in this inner block so that it is gone before removeDatabase
        // runs; Qt warns when a connection that is still in use is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        opened = db.open();
        if (opened) {
            fn(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return opened;
}

QStringList journalRows(const QString& storePath, const QString& user)
{
    QStringList rows;
    withStoreFile(storePath, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT evenement, base FROM journal WHERE utilisateur = ? "
                                     "ORDER BY rowid"));
        query.addBindValue(user);
        // When the file does not open, or the query fails, the list comes back empty rather than
        // as an error.
        query.exec();
        while (query.next())
            rows << query.value(0).toString() + u'|' + query.value(1).toString();
    });
    return rows;
}

QStringList journalEvents(const QString& storePath, const QString& user)
{
    QStringList events;
    for (const QString& row : journalRows(storePath, user))
        events << row.section(u'|', 0, 0);
    return events;
}

} // namespace testsupport
