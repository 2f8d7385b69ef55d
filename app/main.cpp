/*
 * Starts the Qt application and returns the launcher's exit code.
 */
#include "startup/launcher.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return launcher::run(app);
}
