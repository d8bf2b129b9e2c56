// The package's main unit: what identifies the package at run time, and what the package sets
// up when it is loaded and takes down when it is unloaded.
#include "runtime1/GeneralRuntimePack1.h"

#include "runtime1/painting/MyTMSStyleBase.h"
#include "runtime1/painting/colour_utils.h"

extern "C" const char *QV7GeneralRuntimePack1Version() {
  return "0.1.0";
}

namespace {

// Loading: the default style and the named colours; unloading empties the named colours.
struct TPackageLifetime {
  TPackageLifetime() {
    GlobalTMSStyle = tms_white;
    BuildMyColourArray();
  }
  ~TPackageLifetime() { ClearMyColourArray(); }
};

const TPackageLifetime gPackageLifetime;

}  // namespace
