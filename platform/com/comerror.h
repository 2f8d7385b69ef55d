#pragma once

#include <QString>
#include <QtGlobal>

namespace com {

// A failure as it crosses a component boundary: a 32-bit number and a text.
// Number 0 means success. Never thrown across a plug-in or through Qt code.
struct Error
{
    quint32 number = 0;
    QString text;

    bool failed() const { return number != 0; }
    static Error ok() { return {}; }
    static Error make(quint32 number, const QString& text) { return {number, text}; }
};

namespace ErrorNumber {
// The numbers the component runtime itself raises.
constexpr quint32 Fail = 0x80004005u;
constexpr quint32 NoInterface = 0x80004002u;
constexpr quint32 NoObject = 0x80004003u;
constexpr quint32 ClassNotRegistered = 0x80040154u;
constexpr quint32 MemberNotFound = 0x80020003u;
constexpr quint32 TypeMismatch = 0x80020005u;
constexpr quint32 BadParameterCount = 0x8002000Eu;
constexpr quint32 NotReadable = 0x800A017Cu;
} // namespace ErrorNumber

inline QString formatErrorNumber(quint32 number)
{
    return QStringLiteral("0x") + QString::number(number, 16).toUpper().rightJustified(8, u'0');
}

} // namespace com
