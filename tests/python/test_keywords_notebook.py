"""A notebook's session on real corpora: the key words of the State of the Union addresses
against the inaugural addresses, looked at as a data frame, checked against
`qv7 keywords --format json` on the same data. Skipped when the data is absent."""

import os
import unittest

import qv7
from qv7_test_support import DATA, cli_info, cli_json

STATE = os.path.join(DATA, "state_union.zip")
INAUGURAL = os.path.join(DATA, "inaugural.zip")


class KeywordsNotebook(unittest.TestCase):
    def test_session(self):
        if not (os.path.isfile(STATE) and os.path.isfile(INAUGURAL)):
            self.skipTest(f"no state_union.zip and inaugural.zip in {DATA!r}")

        # In [1]: the key words, every option at its default but the top 50.
        keys = qv7.keywords(STATE, INAUGURAL, top=50)
        print(f"{len(keys)} key words; {keys.info}")

        # In [2]: the same run by the command line.
        rows = cli_json("keywords", STATE, "--reference", INAUGURAL, "--top", "50")
        settings = cli_info("keywords", STATE, "--reference", INAUGURAL, "--top", "50")

        # Same corpus sizes and text counts.
        for key in ("size_target", "size_ref", "texts_target", "texts_ref"):
            self.assertEqual(keys.info[key], settings[key], key)

        # Same words in the same order, with every count and score equal.
        self.assertEqual(len(keys), len(rows))
        for record, row in zip(keys, rows):
            for column, value in row.items():
                self.assertEqual(getattr(record, column), value, (column, row))

        # In [3]: the frame a notebook would show; the default filters hold.
        try:
            import pandas  # noqa: F401
        except ImportError:
            return
        frame = keys.to_frame()
        print(frame.head(10).to_string())
        self.assertEqual(list(frame.columns), list(rows[0]))
        self.assertTrue((frame["ll"] > 0).all())
        self.assertTrue((frame["p"] <= 0.000001).all())
        self.assertTrue(frame["ll"].is_monotonic_decreasing)


if __name__ == "__main__":
    unittest.main()
