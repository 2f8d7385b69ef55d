/*
 * Runs one processEvents pass over the events already waiting in the queue.
 */
#include "platform/events.h"

#include <QCoreApplication>

namespace platform {

void processPendingEvents()
{
    QCoreApplication::processEvents();
}

} // namespace platform
