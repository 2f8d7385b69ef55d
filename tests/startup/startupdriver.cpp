#include "startupdriver.h"

#include "fixtures/fixturelog.h"
#include "platform/form.h"
#include "startup/ecranpresentation.h"
#include "startup/frm_connexion.h"
#include "startup/frm_selectionbase.h"
#include "startup/mod_menu.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace startupdriver {

ShownWindows::ShownWindows()
{
    qApp->installEventFilter(this);
}

ShownWindows::~ShownWindows()
{
    qApp->removeEventFilter(this);
}

bool ShownWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && !watched->objectName().isEmpty())
        names.append(watched->objectName());
    return false;
}

ModalDriver::ModalDriver()
{
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ModalDriver::poll);
    timer->start(10);
}

void ModalDriver::on(const QString& window, std::function<void(QWidget*)> action)
{
    m_actions.append({window, std::move(action)});
}

void ModalDriver::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == m_last)
        return;
    for (const auto& [name, action] : m_actions) {
        if (modal->objectName() == name) {
            m_last = modal;
            handled.append(name);
            action(modal);
            return;
        }
    }
}

void resetState()
{
    fixture::reset();
    Mod_Menu::G_NomBase.clear();
    Mod_Menu::G_Client.reset();
    Mod_Menu::G_Base.reset();
    Mod_Menu::G_Utilisateur.clear();
    Mod_Menu::G_Droits.reset();
    testsupport::useComponentFolders({testsupport::fixturePluginFolder("fake_dataaccess")});
}

void unloadAll()
{
    // The sign-in dialog refuses a close until it may close.
    frmConnexion().W_FermetureAutorisee = true;
    frmConnexion().unload();
    frmSelectionBase().unload();
    ecranPresentation().unload();
    Mod_Menu::G_Base.reset();
    Mod_Menu::G_Client.reset();
    Mod_Menu::G_Droits.reset();
    testsupport::flushDeferredDeletes();
}

} // namespace startupdriver
