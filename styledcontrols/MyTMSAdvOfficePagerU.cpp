/*
 * Tells the class registry that TQVAdvOfficePager derives from TAdvOfficePager and publishes the
 * styler under the name "AdvOfficePagerStyler". When the program loads, it also puts the class on
 * its palette page.
 */
#include "styledcontrols/MyTMSAdvOfficePagerU.h"

using platform::Published;
using platform::TClassInfo;

const TClassInfo &TQVAdvOfficePager::StaticClass() {
  static const TClassInfo info("TQVAdvOfficePager", &TAdvOfficePager::StaticClass(),
                               {Published<TAdvOfficePager, TAdvOfficePagerOfficeStyler *>(
                                   "AdvOfficePagerStyler", &TAdvOfficePager::styler)});
  return info;
}

void RegisterQVAdvOfficePager() {
  const TClassInfo *classes[] = {&TQVAdvOfficePager::StaticClass()};
  platform::RegisterComponents(kQVAdvOfficePagerPalettePage, classes);
}

// Evaluating the comma expression during static initialization calls RegisterQVAdvOfficePager
// before main runs.
[[maybe_unused]] const bool kPagerRegistered = (RegisterQVAdvOfficePager(), true);
