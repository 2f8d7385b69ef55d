#include "components/modulecontrolproxy.h"

#include "components/modulecontrol.h"
#include "platform/com/dispatch.h"

namespace {

ComError toSingle(const QVariant& value, float* number)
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
    return ComError::make(ErrorNumber::TypeMismatch,
                          QStringLiteral("Width n'est pas un nombre (%1)")
                              .arg(QLatin1String(value.isValid() ? value.typeName() : "Empty")));
}

} // namespace

ComError ModuleControlProxy::handOver(const ComRef& client, const ComRef& database,
                                      const ComRef& rights, const char** member) const
{
    const std::pair<const char*, const ComRef&> handed[] = {
        {ModuleControl::TheClient, client},
        {ModuleControl::TheDatabase, database},
        {ModuleControl::DroitsUtilisateur, rights}};
    for (const auto& [name, ref] : handed) {
        *member = name;
        if (ComError error = com::put(m_control, name, toVariant(ref)); error.failed())
            return error;
    }
    return {};
}

ComError ModuleControlProxy::init() const
{
    return com::invoke(m_control, ModuleControl::Init, nullptr);
}

ComError ModuleControlProxy::mayClose(com::TrueComparison* outcome) const
{
    QVariant answer;
    if (ComError error = com::get(m_control, ModuleControl::W_Sortir, &answer); error.failed())
        return error;
    return com::compareWithTrue(answer, outcome);
}

ComError ModuleControlProxy::width(float* twips) const
{
    QVariant width;
    if (ComError error = com::get(m_control, ModuleControl::Width, &width); error.failed())
        return error;
    return toSingle(width, twips);
}
