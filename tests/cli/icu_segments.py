"""ICU's words through Python's ICU binding (Debian's python3-icu), as qv7 --words icu cuts
them: the segments of ICU's word break iterator (root locale) that hold a letter or a number.
Importing raises ImportError when the binding is missing."""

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
