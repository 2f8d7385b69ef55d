#include "components/modulecontrol.h"

#include "platform/com/dispatch.h"

#include <QObject>
#include <QString>

namespace ModuleControl {

std::optional<com::Error> setHostAdapteExe(QObject* control, const QString& text)
{
    // The window that hosts a control may sit a few parents up.
    for (QObject* host = control ? control->parent() : nullptr; host; host = host->parent())
        if (host->metaObject()->indexOfProperty(AdapteExe) >= 0)
            return com::put(host, AdapteExe, text);
    return std::nullopt;
}

} // namespace ModuleControl
