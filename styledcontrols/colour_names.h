// Colours as text, as settings files and form files write them: the name of a colour constant
// ("clRed", "clBtnFace", "clWebCoral") when the colour has one, otherwise "$" and eight
// hexadecimal digits. Stands in for the platform's ColorToString and StringToColor; differs
// in answering a text that is neither name nor number with nothing instead of raising.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The constant name of the colour, or "$" and eight upper-case hexadecimal digits.
std::u16string ColourToText(int32_t colour);

// The colour a text names: a constant name (case ignored) or a 32-bit integer (decimal, or
// hexadecimal after "$" or "0x"). Nothing for any other text.
std::optional<int32_t> TextToColour(std::u16string_view text);
