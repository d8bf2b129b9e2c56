"""An independent count of collocates to check qv7 collocates against: the words within the
span of a node's hits, counted with qv7's rule for a word in several spans (the nearest hit,
the one before it on a tie), and qv7's json rows compared with that count."""

from collections import defaultdict


def nearest_joint(texts, is_node, left, right):
    """The node's hits in the texts (lists of words) and, per word, its joint frequency at each
    position L left ... L1, R1 ... R right. The span never crosses a text's ends."""
    joint = defaultdict(lambda: [0] * (left + right))
    hits = 0
    for words in texts:
        node = [is_node(word) for word in words]
        hits += sum(node)
        previous_hit, next_hit = [None] * len(words), [None] * len(words)
        last = None
        for i in range(len(words)):
            previous_hit[i] = last
            if node[i]:
                last = i
        last = None
        for i in reversed(range(len(words))):
            next_hit[i] = last
            if node[i]:
                last = i
        for i, word in enumerate(words):
            after = i - previous_hit[i] if previous_hit[i] is not None else None
            before = next_hit[i] - i if next_hit[i] is not None else None
            if after is not None and after <= right and (before is None or after <= before or
                                                         before > left):
                joint[word][left + after - 1] += 1
            elif before is not None and before <= left:
                joint[word][left - before] += 1
    return hits, joint


def row_failures(rows, joint, frequency, left, right):
    """What differs between qv7's collocate rows (json; collocates
    compared in lower case) and the count: positions, joint, freq and the number of rows."""
    failures = []
    positions = [f"L{k}" for k in range(left, 0, -1)] + [f"R{k}" for k in range(1, right + 1)]
    for row in rows:
        word = row["collocate"].lower()
        ours = [row[p] for p in positions]
        if ours != joint[word] or row["joint"] != sum(joint[word]) or row["freq"] != frequency[word]:
            failures.append(f"{word}: qv7 {row['freq']} {row['joint']} {ours}; counted "
                            f"{frequency[word]} {sum(joint[word])} {joint[word]}")
    if len(rows) != len(joint):
        failures.append(f"{len(rows)} collocates; counted {len(joint)}")
    return failures
