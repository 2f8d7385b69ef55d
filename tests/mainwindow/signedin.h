#pragma once

// The sign-in state as the main window finds it after a successful sign-in, made of small
// test objects, and helpers to drive the main window as a user would.

#include "components/dataaccess.h"
#include "fixtures/fixturelog.h"
#include "mainwindow/chd_fille.h"
#include "mainwindow/chd_fille2.h"
#include "mainwindow/mdi_menu.h"
#include "platform/com/errorsource.h"
#include "platform/com/registry.h"
#include "platform/form.h"
#include "startup/mod_menu.h"
#include "support/testsupport.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QObject>
#include <QTest>
#include <QVariantList>
#include <QWindow>

#include <memory>

namespace signedin {

class TestDatabase : public QObject, public CDatabase
{
    Q_OBJECT
    Q_INTERFACES(CDatabase)

public:
    explicit TestDatabase(QString title) : m_title(std::move(title)) {}
    com::Error reserved1() override { return {}; }
    com::Error reserved2() override { return {}; }
    com::Error get_Title(QString* title) override
    {
        fixture::record(QStringLiteral("Base.Title"));
        *title = m_title;
        const QVariant number = fixture::setting(QStringLiteral("Base.fail.Title"));
        return number.isValid() ? com::Error::make(number.toUInt(), QStringLiteral("titre"))
                                : com::Error();
    }

private:
    QString m_title;
};

// Records whether the database was already released when the client disconnects.
class TestClient : public QObject, public ErrorSource
{
    Q_OBJECT
    Q_INTERFACES(ErrorSource)

public:
    Q_INVOKABLE QVariant ClientDisconnect(QVariantList&)
    {
        fixture::record(Mod_Menu::G_Base
                            ? QStringLiteral("Client.ClientDisconnect(base held)")
                            : QStringLiteral("Client.ClientDisconnect(base released)"));
        const QVariant number = fixture::setting(QStringLiteral("Client.fail.ClientDisconnect"));
        if (number.isValid())
            m_error = com::Error::make(number.toUInt(), QStringLiteral("déconnexion"));
        return {};
    }
    com::Error takeError() override { return std::exchange(m_error, com::Error()); }

private:
    com::Error m_error;
};

inline void signIn(const QString& title = QStringLiteral("Base de test"),
                   const QString& user = QStringLiteral("DUPONT"))
{
    Mod_Menu::G_Client = com::Ref(new TestClient);
    Mod_Menu::G_Base = com::Ref(new TestDatabase(title));
    Mod_Menu::G_Utilisateur = user;
}

inline void signOut()
{
    Mod_Menu::G_Client.reset();
    Mod_Menu::G_Base.reset();
    Mod_Menu::G_Droits.reset();
    Mod_Menu::G_Utilisateur.clear();
}

// What the hand-over does: load, apply the rights, show.
inline void openMainWindow()
{
    mdiMenu().load();
    mdiMenu().InitialiserDroits();
    mdiMenu().show();
}

// What each case of a main-window test starts from: nothing recorded, the message boxes
// answered and recorded, an empty settings file. What it must leave: every window unloaded,
// signed out, no form and no component object alive.
struct MainWindowCase
{
    void init()
    {
        fixture::reset();
        messages = std::make_unique<testsupport::MessageRecorder>();
        settings = std::make_unique<testsupport::SettingsFile>(QVariantMap());
    }

    // Replaces the settings file for the rest of the case.
    void useSettings(const QVariantMap& values)
    {
        settings.reset();
        settings = std::make_unique<testsupport::SettingsFile>(values);
    }

    void cleanup()
    {
        // A failure the case asked for must not strike the clean-up.
        fixture::reset();
        mdiMenu().chdFille().unload();
        mdiMenu().chdFille2().unload();
        mdiMenu().unload();
        signOut();
        testsupport::flushDeferredDeletes();
        messages.reset();
        settings.reset();
        QCOMPARE(platform::LoadedForms::count(), 0);
        QCOMPARE(com::Registry::instance().liveObjects(), 0);
    }

    std::unique_ptr<testsupport::MessageRecorder> messages;
    std::unique_ptr<testsupport::SettingsFile> settings;
};

inline QString address(const com::Ref& ref)
{
    return QString::number(quintptr(ref.data()), 16);
}

// Clicks a menu item on the menu bar; returns false when it is not enabled.
inline bool clickMenu(QAction* item)
{
    if (!item || !item->isEnabled())
        return false;
    QMenuBar* bar = mdiMenu().mainWindow()->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
    return true;
}

// The caption a window shows, as opposed to the title it holds (where "[*]" marks the place
// of the modified mark). A top-level window hands it to the window system.
inline QString shownTitle(QWidget* window)
{
    if (window->isWindow())
        return window->windowHandle() ? window->windowHandle()->title() : QStringLiteral("<none>");
    // A child window draws it itself, made from its title the way a top-level window's is
    // when it is not modified: shown on a top-level window with the same title.
    if (window->isWindowModified())
        return QStringLiteral("<modified>");
    QWidget probe;
    probe.setAttribute(Qt::WA_DontShowOnScreen);
    probe.winId();
    probe.setWindowTitle(window->windowTitle());
    return probe.windowHandle()->title();
}

inline QStringList callsStartingWith(const QString& prefix)
{
    QStringList found;
    for (const QString& call : fixture::calls())
        if (call.startsWith(prefix))
            found.append(call);
    return found;
}

} // namespace signedin
