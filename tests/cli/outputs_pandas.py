"""Every corpus command's tsv and json read by pandas as people read them: the tsv with
pandas.read_csv(path, sep='\\t'), the json lines with pandas.read_json(path, lines=True), both
with nothing but those arguments. Each must give exactly the rows: the columns the command names,
as many rows as --info counts (or as the other format holds), and the same values in both
(a text with quotes and tabs among them, empty texts read as NaN by read_csv).

Usage: outputs_pandas.py QV7 SAMPLES FIXTURES. Exits 77 (skipped) without pandas.
"""

import json
import math
import os
import subprocess
import sys
import tempfile

try:
    import pandas
except ImportError as error:
    print(f"skipped: {error} (install python3-pandas)")
    sys.exit(77)

QV7, SAMPLES, FIXTURES = sys.argv[1], sys.argv[2], sys.argv[3]
KEYWORDS = os.path.join(FIXTURES, "keywords")

# Each command (a label, the command, its options and operands) with the --info key that counts
# its rows (None: the command has no --info).
COMMANDS = [
    ("concord", "concord", ["--width", "20", "the/went", SAMPLES], "hits"),
    ("concord regex", "concord", ["--regex", '"\\w+', "--width", "8", SAMPLES], "hits"),
    ("dispersion", "dispersion", ["the/went", SAMPLES], "texts"),
    ("wordlist", "wordlist", ["--stop", os.path.join(SAMPLES, "stop-en.txt"), SAMPLES], "rows"),
    ("clusters", "clusters", ["--n", "2", SAMPLES], "rows"),
    ("keywords", "keywords", ["--max-p", "1", "--negative", "--include-absent",
                              os.path.join(KEYWORDS, "target"), "--reference",
                              os.path.join(KEYWORDS, "reference")], "rows"),
    ("collocates", "collocates", ["--span", "3,3", "the", SAMPLES], "rows"),
    ("detect", "detect", [os.path.join(FIXTURES, "detect")], None),
    ("lemmatise", "lemmatise", ["--lemmas", os.path.join(SAMPLES, "lemmas-en.txt"),
                                os.path.join(SAMPLES, "text-en.txt")], None),
    ("stats", "stats", ["assoc", "1000", "500", "50", "1000000", "8"], None),
]


def run(label, command, arguments, counted_by, output_format, folder):
    """Writes the command's output in the format to a file; returns its path and the --info
    object of a json run (None otherwise: with tsv it is a '# key=value' line)."""
    info = ["--info"] if counted_by and output_format == "json" else []
    done = subprocess.run([QV7, command, "--format", output_format, *info, *arguments],
                          capture_output=True, check=True)
    path = os.path.join(folder, f"{label.replace(' ', '_')}.{output_format}")
    with open(path, "wb") as out:
        out.write(done.stdout)
    told = json.loads(done.stderr.decode().splitlines()[-1]) if info else None
    return path, told


def close(read, json_value):
    """Numbers as pandas reads them: its parsers for speed may miss the last bit of a double."""
    return math.isclose(float(read), float(json_value), rel_tol=1e-14, abs_tol=0)


def same_json(read, json_value):
    """read_json's value against the object's: texts as they are, numbers equal."""
    if isinstance(json_value, str):
        return read == json_value
    if json_value is None:
        return read is None or (isinstance(read, float) and math.isnan(read))
    return close(read, json_value)


def same(tsv_value, json_value):
    """read_csv's value against the object's: an empty text reads as NaN."""
    if isinstance(json_value, str):
        if json_value == "":
            return isinstance(tsv_value, float) and math.isnan(tsv_value)
        return str(tsv_value) == json_value
    if json_value is None:
        return isinstance(tsv_value, float) and math.isnan(tsv_value)
    return close(tsv_value, json_value)


failures = []
with tempfile.TemporaryDirectory(prefix="qv7-pandas-") as folder:
    for name, command, arguments, counted_by in COMMANDS:
        tsv, _ = run(name, command, arguments, counted_by, "tsv", folder)
        jsonl, told = run(name, command, arguments, counted_by, "json", folder)
        table = pandas.read_csv(tsv, sep="\t")
        lines = pandas.read_json(jsonl, lines=True)
        with open(jsonl, encoding="utf-8") as f:
            objects = [json.loads(line) for line in f]
        with open(tsv, encoding="utf-8") as f:
            header = f.readline().rstrip("\n").split("\t")
        rows = told[counted_by] if counted_by else len(objects)
        what = f"{name}: "
        if rows == 0:
            failures.append(what + "no rows to read")
            continue
        if list(table.columns) != header or list(lines.columns) != header:
            failures.append(what + f"columns {list(table.columns)} / {list(lines.columns)}, "
                                   f"header {header}")
        if len(table) != rows or len(lines) != rows or len(objects) != rows:
            failures.append(what + f"{len(table)} tsv rows, {len(lines)} json rows, "
                                   f"{len(objects)} objects; {rows} counted")
            continue
        for i, row in enumerate(objects):
            for column, value in row.items():
                if not same(table.iloc[i][column], value):
                    failures.append(what + f"row {i} {column}: tsv {table.iloc[i][column]!r}, "
                                           f"json {value!r}")
                if not same_json(lines.iloc[i][column], value):
                    failures.append(what + f"row {i} {column}: read_json "
                                           f"{lines.iloc[i][column]!r}, json {value!r}")
        quoted = sum('"' in str(v) for row in objects for v in row.values())
        print(f"{name}: {rows} rows, {len(header)} columns, {quoted} texts with quotes: "
              f"{'FAILED' if failures else 'read exactly'}")

for failure in failures[:30]:
    print(failure)
sys.exit(1 if failures else 0)
