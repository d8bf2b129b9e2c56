"""Corpus indexes split into shards, built and searched on a Dask cluster (docs/scale.md).

    import qv7, qv7.dask
    from distributed import Client
    client = Client()                       # or Client("scheduler:8786")
    qv7.dask.build_sharded_index(["brown.zip"], "brown.shards", shards=8, client=client)
    corpus = qv7.dask.Corpus("brown.shards", client)
    corpus.count("the")                     # the totals of one index of all the texts
    corpus.concord("the", from_=100, count=50)

Texts go to shards by a hash of their names (or of a metadata value: `by="year"`), the same
texts to the same shard on every build. Each shard is an index of its own, built by a Dask task
with `qv7.build_index`; the folder's `shards.json` lists the shards with their sizes and the
checksums of their manifests, and every text in the order one index of all of them holds.
Answers are merged from the shards' answers so that they are exactly those of that one index:
totals are sums, and lines come in its order. A shard that cannot be read, or whose manifest is
not the one listed, is an error naming it.
"""

import hashlib
import heapq
import itertools
import json
import os

import qv7

MANIFEST = "shards.json"
FORMAT = "qv7-shards"
VERSION = 1
MOST_SHARDS = 4096

# The keywords of qv7.build_index that choose the texts (qv7.texts takes them too).
_CHOOSING = ("mask", "zip_mask", "exclude_dirs", "exclude_ext", "recurse", "format_in",
             "attributes", "where", "text")
# What a sharded concordance cannot give yet: a draw across the shards.
_NOT_ACROSS_SHARDS = ("sample", "seed")


def _shard_names(count):
    return [f"shard-{k:04d}" for k in range(count)]


def shard_of(key, shards):
    """The shard (0 to shards - 1) of a text whose name, or metadata value, is `key`."""
    digest = hashlib.blake2b(key.encode("utf-8", "surrogatepass"), digest_size=8).digest()
    return int.from_bytes(digest, "little") % shards


def _file_digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def _folder_bytes(folder):
    return sum(
        os.path.getsize(os.path.join(folder, name))
        for name in os.listdir(folder)
        if os.path.isfile(os.path.join(folder, name))
    )


def _exact_mask(name):
    # A mask without wildcards, ";" (between masks) or a leading blank matches its own name only.
    if any(c in name for c in "*?;\r") or name.startswith(" "):
        raise qv7.UsageError(f"a text whose name holds *, ?, ; or a leading blank cannot be given "
                             f"to a shard: {name}")
    return name


def _shard_entry(folder, corpus, expected):
    """What the manifest lists of a shard just written, once it holds the texts expected."""
    rows = corpus.texts()
    if [row.text for row in rows] != expected:
        raise qv7.Failure(f"shard {os.path.basename(folder)}: its index holds other texts than "
                          f"the {len(expected)} it was given")
    return {
        "texts": len(rows),
        "tokens": sum(row.tokens for row in rows),
        "bytes": _folder_bytes(folder),
        "checksum": _file_digest(os.path.join(folder, "manifest.qv7i")),
    }


def _build_shard(sources, folder, names, options):
    """A Dask task: the index of the texts `names` of the sources, in `folder`."""
    corpus = qv7.build_index(sources, folder, text=[_exact_mask(n) for n in names], **options)
    return _shard_entry(folder, corpus, names)


def _texts_in_order(sources, options, by):
    """The texts of the sources as one index would hold them: (name, key to shard by)."""
    table = qv7.texts(sources, **{k: v for k, v in options.items() if k in _CHOOSING})
    texts = []
    for row in table:
        if by is None:
            key = row.text
        else:
            value = row._asdict().get("meta_" + by)
            key = "" if value is None else value
        texts.append((row.text, key))
    return texts


def _shard_sources_and_options(sources, options):
    """The sources as a list of paths, and the options each shard's task reads them with: its
    texts are given by name (from those the options chose), and it reads on one thread unless
    told otherwise, as the cluster gives each task a core."""
    if isinstance(sources, (str, bytes, os.PathLike)):
        sources = [sources]
    options = {k: v for k, v in options.items() if k != "text"}
    options.setdefault("threads", 1)
    return [os.fspath(s) for s in sources], options


def _client_or_local(client):
    if client is not None:
        return client
    from distributed import get_client

    return get_client()


def build_sharded_index(sources, out, shards, client=None, by=None, **options):
    """Builds the texts of `sources` (files, folders, zips, as qv7.build_index reads them) into
    `shards` index shards in the folder `out` (missing or empty), one Dask task a shard on
    `client` (default: the current client). Texts go to shards by a hash of their names, or of
    their metadata value for the key `by`. Other keywords are qv7.build_index's. Returns the
    Corpus of the shards."""
    if not isinstance(shards, int) or not 1 <= shards <= MOST_SHARDS:
        raise qv7.UsageError(f"shards wants a whole number from 1 to {MOST_SHARDS}, not {shards!r}")
    if os.path.exists(out) and (not os.path.isdir(out) or os.listdir(out)):
        raise qv7.UsageError(f"{out} is not a missing or empty folder")
    client = _client_or_local(client)
    texts = _texts_in_order(sources, options, by)
    if not texts:
        raise qv7.Failure("the sources hold no text")
    assigned = [[] for _ in range(shards)]
    for name, key in texts:
        assigned[shard_of(key, shards)].append(name)
    os.makedirs(out, exist_ok=True)
    sources, options = _shard_sources_and_options(sources, options)
    names = _shard_names(shards)
    futures = {
        k: client.submit(_build_shard, sources, os.path.join(out, names[k]), assigned[k], options,
                         key=f"qv7-build-{names[k]}-{os.path.abspath(out)}", pure=False)
        for k in range(shards) if assigned[k]
    }
    built = dict(zip(futures, client.gather(list(futures.values()))))
    manifest = {
        "format": FORMAT,
        "version": VERSION,
        "by": by,
        "shard_count": shards,
        "shards": [dict(name=names[k], **built[k]) for k in sorted(built)],
        "texts": [[name, names[shard_of(key, shards)]] for name, key in texts],
    }
    _write_manifest(out, manifest)
    return Corpus(out, client)


def _write_manifest(folder, manifest):
    temporary = os.path.join(folder, MANIFEST + ".new")
    with open(temporary, "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
    os.replace(temporary, os.path.join(folder, MANIFEST))


def _add_to_shard(sources, folder, names, options, new):
    """A Dask task: the texts `names` of the sources added to the shard in `folder` (built
    when `new`), after its own."""
    before = [] if new else [row.text for row in qv7.Corpus(folder).texts()]
    masks = [_exact_mask(n) for n in names]
    if new:
        corpus = qv7.build_index(sources, folder, text=masks, **options)
    else:
        reading = {k: v for k, v in options.items() if k in _CHOOSING or k == "threads"}
        corpus = qv7.add_to_index(sources, folder, text=masks, **reading)
    return _shard_entry(folder, corpus, before + names)


def add_to_sharded_index(sources, folder, client=None, **options):
    """Adds the texts of `sources` to the sharded index in `folder`, each to the shard its name
    (or its metadata value, when the index was sharded `by` a key) hashes to, after that
    shard's own texts, read as the shard's index reads its texts (qv7.add_to_index); a shard
    that had no text is built. Texts the index holds already are refused. The manifest is
    written anew once every shard is done; a query meanwhile may fail naming a shard, never
    answer from a mixture. Returns the Corpus."""
    folder = os.fspath(folder)
    manifest = _read_manifest(folder)
    count = manifest.get("shard_count")
    if not isinstance(count, int) or not 1 <= count <= MOST_SHARDS:
        raise qv7.Failure(f"{folder}: its manifest does not say how many shards it has")
    client = _client_or_local(client)
    texts = _texts_in_order(sources, options, manifest.get("by"))
    held = {name for name, _ in manifest["texts"]}
    again = [name for name, _ in texts if name in held]
    if again:
        raise qv7.UsageError(f"the index holds {again[0]} already")
    if not texts:
        raise qv7.Failure("the sources hold no text")
    sources, options = _shard_sources_and_options(sources, options)
    names = _shard_names(count)
    assigned = {}
    for name, key in texts:
        assigned.setdefault(names[shard_of(key, count)], []).append(name)
    built = {s["name"] for s in manifest["shards"]}
    futures = {
        shard: client.submit(_add_to_shard, sources, os.path.join(folder, shard), added, options,
                             shard not in built, pure=False)
        for shard, added in assigned.items()
    }
    done = dict(zip(futures, client.gather(list(futures.values()))))
    shards = {s["name"]: s for s in manifest["shards"]}
    for shard, sizes in done.items():
        shards[shard] = dict(name=shard, **sizes)
    manifest["shards"] = [shards[name] for name in sorted(shards)]
    manifest["texts"] += [[name, names[shard_of(key, count)]] for name, key in texts]
    _write_manifest(folder, manifest)
    return Corpus(folder, client)


def _read_manifest(folder):
    path = os.path.join(folder, MANIFEST)
    try:
        with open(path, encoding="utf-8") as f:
            manifest = json.load(f)
    except FileNotFoundError:
        raise qv7.Failure(f"{folder} holds no sharded index (no {MANIFEST})") from None
    except (OSError, ValueError) as error:
        raise qv7.Failure(f"{path} cannot be read: {error}") from None
    if not isinstance(manifest, dict) or manifest.get("format") != FORMAT:
        raise qv7.Failure(f"{path} is not the manifest of a sharded index")
    if manifest.get("version") != VERSION:
        raise qv7.Failure(f"{path} is of version {manifest.get('version')!r}; this qv7 reads {VERSION}")
    shards = manifest.get("shards")
    texts = manifest.get("texts")
    if not isinstance(shards, list) or not isinstance(texts, list) or len(shards) > MOST_SHARDS:
        raise qv7.Failure(f"{path} is damaged: no list of shards or of texts")
    known = set()
    for shard in shards:
        name = shard.get("name") if isinstance(shard, dict) else None
        if not isinstance(name, str) or os.sep in name or name in ("", ".", ".."):
            raise qv7.Failure(f"{path} is damaged: a shard without a plain name")
        known.add(name)
    for entry in texts:
        if not (isinstance(entry, list) and len(entry) == 2 and entry[1] in known):
            raise qv7.Failure(f"{path} is damaged: a text of no listed shard")
    return manifest


def _open_shard(folder, checksum):
    name = os.path.basename(folder)
    try:
        if _file_digest(os.path.join(folder, "manifest.qv7i")) != checksum:
            raise qv7.Failure("its manifest is not the one the shards' manifest lists")
        return qv7.Corpus(folder)
    except (OSError, RuntimeError, ValueError) as error:
        raise qv7.Failure(f"shard {name}: {error}") from None


def _call_on_shard(folder, checksum, method, args, kwargs):
    """A method of one shard's Corpus; its failure names the shard."""
    corpus = _open_shard(folder, checksum)
    try:
        return getattr(corpus, method)(*args, **kwargs)
    except (OSError, RuntimeError) as error:
        raise qv7.Failure(f"shard {os.path.basename(folder)}: {error}") from None


def _run_on_shard(folder, checksum, method, args, kwargs):
    """A Dask task: a method of one shard's Corpus, with its rows and totals."""
    result = _call_on_shard(folder, checksum, method, args, kwargs)
    if isinstance(result, dict):
        return result
    return {"rows": [row._asdict() for row in result], "info": dict(result.info),
            "problems": list(result.problems)}


def _list_on_shard(folder, checksum, method, args, kwargs):
    """A Dask task: a list (word list, clusters) of one shard as its entries by collation key,
    each [word, freq, texts], with its totals: what a merge needs, and no more."""
    result = _call_on_shard(folder, checksum, method, args, kwargs)
    key_of = qv7.collation_key
    entries = {key_of(row.word): [row.word, row.freq, row.texts] for row in result}
    return {"entries": entries, "info": dict(result.info), "problems": list(result.problems)}


def _joined_lists(first, second):
    """A Dask task: two shards' lists joined, entry by entry (the first's spelling kept)."""
    entries = first["entries"]
    for key, (word, freq, texts) in second["entries"].items():
        entry = entries.get(key)
        if entry is None:
            entries[key] = [word, freq, texts]
        else:
            entry[1] += freq
            entry[2] += texts
    return {"entries": entries, "info": _summed([first["info"], second["info"]]),
            "problems": first["problems"] + second["problems"]}


class _Descending:
    """A key that sorts the other way round."""

    __slots__ = ("key",)

    def __init__(self, key):
        self.key = key

    def __lt__(self, other):
        return other.key < self.key

    def __eq__(self, other):
        return self.key == other.key


def _sort_key(sort, row):
    """What a concordance sorted by `sort` compares the line `row` by, before corpus order."""
    levels = qv7.concord_sort_key(sort, row["left"], row["hit"], row["right"])
    key = tuple(_Descending(k) if descending else k for k, descending in levels)
    return key + (row["file"],) if sort == "file" else key


def _concord_on_shard(folder, checksum, args, kwargs):
    """A Dask task: one shard's concordance page, each line with its sort key."""
    part = _run_on_shard(folder, checksum, "concord", args, kwargs)
    sort = kwargs.get("sort")
    if sort not in (None, "pos"):
        for row in part["rows"]:
            row["_key"] = _sort_key(sort, row)
    return part


class Rows(list):
    """Rows (dicts with the columns of the matching qv7 table) merged from the shards, in the
    order one index of all their texts gives, with the totals of all in `info`."""

    def __init__(self, rows, info, problems):
        super().__init__(rows)
        self.info = info
        self.problems = problems

    def to_frame(self):
        import pandas

        return pandas.DataFrame(list(self))


class Corpus:
    """The shards of the folder `folder` (made by build_sharded_index), searched by Dask tasks
    on `client` (default: the current client)."""

    def __init__(self, folder, client=None):
        self.folder = os.fspath(folder)
        self.manifest = _read_manifest(self.folder)
        self.client = _client_or_local(client)
        self._order = {name: i for i, (name, _) in enumerate(self.manifest["texts"])}

    def __repr__(self):
        return f"qv7.dask.Corpus({self.folder!r}, {len(self.manifest['shards'])} shards)"

    def __len__(self):
        return len(self.manifest["texts"])

    def _submit_each(self, task, *args):
        """A task(shard folder, checksum, *args) a shard, as futures in the shards' order."""
        return [
            self.client.submit(task, os.path.join(self.folder, s["name"]), s["checksum"], *args,
                               pure=False)
            for s in self.manifest["shards"]
        ]

    def _each_shard(self, method, *args, **kwargs):
        return self.client.gather(self._submit_each(_run_on_shard, method, args, kwargs))

    def texts(self):
        """The texts of all the shards (dicts with qv7.Text's columns), in the order of one
        index of them all."""
        rows = [row for part in self._each_shard("texts") for row in part["rows"]]
        rows.sort(key=lambda row: self._order[row["text"]])
        return rows

    def count(self, search_words=None, **kwargs):
        """The totals of qv7.Corpus.count over all the shards: each a sum of the shards'."""
        return _summed(self._each_shard("count", search_words, **kwargs))

    def concord(self, search_words=None, from_=0, count=None, **kwargs):
        """The lines of qv7.Corpus.concord over all the shards, rows from_ to from_ + count - 1
        of the whole, in position order or sorted (sort=, as qv7.Corpus.concord takes it): each
        shard gives its first from_ + count lines in that order, and those are merged by their
        sort keys (qv7.concord_sort_key), then by corpus order. The totals (info) are the sums
        of the shards'."""
        refused = [k for k in _NOT_ACROSS_SHARDS if kwargs.get(k) is not None]
        if refused:
            raise qv7.UsageError(f"{refused[0]} is not yet offered across shards: no sample is "
                                 "drawn across them")
        if not isinstance(from_, int) or from_ < 0:
            raise qv7.UsageError(f"from_ wants a whole number from 0, not {from_!r}")
        if count is not None and (not isinstance(count, int) or count < 1):
            raise qv7.UsageError(f"count wants a whole number from 1, not {count!r}")
        if kwargs.get("sort") is not None:
            qv7.concord_sort_key(kwargs["sort"], "", "", "")  # a sort it cannot take raises here
        wanted = {} if count is None else {"count": from_ + count}
        parts = self.client.gather(
            self._submit_each(_concord_on_shard, (search_words,), dict(wanted, **kwargs)))
        order = self._order
        if kwargs.get("sort") in (None, "pos"):
            merged = heapq.merge(*(p["rows"] for p in parts), key=lambda row: order[row["file"]])
        else:
            # Each shard's lines come sorted; ties between shards go by corpus order.
            merged = heapq.merge(*(p["rows"] for p in parts),
                                 key=lambda row: row["_key"] + (order[row["file"]],))
        rows = list(itertools.islice(merged, from_, None if count is None else from_ + count))
        for row in rows:
            row.pop("_key", None)
        info = _summed([part["info"] for part in parts])
        problems = [p for part in parts for p in part["problems"]]
        return Rows(rows, info, problems)

    def wordlist(self, **kwargs):
        """The word list of qv7.Corpus.wordlist over all the shards: each shard lists every
        entry with its frequency and its number of texts, the entries are joined by their
        collation key (qv7.collation_key: the key the list merges and orders them by), and
        then ranked, cut (min_freq, min_len, top) and given their share of all the tokens."""
        return self._merged_list("wordlist", (), **kwargs)

    def clusters(self, n, **kwargs):
        """The clusters of n words of qv7.Corpus.clusters over all the shards, merged as
        wordlist merges entries (a cluster lies within one text, so within one shard)."""
        return self._merged_list("clusters", (n,), **kwargs)

    def dispersion(self, search_words=None, **kwargs):
        """qv7.Corpus.dispersion over all the shards: each text's words and hits, in the
        order of one index, and the measures (info) computed once from them all
        (qv7.dispersion_measures), never merged from the shards' measures."""
        parts = self._each_shard("dispersion", search_words, **kwargs)
        rows = [row for part in parts for row in part["rows"]]
        rows.sort(key=lambda row: self._order[row["text"]])
        info = qv7.dispersion_measures([(row["words"], row["hits"]) for row in rows])
        return Rows(rows, info, [p for part in parts for p in part["problems"]])

    def _merged_list(self, method, args, min_freq=None, min_len=None, top=None, **kwargs):
        if method == "wordlist":
            kwargs.setdefault("threads", 1)  # a task a core: the cluster spreads the shards
        for key, allowed in (("order", (None,)), ("lemmas", (None,)),
                             ("show", (None, "lower", "upper"))):
            if kwargs.get(key) not in allowed:
                raise qv7.UsageError(f"{key}={kwargs[key]!r} is not yet offered across shards")
        for key, value in (("min_freq", min_freq), ("min_len", min_len), ("top", top)):
            if value is not None and (not isinstance(value, int) or value < 1):
                raise qv7.UsageError(f"{key} wants a whole number from 1, not {value!r}")
        # Joined pairwise on the workers, shards in order, until one list is left.
        level = self._submit_each(_list_on_shard, method, args, kwargs)
        while len(level) > 1:
            joined = [self.client.submit(_joined_lists, level[i], level[i + 1], pure=False)
                      for i in range(0, len(level) - 1, 2)]
            level = joined + level[len(level) - len(level) % 2:]
        merged = level[0].result()
        entries = merged["entries"]
        by_freq = kwargs.get("sort") in (None, "freq")
        ranked = sorted(entries.items(),
                        key=lambda kv: ((-kv[1][1] if by_freq else 0), kv[0]))
        info = merged["info"]
        info["types"] = len(entries)
        tokens = info.get("tokens", 0)
        rows = []
        for _, (word, freq, texts) in ranked:
            if top is not None and len(rows) >= top:
                break
            if min_freq is not None and freq < min_freq:
                continue
            if min_len is not None and len(word.encode("utf-16-le")) // 2 < min_len:
                continue
            rows.append({"rank": len(rows) + 1, "word": word, "freq": freq,
                         "percent": freq * 100.0 / tokens if tokens else 0.0, "texts": texts,
                         "forms": ""})
        return Rows(rows, info, merged["problems"])

def _summed(totals):
    summed = {}
    for part in totals:
        for key, value in part.items():
            summed[key] = summed.get(key, 0) + value
    return summed
