/*
 * Wraps a module control that is reached by member name. Each call goes through the com dispatch
 * helpers on the guarded pointer, and any value read back becomes a typed result. mayClose leaves
 * the True comparison to com::compareWithTrue, and width converts the property in toSingle.
 */
#include "components/modulecontrolproxy.h"

#include "components/modulecontrol.h"
#include "platform/com/dispatch.h"

namespace {

// Only integer, floating and text variants are tried, and toFloat sets ok for them. So the text
// "12.5" gives 12.5, while "abc", an empty variant or any other type ends as TypeMismatch naming
// that type.
com::Error toSingle(const QVariant& value, float* number)
{
    bool ok = false;
    switch (value.typeId()) {
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QString:
        *number = value.toFloat(&ok);
        break;
    default:
        break;
    }
    if (ok)
        return {};
    return com::Error::make(com::ErrorNumber::TypeMismatch,
                            QStringLiteral("Width n'est pas un nombre (%1)")
                                .arg(QLatin1String(value.isValid() ? value.typeName() : "Empty")));
}

} // namespace

com::Error ModuleControlProxy::handOver(const com::Ref& client, const com::Ref& database,
                                        const com::Ref& rights, const char** member) const
{
    // The pairs refer to the arguments without copying them. *member is set before each put, so a
    // failing put leaves it naming the member that failed.
    const std::pair<const char*, const com::Ref&> handed[] = {
        {ModuleControl::TheClient, client},
        {ModuleControl::TheDatabase, database},
        {ModuleControl::DroitsUtilisateur, rights}};
    for (const auto& [name, ref] : handed) {
        *member = name;
        if (com::Error error = com::put(m_control, name, com::toVariant(ref)); error.failed())
            return error;
    }
    return {};
}

com::Error ModuleControlProxy::init() const
{
    return com::invoke(m_control, ModuleControl::Init, nullptr);
}

com::Error ModuleControlProxy::mayClose(com::TrueComparison* outcome) const
{
    QVariant answer;
    if (com::Error error = com::get(m_control, ModuleControl::W_Sortir, &answer); error.failed())
        return error;
    return com::compareWithTrue(answer, outcome);
}

com::Error ModuleControlProxy::width(float* twips) const
{
    QVariant width;
    if (com::Error error = com::get(m_control, ModuleControl::Width, &width); error.failed())
        return error;
    return toSingle(width, twips);
}
