// The suite's office pager: the office pager with the styler it shares with other pagers
// published, so that a form designer can set it; nothing else is added. It is offered on the
// component palette page "Samples".
#pragma once

#include "styledcontrols/office_control_models.h"

// Published: Images (of the pager), AdvOfficePagerStyler.
class TQVAdvOfficePager : public TAdvOfficePager {
 public:
  using TAdvOfficePager::TAdvOfficePager;
  QV7_CLASS_INFO
};

// The palette page the pager is offered on.
inline constexpr char kQVAdvOfficePagerPalettePage[] = "Samples";

// Puts TQVAdvOfficePager on its palette page (done when the package is loaded; again is
// harmless).
void RegisterQVAdvOfficePager();
