#pragma once

#include <QString>

#include <optional>

// The launcher speaks in Windows paths. Here they map onto the local file system under one
// root, in the layout of Wine's dosdevices:
//   \\server\share\dir\file   ->  <root>/unc/server/share/dir/file
//   c:\windows\tovani.ini     ->  <root>/c:/windows/tovani.ini
// A component that is empty, "." or "..", or holds "/" or a NUL maps to nothing, so no
// path can reach outside the root; opening such a path fails like an unreachable server.
namespace platform::windowspaths {

void setRoot(const QString& root);
QString root();

std::optional<QString> toLocal(const QString& windowsPath);

// \\server\share\rest, or nothing when the server's name names no server (it is empty, "."
// or "..", or holds "/", "\" or a NUL).
std::optional<QString> unc(const QString& server, const QString& shareAndRest);

bool directoryExists(const QString& windowsPath);

} // namespace platform::windowspaths
