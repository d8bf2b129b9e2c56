"""Long jobs run without the interpreter's lock and stop on Ctrl-C (SIGINT), raising
KeyboardInterrupt, after which the module works as before; jobs started from several threads
take their turns."""

import os
import signal
import threading
import time
import unittest

import qv7
from qv7_test_support import CorpusTestCase

# A text of about 2 MB; named 200 times over, it makes a job of several seconds.
COPIES = 200


class Interrupt(CorpusTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        words = " ".join(f"word{i % 5000} the cat" for i in range(120000))
        cls.big = cls.corpus.write("big.txt", (words + "\n") * 1)
        cls.long = [cls.big] * COPIES

    def interrupted_after(self, seconds, job):
        """Sends SIGINT to this process after `seconds` from another thread while the job runs;
        returns how long the job took to give up."""
        timer = threading.Timer(seconds, os.kill, (os.getpid(), signal.SIGINT))
        start = time.monotonic()
        timer.start()
        try:
            with self.assertRaises(KeyboardInterrupt):
                job()
        finally:
            timer.cancel()
        return time.monotonic() - start

    def test_each_job_stops(self):
        one = time.monotonic()
        qv7.wordlist(self.big)
        one = time.monotonic() - one
        jobs = [
            ("wordlist", lambda: qv7.wordlist(self.long)),
            ("clusters", lambda: qv7.clusters(self.long, 3)),
            ("keywords", lambda: qv7.keywords(self.long, self.big)),
            ("collocates", lambda: qv7.collocates(self.long, "cat")),
            ("concord", lambda: qv7.concord(self.long, "cat")),
        ]
        for name, job in jobs:
            with self.subTest(name):
                took = self.interrupted_after(0.3, job)
                # The whole job would take COPIES times one text; it stops within a few texts.
                self.assertLess(took, 0.3 + 20 * one + 1.0, name)
        # The module is left usable: the same job, uninterrupted, gives its full result.
        self.assertEqual(qv7.concord(self.corpus.files, "cat").info["texts"], 2)

    def test_lock_released_while_running(self):
        ticks = []
        stop = threading.Event()

        def tick():
            while not stop.is_set():
                ticks.append(time.monotonic())
                time.sleep(0.01)

        thread = threading.Thread(target=tick)
        start = time.monotonic()
        thread.start()
        try:
            qv7.wordlist([self.big] * 20)
        finally:
            end = time.monotonic()
            stop.set()
            thread.join()
        during = [t for t in ticks if start + 0.1 < t < end - 0.1]
        # With the lock held for the whole job, the other thread could not tick at all.
        if end - start > 0.5:
            self.assertGreater(len(during), 5)

    def test_jobs_from_several_threads(self):
        # Each job loads its own stop list into the lemmatiser's one shared slot; run side by
        # side without taking turns, one would list the other's words.
        c = self.corpus
        stops = [c.write("stop-cat.txt", "CAT\n"), c.write("stop-the.txt", "THE\n")]

        def listing(stop):
            return [(w.word, w.freq) for w in qv7.wordlist([self.big] * 3 + c.files, stop=stop,
                                                            ignore_case=True)]

        expected = [listing(stop) for stop in stops]
        results = {}

        def run(i):
            results[i] = listing(stops[i % 2])

        threads = [threading.Thread(target=run, args=(i,)) for i in range(6)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        for i in range(6):
            self.assertEqual(results[i], expected[i % 2], i)


if __name__ == "__main__":
    unittest.main()
