#pragma once

#include "platform/com/comerror.h"
#include "platform/form.h"

#include <QPointer>

#include <memory>

class QMdiSubWindow;
class MDI_Menu;
class ModuleControlProxy;

// A child window of the main window that hosts one module control, its only control (at
// position 0). The hosted module decides when the window may close (W_Sortir); the window
// offers it AdapteExe to take a caption and fit its width. The two kinds differ only in the
// values of Design.
class ModuleWindow : public platform::Form
{
    Q_OBJECT

public:
    // The main window's menu item that opens the window and stays off while it is open.
    enum class MenuItem { Accords, Exports };

    struct Design
    {
        const char* name; // the window's name, e.g. "Chd_Fille"
        QString caption;
        double clientWidth; // twips
        double clientHeight;
        const char* progId; // the module control's class
        const char* controlName;
        double controlWidth; // twips
        double controlHeight;
        MenuItem menuItem;
        // On a close, the import window enables its own item first, the export window
        // Quitter first.
        bool ownItemFirst;
    };

    ModuleWindow(MDI_Menu& menu, Design design);
    ~ModuleWindow() override;

    // Creates the module control, then loads the window around it; nothing is loaded when
    // the control cannot be created.
    com::Error loadWithControl();
    // Unloads a window that could not be opened, without asking its module.
    void discard();

    QList<QObject*> controls() const override;
    // The typed calls into the module control; they fail once the control has gone.
    ModuleControlProxy control() const;
    QMdiSubWindow* subWindow() const;
    const Design& design() const { return m_design; }

    // Write-only property AdapteExe (through the client area that the control sees). A
    // failure is reported to the user and given back to the control that set it.
    com::Error setAdapteExe(const QString& W_Test);

    // Moves the window in the main window's client area: top first, then left (twips).
    void setTop(double top);
    void setLeft(double left);

protected:
    QWidget* createWindow() override;
    void formUnload(qint16& cancel) override;
    void windowGone() override;

private:
    void Form_Unload(qint16& Cancel);
    // A width that AdapteExe gave a minimised window goes to the window as restored.
    void windowStateChanged(Qt::WindowStates before, Qt::WindowStates now);

    MDI_Menu& m_menu;
    Design m_design;
    QObject* m_pendingControl = nullptr;
    // The window's widgets, all owned by the window; made with it, dropped when it goes.
    struct Ui
    {
        QPointer<QMdiSubWindow> sub;
        QPointer<QWidget> control; // the module control, an outside object
    };
    std::unique_ptr<Ui> m_ui;
    bool m_discarding = false;
    int m_restoredWidth = 0; // pixels; 0 when none is waiting for the restore
};
