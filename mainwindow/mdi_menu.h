#pragma once

#include "platform/form.h"

// The main window. One object for the run (mdiMenu()); the splash screen's hand-over
// loads it, calls InitialiserDroits and shows it.
class MDI_Menu : public platform::Form
{
    Q_OBJECT

public:
    // Creates the rights object and applies the user's rights to the menus. A failing step
    // throws platform::Failure (the hand-over reports it).
    void InitialiserDroits();
};

MDI_Menu& mdiMenu();
