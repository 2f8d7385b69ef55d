#pragma once

class QFont;
class QMargins;
class QPoint;
class QRect;
class QSize;
class QWidget;

namespace platform {

// Where the client area of a window with this frame goes for the whole window, frame
// included, to be centred in area.
QPoint centredClientPosition(const QSize& client, const QMargins& frame, const QRect& area);

// Where a top-level window's client area goes for the window to be centred on its screen as
// the user sees it, with the frame the window system has told (none before it framed it).
QPoint centredPosition(const QWidget* window);

// Moves a top-level window to the centre of the screen it will appear on, frame included.
void centreOnScreen(QWidget* window);

// Centres a top-level window on its screen and shows it.
void showCentred(QWidget* window);

// Centres and shows a dialog, makes it the active window and puts the focus on control.
void showCentredWithFocus(QWidget* window, QWidget* control);

// The dialogs' font: 8 points, the size their layouts were drawn for.
QFont dialogFont();

} // namespace platform
