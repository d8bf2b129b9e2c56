"""The jobs of the module against qv7 on the same corpus: same records, same totals, same
option names, defaults and errors."""

import os
import sys
import tempfile
import unittest

import qv7
from qv7_test_support import Corpus, CorpusTestCase, cli_info, cli_json


MEASURE_KEYS = ["dice", "mi", "mi3", "z", "ll", "t", "log_ratio"]


def same(a, b):
    """Equal values; numbers exactly, as qv7 prints the shortest text that reads back."""
    if a is None or b is None or isinstance(a, str) or isinstance(b, str):
        return a == b or (a is None and b == "")
    return float(a) == float(b)


class JobsAgreeWithCommand(CorpusTestCase):
    def compare(self, records, rows):
        self.assertEqual(len(records), len(rows))
        for record, row in zip(records, rows):
            mine = record._asdict()
            # qv7 names the collocates' measures in words; the records by their keys.
            measures = dict(zip(list(row)[-8:-1], MEASURE_KEYS)) if "collocate" in row else {}
            for key, value in row.items():
                if key in measures:
                    self.assertTrue(same(mine[measures[key]], value), (key, row))
                elif key in mine:
                    self.assertTrue(same(mine[key], value), (key, mine[key], value, row))
                elif "positions" not in mine:  # a concordance line's token attributes
                    self.fail((key, value, row))
                else:  # the collocates' positions, spread out as columns by qv7
                    self.assertEqual(mine["positions"][key], value, (key, row))

    def test_records_equal_the_commands_rows(self):
        c = self.corpus
        cases = [
            ("wordlist", lambda: qv7.wordlist(c.folder), ["wordlist", c.folder]),
            ("wordlist alpha min_len", lambda: qv7.wordlist(c.files, sort="alpha", min_len=3),
             ["wordlist", "--sort", "alpha", "--min-len", "3", *c.files]),
            ("clusters", lambda: qv7.clusters(c.folder, 2, min_freq=2),
             ["clusters", "--n", "2", "--min-freq", "2", c.folder]),
            ("keywords", lambda: qv7.keywords(c.files[0], c.files[1], max_p=1, negative=True,
                                              include_absent=True),
             ["keywords", c.files[0], "--reference", c.files[1], "--max-p", "1", "--negative",
              "--include-absent"]),
            ("collocates", lambda: qv7.collocates(c.folder, "cat", span="2,1", measure="mi"),
             ["collocates", "--span", "2,1", "--measure", "mi", "cat", c.folder]),
            ("concord", lambda: qv7.concord(c.folder, "the/dog", width=12, sort="right1"),
             ["concord", "--width", "12", "--sort", "right1", "the/dog", c.folder]),
            ("concord on two levels",
             lambda: qv7.concord(c.folder, "the/dog", width=12, sort="right1,-left1"),
             ["concord", "--width", "12", "--sort", "right1,-left1", "the/dog", c.folder]),
            ("concord tag suffix", lambda: qv7.concord(c.folder, "cat", tag_suffix="."),
             ["concord", "--tag-suffix", ".", "cat", c.folder]),
            ("wordlist allowed, upper", lambda: qv7.wordlist(c.folder, allowed="'", show="upper"),
             ["wordlist", "--allowed", "'", "--show", "upper", c.folder]),
            ("concord regex", lambda: qv7.concord(c.files, regex=["c[a-z]t", "sat"], case=True),
             ["concord", "--regex", "c[a-z]t", "--regex", "sat", "--case", *c.files]),
            ("detect", lambda: qv7.detect(c.folder, quick=True), ["detect", "--quick", c.folder]),
            ("concord page by the hit",
             lambda: qv7.concord(c.folder, "the/dog/c*", sort="-hit,right1", from_=2, count=4),
             ["concord", "--sort", "-hit,right1", "--from", "2", "--count", "4", "the/dog/c*",
              c.folder]),
            ("concord sample",
             lambda: qv7.concord(c.folder, "the/dog/c*", sample=3, seed=11, sort="left1"),
             ["concord", "--sample", "3", "--seed", "11", "--sort", "left1", "the/dog/c*",
              c.folder]),
            ("dispersion", lambda: qv7.dispersion(c.folder, "the/dog", case=True),
             ["dispersion", "--case", "the/dog", c.folder]),
            ("dispersion regex", lambda: qv7.dispersion(c.files, regex=["c[a-z]t", "sat"]),
             ["dispersion", "--regex", "c[a-z]t", "--regex", "sat", *c.files]),
        ]
        for name, job, arguments in cases:
            with self.subTest(name):
                records = job()
                rows = cli_json(*arguments)  # rows only: settings and totals go to --info
                self.compare(records, rows)
                self.assertGreater(len(records), 0)

    def test_totals_equal_the_commands(self):
        c = self.corpus
        words = qv7.wordlist(c.folder)
        totals = cli_info("wordlist", c.folder)
        self.assertEqual(words.info, {key: totals[key] for key in ("texts", "tokens", "types")})
        keys = qv7.keywords(c.files[0], c.files[1], max_p=1)
        settings = cli_info("keywords", c.files[0], "--reference", c.files[1])
        for key in ("size_target", "size_ref", "texts_target", "texts_ref"):
            self.assertEqual(keys.info[key], settings[key], key)
        near = qv7.collocates(c.folder, "the")
        settings = cli_info("collocates", "the", c.folder)
        self.assertEqual((near.info["a"], near.info["N"], near.info["texts"]),
                         (settings["a"], settings["N"], settings["texts"]))
        lines = qv7.concord(c.folder, "the")
        self.assertEqual(lines.info["hits"], len(lines))
        self.assertEqual(lines.info["texts"], 2)
        spread = qv7.dispersion(c.folder, "the", limit=2)
        settings = cli_info("dispersion", "--limit", "2", "the", c.folder)
        keys = ["texts", "hits", "words", "range", "juilland_d", "dp", "dp_norm"]
        self.assertEqual(spread.info, {key: settings[key] for key in keys})

    def test_concordance_rows(self):
        """A page is the slice of the whole sorted concordance, the totals those of every hit; a
        sample is reproducible, of its size and a subset in the whole's order; total=True makes
        no line and counts as the command's --total does."""
        c = self.corpus
        for sort in ["pos", "file", "right1", "hit", "-hit,-left1"]:
            with self.subTest(sort):
                whole = [r._asdict() for r in qv7.concord(c.folder, "the/dog/c*", sort=sort)]
                self.assertGreater(len(whole), 6)
                for start, count in [(0, 2), (3, 3), (len(whole) - 1, 9), (len(whole), 1)]:
                    page = qv7.concord(c.folder, "the/dog/c*", sort=sort, from_=start,
                                       count=count)
                    self.assertEqual([r._asdict() for r in page], whole[start:start + count])
                    self.assertEqual(page.info["hits"], len(whole))
                samples = [[r._asdict() for r in qv7.concord(c.folder, "the/dog/c*", sort=sort,
                                                               sample=3, seed=seed)]
                           for seed in (5, 5, 6)]
                self.assertEqual(samples[0], samples[1])
                for sample in samples:
                    self.assertEqual(sample, [row for row in whole if row in sample])
                    self.assertEqual(len(sample), 3)
                total = qv7.concord(c.folder, "the/dog/c*", sort=sort, total=True)
                self.assertEqual(len(total), 0)
                self.assertEqual(total.info["hits"], len(whole))
                command = cli_json("concord", "--total", "the/dog/c*", c.folder)[0]
                self.assertEqual({key: total.info[key] for key in command}, command)


class Dispersion(unittest.TestCase):
    """qv7.dispersion on the example of Gries (2008): five texts of 9, 10, 10, 10 and 11 words
    with 1 to 5 hits of "liberty"."""

    PARTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                         "dispersion", "parts")

    def test_rows_and_measures(self):
        spread = qv7.dispersion(self.PARTS, "liberty")
        self.assertEqual([os.path.basename(t.text) for t in spread],
                         ["1.txt", "2.txt", "3.txt", "4.txt", "5.txt"])
        self.assertEqual([t.words for t in spread], [9, 10, 10, 10, 11])
        self.assertEqual([t.hits for t in spread], [1, 2, 3, 4, 5])
        self.assertAlmostEqual(spread[4].per_million, 5e6 / 11)
        info = spread.info
        self.assertEqual((info["texts"], info["hits"], info["words"], info["range"]),
                         (5, 15, 50, 5))
        self.assertAlmostEqual(info["dp"], 0.18, places=12)
        self.assertAlmostEqual(info["dp_norm"], 0.18 / 0.82, places=12)
        self.assertAlmostEqual(info["juilland_d"], 0.78515045345045, places=12)

    def test_hits_are_the_concordances(self):
        for keywords in ({}, {"case": True}, {"limit": 2}, {"context": "for", "horizon": "1,1"}):
            with self.subTest(**keywords):
                lines = qv7.concord(self.PARTS, "liberty", **keywords)
                per_text = {}
                for line in lines:
                    per_text[line.file] = per_text.get(line.file, 0) + 1
                spread = qv7.dispersion(self.PARTS, "liberty", **keywords)
                self.assertEqual({t.text: t.hits for t in spread if t.hits}, per_text)
                self.assertEqual(spread.info["hits"], len(lines))

    def test_frame(self):
        try:
            import pandas  # noqa: F401
        except ImportError:
            self.skipTest("pandas is not installed")
        frame = qv7.dispersion(self.PARTS, "liberty").to_frame()
        self.assertEqual(list(frame.columns), ["text", "words", "hits", "per_million"])
        self.assertEqual(list(frame["hits"]), [1, 2, 3, 4, 5])

    def test_keywords_of_the_lines_are_not_taken(self):
        for keyword in ("width", "sort", "png"):
            with self.subTest(keyword), self.assertRaises(TypeError):
                qv7.dispersion(self.PARTS, "liberty", **{keyword: 5})
        with self.assertRaises(qv7.UsageError):
            qv7.dispersion(self.PARTS)


class Options(CorpusTestCase):
    def test_errors(self):
        c = self.corpus
        cases = [
            # An option the command lacks, and the options Python leaves out (output only).
            (TypeError, "bogus", lambda: qv7.wordlist(c.folder, bogus=1)),
            (TypeError, "format", lambda: qv7.wordlist(c.folder, format="json")),
            (TypeError, "png", lambda: qv7.concord(c.folder, "the", png="x.png")),
            # The checks of the settings, naming the keyword.
            (qv7.UsageError, "sort wants 'freq' or 'alpha'",
             lambda: qv7.wordlist(c.folder, sort="x")),
            (qv7.UsageError, "n wants a whole number from 2 to 8", lambda: qv7.clusters(c.folder, 9)),
            (qv7.UsageError, "min_freq wants", lambda: qv7.wordlist(c.folder, min_freq=0)),
            (qv7.UsageError, "span wants L,R", lambda: qv7.collocates(c.folder, "a", span="0,0")),
            (qv7.UsageError, "threads wants", lambda: qv7.wordlist(c.folder, threads=65)),
            (TypeError, "threads", lambda: qv7.clusters(c.folder, 2, threads=2)),
            (TypeError, "min_freq wants an int", lambda: qv7.wordlist(c.folder, min_freq="2")),
            (qv7.UsageError, "search words", lambda: qv7.concord(c.folder)),
            (qv7.UsageError, "seed needs sample", lambda: qv7.concord(c.folder, "a", seed=2)),
            (qv7.UsageError, "total cannot go with",
             lambda: qv7.concord(c.folder, "a", total=True, sample=2)),
            (qv7.UsageError, "count wants", lambda: qv7.concord(c.folder, "a", count=-1)),
            (qv7.UsageError, "sample wants", lambda: qv7.concord(c.folder, "a", sample=0)),
            (TypeError, "from_ wants an int", lambda: qv7.concord(c.folder, "a", from_="1")),
            (qv7.Failure, "no such file or folder", lambda: qv7.wordlist(c.path("missing"))),
            (qv7.Failure, "reference corpus holds no words",
             lambda: qv7.keywords(c.folder, c.write("empty.txt", ""))),
            # Named texts of which none could be read: the problems are in the message.
            (qv7.Failure, "no text could be read: " + c.path("only.docx") + ": no readable document",
             lambda: qv7.wordlist(c.write("only.docx", "PK\x03\x04 not a document"))),
            (qv7.Failure, "no text could be read: ",
             lambda: qv7.concord(c.path("only.docx"), "the")),
            # A NUL ends the name the system reads: refused, whatever the path's type.
            (ValueError, "null byte", lambda: qv7.wordlist(c.folder + "\0/a.txt")),
            (ValueError, "null byte", lambda: qv7.wordlist(os.fsencode(c.folder) + b"\0")),
            (ValueError, "null byte", lambda: qv7.detect([c.files[0], c.files[1] + "\0"])),
            (ValueError, "null byte", lambda: qv7.wordlist(c.folder, stop=c.files[0] + "\0")),
        ]
        for error, text, job in cases:
            with self.subTest(text):
                with self.assertRaises(error) as raised:
                    job()
                self.assertIn(text, str(raised.exception))
        self.assertTrue(issubclass(qv7.UsageError, ValueError))
        self.assertTrue(issubclass(qv7.Failure, RuntimeError))
        os.remove(c.path("empty.txt"))
        os.remove(c.path("only.docx"))

    def test_switches_lists_and_paths(self):
        c = self.corpus
        plain = [r.hit for r in qv7.concord(c.folder, "the")]
        self.assertEqual([r.hit for r in qv7.concord(c.folder, "the", case=False)], plain)
        self.assertEqual([r.hit for r in qv7.concord(c.folder, "the", case=None)], plain)
        self.assertEqual(sorted(set(plain)), ["The", "the"])
        self.assertEqual({r.hit for r in qv7.concord(c.folder, "the", case=True)}, {"the"})
        import pathlib
        self.assertEqual(len(qv7.wordlist(pathlib.Path(c.folder))), len(qv7.wordlist(c.files)))
        self.assertEqual(qv7.concord(c.files[0], "cat", limit=1).info["hits"], 1)
        # bytes paths are names as the system gives them, not sequences of numbers; a name that
        # is not UTF-8 keeps its bytes, given as bytes or as the str os.fsdecode makes of them.
        self.assertEqual(len(qv7.wordlist(os.fsencode(c.folder))), len(qv7.wordlist(c.files)))
        self.assertEqual(qv7.wordlist([os.fsencode(f) for f in c.files]).info["texts"], 2)
        with tempfile.TemporaryDirectory(prefix="qv7-python-") as folder:
            odd = os.path.join(os.fsencode(folder), b"caf\xe9.txt")
            with open(odd, "wb") as f:
                f.write(b"odd name")
            for path in (odd, os.fsdecode(odd)):
                with self.subTest(path=path):
                    result = qv7.wordlist(path)
                    self.assertEqual((result.info["texts"], result.problems), (1, []))
                    self.assertEqual(qv7.detect(path)[0].bytes, 8)
        self.assertEqual(len(qv7.concord(c.files, regex=("dog", "cat"))), 8)


class ProblemsAndDocs(CorpusTestCase):
    def test_problems_come_with_the_result(self):
        c = self.corpus
        docx = c.write("report.docx", "PK\x03\x04 not a document")
        os.symlink(c.path("gone.txt"), c.path("broken.txt"))
        try:
            for name, job in [("wordlist", lambda: qv7.wordlist(c.folder)),
                              ("concord", lambda: qv7.concord(c.folder, "cat")),
                              ("collocates", lambda: qv7.collocates(c.folder, "cat")),
                              ("detect", lambda: qv7.detect(c.folder, zip_mask="*"))]:
                with self.subTest(name):
                    problems = job().problems
                    expected = [(c.path("broken.txt"), "is a link that leads nowhere")]
                    if name != "detect":  # detect describes the bytes of a .docx as they are
                        expected.append((docx, "no readable document"))
                    self.assertEqual(problems, expected)
            self.assertEqual(qv7.wordlist(c.files).problems, [])
            keys = qv7.keywords(c.folder, c.files[1], max_p=1)
            self.assertEqual(len(keys.problems), 2)
        finally:
            os.remove(docx)
            os.remove(c.path("broken.txt"))

    def test_docstrings_list_every_keyword(self):
        cases = [
            (qv7.concord, ["width", "sort", "case", "limit", "skip_punctuation", "allowed", "context",
                           "horizon", "locale", "code_page", "tag_suffix", "codepage", "bytes",
                           "regex", "regex_timeout",
                           "words", "mask", "zip_mask", "exclude_dirs", "exclude_ext", "recurse"]),
            (qv7.wordlist, ["sort", "order", "min_freq", "min_len", "top", "tag_span", "tag_suffix",
                            "code_page", "allowed", "words", "lemmas", "stop", "show", "locale",
                            "ignore_case", "allow_commas", "mask", "recurse", "threads"]),
            (qv7.clusters, ["min_freq", "top", "tag_suffix", "lemmas", "stop", "recurse"]),
            (qv7.keywords, ["min_freq", "max_p", "min_bic", "top", "negative", "include_absent",
                            "sort", "stop", "threads"]),
            (qv7.collocates, ["span", "min_freq", "min_joint", "measure", "top", "lemmas", "locale"]),
            (qv7.detect, ["quick", "mask", "zip_mask", "exclude_dirs", "exclude_ext", "recurse"]),
        ]
        for job, keywords in cases:
            with self.subTest(job.__name__):
                doc = job.__doc__
                for keyword in keywords:
                    self.assertIn("\n  " + keyword + " (", doc)
                self.assertIn("problems", doc)
        self.assertNotIn("\n  threads (", qv7.clusters.__doc__)

    def test_signatures_name_every_keyword(self):
        import inspect
        import pydoc
        import re
        for job in (qv7.concord, qv7.wordlist, qv7.clusters, qv7.keywords, qv7.collocates,
                    qv7.detect):
            with self.subTest(job.__name__):
                listed = re.findall(r"\n  (\w+) \(", job.__doc__)
                parameters = inspect.signature(job).parameters.values()
                keyword_only = [p.name for p in parameters if p.kind == p.KEYWORD_ONLY]
                self.assertEqual(keyword_only, listed)
                shown = pydoc.render_doc(job, renderer=pydoc.plaintext)
                self.assertNotIn("**kwargs", shown)
                self.assertIn(job.__name__ + "(", shown)

    def test_keywords_cover_the_commands_options(self):
        # Every option of the command that sets the job is a keyword of the same name; what
        # only shapes the printed output (formats, pictures, --info) and the operands given as
        # options (--reference, --n) are left out.
        import keyword
        import re
        import subprocess
        from qv7_test_support import QV7
        output_only = {"--format", "--info", "--help", "--png", "--pdf", "--force", "--pixels",
                       "--font", "--size", "--style", "--wrap", "--reference", "--n"}
        # The corpus index and a reference from one are a qv7.Corpus in place of paths.
        output_only |= {"--index", "--reference-index", "--reference-where",
                        "--reference-text"}
        for job, command in [(qv7.concord, "concord"), (qv7.wordlist, "wordlist"),
                             (qv7.clusters, "clusters"), (qv7.keywords, "keywords"),
                             (qv7.collocates, "collocates"), (qv7.detect, "detect"),
                             (qv7.texts, "texts")]:
            with self.subTest(command):
                shown = subprocess.run([QV7, command, "--help"], check=True, capture_output=True,
                                       text=True).stdout
                options = set(re.findall(r"^  (--[a-z-]+)", shown, re.M)) - output_only
                # codepage: the old spelling, kept as an alias of code_page.
                listed = set(re.findall(r"\n  (\w+) \(", job.__doc__)) - {"codepage"}
                # An option named as a word of Python (--from) is a keyword with "_" after it.
                names = {o[2:].replace("-", "_") for o in options}
                self.assertEqual({n + "_" if keyword.iskeyword(n) else n for n in names}, listed)

    def test_concordance_columns(self):
        lines = qv7.concord(self.corpus.folder, "cat")
        self.assertEqual(lines.columns[:3], ["file", "search_number", "hit_pos_in_characters"])
        self.assertEqual(lines.columns[-3:], ["left", "hit", "right"])
        self.assertEqual(len(lines.columns), 17)
        self.assertEqual(list(lines[0]._asdict()), lines.columns)


class Tables(CorpusTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.words = qv7.wordlist(cls.corpus.folder)

    def test_sequence(self):
        words = self.words
        self.assertEqual(words[0].word.lower(), "the")
        self.assertEqual(words[-1].rank, len(words))
        self.assertEqual([w.rank for w in words], list(range(1, len(words) + 1)))
        with self.assertRaises(IndexError):
            words[len(words)]
        with self.assertRaises(IndexError):
            words[-len(words) - 1]
        self.assertIn("word='the', freq=8", repr(words[0]))

    def test_frame(self):
        try:
            import pandas  # noqa: F401
        except ImportError:
            self.skipTest("pandas is not installed")
        frame = self.words.to_frame()
        self.assertEqual(list(frame.columns), self.words.columns)
        self.assertEqual(list(frame["word"]), [w.word for w in self.words])
        self.assertEqual(list(frame["freq"]), [w.freq for w in self.words])
        near = qv7.collocates(self.corpus.folder, "cat", span="2,1")
        self.assertEqual(list(near.to_frame().columns)[:7],
                         ["collocate", "freq", "joint", "L2", "L1", "R1", "dice"])

    def test_frame_without_pandas(self):
        saved = sys.modules.get("pandas")
        sys.modules["pandas"] = None  # makes "import pandas" fail
        try:
            words = qv7.wordlist(self.corpus.folder)  # the jobs never need pandas
            with self.assertRaises(ImportError) as raised:
                words.to_frame()
            self.assertIn("pandas", str(raised.exception))
        finally:
            if saved is None:
                del sys.modules["pandas"]
            else:
                sys.modules["pandas"] = saved


class Lemmatiser(unittest.TestCase):
    def setUp(self):
        self.corpus = Corpus()
        self.addCleanup(self.corpus.cleanup)

    def test_lists(self):
        lemmas = self.corpus.write("lemmas.txt", "GO -> goes, went, gone\nSIT -> sat, sits\n")
        stop = self.corpus.write("stop.txt", "THE\nA\n")
        lem = qv7.Lemmatiser(slot=5)
        lem.load(lemmas, ignore_case=True)
        self.assertEqual(lem.headword("went"), "GO")
        self.assertEqual(lem.headword("Sat"), "SIT")  # the list ignores case
        self.assertIsNone(lem.headword("cat"))
        self.assertEqual(sorted(lem.variants("GO")), ["GOES", "GONE", "WENT"])
        self.assertEqual(lem.headwords(), ["GO", "SIT"])
        lem.load(stop, kind="stop", ignore_case=True)
        self.assertTrue(lem.contains("the", kind="stop"))
        self.assertFalse(lem.contains("cat", kind="stop"))
        lem.clear("lemma")
        self.assertIsNone(lem.headword("went"))
        with self.assertRaises(qv7.Failure):
            lem.load(self.corpus.path("missing.txt"))
        with self.assertRaises(ValueError):
            lem.load(lemmas, kind="nope")
        with self.assertRaises(ValueError):
            qv7.Lemmatiser(slot=22)

    def test_jobs_take_the_same_lists(self):
        lemmas = self.corpus.write("lemmas.txt", "SIT -> sat, sits\n")
        stop = self.corpus.write("stop.txt", "THE\n")
        words = qv7.wordlist(self.corpus.files, lemmas=lemmas, stop=stop, ignore_case=True)
        rows = [r for r in cli_json("wordlist", "--lemmas", lemmas, "--stop", stop,
                                    "--ignore-case", *self.corpus.files) if "rank" in r]
        self.assertEqual([(w.word, w.freq, w.forms) for w in words],
                         [(r["word"], r["freq"], r["forms"]) for r in rows])
        self.assertNotIn("the", [w.word.lower() for w in words])


class ListsAndWords(unittest.TestCase):
    """Lists looked up as the words are counted, how entries are shown, allowed characters."""

    def setUp(self):
        self.corpus = Corpus()
        self.addCleanup(self.corpus.cleanup)
        self.text = self.corpus.write("text.txt", "The cat sat. The CAT ran; don't stop, don't\n")

    def write_bytes(self, name, data):
        with open(self.corpus.path(name), "wb") as f:
            f.write(data)
        return self.corpus.path(name)

    def test_lists_match_every_spelling_whatever_their_encoding(self):
        cases = [
            ("UTF-8 with the signature", b"\xef\xbb\xbfthe\ncat\n"),
            ("UTF-16", "the\ncat\n".encode("utf-16")),
            ("UTF-8, tab lemma layout", None),
        ]
        for name, data in cases:
            with self.subTest(name):
                if data is None:
                    lemmas = self.write_bytes("lemmas.txt", "run\tran\nsit\tsat\n".encode())
                    words = qv7.wordlist(self.text, lemmas=lemmas)
                    self.assertEqual([(w.word, w.forms) for w in words if w.forms],
                                     [("run", "ran"), ("sit", "sat")])
                    continue
                stop = self.write_bytes("stop.bin", data)
                words = [w.word for w in qv7.wordlist(self.text, stop=stop)]
                self.assertNotIn("the", words)
                self.assertNotIn("cat", words)
                self.assertIn("sat", words)

    def test_a_list_that_yields_nothing_says_which_line(self):
        lemmas = self.corpus.write("bad.txt", "; no headword\nwent\n")
        with self.assertRaisesRegex(ValueError, "bad.txt: no entry was read from the list "
                                                r"\(line 2: a form without a headword"):
            qv7.wordlist(self.text, lemmas=lemmas)

    def test_show_and_allowed_match_the_command(self):
        cases = [
            ({}, [], ["cat", "don", "t", "the"]),
            ({"show": "first"}, ["--show", "first"], ["cat", "don", "t", "The"]),
            ({"show": "upper"}, ["--show", "upper"], ["CAT", "DON", "T", "THE"]),
            ({"allowed": "'"}, ["--allowed", "'"], ["cat", "don't", "the", "ran"]),
        ]
        for keywords, options, first in cases:
            with self.subTest(str(keywords)):
                words = qv7.wordlist(self.text, **keywords)
                rows = [r for r in cli_json("wordlist", *options, self.text) if "rank" in r]
                self.assertEqual([w.word for w in words], [r["word"] for r in rows])
                self.assertEqual([w.word for w in list(words)[:len(first)]], first)
        with self.assertRaises(ValueError):
            qv7.wordlist(self.text, show="title")


class BadInputSaysSo(unittest.TestCase):
    """Masks that match nothing, unknown code pages and binary files are not silent."""

    def setUp(self):
        self.corpus = Corpus()
        self.addCleanup(self.corpus.cleanup)

    def test_masks_that_match_nothing_raise_naming_them(self):
        for job in (lambda **k: qv7.wordlist(self.corpus.folder, **k),
                    lambda **k: qv7.concord(self.corpus.folder, "cat", **k)):
            with self.assertRaisesRegex(qv7.Failure, r"no text matches the masks \(files \*\.htm"):
                job(mask="*.htm")

    def test_code_pages(self):
        for keyword in ("code_page", "codepage"):
            with self.subTest(keyword), self.assertRaisesRegex(ValueError, "1234 is not known here"):
                qv7.concord(self.corpus.folder, "cat", **{keyword: 1234})
        with self.assertRaisesRegex(ValueError, "1234 is not known here"):
            qv7.wordlist(self.corpus.folder, code_page=1234)
        self.assertEqual([w.word for w in qv7.wordlist(self.corpus.folder, code_page="auto")],
                         [w.word for w in qv7.wordlist(self.corpus.folder)])

    def test_a_binary_file_is_a_problem_not_a_text(self):
        with open(self.corpus.path("prog"), "wb") as f:
            f.write(b"\x7fELF\x02\x01\x01" + bytes(64) + b"words words words")
        words = qv7.wordlist(self.corpus.folder)
        self.assertIn((self.corpus.path("prog"), "not text (binary data): skipped"), words.problems)
        self.assertNotIn("words", [w.word for w in words])


class IcuWords(unittest.TestCase):
    """The jobs over ICU's words: Chinese, Thai and mixed text written without spaces."""

    FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                            "icu_collocates")

    def test_collocates(self):
        near = qv7.collocates(self.FIXTURES, "中国", words="icu", span="2,2")
        self.assertEqual((near.info["a"], near.info["N"], near.info["texts"]), (5, 26, 3))
        self.assertEqual((near[0].collocate, near[0].freq, near[0].joint), ("人民", 3, 3))
        rows = cli_json("collocates", "--words", "icu", "--span", "2,2", "中国", self.FIXTURES)
        self.assertEqual([(r.collocate, r.freq, r.joint, r.texts) for r in near],
                         [(r["collocate"], r["freq"], r["joint"], r["texts"]) for r in rows])
        # Between spaces 中国 is a word only once; the rest lies inside clauses.
        self.assertEqual(qv7.collocates(self.FIXTURES, "中国").info["a"], 1)

    def test_concord_phrase(self):
        lines = qv7.concord(self.FIXTURES, "中国 人民", words="icu")
        self.assertEqual([line.hit for line in lines], ["中国人民", "中国人民"])
        self.assertEqual(len(qv7.concord(self.FIXTURES, "中国 人民")), 0)


class AnnotatedCorpora(unittest.TestCase):
    """CoNLL-U and vertical files: the module's texts, lists by attribute, attribute filters and
    metadata conditions give the command's rows."""

    CONLLU = ("# newpar\n1\tDogs\tdog\tNOUN\t_\t_\t0\t_\t_\t_\n"
              "2\tbark\tbark\tVERB\t_\t_\t0\t_\t_\tSpaceAfter=No\n"
              "3\t.\t.\tPUNCT\t_\t_\t0\t_\t_\t_\n\n")
    VRT = ("<text id=\"a\" year=\"1851\">\n<s>\nCats\tNNS\nsing\tVBP\n</s>\n</text>\n"
           "<text id=\"b\" year=\"1902\">\nBirds\tNNS\n</text>\n")

    @classmethod
    def setUpClass(cls):
        cls._dir = tempfile.TemporaryDirectory(prefix="qv7-python-")
        cls.folder = cls._dir.name
        for name, text in [("a.conllu", cls.CONLLU), ("b.vrt", cls.VRT)]:
            with open(os.path.join(cls.folder, name), "w", encoding="utf-8") as f:
                f.write(text)

    @classmethod
    def tearDownClass(cls):
        cls._dir.cleanup()

    def test_records_equal_the_commands_rows(self):
        f = self.folder
        cases = [
            ("texts", lambda: qv7.texts(f, attributes="word,pos"),
             ["texts", "--attributes", "word,pos", f]),
            ("texts where", lambda: qv7.texts(f, where={"year": "18*"}),
             ["texts", "--where", "year=18*", f]),
            ("wordlist by lemma", lambda: qv7.wordlist(f, by="lemma"),
             ["wordlist", "--by", "lemma", f]),
            ("concord attr", lambda: qv7.concord(f, "?*", attr="upos=VERB"),
             ["concord", "--attr", "upos=VERB", "?*", f]),
            ("concord cql", lambda: qv7.concord(f, cql="[lemma='dog'] [upos='VERB']"),
             ["concord", "--cql", "[lemma='dog'] [upos='VERB']", f]),
        ]
        for name, job, arguments in cases:
            with self.subTest(name):
                records = job()
                rows = cli_json(*arguments)
                self.assertGreater(len(records), 0)
                self.assertEqual(records.columns, list(rows[0]))
                # A record holds the metadata its text has; qv7 gives every key, empty where a
                # text has none.
                rows = [{k: v for k, v in row.items() if not (k.startswith("meta_") and v == "")}
                        for row in rows]
                self.assertEqual([r._asdict() for r in records], rows)

    def test_texts_frame_has_a_column_per_metadata_key(self):
        frame = qv7.texts(self.folder).to_frame()
        self.assertEqual(list(frame.columns),
                         ["text", "format", "tokens", "sentences", "paragraphs", "meta_id",
                          "meta_year"])
        self.assertEqual(list(frame["tokens"]), [3, 2, 1])

    def test_bad_conditions_say_so(self):
        for kwargs, message in [({"where": "year"}, "where wants KEY=VALUE"),
                                ({"format_in": "docx"}, "format_in wants one of")]:
            with self.subTest(message):
                with self.assertRaisesRegex(ValueError, message):
                    qv7.texts(self.folder, **kwargs)


class IndexedCorpora(unittest.TestCase):
    """A qv7.Corpus (an index built by qv7.build_index) gives every job's records as the paths
    it was built from do, for the whole corpus and for subcorpora; qv7 gives the same rows."""

    VRT = ("<!-- #attributes word pos -->\n<text id=\"a\" year=\"1851\">\n<p>\n<s>\nThe\tDT\nold\tJJ\ncat\tNN\nsat\tVBD\n"
           "</s>\n</p>\n</text>\n<text id=\"b\" year=\"1902\">\n<s>\nA\tDT\ncat\tNN\nsang\tVBD\n"
           "</s>\n</text>\n")

    @classmethod
    def setUpClass(cls):
        cls._dir = tempfile.TemporaryDirectory(prefix="qv7-python-")
        cls.folder = os.path.join(cls._dir.name, "corpus")
        os.mkdir(cls.folder)
        texts = [("a.txt", "The cat sat on the mat. The dog saw the cat.\n"),
                 ("b.txt", "Cats and dogs; the old dog slept.\n\nThe end.\n"),
                 ("c.vrt", cls.VRT)]
        for name, text in texts:
            with open(os.path.join(cls.folder, name), "w", encoding="utf-8") as f:
                f.write(text)
        cls.index = os.path.join(cls._dir.name, "corpus.idx")
        cls.corpus = qv7.build_index(cls.folder, cls.index, threads=1)

    @classmethod
    def tearDownClass(cls):
        cls._dir.cleanup()

    def test_jobs_on_the_index_are_the_jobs_on_the_paths(self):
        c, f = self.corpus, self.folder
        cases = [
            ("wordlist", c.wordlist(), qv7.wordlist(f)),
            ("wordlist by pos", c.wordlist(by="pos"), qv7.wordlist(f, by="pos")),
            ("wordlist of a subcorpus", c.subcorpus({"year": "18*"}).wordlist(),
             qv7.wordlist(f, where="year=18*")),
            ("clusters", c.clusters(2), qv7.clusters(f, 2)),
            ("concord", c.concord("the/cat*", sort="right1", width=10),
             qv7.concord(f, "the/cat*", sort="right1", width=10)),
            ("concord of a subcorpus", qv7.Corpus(self.index, where="year=19*").concord("cat"),
             qv7.concord(f, "cat", where="year=19*")),
            ("collocates", c.collocates("cat", span="2,2"), qv7.collocates(f, "cat", span="2,2")),
            ("dispersion", c.dispersion("the"), qv7.dispersion(f, "the")),
            ("texts", c.texts(), qv7.texts(f)),
            ("keywords against paths", c.keywords(os.path.join(f, "a.txt"), max_p=1),
             qv7.keywords(f, os.path.join(f, "a.txt"), max_p=1)),
        ]
        for name, indexed, scanned in cases:
            with self.subTest(name):
                self.assertGreater(len(scanned), 0)
                self.assertEqual([r._asdict() for r in indexed], [r._asdict() for r in scanned])
                self.assertEqual(indexed.info, scanned.info)

    def test_count(self):
        for words in ["the", "cat*", "zebra"]:
            with self.subTest(words):
                self.assertEqual(self.corpus.count(words), qv7.concord(self.folder, words).info)

    def test_keywords_of_a_subcorpus_against_another_equal_the_command(self):
        older = self.corpus.subcorpus("year=18*")
        newer = qv7.Corpus(self.index, where={"year": "19*"})
        records = older.keywords(newer, max_p=1, negative=True, include_absent=True)
        rows = cli_json("keywords", "--index", self.index, "--where", "year=18*",
                        "--reference-where", "year=19*", "--max-p", "1", "--negative",
                        "--include-absent")
        self.assertGreater(len(rows), 0)
        self.assertEqual(len(records), len(rows))
        for record, row in zip(records, rows):
            for key, value in row.items():
                self.assertTrue(same(record._asdict()[key], value), (key, row))

    def test_the_corpus_object(self):
        sub = self.corpus.subcorpus("year=18*")
        self.assertEqual(len(self.corpus), 4)
        self.assertEqual(len(sub), 1)
        self.assertEqual(sub.where, ["year=18*"])
        self.assertEqual(sub.folder, self.index)
        self.assertIn("where=['year=18*']", repr(sub))

    def test_what_an_index_cannot_take_says_so(self):
        with self.assertRaisesRegex(ValueError, "mask cannot go with an index"):
            self.corpus.wordlist(mask="*.txt")
        with self.assertRaisesRegex(ValueError, "locale cannot go with an index"):
            self.corpus.concord("cat", locale=0x0407)
        with self.assertRaises(Exception):
            qv7.Corpus(self.folder)  # a corpus, not an index
        # A folder holding a file of the user's is refused and left as it was.
        with tempfile.TemporaryDirectory(prefix="qv7-python-") as kept:
            mine = os.path.join(kept, "notes.txt")
            with open(mine, "w", encoding="utf-8") as f:
                f.write("mine")
            with self.assertRaisesRegex(Exception, "refused"):
                qv7.build_index(self.folder, kept)
            self.assertEqual(os.listdir(kept), ["notes.txt"])

    def test_texts_added_to_an_index_give_the_jobs_of_all_the_texts(self):
        with tempfile.TemporaryDirectory(prefix="qv7-python-") as scratch:
            index = os.path.join(scratch, "grown.idx")
            first = [os.path.join(self.folder, "a.txt")]
            rest = [os.path.join(self.folder, name) for name in ("b.txt", "c.vrt")]
            qv7.build_index(first, index, threads=1)
            grown = qv7.add_to_index(rest, index, threads=1)
            self.assertEqual(len(grown), 4)
            for name, records, expected in [
                    ("wordlist", grown.wordlist(), qv7.wordlist(first + rest)),
                    ("concord", grown.concord("the"), qv7.concord(first + rest, "the"))]:
                with self.subTest(name):
                    self.assertEqual([r._asdict() for r in records],
                                     [r._asdict() for r in expected])
            with self.assertRaisesRegex(Exception, "already in the index"):
                qv7.add_to_index(first, index)
            with self.assertRaises(TypeError):
                qv7.add_to_index(rest, index, words="icu")  # the index keeps its own
            self.assertEqual(sorted(os.listdir(scratch)), ["grown.idx"])


if __name__ == "__main__":
    unittest.main()
