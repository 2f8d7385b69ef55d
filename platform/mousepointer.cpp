/*
 * Switches one application-wide override cursor between the wait cursor and none, and reports
 * which of the two is in force.
 */
#include "platform/mousepointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

void setMousePointer(MousePointer pointer)
{
    const bool hourglass = pointer == MousePointer::Hourglass;
    // When the state is already the one asked for, returning here keeps repeated Hourglass calls
    // from stacking overrides.
    if (hourglass == (QGuiApplication::overrideCursor() != nullptr))
        return;
    if (hourglass)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

MousePointer mousePointer()
{
    return QGuiApplication::overrideCursor() ? MousePointer::Hourglass : MousePointer::Default;
}

} // namespace platform
