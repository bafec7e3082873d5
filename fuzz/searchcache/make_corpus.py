#!/usr/bin/env python3
"""Writes the seed index images of the search cache fuzz target into corpus/:
the records of small sound indexes, laid out as the cache file's payload."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")


def padded(data):
    return data + b"\0" * (-len(data) % 8)


def image(pages):
    """pages: (name, title, text, [(level, offset, heading, anchor[, flags[, link]]])],
    [(anchor, offset[, kind])])."""
    strings = bytearray()

    def ref(text):
        data = text.encode()
        offset = len(strings)
        strings.extend(data)
        return offset, len(data)

    terms = sorted({w for page in pages for w in page[2].lower().split()})
    number = {t: k for k, t in enumerate(terms)}
    page_records, headings, anchors, words = [], [], [], []
    for name, title, text, page_headings, page_anchors in pages:
        record = [*ref(name), *ref(title), *ref(text), len(words), len(text.split()),
                  len(headings), len(page_headings), len(anchors), len(page_anchors), 0, 0]
        words.extend(number[w] for w in text.lower().split())
        for level, offset, heading, anchor, *more in page_headings:
            headings.append(struct.pack("<9I", level, offset, *ref(heading), *ref(anchor),
                                        more[0] if more else 0, *ref(more[1] if len(more) > 1 else "")))
        for anchor, offset, *kind in page_anchors:
            anchors.append(struct.pack("<4I", *ref(anchor), offset, kind[0] if kind else 0))
        page_records.append(struct.pack("<14I", *record))
    term_starts, term_text = [], bytearray()
    for t in terms:
        term_starts.append(len(term_text))
        term_text.extend(t.encode())
    term_starts.append(len(term_text))
    posting_starts, postings = [0], []
    for t in terms:
        for k, page in enumerate(pages):
            count = page[2].lower().split().count(t)
            if count:
                postings.append(struct.pack("<2I", k, count))
        posting_starts.append(len(postings))
    counts = struct.pack("<8Q", len(pages), len(headings), len(anchors), len(strings), len(terms),
                         len(term_text), len(words), len(postings))
    return (counts + padded(b"".join(page_records)) + padded(b"".join(headings)) + padded(b"".join(anchors))
            + padded(struct.pack(f"<{len(term_starts)}I", *term_starts))
            + padded(struct.pack(f"<{len(posting_starts)}I", *posting_starts))
            + padded(struct.pack(f"<{len(words)}I", *words)) + padded(b"".join(postings))
            + padded(bytes(strings)) + padded(bytes(term_text)))


def save(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


os.makedirs(OUT, exist_ok=True)
save("empty.bin", image([]))
save("two-pages.bin", image([
    ("a.html", "Alpha", "A b c a b", [(1, 0, "A b", "top"), (2, 4, "C", "")], [("top", 0), ("more", 6)]),
    ("b.html", "", "b c z", [], []),
]))
# Identifiers as whole words, and headings that name symbols (the symbol
# index is made from these records when a searcher opens the index).
save("identifiers.bin", image([
    ("vector.html", "std::vector", "std::vector::insert a_b emplace_back a::b",
     [(1, 0, "std::vector", ""), (2, 20, "emplace_back()", "emplace")], [("insert", 0), ("a_b", 20)]),
    ("errors.html", "Errors", "norlo_e_busy abc a_b", [(2, 0, "NORLO_E_BUSY", "E_BUSY")], [("E_BUSY", 0)]),
]))
# What the markup said of headings (code, member titles) and anchors (their kind).
save("markup.bin", image([
    ("ref.html", "Reference", "close size pytest.Cache.get tls_init",
     [(3, 0, "close", "", 1), (2, 6, "size", "a1", 2), (6, 11, "get", "", 0, "m.get.html#x")],
     [("a1", 6), ("pytest.Cache.get", 11, 1), ("index-tls_005finit", 28, 2)]),
]))
