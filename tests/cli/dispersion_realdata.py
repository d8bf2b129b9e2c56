"""qv7 dispersion on the inaugural addresses (inaugural.zip, each address a text, its README left out) for a few
words: every address has a row, each row's hits equal the rows of qv7 concord for that address
with the same word, and also the whole-word matches (case ignored) that Python's re finds in
the address itself; the words of the rows add up to qv7 wordlist's tokens of the archive; range
counts the addresses with a hit, and the measures lie in [0, 1].

Usage: dispersion_realdata.py QV7 DATA_DIR. Exits 77 (skipped) without the data.
"""

import csv
import io
import json
import os
import re
import subprocess
import sys
import zipfile

QV7, DATA = sys.argv[1], sys.argv[2]
INAUGURAL = os.path.join(DATA, "inaugural.zip")
if not os.path.isfile(INAUGURAL):
    print(f"skipped: no {INAUGURAL}")
    sys.exit(77)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run([QV7, *args], capture_output=True, text=True, check=True)


# The addresses only: the archive also holds a README.
ADDRESSES = ["--zip-mask", "*.txt"]
with zipfile.ZipFile(INAUGURAL) as archive:
    members = {name: archive.read(name).decode("utf-8", "replace")
               for name in archive.namelist() if name.endswith(".txt")}
check(len(members) == 59, f"{len(members)} addresses in the archive, not 59")

tokens = json.loads(run("wordlist", "--format", "json", "--info", *ADDRESSES, INAUGURAL).stderr)["tokens"]

for word in ("liberty", "freedom", "government"):
    done = run("dispersion", "--format", "json", "--info", *ADDRESSES, word, INAUGURAL)
    rows = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    info = json.loads(done.stderr)
    check(len(rows) == len(members), f"{word}: {len(rows)} rows for {len(members)} addresses")
    concord = run("concord", "--format", "tsv", "--width", "0", *ADDRESSES, word, INAUGURAL).stdout
    per_text = {}
    for line in csv.DictReader(io.StringIO(concord), delimiter="\t"):
        per_text[line["file"]] = per_text.get(line["file"], 0) + 1
    pattern = re.compile(r"(?<![A-Za-z0-9])" + word + r"(?![A-Za-z0-9])", re.IGNORECASE)
    for row in rows:
        check(row["hits"] == per_text.get(row["text"], 0),
              f"{word}: {row['text']}: {row['hits']} hits, concord {per_text.get(row['text'], 0)}")
        member = row["text"].split(".zip:", 1)[-1]
        if member in members:
            found = len(pattern.findall(members[member]))
            check(row["hits"] == found, f"{word}: {member}: {row['hits']} hits, re finds {found}")
        else:
            check(False, f"{word}: {row['text']} is no member of the archive")
    check(sum(per_text.values()) == info["hits"], f"{word}: hits {info['hits']}")
    check(sum(r["words"] for r in rows) == tokens == info["words"],
          f"{word}: words {info['words']}, wordlist tokens {tokens}")
    check(info["range"] == sum(1 for r in rows if r["hits"] > 0), f"{word}: range {info['range']}")
    for key in ("juilland_d", "dp", "dp_norm"):
        check(0 <= info[key] <= 1, f"{word}: {key} {info[key]}")
    print(f"{word}: {info['hits']} hits in {info['range']} of {info['texts']} addresses, "
          f"D {info['juilland_d']:.4f}, DP {info['dp']:.4f}, DPnorm {info['dp_norm']:.4f}")

for failure in failures:
    print("FAIL:", failure)
print(f"{'failed' if failures else 'passed'}: dispersion on the inaugural addresses")
sys.exit(1 if failures else 0)
