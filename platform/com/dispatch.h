#pragma once

#include "platform/com/comerror.h"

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

ComError get(QObject* object, const char* name, QVariant* value);
ComError put(QObject* object, const char* name, const QVariant& value);
ComError call(QObject* object, const char* name, QVariantList& args, QVariant* result = nullptr);
ComError call(QObject* object, const char* name);

// Whether a call by name into the object is running (a nested event loop may be inside it).
bool inCall(const QObject* object);
// Destroys the object at once when no call by name into it runs; otherwise right after the
// last such call has returned.
void destroyWhenIdle(QObject* object);

// How a variant compares with the Boolean True (numeric value -1), as a close rule needs it:
// Equal, Differs, or Undetermined for Null. A value that cannot be compared is a
// TypeMismatch failure.
enum class TrueComparison { Equal, Differs, Undetermined };
ComError compareWithTrue(const QVariant& value, TrueComparison* outcome);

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

// "Go on past a failing step and look at the last error number afterwards": each failing
// step's error replaces the one recorded before.
class ErrorTrail
{
public:
    void record(const ComError& error)
    {
        if (error.failed())
            m_last = error;
    }
    quint32 lastNumber() const { return m_last.number; }
    const ComError& last() const { return m_last; }
    bool failed() const { return m_last.failed(); }

private:
    ComError m_last;
};

} // namespace com
