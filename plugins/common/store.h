#pragma once

#include "platform/com/comerror.h"
#include "platform/settingsfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#ifndef COMPONENT_PLUGIN_NAME
#error "COMPONENT_PLUGIN_NAME names the plug-in that includes this"
#endif

// The store that the data-access server and the rights component share: one SQLite file
// whose place is the setting Quelbor/Magasin of the administrator's settings file.
namespace store {

inline constexpr char SettingKey[] = "Quelbor/Magasin";
inline constexpr char DefaultFile[] = "magasin.sqlite";

// The numbers of the server's own failures; a wrong password or an unknown user is 0x80040006.
namespace Error {
inline constexpr quint32 WrongPassword = 0x80040006u;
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
    const QString ini = settings::filePath();
    const QString folder =
        ini.isEmpty() ? QStringLiteral("/etc/xdg/esppadom") : QFileInfo(ini).absolutePath();
    QString path = QString::fromLatin1(DefaultFile);
    if (!ini.isEmpty())
        path = settings::text(QLatin1String(SettingKey), path);
    return QDir::isRelativePath(path) ? QDir(folder).absoluteFilePath(path) : path;
}

inline ComError unreadable(const QString& path, const QSqlError& error)
{
    return ComError::make(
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
            m_error = ComError::make(
                Error::StoreMissing,
                QStringLiteral("Le magasin de données %1 est introuvable.").arg(path));
            return;
        }
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        if (!m_db.open()) {
            m_error = unreadable(path, m_db.lastError());
            return;
        }
        // A file that is not a database opens; the first read tells.
        QSqlQuery check(m_db);
        if (!check.exec(QStringLiteral("SELECT count(*) FROM bases"))) {
            m_error = unreadable(path, check.lastError());
            return;
        }
        m_open = true;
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
    const ComError& error() const { return m_error; }
    QSqlDatabase& db() { return m_db; }
    const QString& path() const { return m_path; }

    // Runs a parameterised query made on db(); a failure gives the unreadable number.
    bool run(QSqlQuery& query, const QString& sql, const QVariantList& values, ComError* error)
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

private:
    QString m_path;
    QString m_name;
    QSqlDatabase m_db;
    ComError m_error;
    bool m_open = false;
};

} // namespace store
