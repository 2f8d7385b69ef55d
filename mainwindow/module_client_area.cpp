/*
 * Passes the module control's AdapteExe write on to the module window that owns this client area.
 */
#include "mainwindow/module_client_area.h"

#include "mainwindow/module_window.h"

ModuleClientArea::ModuleClientArea(ModuleWindow& window) : m_window(window) {}

void ModuleClientArea::setAdapteExe(const QString& W_Test)
{
    m_window.setAdapteExe(W_Test);
}
