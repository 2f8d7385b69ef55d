/*
 * Runs the launcher's main window and its menu. MDI_Menu builds a FixedMainWindow holding an MDI
 * area and three menu actions, then adds the open database's title to the caption. It also creates
 * the rights object whose levels enable or disable each menu item. The import and export windows
 * are created on first use and then kept. Opening one hands it the global client, database and
 * rights, turns off its item and Quitter, and undoes all of that if any step fails. Closing or
 * quitting releases the database and disconnects the client before unloading.
 */
#include "mainwindow/mdi_menu.h"

#include "components/dataaccess.h"
#include "components/dataaccessproxy.h"
#include "components/modulecontrolproxy.h"
#include "components/rights.h"
#include "mainwindow/chd_fille.h"
#include "mainwindow/chd_fille2.h"
#include "mainwindow/fixedmainwindow.h"
#include "platform/caption.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/failure.h"
#include "platform/form.h"
#include "platform/mdi.h"
#include "platform/menubar.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "startup/mod_menu.h"

#include <QAction>
#include <QIcon>
#include <QMenuBar>
#include <QScopeGuard>

const QString MDI_Menu::DesignCaption =
    QStringLiteral("Ruduzav Ivudorizovuro - Gestion norme ESPPADOM");

namespace {

// This is the design client area below the menu bar; createWindow converts it to pixels and adds
// the bar's height.
constexpr double ClientWidth = 8010; // twips
constexpr double ClientHeight = 5880;

// The prefix is stripped from an action's object name to give the right looked up for it:
// Mnu_Accords asks for Accords.
const QLatin1String MenuPrefix("Mnu_");

// The right that Droit gave, as CDroit; no object or another interface is a failure.
CDroit* rightOf(const com::Ref& right, const QString& name)
{
    if (!right)
        platform::fail(QStringLiteral("CDroits.Droit(%1)").arg(name), com::ErrorNumber::NoObject,
                       QStringLiteral("aucun droit rendu"));
    CDroit* droit = com::cast<CDroit>(right);
    if (!droit)
        platform::fail(QStringLiteral("CDroits.Droit(%1)").arg(name), com::ErrorNumber::NoInterface,
                       QStringLiteral("le droit n'offre pas CDroit"));
    return droit;
}

} // namespace

MDI_Menu::MDI_Menu()
{
    setObjectName(QStringLiteral("MDI_Menu"));
}

MDI_Menu::~MDI_Menu() = default;

MDI_Menu& mdiMenu()
{
    // Never destroyed: the module windows and the menu live until the process ends.
    static MDI_Menu* menu = new MDI_Menu;
    return *menu;
}

// The window is created on the first click and kept, so each later opening reuses the same object.
Chd_Fille& MDI_Menu::chdFille()
{
    if (!m_chdFille)
        m_chdFille = std::make_unique<Chd_Fille>(*this);
    return *m_chdFille;
}

Chd_Fille2& MDI_Menu::chdFille2()
{
    if (!m_chdFille2)
        m_chdFille2 = std::make_unique<Chd_Fille2>(*this);
    return *m_chdFille2;
}

QMainWindow* MDI_Menu::mainWindow() const
{
    return qobject_cast<QMainWindow*>(window());
}

platform::MdiArea* MDI_Menu::mdiArea() const
{
    // Each accessor on m_ui gives null before createWindow and after windowGone, and callers check
    // for that.
    return m_ui ? m_ui->area : nullptr;
}

QAction* MDI_Menu::Mnu_Accords() const
{
    return m_ui ? m_ui->accords : nullptr;
}

QAction* MDI_Menu::Mnu_Exports() const
{
    return m_ui ? m_ui->exports : nullptr;
}

QAction* MDI_Menu::Mnu_Quitter() const
{
    return m_ui ? m_ui->quitter : nullptr;
}

QList<QObject*> MDI_Menu::controls() const
{
    QList<QObject*> list;
    // Only existing actions are listed, in menu bar order, so the list is empty when there is no
    // window.
    for (QAction* action : {Mnu_Accords(), Mnu_Exports(), Mnu_Quitter()})
        if (action)
            list.append(action);
    return list;
}

QWidget* MDI_Menu::createWindow()
{
    auto* window = new FixedMainWindow;
    window->setObjectName(QStringLiteral("MDI_Menu"));
    platform::setCaption(window, DesignCaption);
    window->setWindowIcon(QIcon(QStringLiteral(":/images/icon.bmp")));

    window->setMenuBar(new platform::MenuBar(window));
    auto* area = new platform::MdiArea(window);
    area->setBackgroundPicture(QPixmap(QStringLiteral(":/images/background.bmp")));
    window->setCentralWidget(area);

    // Each action is owned by the window and added to the menu bar in call order. Its object name
    // is what applyRightsToMenus maps to a right.
    auto addItem = [window](const char* name, const QString& caption) {
        auto* action = new QAction(caption, window);
        action->setObjectName(QLatin1String(name));
        window->menuBar()->addAction(action);
        return action;
    };
    m_ui.reset(new Ui{
        .area = area,
        .accords = addItem("Mnu_Accords", QStringLiteral("Import des prises en charge")),
        .exports = addItem("Mnu_Exports", QStringLiteral("Exports")),
        .quitter = addItem("Mnu_Quitter", QStringLiteral("&Quitter")),
    });
    connect(m_ui->accords, &QAction::triggered, this, &MDI_Menu::Mnu_Accords_Click);
    connect(m_ui->exports, &QAction::triggered, this, &MDI_Menu::Mnu_Exports_Click);
    connect(m_ui->quitter, &QAction::triggered, this, &MDI_Menu::Mnu_Quitter_Click);

    // Restored: the design client area below the menu bar, centred on the screen.
    const QSize client = platform::twips::toPixels(ClientWidth, ClientHeight);
    // Adding the bar's height keeps the client area at its design size. At 96 dpi (15 twips a
    // pixel), 8010 by 5880 twips is 534 by 392 pixels plus the bar.
    window->resize(client.width(), client.height() + window->menuBar()->sizeHint().height());
    // Centring must follow the resize, because it uses the window's current size.
    window->centreOnScreen();
    return window;
}

void MDI_Menu::formLoad()
{
    // A failure goes on to the hand-over, which hides the splash before its message.
    MDIForm_Load();
}

void MDI_Menu::MDIForm_Load()
{
    // The caption is read first, so the title is appended to whatever the window shows, with no
    // separator.
    const QString caption = platform::caption(window());
    // G_Base must already hold a database offering CDatabase; otherwise the load fails with
    // NoObject.
    CDatabase* base = com::cast<CDatabase>(Mod_Menu::G_Base);
    if (!base)
        platform::fail(QStringLiteral("lecture du titre de la base"), com::ErrorNumber::NoObject,
                       QStringLiteral("aucune base ouverte"));
    QString title;
    platform::check(base->get_Title(&title), QStringLiteral("lecture du titre de la base"));
    platform::setCaption(window(), caption + title);
}

void MDI_Menu::showWindow(QWidget* window)
{
    window->showMaximized();
}

void MDI_Menu::windowGone()
{
    // Dropping the parts makes the menu accessors give null, so later menu updates do nothing.
    m_ui.reset();
}

void MDI_Menu::InitialiserDroits()
{
    using Mod_Menu::G_Droits;
    using platform::check;

    com::Error error;
    com::Ref created = com::Registry::instance().createByClsid(QLatin1String(Rights::CDroitsClsid),
                                                               CDroits_iid, &error);
    check(error, QStringLiteral("création de l'objet des droits"));
    G_Droits = created;
    created.reset();
    CDroits* droits = com::cast<CDroits>(G_Droits);
    if (!droits)
        platform::fail(QStringLiteral("création de l'objet des droits"),
                       com::ErrorNumber::NoInterface);

    check(droits->Base(Mod_Menu::G_Base), QStringLiteral("CDroits.Base"));
    // Utilisateur gets a copy, so what it writes back leaves G_Utilisateur unchanged for the
    // supervisor test below.
    QString user = Mod_Menu::G_Utilisateur;
    check(droits->Utilisateur(&user), QStringLiteral("CDroits.Utilisateur"));

    if (Mod_Menu::G_Utilisateur == platform::settings::compteSuperviseur())
        giveAdministratorRights(*droits);
    applyRightsToMenus(*droits);
}

void MDI_Menu::giveAdministratorRights(CDroits& droits)
{
    using platform::check;
    // One reference is reused for every name; each Droit call overwrites it.
    com::Ref right;
    for (const char* fixed : {"DROITS", "DROITSGROUPE", "DROITSUTIL"}) {
        const QString name = QLatin1String(fixed);
        // Droit takes the name by pointer; asked is a copy, so name stays intact for put_Nom and
        // the messages.
        QString asked = name;
        check(droits.Droit(&asked, &right), QStringLiteral("CDroits.Droit(%1)").arg(name));
        CDroit* droit = rightOf(right, name);
        QString nom;
        check(droit->get_Nom(&nom), QStringLiteral("CDroit.Nom (%1)").arg(name));
        // An empty name marks the blank right that Droit gives when none is held. That right is
        // named and added to the list before it gets its level.
        if (nom.isEmpty()) {
            check(droit->put_Nom(name), QStringLiteral("CDroit.Nom = %1").arg(name));
            com::Ref list;
            check(droits.get_Liste(&list), QStringLiteral("CDroits.Liste"));
            CListeDroits* liste = com::cast<CListeDroits>(list);
            if (!liste)
                platform::fail(QStringLiteral("CDroits.Liste"), com::ErrorNumber::NoInterface,
                               QStringLiteral("pas de liste"));
            // Ajouter takes right by pointer, so droit is taken again from whatever right holds
            // after the call.
            check(liste->Ajouter(&right), QStringLiteral("CListeDroits.Ajouter(%1)").arg(name));
            droit = rightOf(right, name);
        }
        // Whether held before or just added, each of the three rights ends at level 2.
        check(droit->put_Valeur(2), QStringLiteral("CDroit.Valeur = 2 (%1)").arg(name));
    }
}

void MDI_Menu::applyRightsToMenus(CDroits& droits)
{
    using platform::check;
    com::Ref right;
    for (QObject* control : controls()) {
        QVariant value;
        check(com::get(control, "objectName", &value), QStringLiteral("nom d'un menu"));
        const QString controlName = value.toString();
        if (!controlName.startsWith(MenuPrefix, Qt::CaseSensitive))
            continue;
        QString rightName = controlName.mid(MenuPrefix.size());
        // Droit may rewrite rightName; shown keeps the name that was asked, for the messages.
        const QString shown = rightName;
        check(droits.Droit(&rightName, &right), QStringLiteral("CDroits.Droit(%1)").arg(shown));
        qint32 level = 0;
        check(rightOf(right, shown)->get_Valeur(&level),
              QStringLiteral("CDroit.Valeur (%1)").arg(shown));
        // Any non-zero level enables the item and 0 disables it. For example, Mnu_Exports with
        // right Exports at 0 is greyed.
        check(com::put(control, "enabled", level != 0),
              QStringLiteral("état du menu %1").arg(controlName));
    }

    // Quitter ends enabled whatever its own right says; the other items keep the state just set.
    Menus wanted = menus();
    wanted.quitter = true;
    updateMenus(wanted, Order::ItemsFirst);
}

MDI_Menu::Menus MDI_Menu::menus() const
{
    // A missing action counts as disabled.
    auto on = [](const QAction* item) { return item && item->isEnabled(); };
    return {on(Mnu_Accords()), on(Mnu_Exports()), on(Mnu_Quitter())};
}

void MDI_Menu::updateMenus(const Menus& wanted, Order order)
{
    auto set = [](QAction* item, bool enabled) {
        if (item)
            item->setEnabled(enabled);
    };
    // The two orders differ only in when Quitter is set; Accords is always set before Exports.
    if (order == Order::QuitterFirst)
        set(Mnu_Quitter(), wanted.quitter);
    set(Mnu_Accords(), wanted.accords);
    set(Mnu_Exports(), wanted.exports);
    if (order == Order::ItemsFirst)
        set(Mnu_Quitter(), wanted.quitter);
}

void MDI_Menu::moduleClosed(const ModuleWindow& window)
{
    const ModuleWindow::Design& design = window.design();
    Menus wanted = menus();
    (design.menuItem == ModuleWindow::MenuItem::Accords ? wanted.accords : wanted.exports) = true;
    // The count still holds the closing window: the main window and this one mean the last one.
    if (platform::LoadedForms::count() - 1 == 1)
        wanted.quitter = true;
    updateMenus(wanted, design.ownItemFirst ? Order::ItemsFirst : Order::QuitterFirst);
}

void MDI_Menu::Mnu_Accords_Click()
{
    OuvrirModule(chdFille());
}

void MDI_Menu::Mnu_Exports_Click()
{
    OuvrirModule(chdFille2());
}

void MDI_Menu::OuvrirModule(ModuleWindow& window)
{
    using platform::check;
    // The caption and menu state are saved before anything changes, so the guard can put back
    // exactly this state.
    const QString caption = window.design().caption;
    const Menus before = menus();

    platform::guarded(platform::OnFailure::GoOn, Mod_Menu::TitreMessage, [&] {
        // A window that could not be opened goes, and the menus are as before the click.
        auto restore = qScopeGuard([&] {
            // This runs on any exit from the lambda before dismiss, a failing check included. It
            // discards the window and sets the menus back, with Quitter last.
            window.discard();
            updateMenus(before, Order::ItemsFirst);
        });
        check(window.loadWithControl(), QStringLiteral("ouverture du module %1").arg(caption));
        window.setTop(0);
        window.setLeft(0);
        // handOver points this at the member being put. A failing TheDatabase on the import window
        // is reported as "TheDatabase (Import des prises en charge)".
        const char* member = nullptr;
        const com::Error handed = window.control().handOver(Mod_Menu::G_Client, Mod_Menu::G_Base,
                                                            Mod_Menu::G_Droits, &member);
        check(handed, QStringLiteral("%1 (%2)").arg(QLatin1String(member), caption));
        Menus open = before;
        open.quitter = false;
        // The window is told by its name, the whole name.
        (window.objectName() == QLatin1String("Chd_Fille") ? open.accords : open.exports) = false;
        // The menus change before show and Init, so a failure in either still leaves the guard to
        // restore them.
        updateMenus(open, Order::QuitterFirst);
        window.show();
        check(window.control().init(), QStringLiteral("Init (%1)").arg(caption));
        // Only after Init succeeds do the window and the new menu state stay.
        restore.dismiss();
    });
}

void MDI_Menu::Mnu_Quitter_Click()
{
    // The user asked to end: a failing disconnect is reported, and the program ends anyway.
    platform::guarded(platform::OnFailure::EndProgram, Mod_Menu::TitreMessage,
                      [this] { releaseAndDisconnect(); });
    unload();
}

void MDI_Menu::releaseAndDisconnect()
{
    // The database reference is released before the client is disconnected.
    Mod_Menu::G_Base.reset();
    // A proxy is made over the global client just for this call.
    platform::check(DataAccessProxy(Mod_Menu::G_Client.data()).disconnect(),
                    QStringLiteral("déconnexion du serveur"));
}

bool MDI_Menu::closeRequested()
{
    // Each open module window is asked first; one that refuses keeps the main window open.
    if (platform::MdiArea* area = mdiArea(); area && !area->closeAllAndCheck())
        return false;
    // Like the quit, so that no connection stays open on the server.
    platform::guarded(platform::OnFailure::EndProgram, Mod_Menu::TitreMessage,
                      [this] { releaseAndDisconnect(); });
    return unload();
}
