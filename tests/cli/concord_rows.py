"""qv7 concord's rows from the command line: a page (--from, --count) is the slice of the whole
sorted tsv for every sort, --total's hits are the whole's rows, a --sample is reproducible, of
its size, a subset of the whole in the whole's order, and every hit is drawn over many seeds;
the options that cannot go together are refused with their messages.

Usage: concord_rows.py QV7 TEXT ..."""

import subprocess
import sys


def run(qv7, *arguments, status=0):
    done = subprocess.run([qv7, "concord", *arguments], capture_output=True, text=True)
    if done.returncode != status:
        sys.exit(f"qv7 concord {' '.join(arguments)}: status {done.returncode}: {done.stderr}")
    return done


def rows(qv7, texts, *options):
    """The tsv rows (header left out) of a concordance of the texts."""
    lines = run(qv7, "--format", "tsv", "--width", "12", *options, "the/a/an*", *texts).stdout
    return lines.splitlines()[1:]


def main():
    qv7, texts = sys.argv[1], sys.argv[2:]
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    for sort in ["pos", "file", "right1", "-left1,hit", "hit,-right2"]:
        whole = rows(qv7, texts, "--sort", sort)
        check(len(whole) >= 20, f"{sort}: only {len(whole)} rows")
        for start, count in [(0, 1), (3, 7), (len(whole) - 2, 5), (len(whole) + 3, 2), (0, 0)]:
            page = rows(qv7, texts, "--sort", sort, "--from", str(start), "--count", str(count))
            check(page == whole[start:start + count], f"{sort}: page {start}+{count}")
        check(rows(qv7, texts, "--sort", sort, "--from", "5") == whole[5:], f"{sort}: from 5")
        for form in ["tsv", "text", "json"]:
            out = run(qv7, "--total", "--format", form, "--sort", sort, "the/a/an*",
                      *texts).stdout.splitlines()
            if form == "json":
                check(f'"hits":{len(whole)},' in out[0], f"{sort}: json total {out}")
            else:
                check(out[0].split("\t")[:2] == ["hits", "texts_with_hits"] and
                      out[1].split("\t")[0] == str(len(whole)), f"{sort}: {form} total {out}")
        drawn = set()
        for seed in range(60):
            sample = rows(qv7, texts, "--sort", sort, "--sample", "6", "--seed", str(seed))
            check(len(sample) == 6, f"{sort}: seed {seed}: {len(sample)} rows")
            check(sample == [row for row in whole if row in sample],
                  f"{sort}: seed {seed}: not the whole's rows in its order")
            if seed % 20 == 0:
                again = rows(qv7, texts, "--sort", sort, "--sample", "6", "--seed", str(seed))
                check(again == sample, f"{sort}: seed {seed} drew another sample")
            drawn.update(sample)
        check(len(drawn) == len(whole),
              f"{sort}: {len(drawn)} of {len(whole)} rows drawn over 60 seeds")
        check(rows(qv7, texts, "--sort", sort, "--sample", str(len(whole) + 5)) == whole,
              f"{sort}: a sample larger than the hits")

    refused = [
        (["--seed", "3"], "qv7: --seed needs --sample"),
        (["--total", "--from", "2"], "qv7: --total cannot go with --from"),
        (["--total", "--sample", "2"], "qv7: --total cannot go with --sample"),
        (["--count", "-1"], "qv7: --count wants a whole number from 0 to"),
        (["--sample", "0"], "qv7: --sample wants a whole number from 1 to"),
        (["--sort", "hits"], "qv7: --sort wants pos, file or up to three of leftN, rightN"),
    ]
    for options, message in refused:
        err = run(qv7, *options, "the", *texts, status=2).stderr
        check(err.startswith(message), f"{options}: {err!r}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
