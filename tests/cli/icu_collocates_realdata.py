"""qv7 collocates --words icu on the Chinese and Japanese texts of the UDHR collection.

Python's ICU binding cuts each text with ICU's word break iterator (root locale); a segment
holding a letter or a number is a word. The node's hits are the words equal to it, and the
words within the span are counted with qv7's rule for a word in several spans (the nearest hit,
the one before it on a tie). The node's frequency a, the corpus size N, and every collocate's
frequency, joint frequency per position and total must equal qv7's; so must the number of
collocates. The nodes are a common word of each text: 人 ("person") in the Chinese text (which
has a space after most characters), 権利 ("right") in the Japanese text (written without
spaces).

Usage: icu_collocates_realdata.py QV7 UDHR_ZIP. Exits 77 (skipped) when the binding (Debian's
python3-icu) cannot be imported or the archive is absent.
"""

import json
import os
import subprocess
import sys
import tempfile
import zipfile
from collections import Counter, defaultdict

try:
    import icu
except ImportError as error:
    print(f"skipped: {error} (install python3-icu)")
    sys.exit(77)

QV7, ARCHIVE = sys.argv[1], sys.argv[2]
TEXTS = [("udhr/Chinese_Mandarin-UTF8", "人"), ("udhr/Japanese_Nihongo-UTF8", "権利")]
LEFT, RIGHT = 3, 4
WORD_CATEGORIES = {
    icu.UCharCategory.UPPERCASE_LETTER, icu.UCharCategory.LOWERCASE_LETTER,
    icu.UCharCategory.TITLECASE_LETTER, icu.UCharCategory.MODIFIER_LETTER,
    icu.UCharCategory.OTHER_LETTER, icu.UCharCategory.DECIMAL_DIGIT_NUMBER,
    icu.UCharCategory.LETTER_NUMBER, icu.UCharCategory.OTHER_NUMBER,
}

if not os.path.isfile(ARCHIVE):
    print(f"skipped: no UDHR collection at {ARCHIVE}")
    sys.exit(77)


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


def counted(words, node):
    """The node's hits and the joint frequencies per position of the words near them."""
    hits = [i for i, word in enumerate(words) if word == node]
    joint = defaultdict(lambda: [0] * (LEFT + RIGHT))
    for i, word in enumerate(words):
        before = [h for h in hits if h < i and i - h <= RIGHT]  # hits the word follows
        after = [h for h in hits if h > i and h - i <= LEFT]  # hits the word precedes
        from_before = i - max(before) if before else None
        from_after = min(after) - i if after else None
        if from_before is not None and (from_after is None or from_before <= from_after):
            joint[word][LEFT + from_before - 1] += 1
        elif from_after is not None:
            joint[word][LEFT - from_after] += 1
    return len(hits), joint


def compared(data, node, folder):
    """The failures of qv7's collocates of the node in the text against the count here."""
    path = os.path.join(folder, "text.txt")
    with open(path, "wb") as out:
        out.write(data)
    done = subprocess.run([QV7, "collocates", "--words", "icu", "--span", f"{LEFT},{RIGHT}",
                           "--format", "json", node, path],
                          capture_output=True, text=True, check=True)
    rows = [json.loads(line) for line in done.stdout.splitlines()]
    # The texts of the collection end where a cut at 10000 bytes left them, some in the middle
    # of a character: its bytes stand for one U+FFFD, as they do for qv7. Words equal but for
    # case are one entry for qv7.
    words = [w.lower() for w in icu_words(data.decode("utf-8-sig", errors="replace"))]
    hits, joint = counted(words, node)
    frequency = Counter(words)
    failures = []
    header = rows[0]["settings"]
    if (header["a"], header["N"]) != (hits, len(words)):
        failures.append(f"a={header['a']} N={header['N']}; counted {hits}, {len(words)}")
    positions = [f"L{k}" for k in range(LEFT, 0, -1)] + [f"R{k}" for k in range(1, RIGHT + 1)]
    for row in rows[1:]:
        word = row["collocate"].lower()
        ours = [row[p] for p in positions]
        if ours != joint[word] or row["joint"] != sum(joint[word]) or row["freq"] != frequency[word]:
            failures.append(f"{word}: qv7 {row['freq']} {row['joint']} {ours}; counted "
                            f"{frequency[word]} {sum(joint[word])} {joint[word]}")
    if len(rows) - 1 != len(joint):
        failures.append(f"{len(rows) - 1} collocates; counted {len(joint)}")
    if hits == 0:
        failures.append("no hits: the check proves nothing")
    print(f"{node}: a={header['a']} N={header['N']}, {len(rows) - 1} collocates, first "
          f"{', '.join(row['collocate'] for row in rows[1:11])}: "
          f"{'FAILED' if failures else 'agree'}")
    return failures


def main():
    failures = []
    with zipfile.ZipFile(ARCHIVE) as archive, tempfile.TemporaryDirectory() as folder:
        for name, node in TEXTS:
            failures += compared(archive.read(name), node, folder)
    for failure in failures[:30]:
        print(failure)
    return 1 if failures else 0


sys.exit(main())
