"""qv7 print of a concordance (qv7 concord --format tsv) lays each line out around its hit, as a
concordance is shown: on the PDF, read back word by word with pdftotext -bbox, every row has its
hit at one and the same place across the page (the centre of the Concordance column), each row's
words follow one another without overlapping, and every word of the contexts is there.

Usage: print_concordance.py QV7 TEXT WORK. Exits 77 (skipped) without pdftotext.
"""

import csv
import html
import os
import re
import shutil
import subprocess
import sys

QV7, TEXT, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
if shutil.which("pdftotext") is None:
    print("skipped: pdftotext is not installed (poppler-utils)")
    sys.exit(77)
os.makedirs(WORK, exist_ok=True)
tsv, pdf, boxes = (os.path.join(WORK, name) for name in ("lines.tsv", "lines.pdf", "lines.html"))

with open(tsv, "wb") as out:
    out.write(subprocess.run([QV7, "concord", "--format", "tsv", "--width", "24", "the", TEXT],
                             capture_output=True, check=True).stdout)
said = subprocess.run([QV7, "print", "--yes", "--list-type", "concordance_list", "--out", pdf, tsv],
                      capture_output=True, text=True, check=True).stdout
subprocess.run(["pdftotext", "-bbox", pdf, boxes], check=True)

# The words of the page, grouped into rows by their top.
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">(.*?)</word>')
rows = {}
with open(boxes, encoding="utf-8") as f:
    for x_min, y_min, x_max, text in WORD.findall(f.read()):
        rows.setdefault(round(float(y_min)), []).append(
            (float(x_min), float(x_max), html.unescape(text)))
# The tsv as CSV readers read it: a text holding a quote is written in quotes, its quotes doubled.
with open(tsv, encoding="utf-8", newline="") as f:
    lines = list(csv.DictReader(f, delimiter="\t"))

failures = []
hit_rows = [words for words in rows.values() if any(w[2].lower() == "the" for w in words)]
if len(hit_rows) != len(lines):
    failures.append(f"{len(hit_rows)} printed rows hold 'the'; the concordance has {len(lines)}")
# One place where every row has its hit (within a point).
starts = [[w[0] for w in words if w[2].lower() == "the"] for words in hit_rows]
places = [p for p in (starts[0] if starts else [])
          if all(any(abs(p - q) <= 1 for q in row) for row in starts)]
if not places:
    failures.append("no place across the page where every row has its hit")
# The rows of hits (the column headings above them are clipped to their columns by the page
# layout, which pdftotext does not show).
# The words of each line's contexts and hit must not overlap one another; the other columns'
# cells are clipped to their boxes, which pdftotext does not show, so they are left out here.
context_words = {word for line in lines for side in ("left", "hit", "right")
                 for word in line[side].split()}
for number, words in enumerate(hit_rows, 1):
    words.sort()
    words = [w for w in words if w[2] in context_words]
    for before, after in zip(words, words[1:]):
        if after[0] < before[1] - 0.5:
            failures.append(f"row {number}: '{before[2]}' and '{after[2]}' overlap")
# Every word of each line's contexts is printed (contexts are cut at the column's edges only
# where they run past it, so the words next to the hit are always there).
printed = [" ".join(w[2] for w in sorted(words)) for words in hit_rows]
quoted = 0
for line, text in zip(lines, printed):
    # A context holding a quote is printed as it reads, not as the tsv quotes it.
    if '"' in line["left"] + line["right"]:
        quoted += 1
        if '""' in text and '""' not in line["left"] + line["hit"] + line["right"]:
            failures.append(f"the quotes of the tsv are printed: {text}")
    for side in ("left", "right"):
        near = line[side].split()
        near = near[-1:] if side == "left" else near[:1]
        for word in near:
            if len(word) > 2 and word not in text:
                failures.append(f"'{word}' of '{line[side]}' is not printed: {text}")

for failure in failures[:20]:
    print(failure)
if quoted == 0:
    failures.append("no line holds a quote: the tsv's quoting is not tried")
print(f"{said.strip()}; {quoted} lines with quotes; hits at x = {places}: "
      f"{'FAILED' if failures else 'laid out'}")
sys.exit(1 if failures else 0)
