"""qv7 keywords and qv7 collocates on real corpora.

Key words of the State of the Union addresses against the inaugural addresses: every printed
frequency and size equals what qv7 wordlist gives for the same corpora, LL, BIC and log ratio
recomputed here from those four numbers agree to single precision, and the default filters
hold (positive key words, p at most 0.000001); p is the exact chi-square tail of |ll|,
erfc(sqrt(|ll|/2)), for every ll; --negative --top 25 gives the 25 strongest of each sign. The
first 20 key words are printed.

Collocates of "the" in the Brown corpus (word/tag suffixes dropped), span 4,3: the node's
frequency, the corpus size, every collocate's frequency and its joint frequency at each
position equal a count made here over the same words (ASCII runs of letters and digits, case
merged) and the same hits, with the same rule for a word in several spans (the nearest hit,
the one before it on a tie).

Usage: keywords_collocates_realdata.py QV7 DATA_DIR. Exits 77 (skipped) without the data.
"""

import json
import math
import os
import re
import subprocess
import sys
import zipfile
from collections import Counter

from collocates_count import nearest_joint, row_failures

QV7, DATA = sys.argv[1], sys.argv[2]
STATE, INAUGURAL, BROWN = (os.path.join(DATA, name)
                           for name in ("state_union.zip", "inaugural.zip", "brown.zip"))
for path in (STATE, INAUGURAL, BROWN):
    if not os.path.isfile(path):
        print(f"skipped: no {path}")
        sys.exit(77)

failures = []


def qv7_json(*args):
    """The rows qv7 prints, and the run's information it prints on standard error."""
    done = subprocess.run([QV7, *args, "--format", "json", "--info"], capture_output=True,
                          text=True, check=True)
    info = json.loads(done.stderr.splitlines()[-1])
    return [json.loads(line) for line in done.stdout.splitlines()], info


def close(ours, theirs, relative=2e-6, absolute=1e-5):
    return abs(ours - theirs) <= relative * abs(theirs) + absolute


def check(what, ours, theirs, **tolerance):
    if not close(ours, theirs, **tolerance):
        failures.append(f"{what}: qv7 {ours}, recomputed {theirs}")


def word_list(corpus):
    rows, totals = qv7_json("wordlist", corpus)
    return {row["word"].lower(): row["freq"] for row in rows}, totals["tokens"]


# ---- Key words ---------------------------------------------------------------------------

target, size_target = word_list(STATE)
reference, size_ref = word_list(INAUGURAL)
SMALLEST_SINGLE = 1.401298464324817e-45


def expected_ll(o1, o2, n1, n2):
    e1 = (o1 + o2) * n1 / (n1 + n2)
    e2 = (o1 + o2) * n2 / (n1 + n2)
    ll = 2 * sum(o * math.log(o / e) for o, e in ((o1, e1), (o2, e2)) if o > 0)
    return -ll if o1 / n1 < o2 / n2 else ll


def share(freq, size):
    return freq / size if freq > 0 else SMALLEST_SINGLE


def check_key_rows(rows):
    for row in rows:
        word = row["word"]
        o1, o2, n1, n2 = row["freq_target"], row["freq_ref"], row["size_target"], row["size_ref"]
        if (n1, n2) != (size_target, size_ref):
            failures.append(f"{word}: sizes {n1}, {n2}; wordlist {size_target}, {size_ref}")
        if o1 != target.get(word.lower(), 0) or o2 != reference.get(word.lower(), 0):
            failures.append(f"{word}: frequencies {o1}, {o2} differ from the word lists")
        ll = expected_ll(o1, o2, n1, n2)
        check(f"{word} ll", row["ll"], ll)
        check(f"{word} bic", row["bic"], abs(ll) - math.log(n1 + n2))
        check(f"{word} log_ratio", row["log_ratio"], math.log2(share(o1, n1) / share(o2, n2)))
        # The tail of the printed ll: a relative error of a single in ll moves the tail by
        # about that times |ll|/2.
        check(f"{word} p", row["p"], math.erfc(math.sqrt(abs(row["ll"]) / 2)),
              relative=1e-9 * abs(row["ll"]) + 1e-6, absolute=0)
        for column in ("ll", "bic", "log_ratio", "pct_diff", "p", "dispersion"):
            if not math.isfinite(row[column]):
                failures.append(f"{word}: {column} is {row[column]}")


everything, _ = qv7_json("keywords", STATE, "--reference", INAUGURAL, "--max-p", "1",
                         "--negative", "--include-absent")
check_key_rows(everything)
if len(everything) != len(target.keys() | reference.keys()):
    failures.append(f"{len(everything)} rows for {len(target.keys() | reference.keys())} words")
# --top 25 with --negative: the first 25 positive and the last 25 negative rows of the whole
# list, in its order.
both, _ = qv7_json("keywords", STATE, "--reference", INAUGURAL, "--max-p", "1", "--negative",
                   "--include-absent", "--top", "25")
positive = [row["word"] for row in everything if row["ll"] >= 0]
negative = [row["word"] for row in everything if row["ll"] < 0]
if [row["word"] for row in both] != positive[:25] + negative[-25:]:
    failures.append(f"--negative --top 25 gave {[row['word'] for row in both]}")
keywords, _ = qv7_json("keywords", STATE, "--reference", INAUGURAL)
if not keywords or any(row["ll"] <= 0 or row["p"] > 1e-6 for row in keywords):
    failures.append("the default filters let through a word that is not a positive key word")
print("First 20 key words:", ", ".join(row["word"] for row in keywords[:20]))

# ---- Collocates --------------------------------------------------------------------------

LEFT, RIGHT = 4, 3
texts = []
with zipfile.ZipFile(BROWN) as archive:
    for name in archive.namelist():
        if not name.endswith("/"):
            text = archive.read(name).decode("latin-1")
            text = re.sub(r"/[^/\s]*(?=\s|$)", "", text)
            texts.append([word.lower() for word in re.findall(r"[A-Za-z0-9]+", text)])

frequency = Counter(word for words in texts for word in words)
hits, joint = nearest_joint(texts, lambda word: word == "the", LEFT, RIGHT)

rows, header = qv7_json("collocates", "the", BROWN, "--tag-suffix", "/", "--span",
                        f"{LEFT},{RIGHT}")
if (header["a"], header["N"]) != (hits, sum(frequency.values())):
    failures.append(f"a={header['a']} N={header['N']}; counted {hits}, "
                    f"{sum(frequency.values())}")
failures += row_failures(rows, joint, frequency, LEFT, RIGHT)

for failure in failures[:30]:
    print(failure)
print(f"{len(everything)} key-word rows, {len(rows)} collocates: "
      f"{'FAILED' if failures else 'agree'}")
sys.exit(1 if failures else 0)
