#!/usr/bin/env python3
"""Builds the line-break test page from real documentation paragraphs.

usage: make_pages.py DOCROOT OUT.html [COUNT]

DOCROOT holds extracted documentation packages (one folder each, with their HTML under
usr/share/doc). Paragraphs are taken in a fixed order (packages and files sorted, at most
a few per file, so the set does not change between runs): <p> elements of plain prose,
40 to 160 words, tags dropped, entities decoded, whitespace collapsed. Each is set in one
of the cases below, cycling through families, sizes and widths so that every family
meets every size at several widths. The page is in standards mode with everything that
decides a line given explicitly (family, size, width, no padding), so the result is
about text measuring and line breaking alone.
"""
import html
import os
import re
import sys

FAMILIES = ["Liberation Serif", "Liberation Sans", "Liberation Mono"]
SIZES = [13, 16]
WIDTHS = [300, 370, 450, 520, 600, 680, 760, 850, 930, 1000]
PER_FILE = 2

P_RE = re.compile(r"<p\b[^>]*>(.*?)</p\s*>", re.S | re.I)
TAG_RE = re.compile(r"<[^>]+>")


def paragraphs(docroot):
    for package in sorted(os.listdir(docroot)):
        top = os.path.join(docroot, package)
        for folder, dirs, files in sorted(os.walk(top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".html", ".htm")):
                    continue
                try:
                    with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                        text = f.read(2_000_000)
                except OSError:
                    continue
                taken = 0
                for m in P_RE.finditer(text):
                    body = m.group(1)
                    # Prose only: no nested blocks, pictures or scripts.
                    if re.search(r"<(div|table|pre|ul|ol|img|script|br|p)\b", body, re.I):
                        continue
                    words = html.unescape(TAG_RE.sub("", body)).split()
                    if not 40 <= len(words) <= 160:
                        continue
                    # Plain text the two engines read alike: printable, no tabs or oddities.
                    plain = " ".join(words)
                    if any(ord(c) < 32 or 0x7F <= ord(c) < 0xA0 for c in plain):
                        continue
                    yield package, plain
                    taken += 1
                    if taken == PER_FILE:
                        break


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    docroot, out = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) == 4 else 90
    # Spread the choice over the packages: take round-robin from each package's list.
    by_package = {}
    for package, text in paragraphs(docroot):
        by_package.setdefault(package, []).append(text)
    chosen = []
    while len(chosen) < count and any(by_package.values()):
        for package in sorted(by_package):
            if by_package[package] and len(chosen) < count:
                # Spread over each package's files rather than its first ones.
                items = by_package[package]
                chosen.append(items.pop(len(items) // 2))
    rows = []
    for i, text in enumerate(chosen):
        family = FAMILIES[i % len(FAMILIES)]
        size = SIZES[(i // len(FAMILIES)) % len(SIZES)]
        width = WIDTHS[(i * 7) % len(WIDTHS)]
        rows.append(
            f'<p id="p{i}" style="font-family: \'{family}\'; font-size: {size}px; '
            f'width: {width}px">{html.escape(text, quote=False)}</p>'
        )
    with open(out, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html>\n<html><head><meta charset=utf-8><title>Line breaks</title>\n"
                "<style>body { margin: 8px } p { margin: 0 0 12px; padding: 0; "
                "line-height: 1.25 }</style></head><body>\n")
        f.write("\n".join(rows))
        f.write("\n</body></html>\n")
    print(f"{len(rows)} paragraphs", file=sys.stderr)


if __name__ == "__main__":
    main()
