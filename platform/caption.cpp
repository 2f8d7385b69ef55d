#include "platform/caption.h"

#include <QWidget>

namespace platform {
namespace {

const QLatin1String Placeholder("[*]");
// Qt shows a doubled placeholder as one, written.
const QLatin1String Escaped("[*][*]");

} // namespace

void setCaption(QWidget* window, const QString& caption)
{
    QString title = caption;
    window->setWindowTitle(title.replace(Placeholder, Escaped));
}

QString caption(const QWidget* window)
{
    return window->windowTitle().replace(Escaped, Placeholder);
}

} // namespace platform
