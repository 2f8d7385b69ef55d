// One user's road through the real program on a copy of the demo environment: database
// choice, a wrong then a right password, the splash, the main window, both modules, a refused
// close, a close, and the quit with its disconnect in the store's journal.
#include "demoroad.h"
#include "support/storefile.h"
#include "support/testsupport.h"

#include "mainwindow/mdi_menu.h"
#include "platform/com/registry.h"
#include "platform/form.h"
#include "startup/launcher.h"
#include "startup/mod_menu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QMdiSubWindow* subWindowOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return nullptr;
}

// The texts of a menu's commands as the user sees them.
QStringList shownTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->isVisible())
            texts << action->text();
    return texts;
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void demoRoad();

private:
    QTemporaryDir m_demo;
    QByteArray m_previousConfig;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY(m_demo.isValid());
    m_previousConfig = qgetenv("XDG_CONFIG_DIRS");
    QString error;
    QVERIFY2(demoroad::setUp(m_demo.path(), &error), qPrintable(error));
}

void TestEndToEnd::cleanup()
{
    demoroad::releaseSignInState();
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
    qputenv("XDG_CONFIG_DIRS", m_previousConfig);
}

void TestEndToEnd::demoRoad()
{
    testsupport::MessageRecorder messages;
    QStringList listed;
    QString passwordAfterWrongOne = QStringLiteral("(not seen)");
    int messagesAfterWrongOne = -1;
    QStringList textBoxMenu;

    demoroad::whenModalNamed(QStringLiteral("Frm_SelectionBase"), [&](QWidget* dialog) {
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("Cbo_BaseDispo"));
        for (int i = 0; combo && i < combo->count(); ++i)
            listed << combo->itemText(i);
        demoroad::whenModalNamed(QStringLiteral("Frm_Connexion"), [&](QWidget* signIn) {
            auto* user = signIn->findChild<QLineEdit*>(QStringLiteral("Txt_Utilisateur"));
            auto* password = signIn->findChild<QLineEdit*>(QStringLiteral("Txt_MotPasse"));
            auto* ok = signIn->findChild<QPushButton*>(QStringLiteral("Cmd_Ok"));
            // The menu that a right click on the text box opens.
            const std::unique_ptr<QMenu> menu(user->createStandardContextMenu());
            textBoxMenu = shownTexts(menu.get());
            demoroad::typeInto(user, QStringLiteral("superviseurgen"));
            demoroad::typeInto(password, QStringLiteral("superviseur-2024"));
            QTest::mouseClick(ok, Qt::LeftButton);
            messagesAfterWrongOne = int(messages.messages.size());
            passwordAfterWrongOne = password->text();
            QTest::keyClicks(password, QStringLiteral("Superviseur-2024"));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTest::keyClicks(combo, QStringLiteral("ESPPADOM_PROD"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cmd_OK")),
                          Qt::LeftButton);
    });
    demoroad::runStartUp();

    // The list came from the server named in tovani.ini.
    QCOMPARE(listed, QStringList({"ESPPADOM_PROD", "ESPPADOM_FORMATION", "ESPPADOM_RECETTE"}));
    QCOMPARE(messagesAfterWrongOne, 1);
    QCOMPARE(messages.messages.constFirst().text,
             QStringLiteral("Le mot de passe saisi n'est pas correct."));
    QCOMPARE(passwordAfterWrongOne, QString());
    QCOMPARE(Mod_Menu::G_Utilisateur, QStringLiteral("SUPERVISEURGEN"));
    // What Qt draws itself is in French.
    QCOMPARE(textBoxMenu, QStringList({"&Annuler\tCtrl+Z", "&Rétablir\tCtrl+Y", "",
                                       "Co&uper\tCtrl+X", "Cop&ier\tCtrl+C", "Co&ller\tCtrl+V",
                                       "Supprimer", "", "Tout sélectionner\tCtrl+A"}));

    // The splash, then the main window on its second tick.
    QTRY_VERIFY(testsupport::visibleTopLevels().size() == 1 &&
                testsupport::visibleTopLevels().constFirst()->objectName() ==
                    QStringLiteral("EcranPresentation"));
    QTRY_VERIFY_WITH_TIMEOUT(mdiMenu().window() && mdiMenu().window()->isVisible(), 10000);
    QTRY_COMPARE(testsupport::visibleTopLevels().size(), 1);
    QWidget* main = mdiMenu().window();
    QCOMPARE(main->windowTitle(),
             QStringLiteral("Ruduzav Ivudorizovuro - Gestion norme ESPPADOM - Production"));
    const auto [accords, exports, quitter] = demoroad::menuItems(main);
    QVERIFY(accords && exports && quitter);
    QVERIFY(accords->isEnabled() && exports->isEnabled() && quitter->isEnabled());

    // Both modules, each in its window, showing what they were handed.
    accords->trigger();
    exports->trigger();
    auto* brevalune = main->findChild<QWidget*>(QStringLiteral("Ctr_Brevalune"));
    auto* sorvaline = main->findChild<QWidget*>(QStringLiteral("Ctr_Sorvaline"));
    QVERIFY(brevalune && sorvaline);
    QCOMPARE(subWindowOf(brevalune)->windowTitle(), QStringLiteral("Import des prises en charge"));
    QCOMPARE(subWindowOf(sorvaline)->windowTitle(), QStringLiteral("Exports des données"));
    // Their system menus in French, with no command to keep a window above the others.
    for (QWidget* control : {brevalune, sorvaline})
        QCOMPARE(shownTexts(subWindowOf(control)->systemMenu()),
                 QStringList({"&Restaurer", "&Déplacer", "Réd&uire", "", "&Fermer"}));
    QCOMPARE(brevalune->findChild<QLabel*>(QStringLiteral("Etq_Base"))->text(),
             QStringLiteral("Base :  - Production"));
    QCOMPARE(sorvaline->findChild<QLabel*>(QStringLiteral("Etq_Utilisateur"))->text(),
             QStringLiteral("Utilisateur : SUPERVISEURGEN"));
    // The administrator's three rights were made present at level 2 before the modules came.
    const auto* shown = sorvaline->findChild<QListWidget*>(QStringLiteral("Lst_Droits"));
    QStringList rights;
    for (int i = 0; i < shown->count(); ++i)
        rights << shown->item(i)->text();
    for (const char* right : {"DROITS : 2", "DROITSGROUPE : 2", "DROITSUTIL : 2", "Accords : 2"})
        QVERIFY2(rights.contains(QLatin1String(right)), right);
    QVERIFY(!accords->isEnabled() && !exports->isEnabled() && !quitter->isEnabled());

    // The import module has not said it may close: its window stays.
    QPointer<QMdiSubWindow> importWindow = subWindowOf(brevalune);
    importWindow->close();
    testsupport::flushDeferredDeletes();
    QVERIFY(importWindow && importWindow->isVisible());
    QVERIFY(!accords->isEnabled());

    // Once each module says so, its window closes and the menus come back.
    auto box = [](QWidget* control) {
        return control->findChild<QCheckBox*>(QStringLiteral("Chk_Sortir"));
    };
    for (QWidget* control : {brevalune, sorvaline})
        QTest::keyClick(box(control), Qt::Key_Space);
    QPointer<QWidget> importControl = brevalune;
    QVERIFY(box(brevalune)->isChecked());
    importWindow->close();
    QTRY_VERIFY(!importControl);
    QVERIFY(accords->isEnabled() && !exports->isEnabled() && !quitter->isEnabled());
    subWindowOf(main->findChild<QWidget*>(QStringLiteral("Ctr_Sorvaline")))->close();
    QTRY_VERIFY(!main->findChild<QWidget*>(QStringLiteral("Ctr_Sorvaline")));
    QVERIFY(accords->isEnabled() && exports->isEnabled() && quitter->isEnabled());

    // "&Quitter" ends the run as the program's event loop sees it, with status 0.
    QCOMPARE(demoroad::quitThroughTheEventLoop(quitter), 0);
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(testsupport::journalEvents(m_demo.path() + QStringLiteral("/store.sqlite"),
                                        QStringLiteral("SUPERVISEURGEN")),
             QStringList({"refus mot de passe", "connexion", "ouverture", "deconnexion"}));
    QVERIFY(messages.messages.size() == 1);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
