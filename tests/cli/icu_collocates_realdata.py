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
from collections import Counter

try:
    from icu_segments import qv7_and_archive, udhr_words
except ImportError as error:
    print(f"skipped: {error} (install python3-icu)")
    sys.exit(77)
from collocates_count import nearest_joint, row_failures

QV7, ARCHIVE = qv7_and_archive()
TEXTS = [("udhr/Chinese_Mandarin-UTF8", "人"), ("udhr/Japanese_Nihongo-UTF8", "権利")]
LEFT, RIGHT = 3, 4


def compared(data, node, folder):
    """The failures of qv7's collocates of the node in the text against the count here."""
    path = os.path.join(folder, "text.txt")
    with open(path, "wb") as out:
        out.write(data)
    done = subprocess.run([QV7, "collocates", "--words", "icu", "--span", f"{LEFT},{RIGHT}",
                           "--format", "json", "--info", node, path],
                          capture_output=True, text=True, check=True)
    rows = [json.loads(line) for line in done.stdout.splitlines()]
    header = json.loads(done.stderr.splitlines()[-1])
    # Words equal but for case are one entry for qv7.
    words = [w.lower() for w in udhr_words(data)]
    hits, joint = nearest_joint([words], lambda word: word == node, LEFT, RIGHT)
    failures = []
    if (header["a"], header["N"]) != (hits, len(words)):
        failures.append(f"a={header['a']} N={header['N']}; counted {hits}, {len(words)}")
    failures += row_failures(rows, joint, Counter(words), LEFT, RIGHT)
    if hits == 0:
        failures.append("no hits: the check proves nothing")
    print(f"{node}: a={header['a']} N={header['N']}, {len(rows)} collocates, first "
          f"{', '.join(row['collocate'] for row in rows[:10])}: "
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
