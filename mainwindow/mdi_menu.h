#pragma once

#include "platform/form.h"

#include <QPointer>

#include <memory>

class QAction;
class QMainWindow;
class CDroits;
class Chd_Fille;
class Chd_Fille2;
class ModuleWindow;
namespace platform {
class MdiArea;
}

// The main window. One object for the run (mdiMenu()); the splash screen's hand-over
// loads it, calls InitialiserDroits and shows it.
class MDI_Menu : public platform::Form
{
    Q_OBJECT

public:
    MDI_Menu();
    ~MDI_Menu() override;

    // Creates the rights object and applies the user's rights to the menus. A failing step
    // throws platform::Failure (the hand-over reports it).
    void InitialiserDroits();

    // A module window's close went ahead: its own item comes back, and Quitter with the last
    // module window.
    void moduleClosed(const ModuleWindow& window);

    // The three menu items, in menu order.
    QList<QObject*> controls() const override;

    // Null while the window is not loaded.
    QMainWindow* mainWindow() const;
    platform::MdiArea* mdiArea() const;
    QAction* Mnu_Accords() const;
    QAction* Mnu_Exports() const;
    QAction* Mnu_Quitter() const;

    // The module windows, one object of each kind for the run.
    Chd_Fille& chdFille();
    Chd_Fille2& chdFille2();

    static const QString DesignCaption;

protected:
    QWidget* createWindow() override;
    void formLoad() override;
    void windowGone() override;
    void showWindow(QWidget* window) override;
    bool closeRequested() override;

private:
    // Every menu item's state, in one value; an item of an unloaded window reads as off.
    struct Menus
    {
        bool accords;
        bool exports;
        bool quitter;
    };
    enum class Order { ItemsFirst, QuitterFirst };

    Menus menus() const;
    // The one writer of the menu items' state (but for the rights step, which reaches them
    // by name): the items that change, in the given order.
    void updateMenus(const Menus& wanted, Order order);

    void MDIForm_Load();
    // The administrator account holds DROITS, DROITSGROUPE and DROITSUTIL at level 2.
    void giveAdministratorRights(CDroits& droits);
    // Each item named "Mnu_..." by the right of that name; Quitter in any case.
    void applyRightsToMenus(CDroits& droits);
    void Mnu_Accords_Click();
    void Mnu_Exports_Click();
    void Mnu_Quitter_Click();
    void OuvrirModule(ModuleWindow& window);
    // Releases the database and disconnects from the server, in that order.
    void releaseAndDisconnect();

    // The window's widgets, all owned by the window; made with it, dropped when it goes.
    struct Ui
    {
        QPointer<platform::MdiArea> area;
        QPointer<QAction> accords;
        QPointer<QAction> exports;
        QPointer<QAction> quitter;
    };
    std::unique_ptr<Ui> m_ui;
    std::unique_ptr<Chd_Fille> m_chdFille;
    std::unique_ptr<Chd_Fille2> m_chdFille2;
};

MDI_Menu& mdiMenu();
