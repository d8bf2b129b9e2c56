"""Checks qv7 wordlist --words icu against Python's ICU binding on real texts.

For the Chinese, Japanese and Lao texts of the UDHR collection, Python's ICU binding cuts the
same text with ICU's word break iterator (root locale); a segment holding a letter or a number
is a word. The tokens must equal qv7's, and so must the types, counted as qv7 counts them:
spellings equal under collation at secondary strength (case ignored) are one type.

Usage: icu_words_peers.py QV7 UDHR_ZIP. Exits 77 (skipped) when the binding (Debian's
python3-icu) cannot be imported or the archive is absent.
"""

import os
import subprocess
import sys
import tempfile
import zipfile

try:
    import icu
    from icu_segments import qv7_and_archive, udhr_words
except ImportError as error:
    print(f"skipped: {error} (install python3-icu)")
    sys.exit(77)

QV7, ARCHIVE = qv7_and_archive()
TEXTS = ["udhr/Chinese_Mandarin-UTF8", "udhr/Japanese_Nihongo-UTF8", "udhr/Lao-UTF8"]


def collator():
    # As qv7 does: the user's locale, the root order for the C and POSIX locales.
    name = icu.Locale.getDefault().getName()
    chosen = icu.Locale.getRoot() if "POSIX" in name else icu.Locale(name)
    made = icu.Collator.createInstance(chosen)
    made.setStrength(icu.Collator.SECONDARY)
    return made


def qv7_totals(path):
    done = subprocess.run([QV7, "wordlist", "--words", "icu", "--format", "tsv", "--info", path],
                          capture_output=True, text=True, check=True)
    fields = dict(f.split("=", 1) for f in done.stderr.splitlines()[-1][2:].split())
    return int(fields["tokens"]), int(fields["types"])


def main():
    keys = collator()
    failures = 0
    with zipfile.ZipFile(ARCHIVE) as archive, tempfile.TemporaryDirectory() as folder:
        for name in TEXTS:
            data = archive.read(name)
            path = os.path.join(folder, os.path.basename(name) + ".txt")
            with open(path, "wb") as out:
                out.write(data)
            words = udhr_words(data)
            expected = (len(words), len({keys.getSortKey(w) for w in words}))
            got = qv7_totals(path)
            verdict = "ok" if got == expected else "DIFFERS"
            print(f"{name}: qv7 tokens={got[0]} types={got[1]}; "
                  f"ICU binding tokens={expected[0]} types={expected[1]}  {verdict}")
            failures += got != expected
    return 1 if failures else 0


sys.exit(main())
