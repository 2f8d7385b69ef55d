// A user who is not the administrator, through the real program on a copy of the demo
// environment: MARTIN on production holds no module right and Quitter at level 0, so both
// modules stay disabled while quitting stays possible. Its own process: the start-up runs
// once per process.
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
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// A single walk: the sign-in state it leaves behind is released only in cleanupTestCase, after the
// whole case has run.
class TestEndToEndRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noModuleButQuit();

private:
    QTemporaryDir m_demo;
};

void TestEndToEndRights::initTestCase()
{
    QVERIFY(m_demo.isValid());
    QString error;
    // Puts the demo in m_demo and aims the settings and plug-ins at it before any window loads.
    QVERIFY2(demoroad::setUp(m_demo.path(), &error), qPrintable(error));
}

void TestEndToEndRights::cleanupTestCase()
{
    // Once the state is released, every counted reference from the run must be gone.
    demoroad::releaseSignInState();
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
}

void TestEndToEndRights::noModuleButQuit()
{
    testsupport::MessageRecorder messages;
    // Both answers are registered before runStartUp, which blocks inside the modal dialogs. The
    // inner answer is registered while the choice dialog is up, so it is already waiting when the
    // sign-in appears.
    demoroad::whenModalNamed(QStringLiteral("Frm_SelectionBase"), [&](QWidget* dialog) {
        demoroad::whenModalNamed(QStringLiteral("Frm_Connexion"), [&](QWidget* signIn) {
            // Typed in lower case; the check after the start-up expects the upper-case form stored
            // in G_Utilisateur.
            demoroad::typeInto(signIn->findChild<QLineEdit*>(QStringLiteral("Txt_Utilisateur")),
                               QStringLiteral("martin"));
            demoroad::typeInto(signIn->findChild<QLineEdit*>(QStringLiteral("Txt_MotPasse")),
                               QStringLiteral("Martin-2024"));
            QTest::mouseClick(signIn->findChild<QPushButton*>(QStringLiteral("Cmd_Ok")),
                              Qt::LeftButton);
        });
        // The name is typed into the combo box, the way a user would type it rather than pick it
        // from the list.
        QTest::keyClicks(dialog->findChild<QComboBox*>(QStringLiteral("Cbo_BaseDispo")),
                         QStringLiteral("ESPPADOM_PROD"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cmd_OK")),
                          Qt::LeftButton);
    });
    demoroad::runStartUp();
    QCOMPARE(Mod_Menu::G_Utilisateur, QStringLiteral("MARTIN"));

    // The main window comes later, from the event loop, so it is polled for up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(mdiMenu().window() && mdiMenu().window()->isVisible(), 10000);
    QWidget* main = mdiMenu().window();
    QCOMPARE(main->windowTitle(),
             QStringLiteral("Ruduzav Ivudorizovuro - Gestion norme ESPPADOM - Production"));
    const auto [accords, exports, quitter] = demoroad::menuItems(main);
    QVERIFY(accords && exports && quitter);
    QVERIFY(!accords->isEnabled());
    QVERIFY(!exports->isEnabled());
    QVERIFY(quitter->isEnabled());

    // 0 means the event loop ended through the program's own quit, not through the 30 s guard,
    // which gives 99.
    QCOMPARE(demoroad::quitThroughTheEventLoop(quitter), 0);
    QCOMPARE(platform::LoadedForms::count(), 0);
    // No refusal is logged because only the right password was typed; the disconnect is written by
    // the quit.
    QCOMPARE(testsupport::journalEvents(m_demo.path() + QStringLiteral("/store.sqlite"),
                                        QStringLiteral("MARTIN")),
             QStringList({"connexion", "ouverture", "deconnexion"}));
    // No message box appeared anywhere along the way.
    QVERIFY(messages.messages.isEmpty());
}

QTEST_MAIN(TestEndToEndRights)
#include "tst_e2e_rights.moc"
