// The record of one printing job: the printer's names, its printable area and the area to print
// into (printer dots and millimetres), the margins with their units, header and footer texts,
// orientation and colour. The tools fill the printer fields; runtime2/printing's routines fill
// and convert the rest.
#pragma once

#include <array>
#include <cstdint>

#include "runtime1/files/WinGenOk.h"

enum print_orientation_type : uint8_t { portrait = 0, landscape = 1 };

struct papersize_rec {
  int32_t MMwidth = 0;
  int32_t MMheight = 0;
};

// 80 characters and a terminating zero.
using eightywidechar = std::array<char16_t, 81>;

struct TQVPrinter_rec {
  std::array<char16_t, 80> nome{};
  std::array<char16_t, 80> driver{};
  std::array<char16_t, 80> port{};
  int32_t PrinterPrint_to_Width = 0;
  int32_t PrinterPrint_to_height = 0;
  int32_t ScreenPixelsPerPolegada = 0;  // screen pixels per inch
  int32_t DotsPerInch = 0;
  TRect print_area_MM;
  TRect print_to_area_MM;
  TRect print_to_area;
  TRect print_area_in_print_dots;
  papersize_rec current_papersize;
  float PrintToScreenRatio = 0;
  bool HeaderWanted = false;
  bool FooterWanted = false;
  eightywidechar Header{};
  eightywidechar Footer{};
  float LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
  TPrint_measurement_units units = pmu_inches;
  bool monochrome = false;
  print_orientation_type orientation = portrait;
};
using PQVPrinter_rec = TQVPrinter_rec *;
