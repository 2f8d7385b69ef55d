#pragma once

#include "platform/com/comerror.h"
#include "platform/com/comref.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QPluginLoader;

namespace com {

// Finds component classes in the plug-ins of a list of folders, from each plug-in's JSON
// metadata, without loading a plug-in until one of its classes is created. The first folder
// that declares a class wins.
class Registry
{
public:
    static Registry& instance();

    // Scans the folders anew; what could not be read is kept for errorStrings().
    void setFolders(const QStringList& folders);
    QStringList folders() const { return m_folders; }
    QStringList errorStrings() const { return m_errors; }

    // Creation by textual class name, and by class identifier asking for an interface
    // (its identifier as Q_DECLARE_INTERFACE gives it).
    Ref createByProgId(const QString& progId, Error* error);
    Ref createByClsid(const QString& clsid, const char* iid, Error* error);
    // For objects that a window will own (module controls): the caller takes ownership.
    QObject* createOwned(const QString& progId, Error* error);

    // Objects made here that still exist; tests check that none outlives them.
    int liveObjects() const;

private:
    struct ClassEntry
    {
        int plugin = -1;
        QString name;
    };
    QObject* create(const QHash<QString, ClassEntry>& table, const QString& key,
                    const QString& shown, Error* error);

    QStringList m_folders;
    QStringList m_errors;
    std::vector<std::unique_ptr<QPluginLoader>> m_plugins;
    QHash<QString, ClassEntry> m_byProgId;
    QHash<QString, ClassEntry> m_byClsid;
    QList<QPointer<QObject>> m_made;
};

} // namespace com
