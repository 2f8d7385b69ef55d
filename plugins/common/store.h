#pragma once

#include "components/dataaccess.h"
#include "platform/com/comerror.h"
#include "platform/settingsfile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#ifndef COMPONENT_PLUGIN_NAME
#error "COMPONENT_PLUGIN_NAME names the plug-in that includes this"
#endif

// The store that the data-access server and the rights component share: one SQLite file
// whose place is the setting Quelbor/Magasin of the administrator's settings file.
namespace store {

inline constexpr char SettingKey[] = "Quelbor/Magasin";
inline constexpr char DefaultFile[] = "magasin.sqlite";

// The numbers of the server's own failures; a wrong password or an unknown user is the
// contract's WrongPassword.
namespace Error {
inline constexpr quint32 WrongPassword = DataAccess::WrongPassword;
inline constexpr quint32 UnknownDatabase = 0x80040010u;
inline constexpr quint32 StoreMissing = 0x80040011u;
inline constexpr quint32 StoreUnreadable = 0x80040012u;
inline constexpr quint32 NoRights = 0x80040013u;
inline constexpr quint32 NotConnected = 0x80040014u;
inline constexpr quint32 CryptoUnavailable = 0x80040015u;
inline constexpr quint32 RightsNotReady = 0x80040020u;
inline constexpr quint32 BadArgument = 0x80040021u;
} // namespace Error

// The store's absolute path; a relative setting is taken from the settings file's folder.
inline QString configuredPath()
{
    const QString ini = platform::settings::filePath();
    const QString folder =
        ini.isEmpty() ? QStringLiteral("/etc/xdg/esppadom") : QFileInfo(ini).absolutePath();
    const QString path =
        platform::settings::text(QLatin1String(SettingKey), QString::fromLatin1(DefaultFile));
    return QDir::isRelativePath(path) ? QDir(folder).absoluteFilePath(path) : path;
}

inline com::Error unreadable(const QString& path, const QSqlError& error)
{
    return com::Error::make(
        Error::StoreUnreadable,
        QStringLiteral("Le magasin de données %1 est illisible : %2").arg(path, error.text()));
}

// One connection to the store for as long as the object lives. Queries made on db() must be
// gone before it goes.
class Session
{
public:
    explicit Session(const QString& path) : m_path(path)
    {
        // QtSql's table of connections is one for the whole process, shared by every plug-in
        // that includes this: the plug-in's name and the object's address keep names apart.
        m_name = QStringLiteral("%1-store-%2")
                     .arg(QLatin1String(COMPONENT_PLUGIN_NAME))
                     .arg(quintptr(this), 0, 16);
        // SQLite would make an empty file where none is: look first.
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile()) {
            m_error = com::Error::make(
                Error::StoreMissing,
                QStringLiteral("Le magasin de données %1 est introuvable.").arg(path));
            return;
        }
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // A store in write-ahead-log mode needs its side files beside it, even to be read; in
        // a folder where they cannot be made, it is read as it stands, unchanged.
        const int code = openAndCheck(false);
        if (code == CannotOpen || code == ReadOnly) {
            const com::Error first = m_error;
            m_db.close();
            if (openAndCheck(true) != 0)
                m_error = first;
        }
    }
    ~Session()
    {
        if (m_db.isValid()) {
            m_db.close();
            m_db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool isOpen() const { return m_open; }
    const com::Error& error() const { return m_error; }
    QSqlDatabase& db() { return m_db; }
    const QString& path() const { return m_path; }

    // Runs a parameterised query made on db(); a failure gives the unreadable number.
    bool run(QSqlQuery& query, const QString& sql, const QVariantList& values, com::Error* error)
    {
        if (!query.prepare(sql)) {
            *error = unreadable(m_path, query.lastError());
            return false;
        }
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            *error = unreadable(m_path, query.lastError());
            return false;
        }
        return true;
    }

    // Runs a parameterised write; one that finds the store busy is tried again for a short
    // while. False, with the reason in error, when it could not be made.
    bool write(const QString& sql, const QVariantList& values, com::Error* error)
    {
        if (!m_open) {
            *error = m_error;
            return false;
        }
        const QDeadlineTimer deadline(WriteRetryMs);
        for (;;) {
            QSqlQuery query(m_db);
            if (run(query, sql, values, error))
                return true;
            const int code = resultCode(query.lastError());
            if ((code != Busy && code != Locked) || deadline.hasExpired())
                return false;
            QThread::msleep(RetryPauseMs);
        }
    }

private:
    // How long a write waits for the store in all, and each wait inside SQLite.
    static constexpr int WriteRetryMs = 1000;
    static constexpr int BusyTimeoutMs = 100;
    static constexpr int RetryPauseMs = 50;
    // SQLite's primary result codes.
    static constexpr int Busy = 5;
    static constexpr int Locked = 6;
    static constexpr int ReadOnly = 8;
    static constexpr int CannotOpen = 14;

    static int resultCode(const QSqlError& error) { return error.nativeErrorCode().toInt() & 0xff; }

    // SQLite's result code of the open and the first read; 0 when the store is open.
    int openAndCheck(bool asItStands)
    {
        if (asItStands) {
            m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;"
                                                  "QSQLITE_BUSY_TIMEOUT=%1")
                                       .arg(BusyTimeoutMs));
            m_db.setDatabaseName(QUrl::fromLocalFile(m_path).toString(QUrl::FullyEncoded) +
                                 QStringLiteral("?immutable=1"));
        } else {
            m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
            m_db.setDatabaseName(m_path);
        }
        if (!m_db.open()) {
            m_error = unreadable(m_path, m_db.lastError());
            return qMax(resultCode(m_db.lastError()), 1);
        }
        QSqlQuery check(m_db);
        // A file that is not a database opens; the first read tells, before anything is
        // written (an empty file would take the journal mode and become a database).
        if (!check.exec(QStringLiteral("SELECT count(*) FROM bases"))) {
            m_error = unreadable(m_path, check.lastError());
            return qMax(resultCode(check.lastError()), 1);
        }
        check.finish();
        // Readers then never hold up a write. The mode stays in the file; where it cannot be
        // set (a read-only store, another program inside the store), the store stays as it is.
        if (!asItStands)
            check.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        m_open = true;
        m_error = {};
        return 0;
    }

    QString m_path;
    QString m_name;
    QSqlDatabase m_db;
    com::Error m_error;
    bool m_open = false;
};

} // namespace store
