/*
 * Turns a Failure into the text the user sees and shows it in a critical message box. guarded runs
 * a handler's steps and catches whatever they throw, so nothing reaches Qt. Every exception
 * becomes a reported Failure, and guarded then returns false.
 */
#include "platform/failure.h"

#include "platform/messagebox.h"
#include "platform/mousepointer.h"
#include "platform/program.h"
#include "platform/showntext.h"

namespace platform {

// A step "Ouverture" with a failed error and text "disque" gives "Erreur inattendue : Ouverture",
// then a new line "Erreur <number> : disque". The text is added even when the error did not fail.
QString failureMessage(const Failure& failure)
{
    // The step may name a module or a database, and the component's text may hold anything.
    QString text =
        QStringLiteral("Erreur inattendue : %1").arg(shownText(failure.step(), ShownTextLength));
    const com::Error& error = failure.error();
    if (error.failed())
        text += QStringLiteral("\nErreur %1").arg(com::formatErrorNumber(error.number));
    if (!error.text.isEmpty())
        text += QStringLiteral(" : %1").arg(shownText(error.text, ShownTextLength));
    return text;
}

void reportFailure(const Failure& failure, OnFailure then, const QString& title)
{
    setMousePointer(MousePointer::Default);
    messageBox(failureMessage(failure), MessageIcon::Critical, title);
    // Only EndProgram ends the run, with status 1.
    if (then == OnFailure::EndProgram)
        endNow(1);
}

bool guarded(OnFailure then, const QString& title, const std::function<void()>& steps,
             const std::function<void()>& beforeReport)
{
    const auto report = [&](const Failure& failure) {
        if (beforeReport)
            beforeReport();
        reportFailure(failure, then, title);
    };
    try {
        steps();
        return true;
    } catch (const Failure& failure) {
        // This catch must stay ahead of std::exception, from which Failure derives; otherwise a
        // Failure would show only its fixed what() text.
        report(failure);
    } catch (const std::exception& e) {
        // The exception's own text stands as the step, and the error carries only Fail.
        report(Failure(QString::fromLocal8Bit(e.what()),
                       com::Error::make(com::ErrorNumber::Fail, QString())));
    } catch (...) {
        // Nothing may reach Qt's event loop, whatever a component threw.
        report(Failure(QStringLiteral("exception inconnue"),
                       com::Error::make(com::ErrorNumber::Fail, QString())));
    }
    return false;
}

} // namespace platform
