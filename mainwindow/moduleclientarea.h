#pragma once

#include "platform/com/errorsource.h"

#include <QWidget>

class ModuleWindow;

// The client area of a module window, parent of its module control. It offers the control
// the write-only property AdapteExe, which the control sets by name on its nearest ancestor;
// a failed write gives the control the failure, as any call by name does.
class ModuleClientArea : public QWidget, public ErrorSource
{
    Q_OBJECT
    Q_INTERFACES(ErrorSource)
    Q_PROPERTY(QString AdapteExe READ unreadable WRITE setAdapteExe)
    Q_CLASSINFO("WriteOnly", "AdapteExe")

public:
    explicit ModuleClientArea(ModuleWindow& window);

    void setAdapteExe(const QString& W_Test);
    com::Error takeError() override;

private:
    // moc wants a READ accessor; the runtime refuses to read a write-only property.
    QString unreadable() const { return {}; }

    ModuleWindow& m_window;
    com::Error m_error;
};
