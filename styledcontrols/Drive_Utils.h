// Drives and their buses: which drive holds a name, the bus a drive is attached through, the
// drives on USB and the root of the drive the program runs from. On Linux a drive is a mount
// point (platform/system_facts.h): its bus is USB when the sysfs path of the block device under
// it, or of a device that one is built on, passes through a USB device; every other drive,
// and every drive whose device cannot be read, has the unknown bus 0. Network shares are
// drives too, never on USB.
//
// Names are UTF-16 Linux paths; mount points are written without a trailing "/" ("/" stays
// "/"), roots with one. The facts come from platform::CurrentSystemFacts().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/folders.h"
#include "runtime1/lists/string_list.h"

// The storage bus types that matter here, by the platform's numbering.
inline constexpr uint8_t BusTypeUnknown = 0;
inline constexpr uint8_t BusTypeUsb = 7;

// The bus type of the drive mounted at `drive` (a trailing "/" is allowed): BusTypeUsb or
// BusTypeUnknown, which is also the answer for a name that is not a mount point.
uint8_t GetBusType(std::u16string_view drive);
// The bus type of the device a mount is made from.
uint8_t GetBusType(const platform::MountedFileSystem &mount);

// Appends the mount point of every drive on USB, in the order of the mount table. The list is
// not cleared; its observers see one change.
void GetUsbDrives(TStringList<> &strings);

// The mounted file system that holds an absolute name (the one with the longest mount point
// that the name lies below, by its text once "." and ".." steps are resolved); empty for a
// relative name or when nothing holds it.
std::optional<platform::MountedFileSystem> MountHolding(std::u16string_view name);

// True when the name is written as a network name ("//server/share") or lies on a file system
// mounted from the network.
bool IsNetworkPathName(std::u16string_view name);

// The root of the drive the running program lies on: the mount point of its file system with
// a trailing "/"; "/" when no mount holds it. Stored file names that point into the program's
// own (removable) drive are written relative to this root.
std::u16string ProgramDriveRoot();
