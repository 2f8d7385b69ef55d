#pragma once

#include <QString>

class QWidget;

// Window captions shown as written. Qt reads "[*]" in a window title as the place of the
// modified mark and drops it; a caption that comes from data must not lose it.
namespace platform {

// Sets the caption so that the title bar shows exactly this text.
void setCaption(QWidget* window, const QString& caption);
// The caption as setCaption took it.
QString caption(const QWidget* window);

} // namespace platform
