"""ICU's words through Python's ICU binding (Debian's python3-icu), as qv7 --words icu cuts
them: the segments of ICU's word break iterator (root locale) that hold a letter or a number.
Importing raises ImportError when the binding is missing."""

import os
import sys

import icu

WORD_CATEGORIES = {
    icu.UCharCategory.UPPERCASE_LETTER, icu.UCharCategory.LOWERCASE_LETTER,
    icu.UCharCategory.TITLECASE_LETTER, icu.UCharCategory.MODIFIER_LETTER,
    icu.UCharCategory.OTHER_LETTER, icu.UCharCategory.DECIMAL_DIGIT_NUMBER,
    icu.UCharCategory.LETTER_NUMBER, icu.UCharCategory.OTHER_NUMBER,
}


def icu_words(text):
    """The words of the text: ICU's word segments that hold a letter or a number."""
    units = text.encode("utf-16-le")
    breaks = icu.BreakIterator.createWordInstance(icu.Locale.getRoot())
    breaks.setText(icu.UnicodeString(text))
    words, start = [], 0
    for end in breaks:
        segment = units[2 * start:2 * end].decode("utf-16-le")
        if any(icu.Char.charType(c) in WORD_CATEGORIES for c in segment):
            words.append(segment)
        start = end
    return words


def udhr_words(data):
    """The words of a text of the UDHR collection, given as its bytes. The texts end where a cut
    at 10000 bytes left them, some in the middle of a character: its bytes stand for one U+FFFD,
    as they do for qv7."""
    return icu_words(data.decode("utf-8-sig", errors="replace"))


def qv7_and_archive():
    """The qv7 program and the UDHR archive named on the command line; exits 77 (skipped) when
    the archive is absent."""
    qv7, archive = sys.argv[1], sys.argv[2]
    if not os.path.isfile(archive):
        print(f"skipped: no UDHR collection at {archive}")
        sys.exit(77)
    return qv7, archive
