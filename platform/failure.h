#pragma once

#include "platform/com/comerror.h"

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// Failures that no handler of the launcher handles itself. Inside a handler a failing step
// throws Failure (check()), so the steps after it do not run; the handler's guard catches it
// before it can reach Qt code and reports it the same way everywhere: a critical message
// naming what failed, then either the end of the program with a non-zero status (during the
// start-up and the hand-over) or the program goes on (while the user works).
namespace platform {

class Failure : public std::exception
{
public:
    Failure(QString what, com::Error error) : m_what(std::move(what)), m_error(std::move(error)) {}
    const char* what() const noexcept override { return "launcher failure"; }
    const QString& step() const { return m_what; }
    const com::Error& error() const { return m_error; }

private:
    QString m_what;
    com::Error m_error;
};

// Throws when the call failed; what names the step for the user.
inline void check(const com::Error& error, const QString& what)
{
    if (error.failed())
        throw Failure(what, error);
}

// Throws for a step that went wrong without a component's failure to show for it.
[[noreturn]] inline void fail(const QString& what, quint32 number, const QString& text = QString())
{
    throw Failure(what, com::Error::make(number, text));
}

enum class OnFailure { EndProgram, GoOn };

// The text shown for a failure.
QString failureMessage(const Failure& failure);
// Shows the message under the caller's title (the pointer back to the default first); ends
// the program on EndProgram.
void reportFailure(const Failure& failure, OnFailure then, const QString& title);

// Runs a handler's steps; a failure among them is reported as above, once beforeReport has
// run (the hand-over hides its splash, so that the message stands alone). Returns false when
// a step failed.
bool guarded(OnFailure then, const QString& title, const std::function<void()>& steps,
             const std::function<void()>& beforeReport = {});

} // namespace platform
