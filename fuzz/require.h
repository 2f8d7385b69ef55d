#pragma once

// What every fuzz target does when an input breaks what it holds true: says what broke on
// standard error and aborts, so that libFuzzer keeps the input.
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// value, when given, is shown in brackets so that blanks at its ends can be seen.
[[noreturn]] inline void broken(const char* what, const QString* value)
{
    if (value)
        std::fprintf(stderr, "broken: %s: [%s]\n", what, qUtf8Printable(*value));
    else
        std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

inline void require(bool condition, const char* what)
{
    if (!condition)
        broken(what, nullptr);
}

inline void require(bool condition, const char* what, const QString& value)
{
    if (!condition)
        broken(what, &value);
}

} // namespace fuzz
