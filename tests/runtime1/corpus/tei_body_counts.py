#!/usr/bin/python3
"""Counts of the bodies of the TEI documents in a zip archive, made with lxml alone, for the
TEI reader's test to compare with: a line per document, "member<TAB>words<TAB>paragraphs<TAB>
sections<TAB>headings".

The body's text is taken as the reader's rules say, written here again from those rules and not
from the reader: notes, running heads, figure descriptions and the sic/orig/abbr of a choice
are left out; the inline elements below join their text to their neighbours'; lb, pb, cb and
milestone break words unless break="no"; every other element breaks words at its start and
end. A word is a maximal run of letters and digits (general categories Ll Lm Lo Lt Lu Nd) with
the marks (Mn Mc Me) that follow. A paragraph (p, ab), section (div, div1-div7) or heading
(head) counts when it holds a word.

Exits with status 3 and a message when lxml is not there."""
import bisect
import sys
import unicodedata
import zipfile

try:
    from lxml import etree
except ImportError:
    print("python3-lxml is not installed", file=sys.stderr)
    sys.exit(3)

TEI = "{http://www.tei-c.org/ns/1.0}"
INLINE = {
    "abbr", "add", "anchor", "c", "choice", "cl", "corr", "damage", "date", "del", "distinct",
    "emph", "expan", "foreign", "g", "gap", "gloss", "hi", "index", "m", "measure", "mentioned",
    "name", "num", "orgName", "orig", "pc", "persName", "phr", "placeName", "ptr", "q", "quote",
    "ref", "reg", "rs", "said", "seg", "sic", "soCalled", "supplied", "term", "time", "title",
    "unclear", "w",
}
LEFT_OUT = {"note", "fw", "figDesc", "teiHeader"}
MILESTONES = {"lb", "pb", "cb", "milestone"}
KINDS = {"p": "paragraphs", "ab": "paragraphs", "head": "headings", "div": "sections"}
KINDS.update({"div%d" % n: "sections" for n in range(1, 8)})
LETTERS = {"Ll", "Lm", "Lo", "Lt", "Lu", "Nd"}
MARKS = {"Mn", "Mc", "Me"}


def local(element):
    tag = element.tag
    if not isinstance(tag, str):
        return None  # a comment or processing instruction
    if tag.startswith(TEI):
        return tag[len(TEI):]
    return "" if tag.startswith("{") else tag


def left_out(element):
    name = local(element)
    if name in LEFT_OUT:
        return True
    parent = element.getparent()
    return name in ("sic", "orig", "abbr") and parent is not None and local(parent) == "choice"


class Body:
    """The kept text of a body, with the spans of its structures."""

    def __init__(self):
        self.pieces = []
        self.length = 0
        self.spans = []  # (kind, start, end) in the text

    def add(self, text):
        if text:
            self.pieces.append(text)
            self.length += len(text)

    def walk(self, element):
        name = local(element)
        if name is None:
            self.add(element.tail)
            return
        if left_out(element):
            self.add(element.tail)
            return
        if name in MILESTONES:
            if element.get("break") != "no":
                self.add(" ")
            self.add(element.tail)
            return
        joins = name in INLINE
        if not joins:
            self.add(" ")
        start = self.length
        self.add(element.text)
        for child in element:
            self.walk(child)
        if name in KINDS:
            self.spans.append((KINDS[name], start, self.length))
        if not joins:
            self.add(" ")
        self.add(element.tail)


def word_starts(text):
    starts = []
    i, n = 0, len(text)
    while i < n:
        while i < n and unicodedata.category(text[i]) not in LETTERS:
            i += 1
        if i >= n:
            break
        starts.append(i)
        i += 1
        while i < n and unicodedata.category(text[i]) in LETTERS | MARKS:
            i += 1
    return starts


def counts(xml):
    root = etree.fromstring(xml, etree.XMLParser(resolve_entities=False, no_network=True))
    body = root.find(TEI + "text/" + TEI + "body")
    found = Body()
    found.add(body.text)
    for child in body:
        found.walk(child)
    text = "".join(found.pieces)
    starts = word_starts(text)
    totals = {"paragraphs": 0, "sections": 0, "headings": 0}
    for kind, start, end in found.spans:
        first = bisect.bisect_left(starts, start)
        if first < len(starts) and starts[first] < end:
            totals[kind] += 1
    return len(starts), totals["paragraphs"], totals["sections"], totals["headings"]


def main():
    with zipfile.ZipFile(sys.argv[1]) as archive:
        for name in sorted(archive.namelist()):
            if name.endswith(".xml"):
                words, paragraphs, sections, headings = counts(archive.read(name))
                print("%s\t%d\t%d\t%d\t%d" % (name, words, paragraphs, sections, headings))


if __name__ == "__main__":
    main()
