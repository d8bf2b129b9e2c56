"""Checks qv7 collocates against NLTK's BigramAssocMeasures on the same contingency tables.

Collocates of "the" in the Brown corpus (word/tag suffixes dropped), span 5,5: for every
collocate met at least 5 times near the node, the table of node frequency a, collocate
frequency b, joint frequency c and corpus size N gives NLTK's pointwise mutual information
(our Specific Mutual Information), t score, Dice coefficient, and log likelihood. Our log
likelihood is taken over the window table (c, b - c / a*span - c, N - a - b + c); NLTK's
likelihood_ratio gets that same table from the marginals (c, (a*span, b), N - a + a*span).
All within single precision.

Usage: collocates_peers.py QV7 DATA_DIR. Exits 77 (skipped) when NLTK or the data is missing.
"""

import json
import os
import subprocess
import sys

try:
    from nltk.metrics.association import BigramAssocMeasures as measures
except ImportError as error:
    print(f"skipped: {error} (install python3-nltk)")
    sys.exit(77)

QV7, DATA = sys.argv[1], sys.argv[2]
BROWN = os.path.join(DATA, "brown.zip")
if not os.path.isfile(BROWN):
    print(f"skipped: no {BROWN}")
    sys.exit(77)

LEFT, RIGHT = 5, 5
done = subprocess.run([QV7, "collocates", "the", BROWN, "--tag-suffix", "/", "--span",
                       f"{LEFT},{RIGHT}", "--min-joint", "5", "--format", "json", "--info"],
                      capture_output=True, text=True, check=True)
rows = [json.loads(line) for line in done.stdout.splitlines()]
info = json.loads(done.stderr.splitlines()[-1])
a, n = info["a"], info["N"]
span = LEFT + RIGHT
failures = []


def check(what, ours, theirs, relative=2e-6, absolute=2e-5):
    if abs(ours - theirs) > relative * abs(theirs) + absolute:
        failures.append(f"{what}: qv7 {ours}, NLTK {theirs}")


for row in rows:
    b, c = row["freq"], row["joint"]
    table = f"{row['collocate']}: a={a} b={b} c={c} N={n}"
    marginals = (c, (a, b), n)
    check(f"PMI {table}", row["Specific Mutual Information"], measures.pmi(*marginals))
    check(f"t score {table}", row["T Score"], measures.student_t(*marginals))
    check(f"Dice {table}", row["Dice coefficient"], measures.dice(*marginals))
    check(f"log likelihood {table}", row["Log likelihood"],
          measures.likelihood_ratio(c, (a * span, b), n - a + a * span))

if len(rows) <= 100:
    failures.append(f"only {len(rows)} collocates to compare")
for failure in failures[:30]:
    print(failure)
print(f"{len(rows)} tables: {'FAILED' if failures else 'agree'}")
sys.exit(1 if failures else 0)
