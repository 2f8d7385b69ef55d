/*
 * Shortens an outside text for display: at limit 5, "abcdefg" becomes "abcd" and an ellipsis.
 */
#include "platform/showntext.h"

namespace platform {

QString shownText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype kept = qMax<qsizetype>(limit - 1, 0);
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}

} // namespace platform
