#include "platform/failure.h"

#include "platform/messagebox.h"
#include "platform/mousepointer.h"
#include "platform/program.h"
#include "platform/showntext.h"

namespace platform {

QString failureMessage(const Failure& failure)
{
    // The step may name a module or a database, and the component's text may hold anything.
    QString text =
        QStringLiteral("Erreur inattendue : %1").arg(shownText(failure.step(), ShownTextLength));
    const ComError& error = failure.error();
    if (error.failed())
        text += QStringLiteral("\nErreur %1").arg(formatErrorNumber(error.number));
    if (!error.text.isEmpty())
        text += QStringLiteral(" : %1").arg(shownText(error.text, ShownTextLength));
    return text;
}

void reportFailure(const Failure& failure, OnFailure then)
{
    setMousePointer(MousePointer::Default);
    messageBox(failureMessage(failure), MessageIcon::Critical, QStringLiteral("Message VESTRAMIK"));
    if (then == OnFailure::EndProgram)
        endNow(1);
}

} // namespace platform
