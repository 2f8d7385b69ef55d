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
    const int status = platform::LoadedForms::count() == 0 ? 0 : app.exec();
    // The components' objects go while the application still exists, not in static
    // destruction after it.
    Mod_Menu::G_Droits.reset();
    Mod_Menu::G_Base.reset();
    Mod_Menu::G_Client.reset();
    return status;
}
