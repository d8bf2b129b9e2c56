// The question asked before a command replaces an existing file: a dialog through the dialog
// presenter in use, so that a terminal asks it and a run without one answers its default, No.
#pragma once

#include <string>

#include "runtime1/definitions/GeneralRuntime1Const.h"

namespace qv7 {

// "%s already exists. Replace it?", registered with the catalogue on first use so that a
// translation applies.
const TQVResourceString &ReplaceFileQuestion();

// True when `path` does not exist, when `yes` is given, or when the dialog (Yes, No; default
// No) is answered Yes.
bool MayReplaceFile(const std::string &path, bool yes);

}  // namespace qv7
