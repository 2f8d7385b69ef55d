// Hand-over and module opening, one run per process so that each run loads its plug-ins the
// first time, as a user's does. Prints "<figure>-ns <n>" lines, then "peak-kib <n>", and ends.
//   bench-handover launcher   the real splash, main window and modules, on the environment
//                             named by XDG_CONFIG_DIRS (scripts/demo-setup.sh), signed in as
//                             the demo's administrator
//   bench-handover floor      a bare QMainWindow with a QMdiArea, then two bare children
#include "benchmemory.h"
#include "benchsupport.h"

#include "components/dataaccess.h"
#include "components/dataaccessproxy.h"
#include "components/rights.h"
#include "mainwindow/chd_fille.h"
#include "mainwindow/chd_fille2.h"
#include "mainwindow/mdi_menu.h"
#include "platform/com/registry.h"
#include "startup/ecranpresentation.h"
#include "startup/launcher.h"
#include "startup/mod_menu.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void print(const char* key, long long value)
{
    std::printf("%s %lld\n", key, value);
    std::fflush(stdout);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench-handover: %s\n", what);
    std::fflush(stderr);
    _exit(1);
}

// What is queued by a show (layout, expose, paint) is handled before the clock stops.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The demo's sign-in, done as the sign-in dialog does it, outside the measurement.
void signIn()
{
    Mod_Menu::G_NomBase = QStringLiteral("ESPPADOM_PROD");
    com::Error error;
    Mod_Menu::G_Client =
        com::Registry::instance().createByProgId(QLatin1String(DataAccess::ClientProgId), &error);
    if (error.failed() || !Mod_Menu::G_Client)
        fail("no data-access client");
    const DataAccessProxy client(Mod_Menu::G_Client.data());
    if (client
            .connect(QStringLiteral("superviseurgen"), qEnvironmentVariable("BENCH_DEMO_PASSWORD"))
            .failed())
        fail("the demo's sign-in failed");
    if (client.openDatabase(Mod_Menu::Produit, Mod_Menu::G_NomBase, &Mod_Menu::G_Base).failed())
        fail("the demo's database did not open");
    Mod_Menu::G_Utilisateur = QStringLiteral("SUPERVISEURGEN");
}

int runLauncher(QApplication& app)
{
    launcher::initialiseApplication(app);
    signIn();
    EcranPresentation& splash = ecranPresentation();
    if (!splash.load())
        fail("the splash did not load");
    splash.show();
    settle();
    // The ticks come from the benchmark, not from the one-second timer.
    splash.Timer1()->stop();
    splash.Timer1_Timer();

    qint64 start = bench::monotonicNs();
    splash.Timer1_Timer();
    settle();
    qint64 end = bench::monotonicNs();
    MDI_Menu& menu = mdiMenu();
    if (!menu.window() || !menu.window()->isVisible() || splash.window())
        fail("the hand-over did not show the main window alone");
    if (!menu.Mnu_Accords()->isEnabled() || !menu.Mnu_Exports()->isEnabled())
        fail("the rights left a module's menu item disabled");
    print("handover-ns", end - start);

    struct Module
    {
        const char* key;
        QAction* item;
        ModuleWindow& window;
    };
    for (const Module& module : {Module{"module1-ns", menu.Mnu_Accords(), menu.chdFille()},
                                 Module{"module2-ns", menu.Mnu_Exports(), menu.chdFille2()}}) {
        start = bench::monotonicNs();
        module.item->trigger();
        settle();
        end = bench::monotonicNs();
        if (!module.window.subWindow() || !module.window.subWindow()->isVisible() ||
            module.window.controls().value(0) == nullptr)
            fail("a module window did not open with its control");
        print(module.key, end - start);
    }
    print("peak-kib", bench::peakResidentKib());
    print("rss-kib", bench::residentKib());
    // The figures are out; the run's state is not worth tearing down.
    _exit(0);
}

int runFloor()
{
    // A splash with text on screen first, as in the launcher, so that the fonts are loaded
    // before the clock starts in both.
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash.resize(497, 308);
    auto* label = new QLabel(QStringLiteral("VESTRAMIK"), &splash);
    label->move(216, 80);
    splash.show();
    settle();

    qint64 start = bench::monotonicNs();
    auto* window = new QMainWindow;
    auto* area = new QMdiArea;
    window->setCentralWidget(area);
    for (const char* item : {"Import", "Exports", "Quitter"})
        window->menuBar()->addAction(QLatin1String(item));
    window->showMaximized();
    splash.hide();
    settle();
    qint64 end = bench::monotonicNs();
    print("handover-ns", end - start);

    for (const char* key : {"module1-ns", "module2-ns"}) {
        start = bench::monotonicNs();
        QMdiSubWindow* child = area->addSubWindow(new QWidget);
        child->resize(400, 300);
        child->show();
        settle();
        end = bench::monotonicNs();
        print(key, end - start);
    }
    print("peak-kib", bench::peakResidentKib());
    print("rss-kib", bench::residentKib());
    _exit(0);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString mode = app.arguments().value(1);
    if (mode == QLatin1String("launcher"))
        return runLauncher(app);
    if (mode == QLatin1String("floor"))
        return runFloor();
    std::fprintf(stderr, "usage: bench-handover launcher|floor\n");
    return 2;
}
