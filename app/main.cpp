#include "platform/form.h"
#include "startup/launcher.h"
#include "startup/mod_menu.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    launcher::initialiseApplication(app);
    Mod_Menu::Main();
    platform::LoadedForms::setStartupReturned();
    if (platform::LoadedForms::count() == 0)
        return 0;
    return app.exec();
}
