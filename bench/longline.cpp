// The start-up with a BASES.TXT of one line, which the server does not know, to the sign-in's
// message naming it on screen: the whole road a line travels to what the user sees. Runs on
// the environment named by XDG_CONFIG_DIRS (scripts/demo-setup.sh, its BASES.TXT written by
// the benchmark), signed in as the demo's administrator. Prints "message-ns <n>" and ends.
#include "benchsupport.h"
#include "startup/frm_connexion.h"
#include "startup/launcher.h"
#include "startup/mod_menu.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

qint64 startNs = 0;

// Signs in as soon as the sign-in dialog is shown; reports when the message is.
class Driver : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !widget || !widget->isWindow())
            return false;
        // Queued, so that each runs once its window's show has been handled.
        if (widget->objectName() == u"Frm_Connexion")
            QMetaObject::invokeMethod(this, &Driver::signIn, Qt::QueuedConnection);
        else if (widget->objectName() == u"messageBox")
            QMetaObject::invokeMethod(this, &Driver::report, Qt::QueuedConnection);
        return false;
    }

private:
    void signIn()
    {
        Frm_Connexion& dialog = frmConnexion();
        dialog.Txt_Utilisateur()->setText(QStringLiteral("SUPERVISEURGEN"));
        dialog.Txt_MotPasse()->setText(qEnvironmentVariable("BENCH_DEMO_PASSWORD"));
        dialog.Cmd_Ok()->click();
    }
    void report()
    {
        // The box's first paint.
        QCoreApplication::processEvents();
        std::printf("message-ns %lld\n", static_cast<long long>(bench::monotonicNs() - startNs));
        std::fflush(stdout);
        _exit(0);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    launcher::initialiseApplication(app);
    app.installEventFilter(new Driver(&app));
    startNs = bench::monotonicNs();
    Mod_Menu::Main();
    std::fprintf(stderr, "bench-longline: the start-up ended without the message\n");
    return 1;
}
