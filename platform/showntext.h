#pragma once

#include <QString>

// Texts that come from outside (a line of a list file, a component's message) are kept whole,
// but a window shows only the start of one: laying out megabytes of text in a label, a list
// or an edit field holds the window for minutes. Header-only: the data-access server cuts the
// names it quotes the same way.
namespace platform {

// Enough for any real name: a database's, a file's.
inline constexpr qsizetype ShownNameLength = 100;
// Enough for a component's message about one failure.
inline constexpr qsizetype ShownTextLength = 1000;

// The text itself when it has at most limit characters, else its start and an ellipsis, limit
// characters in all; a character is never split from its other half.
inline QString shownText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype kept = qMax<qsizetype>(limit - 1, 0);
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}

inline QString shownName(const QString& name)
{
    return shownText(name, ShownNameLength);
}

} // namespace platform
