// The settings and per-file records that the tools write into their saved lists and settings
// files, with the enumerations and sets they hold. Each record is a plain struct in memory and
// has one layout table (see record_codec.h) giving the exact byte image it has on disk; the
// static_asserts beside each table prove it fills its record's size without gap or overlap.
//
// Values of enumerations are stored by number, so none may be reordered. A field that holds a
// reference in memory (a text, a list) has no bytes of its own on disk: its four bytes are
// written as zeros and ignored on reading, and the struct owns the text itself.
//
// The records live in one header per family, all included here.
#pragma once

#include "runtime1/definitions/my_types_concordance.h"
#include "runtime1/definitions/my_types_fonts.h"
#include "runtime1/definitions/my_types_grid_columns.h"
#include "runtime1/definitions/my_types_keywords.h"
#include "runtime1/definitions/my_types_per_file.h"
#include "runtime1/definitions/my_types_plots.h"
#include "runtime1/definitions/my_types_relationships.h"
#include "runtime1/definitions/my_types_text_selection.h"
#include "runtime1/definitions/my_types_text_settings.h"
