"""Sharded indexes on a Dask cluster of two worker processes: whatever the number of shards,
the answers are those of one index of all the texts, and a damaged shard is an error that names
it."""

import os
import signal
import tempfile
import threading
import time
import unittest

import qv7
from qv7_test_support import DATA, Corpus

try:
    from distributed import Client, LocalCluster

    import qv7.dask
except ImportError:  # Debian's python3-distributed is not installed
    LocalCluster = None


def rows(table):
    return [row._asdict() for row in table]


@unittest.skipIf(LocalCluster is None, "no dask: python3-distributed is not installed")
class ShardedAnswersAreOneIndexs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.cluster = LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None)
        cls.client = Client(cls.cluster)
        # Every index of the tests is written in this scratch folder, removed with it.
        cls.scratch_folder = tempfile.TemporaryDirectory(prefix="qv7-dask-")
        cls.scratch = cls.scratch_folder.name

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()
        cls.scratch_folder.cleanup()

    def folder(self, name):
        return os.path.join(self.scratch, name)

    def sharded(self, sources, shards, name):
        return qv7.dask.build_sharded_index(sources, self.folder(name), shards=shards,
                                            client=self.client)

    def assert_same_answers(self, one, sharded, words, clusters=True):
        self.assertEqual(rows(one.texts()), sharded.texts())
        for word in words:
            self.assertEqual(one.count(word), sharded.count(word), word)
            whole = one.concord(word)
            lines = sharded.concord(word)
            self.assertEqual(rows(whole), list(lines), word)
            self.assertEqual(whole.info, lines.info, word)
        # Pages: at the start, across the shards' texts, past the end; in position order and
        # sorted, ties between shards in corpus order.
        for sort in (None, "right1,right2", "-left1,hit", "file"):
            for from_, count in ((0, 10), (117, 25), (10**6, 5)):
                self.assertEqual(
                    rows(one.concord("the", from_=from_, count=count, sort=sort)),
                    list(sharded.concord("the", from_=from_, count=count, sort=sort)),
                    (sort, from_))
            self.assertEqual(rows(one.concord(words[0], sort=sort)),
                             list(sharded.concord(words[0], sort=sort)), sort)
        for keywords in ({}, {"sort": "alpha"}, {"min_freq": 3, "top": 200}, {"show": "upper"},
                         {"min_len": 6}):
            whole = one.wordlist(**keywords)
            merged = sharded.wordlist(**keywords)
            self.assertEqual(rows(whole), list(merged), keywords)
            self.assertEqual(whole.info, merged.info, keywords)
        # Clusters are merged as word lists are; a large corpus's lists of them are long.
        for n, keywords in ((2, {}), (3, {"min_freq": 2, "top": 300})) if clusters else ():
            whole = one.clusters(n, **keywords)
            merged = sharded.clusters(n, **keywords)
            self.assertEqual(rows(whole), list(merged), (n, keywords))
            self.assertEqual(whole.info, merged.info, (n, keywords))
        for word in words:
            whole = one.dispersion(word)
            spread = sharded.dispersion(word)
            self.assertEqual(rows(whole), list(spread), word)
            self.assertEqual(whole.info, spread.info, word)  # the measures, to the last bit

    def test_real_corpora_in_one_three_and_seven_shards(self):
        for zip_name, words in (("inaugural.zip", ["liberty", "the"]),
                                ("brown.zip", ["jurisdiction", "saxophone", "the"])):
            clusters = zip_name != "brown.zip"
            source = os.path.join(DATA, zip_name)
            if not os.path.exists(source):
                self.skipTest(f"{zip_name} is not in {DATA}")
            one = qv7.build_index(source, self.folder(zip_name + ".one"))
            for shards in (1, 3, 7):
                with self.subTest(corpus=zip_name, shards=shards):
                    sharded = self.sharded(source, shards, f"{zip_name}.{shards}")
                    listed = sharded.manifest["shards"]
                    self.assertEqual(sum(s["texts"] for s in listed), len(one.texts()))
                    self.assertEqual(len(listed), shards)
                    self.assert_same_answers(one, sharded, words, clusters)

    def test_a_small_corpus_with_shards_left_empty(self):
        corpus = Corpus()
        self.addCleanup(corpus.cleanup)
        one = qv7.build_index(corpus.folder, self.folder("small.one"))
        sharded = self.sharded(corpus.folder, 7, "small.7")
        self.assertLessEqual(len(sharded.manifest["shards"]), 2)  # two texts, two shards at most
        self.assert_same_answers(one, sharded, ["cat", "sat", "dog"])

    def test_texts_added_go_to_their_shards_and_the_answers_stay_one_indexs(self):
        first, more = Corpus(), Corpus()
        self.addCleanup(first.cleanup)
        self.addCleanup(more.cleanup)
        more.write("c.txt", "The cat and the dog met a cat.\n\nThe end of the cat.\n")
        one = qv7.build_index(first.folder, self.folder("added.one"))
        one = qv7.add_to_index(more.folder, one.folder)
        sharded = self.sharded(first.folder, 5, "added")
        added = qv7.dask.add_to_sharded_index(more.folder, sharded.folder, client=self.client)
        self.assertEqual(len(added), 5)
        self.assert_same_answers(one, added, ["cat", "the", "dog"])
        with self.assertRaisesRegex(qv7.UsageError, "holds .* already"):
            qv7.dask.add_to_sharded_index(more.folder, sharded.folder, client=self.client)

    def test_texts_sharded_by_a_metadata_value_keep_together(self):
        corpus = Corpus()
        self.addCleanup(corpus.cleanup)
        for name, years in (("p.vrt", ("1850", "1900", "1850")), ("q.vrt", ("1900", "1950"))):
            corpus.write(name, "".join(
                f'<text id="{name[0]}{i}" year="{year}">\n<s>\nThe\ncat\nsat\n{year}\n</s>\n</text>\n'
                for i, year in enumerate(years)))
        one = qv7.build_index(corpus.folder, self.folder("years.one"))
        sharded = qv7.dask.build_sharded_index(corpus.folder, self.folder("years"), shards=3,
                                               client=self.client, by="year")
        year_of = {row.text: row._asdict().get("meta_year") for row in one.texts()}
        shard_of_year = {}
        for text, shard in sharded.manifest["texts"]:
            self.assertEqual(shard_of_year.setdefault(year_of[text], shard), shard, text)
        self.assertEqual(sharded.manifest["by"], "year")
        self.assert_same_answers(one, sharded, ["cat", "the", "1900"])

    def test_the_same_texts_go_to_the_same_shards(self):
        corpus = Corpus()
        self.addCleanup(corpus.cleanup)
        first = self.sharded(corpus.folder, 5, "again.1").manifest
        second = self.sharded(corpus.folder, 5, "again.2").manifest
        self.assertEqual(first["texts"], second["texts"])
        self.assertEqual([s["checksum"] for s in first["shards"]],
                         [s["checksum"] for s in second["shards"]])

    def test_a_damaged_shard_is_an_error_that_names_it(self):
        corpus = Corpus()
        self.addCleanup(corpus.cleanup)
        for damage in ("manifest", "postings"):
            with self.subTest(damage=damage):
                sharded = self.sharded(corpus.folder, 2, "damaged." + damage)
                shard = sharded.manifest["shards"][-1]["name"]
                folder = os.path.join(sharded.folder, shard)
                if damage == "manifest":
                    # A shard replaced by another index: its manifest is not the one listed.
                    with open(os.path.join(folder, "manifest.qv7i"), "r+b") as f:
                        f.seek(-1, os.SEEK_END)
                        last = f.read(1)
                        f.seek(-1, os.SEEK_END)
                        f.write(bytes([last[0] ^ 0xFF]))
                else:
                    os.truncate(os.path.join(folder, "postings-0.qv7i"), 9)
                with self.assertRaisesRegex(qv7.Failure, "shard " + shard):
                    sharded.count("cat")
                with self.assertRaisesRegex(qv7.Failure, "shard " + shard):
                    sharded.wordlist()

    def test_a_worker_lost_during_a_query_still_gives_the_whole_answer(self):
        source = os.path.join(DATA, "brown.zip")
        if not os.path.exists(source):
            self.skipTest(f"brown.zip is not in {DATA}")
        one = qv7.build_index(source, self.folder("lost.one"))
        sharded = self.sharded(source, 4, "lost")
        expected = rows(one.wordlist())
        pids = self.client.run(os.getpid)
        answer = {}
        asking = threading.Thread(target=lambda: answer.setdefault("rows", sharded.wordlist()))
        asking.start()
        # The first worker seen running a task of the query is killed outright; the scheduler
        # gives its tasks to the other worker (and to the one its nanny starts again).
        killed = None
        while asking.is_alive() and killed is None:
            for worker, keys in self.client.processing().items():
                if keys and worker in pids:
                    os.kill(pids[worker], signal.SIGKILL)
                    killed = worker
                    break
            time.sleep(0.005)
        asking.join()
        self.assertIsNotNone(killed, "no task of the query was seen running")
        self.assertEqual(list(answer["rows"]), expected)
        self.client.wait_for_workers(2, timeout=60)

    def test_what_cannot_be_asked_is_refused(self):
        corpus = Corpus()
        self.addCleanup(corpus.cleanup)
        sharded = self.sharded(corpus.folder, 2, "refusals")
        for call in (lambda: sharded.concord("cat", sample=3),
                     lambda: sharded.concord("cat", sort="middle"),
                     lambda: sharded.concord("cat", from_=-1),
                     lambda: sharded.wordlist(show="first"),
                     lambda: sharded.wordlist(min_freq=0),
                     lambda: self.sharded(corpus.folder, 0, "no.shards"),
                     lambda: self.sharded(corpus.folder, 2, "refusals")):  # not empty
            with self.assertRaises(qv7.UsageError):
                call()
        with self.assertRaisesRegex(qv7.Failure, "no sharded index"):
            qv7.dask.Corpus(corpus.folder, self.client)


if __name__ == "__main__":
    unittest.main()
