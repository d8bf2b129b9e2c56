"""What the tests of the Python module share: the qv7 program they compare it with (QV7_EXE),
the real-data folder (QV7_DATA), and a small corpus written to a scratch folder."""

import json
import os
import subprocess
import tempfile
import unittest

QV7 = os.environ.get("QV7_EXE", "")
DATA = os.environ.get("QV7_DATA", "")

# Two short texts: repeated words, a phrase, punctuation, capitals and a non-ASCII word, so
# that counts, positions, contexts and case folding all show.
TEXTS = {
    "a.txt": "The cat sat on the mat. The dog sat on the cat!\nCafé society met the cat.\n",
    "b.txt": "A dog and a cat. The cat ran; the dog sat.\n\nNew paragraph: the end.\n",
}


class Corpus:
    """A scratch folder holding TEXTS; removed with the object's cleanup()."""

    def __init__(self):
        self._dir = tempfile.TemporaryDirectory(prefix="qv7-python-")
        self.folder = self._dir.name
        for name, text in TEXTS.items():
            with open(os.path.join(self.folder, name), "w", encoding="utf-8") as f:
                f.write(text)
        self.files = [os.path.join(self.folder, name) for name in sorted(TEXTS)]

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, text):
        with open(self.path(name), "w", encoding="utf-8") as f:
            f.write(text)
        return self.path(name)

    def cleanup(self):
        self._dir.cleanup()


def cli_json(*arguments):
    """The objects qv7 prints with --format json, one per line."""
    out = subprocess.run([QV7, *arguments, "--format", "json"], check=True,
                         capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def cli_info(*arguments):
    """The run's information that qv7 prints on standard error with --info --format json."""
    err = subprocess.run([QV7, *arguments, "--format", "json", "--info"], check=True,
                         capture_output=True, text=True).stderr
    return json.loads(err.splitlines()[-1])


class CorpusTestCase(unittest.TestCase):
    """Tests over one Corpus, made once for the class."""

    @classmethod
    def setUpClass(cls):
        cls.corpus = Corpus()

    @classmethod
    def tearDownClass(cls):
        cls.corpus.cleanup()
