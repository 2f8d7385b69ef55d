#pragma once

#include "platform/com/comerror.h"
#include "platform/com/comexport.h"

#include <QVariant>
#include <QVariantList>

class QObject;

// Calls on objects known only at run time, by member name, through the meta-object system.
//
// The convention that objects follow:
// - a property is a Q_PROPERTY; one that cannot be read is also named in the class info
//   "WriteOnly" (a comma-separated list), since moc wants a READ accessor;
// - a method is Q_INVOKABLE QVariant Name(QVariantList& args): the arguments come in order,
//   and the method writes back the ones passed by reference;
// - after each call the object, when it offers ErrorSource, gives the failure it raised.
// An object lives while any call by name into it runs, as a counted reference held for the
// length of the call would keep it: its owner lets it go through destroyWhenIdle().
namespace com {

LAUNCHER_ABI_EXPORT Error get(QObject* object, const char* name, QVariant* value);
LAUNCHER_ABI_EXPORT Error put(QObject* object, const char* name, const QVariant& value);
LAUNCHER_ABI_EXPORT Error call(QObject* object, const char* name, QVariantList& args,
                               QVariant* result = nullptr);
LAUNCHER_ABI_EXPORT Error call(QObject* object, const char* name);

// An argument that invoke() passes by reference: what the callee leaves in its place is
// written back, whatever the outcome of the call.
template <class T> struct ByRef
{
    T& value;
};
template <class T> ByRef<T> byRef(T& value)
{
    return {value};
}

namespace detail {
template <class T> QVariant argument(const T& value)
{
    return QVariant::fromValue(value);
}
template <class T> QVariant argument(const ByRef<T>& ref)
{
    return QVariant::fromValue(ref.value);
}
template <class T> void writeBack(const QVariantList&, qsizetype, const T&) {}
template <class T> void writeBack(const QVariantList& args, qsizetype at, const ByRef<T>& ref)
{
    // A callee that shortened the list leaves what it dropped as it was.
    if (at < args.size())
        ref.value = args.at(at).template value<T>();
}
} // namespace detail

// The one typed path to a method called by name: the arguments in order, by value or
// byRef(); the result, when wanted, as the method gave it.
template <class... Args>
Error invoke(QObject* object, const char* name, QVariant* result, const Args&... args)
{
    QVariantList list{detail::argument(args)...};
    const Error error = call(object, name, list, result);
    qsizetype at = 0;
    (detail::writeBack(list, at++, args), ...);
    return error;
}

// Whether a call by name into the object is running (a nested event loop may be inside it).
LAUNCHER_ABI_EXPORT bool inCall(const QObject* object);
// Destroys the object at once when no call by name into it runs; otherwise right after the
// last such call has returned.
LAUNCHER_ABI_EXPORT void destroyWhenIdle(QObject* object);

// How a variant compares with the Boolean True (numeric value -1), as a close rule needs it:
// Equal, Differs, or Undetermined for Null. A value that cannot be compared is a
// TypeMismatch failure.
enum class TrueComparison { Equal, Differs, Undetermined };
LAUNCHER_ABI_EXPORT Error compareWithTrue(const QVariant& value, TrueComparison* outcome);

// Null is a variant that holds no object; Empty is a variant with no value.
inline QVariant nullVariant()
{
    return QVariant::fromValue(nullptr);
}
inline bool isNull(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<std::nullptr_t>();
}
inline bool isEmpty(const QVariant& value)
{
    return !value.isValid();
}

} // namespace com
