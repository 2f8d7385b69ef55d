#pragma once

#include <QMdiArea>
#include <QPixmap>

class QMdiSubWindow;

namespace platform {

// The client area of an MDI main window: the application-workspace colour with a picture
// centred on it, and scroll bars when a child window reaches beyond the area.
class MdiArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit MdiArea(QWidget* parent = nullptr);
    void setBackgroundPicture(const QPixmap& picture);
    const QPixmap& backgroundPicture() const { return m_picture; }
    // Asks every child window to close; true when none remains, a child that refused
    // keeping the area's window open.
    bool closeAllAndCheck();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

// Adds a child window around content: fixed single border, title bar with system menu,
// minimise and close buttons, no maximise button. The client area is clientSize (pixels);
// the window is displayed at once, at the top left corner of the area. Its keys are those of
// Windows: Ctrl+F4 (or Ctrl+W) closes it through its system menu, Alt+- opens that menu.
QMdiSubWindow* addChildWindow(QMdiArea* area, QWidget* content, const QSize& clientSize);

// The outer size of a child window whose client area has the given size.
QSize childFrameSize(QMdiSubWindow* window, const QSize& clientSize);

} // namespace platform
