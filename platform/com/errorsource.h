#pragma once

#include "platform/com/comerror.h"

#include <QtPlugin>

// Offered by objects whose members are called by name: after each such call the runtime
// takes the failure that the call left, if any.
class ErrorSource
{
public:
    virtual ~ErrorSource() = default;
    virtual com::Error takeError() = 0;
};

#define ErrorSource_iid "esppadom.com.ErrorSource/1.0"
Q_DECLARE_INTERFACE(ErrorSource, ErrorSource_iid)
