#include "platform/mdi.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>

namespace platform {

MdiArea::MdiArea(QWidget* parent) : QMdiArea(parent)
{
    // Set before any child is added, or the first child is laid out without scroll bars.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setBackground(palette().brush(QPalette::Dark));
}

void MdiArea::setBackgroundPicture(const QPixmap& picture)
{
    m_picture = picture;
    viewport()->update();
}

bool MdiArea::closeAllAndCheck()
{
    closeAllSubWindows();
    // A child that went is hidden at once, though it may be deleted later.
    const QList<QMdiSubWindow*> children = subWindowList();
    return std::all_of(children.begin(), children.end(),
                       [](const QMdiSubWindow* child) { return child->isHidden(); });
}

void MdiArea::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    const QPoint topLeft((area.width() - m_picture.width()) / 2,
                         (area.height() - m_picture.height()) / 2);
    painter.drawPixmap(topLeft, m_picture);
}

QSize childFrameSize(QMdiSubWindow* window, const QSize& clientSize)
{
    // The frame is what the style draws around the widget: measure it on this window.
    const QMargins margins = window->contentsMargins();
    return {clientSize.width() + margins.left() + margins.right(),
            clientSize.height() + margins.top() + margins.bottom()};
}

QMdiSubWindow* addChildWindow(QMdiArea* area, QWidget* content, const QSize& clientSize)
{
    // The fixed-size hint greys out "Size" in the window menu.
    const Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    auto* window = new QMdiSubWindow(nullptr, flags);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWidget(content);
    // No command of a child window's system menu keeps it above the others. Its close
    // command takes Ctrl+F4 whatever the desktop's keys (an X11 desktop gives only Ctrl+W),
    // so the key goes where the command goes; the menu shows the first key.
    const QString stayOnTop = QMdiSubWindow::tr("Stay on &Top");
    const QString close = QMdiSubWindow::tr("&Close");
    for (QAction* action : window->systemMenu()->actions()) {
        if (action->text() == stayOnTop)
            window->systemMenu()->removeAction(action);
        else if (action->text() == close)
            action->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F4),
                                  QKeySequence(Qt::CTRL | Qt::Key_W)});
    }
    // Alt+- opens the system menu of the child window that has the keyboard, minimised or not.
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Minus), window, window,
                  &QMdiSubWindow::showSystemMenu, Qt::WidgetWithChildrenShortcut);
    area->addSubWindow(window);
    window->setFixedSize(childFrameSize(window, clientSize));
    window->move(0, 0);
    window->show();
    return window;
}

} // namespace platform
