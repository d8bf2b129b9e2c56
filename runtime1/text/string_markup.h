// Markup in text: simple tag values, tags switched off and numbered, open tags without their
// closing form, stretches between marks handed to a study method, words cut at their tag, and
// brackets. Marks are "<" and ">"; positions are 1-based UTF-16 unit positions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime1/definitions/basic_string_types.h"

// The text between the first "<tag>" and the first "</tag>" when the opening one comes first;
// found tells whether it did (empty otherwise).
std::u16string SimpleTagValue(std::u16string_view tag, std::u16string_view text, bool &found);
std::u16string TrimmedSimpleTagValue(std::u16string_view tag, std::u16string_view text,
                                     bool &found);
// The text between the first start_mark and the next end_mark after it; empty when either is
// missing.
std::u16string ExtractMarkupDataFromText(std::u16string_view text, std::u16string_view start_mark,
                                         std::u16string_view end_mark);
// True when the tag begins with "</".
bool IsAnOffTag(std::u16string_view tag);
// The closing form: "<b>" gives "</b>"; a text not beginning with "<" gets "/" in front.
std::u16string SameTagButSwitchedOff(std::u16string_view tag);
// "<s>" and 5 give "<s \"5\">"; a text not ending in ">" is returned unchanged.
std::u16string TagOnNumbered(std::u16string_view tag, int32_t n);

// Decides whether an open tag found by OpenWithoutCloseTagInText is the one wanted.
using TAcceptTagFunc = std::function<bool(const T2StringsAndIntegerRec &)>;
// The first tag ("<" to the next ">") that is not a closing tag, whose name is all upper case
// when upper_only is set, that holds no "%" when skip_percent is set, whose closing form occurs
// nowhere in the text and which accept (when given) takes; empty when none. first and second
// are not used.
std::u16string OpenWithoutCloseTagInText(std::u16string_view first, std::u16string_view second,
                                         std::u16string_view text, bool skip_percent,
                                         bool upper_only, int32_t context_len,
                                         const TAcceptTagFunc &accept = {});
// Up to len units ending just before position at; fewer near the start, empty for len <= 0.
std::u16string PrecedingContext(std::u16string_view text, int32_t len, int32_t at);
// The number of "<" ... ">" stretches; the counting stops once it exceeds limit.
int32_t NumberOfTagsWithinChunk(std::u16string_view text);
int32_t NumberOfTagsWithinChunk(std::u16string_view text, int32_t limit);

// Handed each stretch with its running number (from 1); returns false to stop the walk.
using TStudyStretchFunc = std::function<bool(const TStringAndIntegerRec &)>;
// Handed each stretch, its position, that position as a percentage of the text length and its
// preceding context; returns false to stop the walk.
using TStudyStretchInContextFunc = std::function<bool(std::u16string_view stretch, int32_t position,
                                                      double percent, std::u16string_view context)>;
// Walks every stretch from a start_mark to the next end_mark after it (both included), handing
// each to study until it asks to stop; the number of stretches handed over. Empty marks find
// nothing.
int32_t FindAndStudyStringInText(std::u16string_view text, std::u16string_view start_mark,
                                 std::u16string_view end_mark, const TStudyStretchFunc &study);
int32_t FindAndStudyStringInText(std::u16string_view text, std::u16string_view start_mark,
                                 std::u16string_view end_mark, int32_t context_len,
                                 const TStudyStretchInContextFunc &study);

// A word cut at its tag: a tag at the start is the prefixo, at the end the sufixo, inside the
// infixo; the raiz is the rest (the whole word without a closed tag).
TPalavra PalavraFromString(std::u16string_view word);
// True when a "<" is followed later by ">".
bool HasAffixes(std::u16string_view word);
// The text with "(" and ")" (or "<" and ">") added at either end that lacks them.
std::u16string Bracketed(std::u16string_view text);
std::u16string Angle_Bracketed(std::u16string_view text);
// Whether the text begins with "<" and ends with ">"; the text without them.
bool IsAngleBracketed(std::u16string_view text);
std::u16string UNAngle_Bracketed(std::u16string_view text);
// Every "</p>", "</div>" and "</head>" (case ignored) replaced by CR LF.
std::u16string ParaDivHeadingEndToCRLF(std::u16string_view text);
