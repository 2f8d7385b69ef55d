#pragma once

#include "platform/settingsfile.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The administrator's settings: one INI file in system scope, read and never written.
// The file is <dir>/esppadom/launcher.ini in the first folder of XDG_CONFIG_DIRS (default
// /etc/xdg) that has it. Every setting has its default here.
namespace platform::settings {

inline constexpr char DefaultServer[] = "ServeurParDefaut";
inline constexpr char AdministratorAccount[] = "CompteSuperviseur";
inline constexpr char WindowsRoot[] = "Plateforme/RacineWindows";
inline constexpr char ComponentFolders[] = "Plateforme/DossiersComposants";

QVariant value(const char* key);

QString serveurParDefaut();
QString compteSuperviseur();
QString windowsRoot();
QStringList componentFolders();

// Why the settings file cannot be read or the Windows root cannot serve, one cause each; the
// program then goes on with the defaults and fails later like an unreachable server.
QStringList faults();

} // namespace platform::settings
