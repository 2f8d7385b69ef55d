#pragma once

#include "platform/com/comerror.h"
#include "platform/com/comexport.h"

#include <optional>

class QObject;
class QString;

// The contract between a module window and the module control it hosts. Every member is
// reached by name on the control.
//   TheClient, TheDatabase, DroitsUtilisateur   put, each an object reference (com::Ref)
//   Init()                                      method, no arguments
//   W_Sortir                                    get: True lets the window close
//   Width                                       get: the control's width in twips
// In the other direction the window offers its control the write-only text property
// AdapteExe, which the control sets by name on the nearest ancestor that has it.
namespace ModuleControl {
inline constexpr char ImportProgId[] = "Brevalu.Ctr_Brevalune";
inline constexpr char ExportProgId[] = "Sorvaline.Ctr_Sorvaline";

inline constexpr char TheClient[] = "TheClient";
inline constexpr char TheDatabase[] = "TheDatabase";
inline constexpr char DroitsUtilisateur[] = "DroitsUtilisateur";
inline constexpr char Init[] = "Init";
inline constexpr char W_Sortir[] = "W_Sortir";
inline constexpr char Width[] = "Width";
inline constexpr char AdapteExe[] = "AdapteExe";

// The control's side of AdapteExe: sets it on the nearest ancestor of the control that
// offers it and gives what that window answered; nothing when no ancestor offers it.
LAUNCHER_ABI_EXPORT std::optional<com::Error> setHostAdapteExe(QObject* control,
                                                               const QString& text);
} // namespace ModuleControl
