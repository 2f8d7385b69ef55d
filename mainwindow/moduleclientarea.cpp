/*
 * Passes AdapteExe writes to the module window and keeps the resulting failure until the by-name
 * call that made the write collects it.
 */
#include "mainwindow/moduleclientarea.h"

#include "mainwindow/modulewindow.h"

#include <utility>

ModuleClientArea::ModuleClientArea(ModuleWindow& window) : m_window(window) {}

void ModuleClientArea::setAdapteExe(const QString& W_Test)
{
    m_error = m_window.setAdapteExe(W_Test);
}

com::Error ModuleClientArea::takeError()
{
    // Hands the failure over once: the stored value is reset, so a second take without a new
    // failing write gives no failure.
    return std::exchange(m_error, com::Error());
}
