"""Stop lists on a real corpus: an English stop list (one lower-case word per line) leaves out
every spelling of its words, as the word list merges them.

The Brown corpus (word/tag suffixes dropped): no word of the stop list is among the first 50
words of qv7 wordlist --stop, in any case ("The", "He", "I" led the list while lists matched
only the first-met spelling); the collocates of "war" hold no word of the stop list either
("THE", "OF"); the running words are the same with the list and without it.

Usage: lists_realdata.py QV7 DATA_DIR. Exits 77 (skipped) without the data.
"""

import json
import os
import subprocess
import sys
import tempfile
import zipfile

QV7, DATA = sys.argv[1], sys.argv[2]
BROWN, STOPWORDS = (os.path.join(DATA, name) for name in ("brown.zip", "stopwords.zip"))
for path in (BROWN, STOPWORDS):
    if not os.path.isfile(path):
        print(f"skipped: no {path}")
        sys.exit(77)

failures = []


def qv7_json(*args):
    done = subprocess.run([QV7, *args, "--format", "json"], capture_output=True, text=True,
                          check=True)
    return [json.loads(line) for line in done.stdout.splitlines()]


def rows_of(lines, key):
    return [line for line in lines if key in line]


def tokens_of(lines):
    return [line["tokens"] for line in lines if "tokens" in line and "word" not in line]


with tempfile.TemporaryDirectory() as folder:
    stop_file = os.path.join(folder, "english")
    with zipfile.ZipFile(STOPWORDS) as archive, open(stop_file, "wb") as out:
        out.write(archive.read("stopwords/english"))
    with open(stop_file, encoding="utf-8") as f:
        stop = {line.strip().lower() for line in f if line.strip()}

    plain = qv7_json("wordlist", BROWN, "--tag-suffix", "/", "--top", "50")
    listed = qv7_json("wordlist", BROWN, "--tag-suffix", "/", "--top", "50", "--stop", stop_file)
    top = [row["word"] for row in rows_of(listed, "word")]
    if len(top) != 50:
        failures.append(f"{len(top)} rows, wanted 50")
    left_in = [word for word in top if word.lower() in stop]
    if left_in:
        failures.append(f"stop words among the first 50: {left_in}")
    if tokens_of(plain) != tokens_of(listed):
        failures.append(f"running words {tokens_of(plain)} without the list, "
                        f"{tokens_of(listed)} with it")

    collocates = qv7_json("collocates", "war", BROWN, "--tag-suffix", "/", "--stop", stop_file)
    words = [row["collocate"] for row in rows_of(collocates, "collocate")]
    if not words:
        failures.append("no collocates of 'war'")
    left_in = [word for word in words if word.lower() in stop]
    if left_in:
        failures.append(f"stop words among the collocates of 'war': {left_in[:10]}")

for failure in failures:
    print(failure)
print("First words with the stop list:", ", ".join(top[:15]))
sys.exit(1 if failures else 0)
