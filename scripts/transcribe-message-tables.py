#!/usr/bin/env python3
"""Prints the rows of the message tables in a markdown document as tab-separated lines.

Usage: transcribe-message-tables.py DOCUMENT.md > tests/fixtures/messages/catalogue.tsv

Reads every markdown table whose header starts with "| Function |" and has a "Message"
column, and prints one line per row:
  name, argument count, type, buttons, default, caption, then the quoted texts in order.
Texts keep their odd spacing; a carriage return is written as \\r, a tab as \\t and a
backslash as \\\\. A dialog column "as `Other`" takes the type, buttons and default of the
row named Other; a message column's 'caption "X"' gives the caption. "-" (minus sign) becomes "-", "—" (em dash) an empty text.
"""
import re
import sys

QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')


def cells(line):
    parts = line.strip().strip("|").split("|")
    return [part.strip() for part in parts]


def argument_count(text):
    text = re.sub(r"\([^)]*\)", "", text).strip()
    if text in ("none", ""):
        return 0
    return len([part for part in text.split(",") if part.strip()])


def without_remarks(text):
    """The text without its parenthesised remarks; quoted texts stay whole."""
    return re.sub(r'("(?:[^"\\]|\\.)*")|\((?:[^()"]|"[^"]*")*\)',
                  lambda match: match.group(1) or "", text)


def quoted_texts(text):
    text = without_remarks(text)
    found = []
    for match in QUOTED.finditer(text):
        value = match.group(1).replace('\\"', '"').replace("\\r", "\r")
        value = value.replace("\u2212", "-")
        if value == "\u2014":
            value = ""
        found.append(value)
    return found


def dialog(text):
    """Type letter, buttons (comma-separated), default button, or None when "as `X`"."""
    alias = re.match(r"as `(\w+)`", text)
    if alias:
        return alias.group(1)
    parts = [part.strip() for part in text.split(";")]
    kind = parts[0]
    buttons = []
    default = ""
    for part in parts[1:]:
        if part.startswith("default "):
            default = part[len("default "):].strip()
        else:
            for button in part.split(","):
                button = re.sub(r"\([^)]*\)", "", button).strip()
                if button:
                    buttons.append(button)
    return (kind, ",".join(buttons), default)


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r")


def rows(lines):
    header = None
    for line in lines:
        if not line.startswith("|"):
            header = None
            continue
        row = cells(line)
        if header is None:
            header = row if row and row[0] == "Function" and "Message" in row else []
            continue
        if not header or set(line.strip()) <= set("|-: "):
            continue
        record = dict(zip(header, row))
        name = re.sub(r"\s*\(.*\)$", "", record["Function"]).strip("` ")
        message = record["Message"]
        caption = record.get("Caption", "")
        named = re.search(r';?\s*caption ("[^"]*")', message)
        if named:
            caption = named.group(1)
            message = message[:named.start()]
        yield {
            "name": name,
            "args": argument_count(record["Further arguments"]),
            "dialog": dialog(record["Dialog"]),
            "caption": quoted_texts(caption),
            "texts": quoted_texts(message),
        }


def main():
    with open(sys.argv[1], encoding="utf-8") as document:
        found = list(rows(document))
    by_name = {row["name"]: row for row in found if not isinstance(row["dialog"], str)}
    for row in found:
        kind, buttons, default = (by_name[row["dialog"]]["dialog"]
                                  if isinstance(row["dialog"], str) else row["dialog"])
        caption = row["caption"][0] if row["caption"] else ""
        fields = [row["name"], str(row["args"]), kind, buttons, default, caption]
        fields += row["texts"]
        print("\t".join(escape(field) for field in fields))


if __name__ == "__main__":
    main()
