/*
 * Carries out by-name reads, writes and method calls on QObjects through the meta-object system.
 * Each access opens a CallScope that counts the calls running into the object. destroyWhenIdle
 * uses that count to put off a deletion until the last scope ends, so an object can be let go from
 * inside a nested event loop within its own call. After each access, a failure the object raised
 * is taken through ErrorSource and wins over the access's own outcome. compareWithTrue turns a
 * returned variant into the True comparison that close rules use.
 */
#include "platform/com/dispatch.h"

#include "platform/com/errorsource.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QSet>

namespace com {
namespace {

Error memberNotFound(const QObject* object, const char* name)
{
    // A null object is named "?" in the message.
    const char* className = object ? object->metaObject()->className() : "?";
    return Error::make(ErrorNumber::MemberNotFound,
                       QStringLiteral("Membre introuvable : %1.%2")
                           .arg(QLatin1String(className), QLatin1String(name)));
}

Error noObject(const char* name)
{
    return Error::make(ErrorNumber::NoObject,
                       QStringLiteral("Aucun objet pour l'appel de %1").arg(QLatin1String(name)));
}

bool isWriteOnly(const QMetaObject* meta, const char* name)
{
    const int index = meta->indexOfClassInfo("WriteOnly");
    if (index < 0)
        return false;
    const QString list = QString::fromLatin1(meta->classInfo(index).value());
    const QString wanted = QString::fromLatin1(name);
    // Each entry is trimmed and compared with case, so "AdapteExe, Width" names both AdapteExe and
    // Width, while "adapteexe" matches neither.
    for (const QString& item : list.split(u','))
        if (item.trimmed() == wanted)
            return true;
    return false;
}

// The calls running into each object, and the objects let go while one ran.
struct Lifetimes
{
    // An entry exists only while its count is above zero, which is what inCall() tests.
    QHash<const QObject*, int> calls;
    // Objects whose deletion waits for their last running call.
    QSet<const QObject*> released;
};

Lifetimes& lifetimes()
{
    // One table for the process; it lives in the shared library, so calls from the launcher and
    // from plug-ins are counted together.
    static Lifetimes state;
    return state;
}

// Keeps the object for the length of one call into it, failure taken included.
class CallScope
{
public:
    // operator[] adds a zero entry for a new object; a nested call into the same object raises the
    // count to 2.
    explicit CallScope(QObject* object) : m_object(object) { ++lifetimes().calls[m_object]; }
    ~CallScope()
    {
        Lifetimes& state = lifetimes();
        const auto running = state.calls.find(m_object);
        // The entry is always there, since the constructor made it; an inner scope of a nested
        // call only brings 2 down to 1.
        if (--*running > 0)
            return;
        state.calls.erase(running);
        // Deletion happens only when the last scope ends and the object had been let go, after the
        // failure has been taken from it.
        if (state.released.remove(m_object))
            delete m_object;
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    QObject* m_object;
};

Error takeError(QObject* object)
{
    // An object without ErrorSource never reports a failure of its own.
    if (auto* source = qobject_cast<ErrorSource*>(object))
        return source->takeError();
    return {};
}

// Runs a read or a write of the named property while the object is kept for it. The name is
// looked up first: a plain setProperty() on a missing one would make a dynamic property.
template <class Access> Error withProperty(QObject* object, const char* name, Access access)
{
    if (!object)
        return noObject(name);
    // The scope opens before the lookup, so the object is kept through the lookup and the access
    // alike.
    const CallScope scope(object);
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0)
        return memberNotFound(object, name);
    return access(meta->property(index));
}

} // namespace

Error get(QObject* object, const char* name, QVariant* value)
{
    return withProperty(object, name, [&](const QMetaProperty& property) {
        // Both tests are needed: moc gives every property a READ accessor, so only the class info
        // tells a write-only one apart.
        if (!property.isReadable() || isWriteOnly(object->metaObject(), name))
            return Error::make(
                ErrorNumber::NotReadable,
                QStringLiteral("La propriété %1 ne peut pas être lue").arg(QLatin1String(name)));
        const QVariant read = property.read(object);
        // The object's failure wins over the value read, and *value is left unchanged.
        if (Error error = takeError(object); error.failed())
            return error;
        if (value)
            *value = read;
        return Error();
    });
}

Error put(QObject* object, const char* name, const QVariant& value)
{
    return withProperty(object, name, [&](const QMetaProperty& property) {
        // A read-only property answers as if no member of that name existed.
        if (!property.isWritable())
            return memberNotFound(object, name);
        QVariant converted = value;
        const QMetaType target = property.metaType();
        // A QVariant-typed property takes the value as it is; otherwise the value is converted
        // when its type differs, for example the text "12" becoming 12 for an int property, and a
        // conversion that fails is a TypeMismatch.
        if (target != QMetaType::fromType<QVariant>() && converted.metaType() != target &&
            !converted.convert(target))
            return Error::make(
                ErrorNumber::TypeMismatch,
                QStringLiteral("Type incompatible pour %1").arg(QLatin1String(name)));
        const bool written = property.write(object, converted);
        // The object's own failure is taken even after a successful write, and it wins over a
        // refused write.
        if (Error error = takeError(object); error.failed())
            return error;
        if (!written)
            return Error::make(ErrorNumber::Fail,
                               QStringLiteral("Écriture de %1 refusée").arg(QLatin1String(name)));
        return Error();
    });
}

Error call(QObject* object, const char* name, QVariantList& args, QVariant* result)
{
    if (!object)
        return noObject(name);
    const CallScope scope(object);
    const QMetaObject* meta = object->metaObject();
    // For the name "Init" the looked-up signature is "Init(QVariantList&)"; methods with other
    // argument lists are not found.
    const QByteArray signature = QByteArray(name) + "(QVariantList&)";
    const int index = meta->indexOfMethod(signature.constData());
    if (index < 0)
        return memberNotFound(object, name);
    const QMetaMethod method = meta->method(index);
    // A method of that signature that returns anything other than QVariant counts as not found.
    if (method.returnMetaType() != QMetaType::fromType<QVariant>())
        return memberNotFound(object, name);
    QVariant returned;
    // Slot 0 receives the return value; slot 1 points at the caller's list itself, so the callee's
    // changes to arguments reach it.
    void* argv[] = {&returned, &args};
    QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, index, argv);
    if (Error error = takeError(object); error.failed())
        return error;
    if (result)
        *result = returned;
    return {};
}

Error call(QObject* object, const char* name)
{
    // A method called with no arguments still gets a list, empty.
    QVariantList none;
    return call(object, name, none);
}

bool inCall(const QObject* object)
{
    return lifetimes().calls.contains(object);
}

void destroyWhenIdle(QObject* object)
{
    if (!object)
        return;
    // The object is remembered and deleted by the destructor of the last CallScope running into
    // it.
    if (inCall(object))
        lifetimes().released.insert(object);
    else
        delete object;
}

Error compareWithTrue(const QVariant& value, TrueComparison* outcome)
{
    auto set = [outcome](bool equal) {
        *outcome = equal ? TrueComparison::Equal : TrueComparison::Differs;
        return Error{};
    };
    // Null is tested before Empty, and neither is a failure.
    if (isNull(value)) {
        *outcome = TrueComparison::Undetermined;
        return {};
    }
    if (isEmpty(value))
        return set(false); // Empty counts as 0
    switch (value.typeId()) {
    case QMetaType::Bool:
        return set(value.toBool());
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Only -1 is True for signed integers; 1 or any other value gives Differs.
        return set(value.toLongLong() == -1);
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return set(false); // an unsigned number is never -1
    case QMetaType::Float:
    case QMetaType::Double:
        // Only exactly -1.0 counts; -0.999 gives Differs.
        return set(value.toDouble() == -1.0);
    case QMetaType::QString: {
        // A text counts as True when it reads as the number -1 or says True or Vrai, in
        // any case; blanks around it do not count.
        const QString text = value.toString().trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0 ||
            text.compare(u"Vrai", Qt::CaseInsensitive) == 0)
            return set(true);
        bool isNumber = false;
        // " -1 " and "-1.0" give Equal; "1", "0" and a text that is not a number, such as "oui",
        // give Differs.
        const double number = text.toDouble(&isNumber);
        return set(isNumber && number == -1.0);
    }
    default:
        // Any other type, such as a date or an object reference, is a TypeMismatch and *outcome is
        // left as it was.
        return Error::make(ErrorNumber::TypeMismatch,
                           QStringLiteral("Valeur de type %1 non comparable à Vrai")
                               .arg(QLatin1String(value.typeName())));
    }
}

} // namespace com
