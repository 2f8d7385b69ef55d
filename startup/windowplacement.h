#pragma once

class QFont;
class QWidget;

namespace windowplacement {

// Moves a top-level window to the centre of the screen it will appear on.
void centreOnScreen(QWidget* window);

// The dialogs' font: 8 points, the size their layouts were drawn for.
QFont dialogFont();

} // namespace windowplacement
