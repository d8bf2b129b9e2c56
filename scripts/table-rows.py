#!/usr/bin/env python3
"""Print the rows of the markdown tables in a document as tab-separated lines.

Each table is named by the first `backticked` word of the last non-empty line
before it; only tables whose name starts with PREFIX are printed.  Each output
line is the table's name followed by its cells: quotes around a text are
removed, backticks are dropped, a minus sign (U+2212) becomes "-" and a lone
em dash (U+2014) becomes an empty cell.

usage: table-rows.py DOCUMENT PREFIX > rows.tsv
"""
import re
import sys


def cell_text(cell):
    cell = cell.strip().replace("\u2212", "-")
    if cell == "\u2014":
        return ""
    if len(cell) >= 2 and cell[0] == '"' and cell[-1] == '"':
        return cell[1:-1]
    return cell.replace("`", "")


def split_row(line):
    return [cell_text(c) for c in line.strip().strip("|").split("|")]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    path, prefix = sys.argv[1], sys.argv[2]
    lines = open(path, encoding="utf-8").read().splitlines()
    name, caption, in_table, header_seen = None, "", False, False
    for line in lines:
        if line.startswith("|"):
            if not in_table:
                found = re.search(r"`([^`]+)`", caption)
                name = found.group(1) if found else None
                in_table, header_seen = True, False
                continue  # the header row
            if not header_seen:
                header_seen = True  # the |---| row
                continue
            if name and name.startswith(prefix):
                print("\t".join([name] + split_row(line)))
        else:
            in_table = False
            if line.strip():
                caption = line
    return 0


if __name__ == "__main__":
    sys.exit(main())
