"""Checks qv7 stats against independent implementations where the definitions agree.

Association (qv7 stats assoc) against NLTK's BigramAssocMeasures on the same contingency
tables: Dunning's log likelihood, pointwise mutual information, the t score and Dice, within
single precision. The chi-square tail (the p column of qv7 stats keyness, the tail of |ll|)
against SciPy's chi2.sf with one degree of freedom for every |ll| from 0 to over 600 (tails
down to 1e-140): relatively, to a millionth.

Usage: stats_peers.py QV7. Exits 77 (skipped) when NLTK or SciPy cannot be imported.
"""

import json
import subprocess
import sys

try:
    from nltk.metrics.association import BigramAssocMeasures
    from scipy.stats import chi2
except ImportError as error:
    print(f"skipped: {error} (install python3-nltk and python3-scipy)")
    sys.exit(77)

QV7 = sys.argv[1]

# (node a, collocate b, joint c, corpus size N): ordinary, independent, rare, huge tables.
TABLES = [
    (1000, 500, 50, 1000000),
    (100, 200, 20, 10000),
    (200, 50, 1, 10000),
    (1, 1, 1, 2),
    (3, 7, 2, 20),
    (5000, 5000, 4999, 100000),
    (1000000000, 500000000, 100000000, 2000000000),
    (2147483647, 1, 1, 2147483647),
    (12, 40000, 11, 2000000000),
]


def run(args, lines):
    done = subprocess.run([QV7, "stats", *args, "--format", "json"], input=lines,
                          capture_output=True, text=True, check=True)
    return [json.loads(line) for line in done.stdout.splitlines()]


def close(ours, theirs, relative=1e-6, absolute=1e-6):
    return abs(ours - theirs) <= relative * abs(theirs) + absolute


failures = []


def check(what, ours, theirs, **tolerance):
    if ours is None or not close(ours, theirs, **tolerance):
        failures.append(f"{what}: qv7 {ours}, peer {theirs}")


rows = run(["assoc"], "".join(f"t{i}\t{a}\t{b}\t{c}\t{n}\n"
                              for i, (a, b, c, n) in enumerate(TABLES)))
measures = BigramAssocMeasures
for (a, b, c, n), row in zip(TABLES, rows):
    table = f"a={a} b={b} c={c} N={n}"
    marginals = (c, (a, b), n)
    check(f"log likelihood {table}", row["Log_Likelihood_SameCorpus_Dunning"],
          measures.likelihood_ratio(*marginals))
    check(f"PMI {table}", row["Specific Mutual Information"], measures.pmi(*marginals))
    check(f"t score {table}", row["T Score"], measures.student_t(*marginals))
    check(f"Dice {table}", row["Dice coefficient"], measures.dice(*marginals))

# Keyness rows whose log likelihood spans 0 to over 600: a word 0..600 times in a text of
# 10000 tokens against 30 times in a reference corpus of 10000.
keyness = run(["keyness"], "".join(f"{k}\t30\t10000\t10000\n" for k in range(601)))
tails = far = 0
for row in keyness:
    x = abs(row["ll"])
    expected = chi2.sf(x, 1)
    if expected > 1e-300:
        tails += 1
        far += x > 35
        check(f"chi-square tail of {x}", row["p"], expected, relative=1e-6, absolute=0)
if tails < 500 or far < 400:
    failures.append(f"only {tails} log likelihoods compared, {far} of them above 35")

for failure in failures:
    print(failure)
print(f"{len(TABLES)} tables, {tails} tails: {'FAILED' if failures else 'agree'}")
sys.exit(1 if failures else 0)
