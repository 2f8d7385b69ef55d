#pragma once

#include "platform/com/comerror.h"
#include "platform/com/comexport.h"
#include "platform/com/comref.h"

#include <QObject>
#include <QPointer>

namespace com {
enum class TrueComparison;
}

// A module control (ModuleControl) as its window calls it: one typed call per step, each
// giving the failure the control left. A control that has gone is a failure, not a crash.
class LAUNCHER_ABI_EXPORT ModuleControlProxy
{
public:
    explicit ModuleControlProxy(QObject* control) : m_control(control) {}

    // Puts TheClient, TheDatabase and DroitsUtilisateur, in that order, up to the first that
    // fails; *member names the last one put.
    com::Error handOver(const com::Ref& client, const com::Ref& database, const com::Ref& rights,
                        const char** member) const;
    com::Error init() const;
    // W_Sortir, as it compares with True.
    com::Error mayClose(com::TrueComparison* outcome) const;
    // Width in twips: a number, or a text that reads as one.
    com::Error width(float* twips) const;

private:
    QPointer<QObject> m_control;
};
