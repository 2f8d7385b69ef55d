#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QVariant>

namespace com {

// A counted reference to a component object. Assigning a new object releases the one
// held before; the object is destroyed when its last reference goes (one made by the
// registry only once no call by name into it runs, see com::destroyWhenIdle).
using Ref = QSharedPointer<QObject>;

template <class Interface> Interface* cast(const Ref& ref)
{
    return ref ? qobject_cast<Interface*>(ref.data()) : nullptr;
}

// Object references travel in variants when members are called by name.
inline QVariant toVariant(const Ref& ref)
{
    return QVariant::fromValue(ref);
}

inline Ref refFromVariant(const QVariant& value)
{
    return value.canConvert<Ref>() ? value.value<Ref>() : Ref();
}

} // namespace com
