#!/usr/bin/python3
"""Sharded indexes on a local Dask cluster of one worker and of two (README.md): the Brown
corpus COPIES times over (default 40, about 400 MB) written into a scratch folder, built into
SHARDS shards (default 8), then its word list and the count of "the"; each timed on one worker
process and on two, one thread each, with the ratio of the times. Also the sizes the plan of
docs/scale.md is drawn from: text and index bytes per shard, a worker's peak memory, and the
bytes each merge moves from the workers.

    PYTHONPATH=build/python /usr/bin/python3 bench/dask_scale.py [COPIES] [SHARDS]

Environment: QV7_SHARED_DATA_DIR (default ../shared/data beside the project).
"""

import os
import pickle
import re
import resource
import sys
import tempfile
import time
import zipfile

import qv7
import qv7.dask
from distributed import Client, LocalCluster

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.environ.get("QV7_SHARED_DATA_DIR", os.path.join(ROOT, "..", "shared", "data"))


def make_corpus(folder, copies):
    """Brown's 500 texts, `copies` times, one folder a copy; returns the text's bytes."""
    with zipfile.ZipFile(os.path.join(DATA, "brown.zip")) as archive:
        members = [m for m in archive.namelist() if re.search(r"(^|/)c[a-r][0-9][0-9]$", m)]
        texts = {os.path.basename(m): archive.read(m) for m in members}
    for copy in range(copies):
        target = os.path.join(folder, f"copy{copy:03d}")
        os.makedirs(target)
        for name, text in texts.items():
            with open(os.path.join(target, name), "wb") as f:
                f.write(text)
    return copies * sum(len(t) for t in texts.values())


def peak_memory_mb():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024


def timed(work):
    start = time.perf_counter()
    result = work()
    return time.perf_counter() - start, result


def run(corpus, out, workers, shards):
    """The build, word list and count on `workers` worker processes: times and sizes."""
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        build_s, sharded = timed(lambda: qv7.dask.build_sharded_index(
            corpus, out, shards=shards, client=client, recurse=True))
        wordlist_s, words = timed(lambda: sharded.wordlist())
        count_s, counted = timed(lambda: sharded.count("the"))
        # What a word list's merge moves: each shard's entries, as Dask pickles them.
        parts = client.gather(sharded._submit_each(qv7.dask._list_on_shard, "wordlist", (),
                                                   {"threads": 1}))
        moved = [len(pickle.dumps(part)) for part in parts]
        memory = client.run(peak_memory_mb)
    return {
        "build": build_s, "wordlist": wordlist_s, "count": count_s, "types": len(words),
        "tokens": words.info["tokens"], "hits": counted["hits"], "manifest": sharded.manifest,
        "moved": moved, "memory": max(memory.values()),
    }


def main():
    copies = int(sys.argv[1]) if len(sys.argv) > 1 else 40
    shards = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    if not os.path.exists(os.path.join(DATA, "brown.zip")):
        print(f"dask_scale: skipped, no brown.zip in {DATA}")
        return 0
    # Everything is written in a scratch folder of this run's own, removed with it.
    with tempfile.TemporaryDirectory(prefix="qv7-dask-scale-") as scratch:
        corpus = os.path.join(scratch, "brown")
        text_bytes = make_corpus(corpus, copies)
        print(f"Brown x{copies}: {text_bytes / 1e6:.1f} MB of text in {copies * 500} files, "
              f"{shards} shards")
        results = {}
        for workers in (1, 2):
            results[workers] = run(corpus, os.path.join(scratch, f"shards{workers}"), workers,
                                   shards)
        one, two = results[1], results[2]
        assert one["types"] == two["types"] and one["hits"] == two["hits"]
        print(f"{'':24} {'1 worker':>10} {'2 workers':>10} {'ratio':>7}  goal")
        for what, goal in (("build", ">= 1.7"), ("wordlist", ">= 1.7"), ("count", "-")):
            print(f"{what + (' (s)'):24} {one[what]:10.2f} {two[what]:10.2f} "
                  f"{one[what] / two[what]:7.2f}  {goal}")
        listed = two["manifest"]["shards"]
        print(f"build speed, 2 workers: {text_bytes / 1e6 / two['build']:.1f} MB/s of text")
        print(f"tokens {two['tokens']}, word list types {two['types']}, 'the' {two['hits']} hits")
        print(f"per shard: {sum(s['texts'] for s in listed) / len(listed):.0f} texts, "
              f"{sum(s['tokens'] for s in listed) / len(listed) / 1e6:.2f} M tokens, index "
              f"{sum(s['bytes'] for s in listed) / len(listed) / 1e6:.1f} MB "
              f"({sum(s['bytes'] for s in listed) / text_bytes:.2f}x the text)")
        print(f"word list merge moves {sum(two['moved']) / 1e6:.2f} MB "
              f"({sum(two['moved']) / len(two['moved']) / 1e6:.2f} MB a shard)")
        print(f"peak memory of a worker: {one['memory']:.0f} MB (1 worker), "
              f"{two['memory']:.0f} MB (2 workers)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
