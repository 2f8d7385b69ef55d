// The floor of the memory figure: a bare Qt MDI program showing two empty children, which
// prints its peak resident memory once both are on screen.
#include "benchmemory.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    window.menuBar()->addAction(QStringLiteral("Menu"));
    window.showMaximized();
    for (int i = 0; i < 2; ++i) {
        QMdiSubWindow* child = area->addSubWindow(new QWidget);
        child->resize(400, 300);
        child->show();
    }
    QTimer::singleShot(0, &app, [] {
        std::printf("peak-kib %lld\nrss-kib %lld\n", bench::peakResidentKib(),
                    bench::residentKib());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
