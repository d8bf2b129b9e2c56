"""qv7 dispersion on the fixture corpora, against the other commands and a direct reading of
the formulas: for each set of options, every text's hits equal the rows qv7 concord gives for
that text with the same options, every text's words equal the tokens qv7 wordlist counts in it,
per_million is hits * 1e6 / words (0 without words), the tsv and json rows agree, and the
measures of --info and of the text format's corpus line are those computed here from the rows
(range, Juilland's D with the population deviation over the texts with words, DP, DPnorm).
The five texts of parts/ hold 9, 10, 10, 10 and 11 words with 1 to 5 hits of "liberty", the
example of Gries (2008): DP 0.18.

Usage: dispersion_check.py QV7 FIXTURES
"""

import csv
import io
import json
import math
import os
import re
import subprocess
import sys

QV7, FIXTURES = sys.argv[1], sys.argv[2]
PARTS = os.path.join(FIXTURES, "dispersion", "parts")
EDGE = os.path.join(FIXTURES, "dispersion", "edge")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    done = subprocess.run([QV7, *args], capture_output=True, text=True, check=True)
    return done.stdout, done.stderr


def tsv_rows(text):
    return list(csv.DictReader(io.StringIO(text), delimiter="\t"))


def measures_of(rows):
    """The measures of the rows, straight from the formulas."""
    sizes = [int(r["words"]) for r in rows]
    hits = [int(r["hits"]) for r in rows]
    total_size, total_hits = sum(sizes), sum(hits)
    rel = [h / s for s, h in zip(sizes, hits) if s > 0]
    if not rel or sum(rel) == 0:
        d = 0.0
    elif len(rel) == 1:
        d = 1.0
    else:
        mean = sum(rel) / len(rel)
        sd = math.sqrt(sum((x - mean) ** 2 for x in rel) / len(rel))
        d = min(1.0, max(0.0, 1 - sd / mean / math.sqrt(len(rel) - 1)))
    if total_hits == 0 or total_size == 0 or len(rows) < 2:
        dp = dp_norm = 0.0
    else:
        dp = sum(abs(h / total_hits - s / total_size) for s, h in zip(sizes, hits)) / 2
        dp_norm = min(1.0, dp / (1 - min(s / total_size for s in sizes)))
    return {"hits": total_hits, "words": total_size, "texts": len(rows),
            "range": sum(1 for h in hits if h > 0), "juilland_d": d, "dp": dp,
            "dp_norm": dp_norm}


def close(a, b):
    return abs(a - b) <= 1e-12


def check_options(label, options, operands):
    tsv, _ = run("dispersion", "--format", "tsv", *options, *operands)
    rows = tsv_rows(tsv)
    json_out, info_text = run("dispersion", "--format", "json", "--info", *options, *operands)
    json_rows = [json.loads(line) for line in json_out.splitlines() if line.strip()]
    info = json.loads(info_text)
    check(len(rows) == len(json_rows), f"{label}: tsv and json row counts differ")
    for row, jrow in zip(rows, json_rows):
        check(row["text"] == jrow["text"] and int(row["hits"]) == jrow["hits"] and
              int(row["words"]) == jrow["words"] and
              close(float(row["per_million"]), jrow["per_million"]),
              f"{label}: tsv row {row} and json row {jrow} differ")
    # Hits against concord's rows of each text.
    concord, _ = run("concord", "--format", "tsv", "--width", "0", *options, *operands)
    per_text = {}
    for line in tsv_rows(concord):
        per_text[line["file"]] = per_text.get(line["file"], 0) + 1
    for row in rows:
        check(int(row["hits"]) == per_text.get(row["text"], 0),
              f"{label}: {row['text']}: {row['hits']} hits, concord {per_text.get(row['text'], 0)}")
        # Words against the word list of the text alone, with the options that count words.
        count_options = [o for o in options if o in ("--allowed",)]
        _, wl_info = run("wordlist", "--format", "json", "--info", *count_options, row["text"])
        check(int(row["words"]) == json.loads(wl_info)["tokens"],
              f"{label}: {row['text']}: {row['words']} words, wordlist {wl_info.strip()}")
        expected = int(row["hits"]) * 1e6 / int(row["words"]) if int(row["words"]) else 0
        check(close(float(row["per_million"]), expected), f"{label}: {row} per_million")
    check(sum(per_text.values()) == info["hits"], f"{label}: hits {info['hits']} against concord")
    wanted = measures_of(rows)
    for key, value in wanted.items():
        check(close(info[key], value), f"{label}: {key} {info[key]}, computed {value}")
    # The text format: the table's rows and the corpus line that ends it.
    text, _ = run("dispersion", *options, *operands)
    last = text.rstrip("\n").split("\n")[-1]
    match = re.fullmatch(r"corpus: (\d+) hits in (\d+) texts of (\d+) words; range (\d+); "
                         r"Juilland's D (\S+), DP (\S+), DPnorm (\S+)", last)
    check(match is not None, f"{label}: corpus line '{last}'")
    if match:
        numbers = [float(x) for x in match.groups()]
        keys = ["hits", "texts", "words", "range", "juilland_d", "dp", "dp_norm"]
        for key, number in zip(keys, numbers):
            check(close(number, wanted[key]), f"{label}: corpus line {key} {number}")
    return info


gries = check_options("liberty", ["liberty"], [PARTS])
check(close(gries["dp"], 0.18), f"Gries's example: DP {gries['dp']}, not 0.18")
check(abs(gries["dp_norm"] - 0.18 / 0.82) < 1e-12, f"Gries's example: DPnorm {gries['dp_norm']}")
check(abs(gries["juilland_d"] - 0.78515045345) < 1e-10, f"Gries's example: D {gries['juilland_d']}")
check(gries["range"] == 5 and gries["words"] == 50 and gries["hits"] == 15,
      f"Gries's example: totals {gries}")
check_options("case", ["--case", "liberty"], [PARTS])
check_options("limit", ["--limit", "2", "liberty"], [PARTS])
check_options("regex", ["--regex", "\\bli[a-z]+", "--regex", "[.!:]"], [PARTS, EDGE])
check_options("no hits", ["freedom"], [PARTS, EDGE])
one = check_options("one text", ["liberty"], [os.path.join(PARTS, "3.txt")])
check(one["juilland_d"] == 1 and one["dp"] == 0, f"one text: {one}")
check_options("hits in a text without words", ["--regex", "!+"], [EDGE])

for failure in failures:
    print("FAIL:", failure)
print(f"{'failed' if failures else 'passed'}: dispersion against concord and wordlist")
sys.exit(1 if failures else 0)
