#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace platform {

// The logon name of the user who runs the program, behind the buffer-and-size contract of
// the Windows call: on entry *size is the buffer's length; on success the name and a
// terminating zero are written and *size is set to the characters written, the zero
// included. When the buffer is too small nothing is written, *size is set to the length
// needed and the call returns false.
bool getUserNameA(char* buffer, quint32* size);

// Tests give the logon name here; std::nullopt restores the real one, and an empty name
// makes the call fail.
void setLogonNameForTest(std::optional<QByteArray> name);

} // namespace platform
