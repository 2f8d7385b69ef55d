/*
 * Hosts one module control in a child window of the main window's MDI area. loadWithControl
 * creates the control by its class, parks it in m_pendingControl, and load() then calls
 * createWindow, which parents it into a ModuleClientArea inside a new sub-window. A close first
 * asks the control through mayClose unless discard() is unloading the window, and windowGone drops
 * the widget record, keeping a control that is still inside a call alive until that call returns.
 * AdapteExe sets the caption and fixes the sub-window's width; for a minimised window the width
 * waits in m_restoredWidth until windowStateChanged sees the restore.
 */
#include "mainwindow/modulewindow.h"

#include "components/modulecontrolproxy.h"
#include "mainwindow/mdi_menu.h"
#include "mainwindow/moduleclientarea.h"
#include "platform/caption.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/failure.h"
#include "platform/mdi.h"
#include "platform/twips.h"
#include "startup/mod_menu.h"

#include <QMdiSubWindow>

#include <cmath>
#include <utility>

namespace {

// Visual Basic's run-time error 6, Overflow.
constexpr quint32 Overflow = 0x800A0006u;

// The outer width in pixels of the window around a control of the given width in twips; a
// width that no window can take is refused rather than wrapped or clamped.
com::Error toOuterPixels(float controlWidth, int minimum, int* pixels)
{
    // The control's width plus 240 twips, divided by the twips per pixel; for example, if
    // perPixelX() is 15, a 4560-twip control gives (4560 + 240) / 15 = 320 pixels.
    const float outerTwips = controlWidth + 240.0f;
    const double wanted = std::round(double(outerTwips) / platform::twips::perPixelX());
    // A NaN or infinite result, one below the given minimum or one above Qt's largest widget size
    // gives the Overflow error, so the int conversion below only ever sees a value in range.
    if (!std::isfinite(wanted) || wanted < minimum || wanted > QWIDGETSIZE_MAX)
        return com::Error::make(
            Overflow,
            QStringLiteral("Width hors des largeurs possibles (%1)").arg(double(controlWidth)));
    *pixels = int(wanted);
    return {};
}

} // namespace

ModuleWindow::ModuleWindow(MDI_Menu& menu, Design design) : m_menu(menu), m_design(design)
{
    setObjectName(QLatin1String(m_design.name));
}

ModuleWindow::~ModuleWindow() = default;

com::Error ModuleWindow::loadWithControl()
{
    // A loaded window keeps its control; no second control is created and the call succeeds.
    if (isLoaded())
        return {};
    // The sub-window needs the main window's MDI area as its parent, so nothing is created before
    // that area exists.
    if (!m_menu.mdiArea())
        return com::Error::make(com::ErrorNumber::Fail,
                                QStringLiteral("La fenêtre principale n'est pas chargée"));
    com::Error error;
    QObject* object = com::Registry::instance().createOwned(QLatin1String(m_design.progId), &error);
    // The registry's own failure, such as an unregistered class, goes back unchanged.
    if (!object)
        return error;
    // Only a widget can sit in the client area; any other object is deleted here, since no window
    // will own it.
    if (!qobject_cast<QWidget*>(object)) {
        delete object;
        return com::Error::make(
            com::ErrorNumber::NoInterface,
            QStringLiteral("%1 n'est pas un contrôle").arg(QLatin1String(m_design.progId)));
    }
    // createWindow, which load() calls, takes the control from here; setting it before load() is
    // what puts the control in the window.
    m_pendingControl = object;
    load();
    return {};
}

QWidget* ModuleWindow::createWindow()
{
    auto* area = new ModuleClientArea(*this);
    // Taking the pointer clears it, so a later createWindow that loadWithControl did not prepare
    // builds an empty client area.
    auto* control = qobject_cast<QWidget*>(std::exchange(m_pendingControl, nullptr));
    if (control) {
        control->setParent(area);
        control->setObjectName(QLatin1String(m_design.controlName));
        control->setGeometry(
            platform::twips::toPixels(0, 0, m_design.controlWidth, m_design.controlHeight));
        control->show();
    }
    // The control is recorded before the sub-window exists; the sub-window pointer is filled in
    // once addChildWindow returns it.
    m_ui.reset(new Ui{.sub = nullptr, .control = control});
    QMdiSubWindow* sub = platform::addChildWindow(
        m_menu.mdiArea(), area,
        platform::twips::toPixels(m_design.clientWidth, m_design.clientHeight));
    m_ui->sub = sub;
    sub->setObjectName(QLatin1String(m_design.name));
    platform::setCaption(sub, m_design.caption);
    // Needed for a width that AdapteExe set while the window was minimised.
    connect(sub, &QMdiSubWindow::windowStateChanged, this, &ModuleWindow::windowStateChanged);
    return sub;
}

ModuleControlProxy ModuleWindow::control() const
{
    // Over a null pointer when the window is unloaded or the QPointer has seen the control
    // destroyed, so the proxy's calls fail instead of touching a dead object.
    return ModuleControlProxy(m_ui ? m_ui->control : nullptr);
}

QMdiSubWindow* ModuleWindow::subWindow() const
{
    return m_ui ? m_ui->sub : nullptr;
}

QList<QObject*> ModuleWindow::controls() const
{
    if (m_ui && m_ui->control)
        return {m_ui->control.data()};
    return {};
}

void ModuleWindow::discard()
{
    // The flag makes formUnload skip the module's question for just this unload.
    m_discarding = true;
    unload();
    m_discarding = false;
}

void ModuleWindow::formUnload(qint16& cancel)
{
    if (m_discarding)
        return;
    Form_Unload(cancel);
}

void ModuleWindow::Form_Unload(qint16& Cancel)
{
    const bool answered = platform::guarded(platform::OnFailure::GoOn, Mod_Menu::TitreMessage, [&] {
        com::TrueComparison outcome;
        // The module's answer decides: Differs keeps the window open, while Equal or Undetermined
        // lets the close go on and gives back the menu items; a failed read throws before
        // moduleClosed runs.
        platform::check(control().mayClose(&outcome),
                        QStringLiteral("lecture de W_Sortir (%1)").arg(m_design.caption));
        if (outcome == com::TrueComparison::Differs) {
            // Any non-zero Cancel stops the unload; -1 is the Boolean True of the calling
            // convention.
            Cancel = -1;
            return;
        }
        m_menu.moduleClosed(*this);
    });
    // A module that cannot say whether it may close would keep the user from quitting.
    if (!answered)
        m_menu.moduleClosed(*this);
}

void ModuleWindow::windowGone()
{
    // A close that comes while a call into the control runs (Init in a nested event loop,
    // say) closes the window at once; the control leaves it, out of sight, and lives until
    // that call has returned.
    if (QWidget* control = m_ui ? m_ui->control : nullptr; control && com::inCall(control)) {
        control->setParent(nullptr);
        com::destroyWhenIdle(control);
    }
    // Dropping the record leaves control() and subWindow() answering as for an unloaded window.
    m_ui.reset();
    // A width still waiting for a restore belongs to the window that went and must not reach the
    // next one.
    m_restoredWidth = 0;
}

com::Error ModuleWindow::setAdapteExe(const QString& W_Test)
{
    // Holds the failure that stopped the steps below, since check() throws on the first failed
    // one; empty when all went through.
    com::Error failed;
    platform::guarded(platform::OnFailure::GoOn, Mod_Menu::TitreMessage, [&] {
        QMdiSubWindow* sub = subWindow();
        // An unloaded window takes the write silently and reports no failure.
        if (!sub)
            return;
        // The caption is set first and stays even when the width steps fail.
        platform::setCaption(sub, W_Test);
        const QString step = QStringLiteral("lecture de Width (%1)").arg(m_design.caption);
        auto check = [&](const com::Error& error) {
            if (error.failed())
                failed = error;
            platform::check(error, step);
        };
        float controlWidth = 0;
        check(control().width(&controlWidth));
        int outerWidth = 0;
        // The frame width that childFrameSize gives for a zero-sized client area is the smallest
        // width accepted.
        check(toOuterPixels(controlWidth, platform::childFrameSize(sub, QSize(0, 0)).width(),
                            &outerWidth));
        if (sub->isMinimized()) {
            // Qt puts a minimised window back at the size and place it had before; the
            // width and the place apply when it is restored.
            m_restoredWidth = outerWidth;
            return;
        }
        // A fixed width keeps the user from resizing the window; the move to the top-left corner
        // then goes top first, then left.
        sub->setFixedWidth(outerWidth);
        setTop(0);
        setLeft(0);
    });
    return failed;
}

void ModuleWindow::windowStateChanged(Qt::WindowStates before, Qt::WindowStates now)
{
    QMdiSubWindow* sub = subWindow();
    // Acts only when a width is waiting and the window leaves the minimised state, for example
    // minimised to normal or to maximised; other state changes leave the waiting width alone.
    if (!sub || !m_restoredWidth || !(before & Qt::WindowMinimized) || (now & Qt::WindowMinimized))
        return;
    // Taking the width clears it, so it is applied only once; the height is kept as it is.
    sub->setFixedSize(std::exchange(m_restoredWidth, 0), sub->height());
    setTop(0);
    setLeft(0);
}

void ModuleWindow::setTop(double top)
{
    // Only the vertical position changes; an unloaded window is left alone.
    if (QMdiSubWindow* sub = subWindow())
        sub->move(sub->x(), platform::twips::toPixelsY(top));
}

void ModuleWindow::setLeft(double left)
{
    // Only the horizontal position changes; an unloaded window is left alone.
    if (QMdiSubWindow* sub = subWindow())
        sub->move(platform::twips::toPixelsX(left), sub->y());
}
