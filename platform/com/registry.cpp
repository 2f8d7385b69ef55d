/*
 * Finds component classes by reading the "classes" array in each library file's plug-in metadata,
 * and records each class in two tables, by progId and by clsid, as the index of its loader and its
 * class name. Creation looks the name up, loads the plug-in, casts its root object to
 * ComponentFactory and asks the factory for that class. The files that could not be read are kept
 * as texts and named when a class is not found. Every object made is kept as a QPointer, so that
 * liveObjects counts only the ones that still exist.
 */
#include "platform/com/registry.h"

#include "platform/com/componentfactory.h"
#include "platform/com/dispatch.h"
#include "platform/showntext.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

namespace com {
namespace {

// The plug-ins that could not be read, named in a message: the first few, as many as fit in
// a component's text with room left for the rest of it, then the count of the others; a
// folder full of bad files still gives a box that fits on the screen.
constexpr qsizetype UnreadableNamed = 3;
constexpr qsizetype UnreadableRoom = platform::ShownTextLength - 200;

QString unreadableText(const QStringList& errors)
{
    QString text;
    qsizetype named = 0;
    for (const QString& error : errors) {
        const QString shown = platform::shownText(error, UnreadableRoom);
        // The cut at UnreadableRoom means the first text always fits; a later one stops the list
        // once it would overflow, or once three are named. For example, five short errors give the
        // first three, then "; et 2 autres".
        if (named == UnreadableNamed || (named > 0 && text.size() + shown.size() > UnreadableRoom))
            break;
        if (named > 0)
            text += QStringLiteral("; ");
        text += shown;
        ++named;
    }
    const qsizetype others = errors.size() - named;
    if (others == 1)
        text += QStringLiteral("; et 1 autre");
    else if (others > 1)
        text += QStringLiteral("; et %1 autres").arg(others);
    return text;
}

// Class names and identifiers are case-insensitive, as the component model has them.
QString key(const QString& name)
{
    // " ab.cd " and "AB.CD" give the same key, so lookups match however the caller spells the
    // name.
    return name.trimmed().toUpper();
}

} // namespace

Registry& Registry::instance()
{
    static Registry registry;
    return registry;
}

void Registry::setFolders(const QStringList& folders)
{
    // A rescan starts the tables and the error list from nothing, but m_plugins only grows, so the
    // indexes in older entries stay valid.
    m_folders = folders;
    m_errors.clear();
    m_byProgId.clear();
    m_byClsid.clear();
    // Loaders already made stay: a plug-in that was loaded is never unloaded, since objects
    // made from it may still be alive.
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const QString path = dir.absoluteFilePath(file);
            if (!QLibrary::isLibrary(path))
                continue;
            // Reading the metadata does not load the library; loading waits for the first create.
            auto loader = std::make_unique<QPluginLoader>(path);
            const QJsonObject meta = loader->metaData().value(u"MetaData").toObject();
            // Empty metadata means the file is not a plug-in that Qt can read. The reason is kept
            // and the loader is dropped.
            if (loader->metaData().isEmpty()) {
                m_errors << QStringLiteral("%1 : %2").arg(path, loader->errorString());
                continue;
            }
            const QJsonArray classes = meta.value(u"classes").toArray();
            if (classes.isEmpty()) {
                m_errors << QStringLiteral("%1 : aucune classe déclarée").arg(path);
                continue;
            }
            // This is the slot that push_back below gives the loader. A loader is kept only when
            // it declares classes, so the index and the slot agree.
            const int index = int(m_plugins.size());
            for (const QJsonValue& value : classes) {
                const QJsonObject entry = value.toObject();
                const ClassEntry classEntry{index, entry.value(u"name").toString()};
                // An entry with no name is skipped. The plug-in still counts for its other
                // entries.
                if (classEntry.name.isEmpty())
                    continue;
                const QString progId = key(entry.value(u"progId").toString());
                const QString clsid = key(entry.value(u"clsid").toString());
                // Folders are scanned in order and files by name, so an earlier declaration of a
                // key is never replaced.
                if (!progId.isEmpty() && !m_byProgId.contains(progId))
                    m_byProgId.insert(progId, classEntry);
                if (!clsid.isEmpty() && !m_byClsid.contains(clsid))
                    m_byClsid.insert(clsid, classEntry);
            }
            m_plugins.push_back(std::move(loader));
        }
    }
}

// Each way out sets *error, which is dereferenced without a check, so callers must pass one. On
// success *error is cleared.
QObject* Registry::create(const QHash<QString, ClassEntry>& table, const QString& name,
                          const QString& shown, Error* error)
{
    const auto found = table.constFind(key(name));
    if (found == table.constEnd()) {
        QString text = QStringLiteral("Composant introuvable : %1").arg(shown);
        // The class may be in a plug-in that could not be read: say which and why.
        if (!m_errors.isEmpty())
            text += QStringLiteral(" (modules illisibles : %1)").arg(unreadableText(m_errors));
        *error = Error::make(ErrorNumber::ClassNotRegistered, text);
        return nullptr;
    }
    QPluginLoader& loader = *m_plugins[size_t(found->plugin)];
    // The first call loads the library; the same root object serves every later class from that
    // plug-in.
    QObject* root = loader.instance();
    if (!root) {
        *error = Error::make(ErrorNumber::ClassNotRegistered,
                             QStringLiteral("Composant %1 impossible à charger : %2")
                                 .arg(shown, loader.errorString()));
        return nullptr;
    }
    auto* factory = qobject_cast<ComponentFactory*>(root);
    if (!factory) {
        *error = Error::make(ErrorNumber::NoInterface,
                             QStringLiteral("Le module %1 n'est pas une fabrique de composants")
                                 .arg(loader.fileName()));
        return nullptr;
    }
    Error made;
    QObject* object = factory->createObject(found->name, &made);
    // When a factory returns no object and sets no error, a generic Fail still reaches the caller.
    if (!object) {
        *error = made.failed()
                     ? made
                     : Error::make(ErrorNumber::Fail,
                                   QStringLiteral("Le composant %1 n'a pas été créé").arg(shown));
        return nullptr;
    }
    // Entries of objects already destroyed are dropped first, so the list does not grow with dead
    // pointers.
    m_made.removeAll(QPointer<QObject>());
    m_made.append(object);
    *error = {};
    return object;
}

Ref Registry::createByProgId(const QString& progId, Error* error)
{
    QObject* object = create(m_byProgId, progId, progId, error);
    return object ? Ref(object, &destroyWhenIdle) : Ref();
}

Ref Registry::createByClsid(const QString& clsid, const char* iid, Error* error)
{
    QObject* object = create(m_byClsid, clsid, clsid, error);
    if (!object)
        return {};
    // Q_DECLARE_INTERFACE makes qt_metacast answer to the interface's identifier string. An object
    // without it is deleted at once, and its QPointer in m_made becomes null.
    if (!object->qt_metacast(iid)) {
        delete object;
        *error = Error::make(ErrorNumber::NoInterface,
                             QStringLiteral("Le composant %1 n'offre pas l'interface %2")
                                 .arg(clsid, QLatin1String(iid)));
        return {};
    }
    return Ref(object, &destroyWhenIdle);
}

QObject* Registry::createOwned(const QString& progId, Error* error)
{
    // The same path as createByProgId, but the raw pointer is returned without a Ref; the object
    // is still counted by liveObjects.
    return create(m_byProgId, progId, progId, error);
}

int Registry::liveObjects() const
{
    int count = 0;
    for (const QPointer<QObject>& object : m_made)
        if (object)
            ++count;
    return count;
}

} // namespace com
