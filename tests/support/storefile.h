#pragma once

// The data-access store file, read and written behind the plug-in's back.
#include <QString>
#include <QStringList>

#include <functional>

class QSqlDatabase;

namespace testsupport {

// Runs fn on a connection of its own to the store file, closed before returning; false when
// the file does not open.
bool withStoreFile(const QString& path, const std::function<void(QSqlDatabase&)>& fn);

// The journal's rows for a user, oldest first, as "event|database".
QStringList journalRows(const QString& storePath, const QString& user);

// The journal's events for a user, oldest first.
QStringList journalEvents(const QString& storePath, const QString& user);

} // namespace testsupport
