#pragma once

#include "platform/com/comerror.h"

#include <QList>
#include <QString>

namespace com {

// "Go on past a failing step and look at the last error number afterwards": each failing
// step's error replaces the one looked at, and the failed steps are kept, in order, for the
// message that names them.
class ErrorTrail
{
public:
    struct Step
    {
        QString name;
        Error error;
    };

    void record(const Error& error, const QString& step = QString())
    {
        if (error.failed())
            m_failed.append({step, error});
    }
    quint32 lastNumber() const { return failed() ? m_failed.constLast().error.number : 0; }
    bool failed() const { return !m_failed.isEmpty(); }
    const QList<Step>& failedSteps() const { return m_failed; }

private:
    QList<Step> m_failed;
};

} // namespace com
