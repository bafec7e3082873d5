#!/usr/bin/env python3
"""Compares the engine's line breaks with Chromium's, paragraph by paragraph.

usage: compare.py CHROMIUM.json DUMP.txt [--list]

CHROMIUM.json comes from chromium_lines.js, DUMP.txt from `norlo-render --dump
--metrics=qt` of the same page. Each text section of the dump with lines is one
paragraph, in page order; its lines' texts, whitespace collapsed, must give the same
words as Chromium's paragraph. A line matches when it ends at the same character as one
of Chromium's lines of that paragraph. Prints the share of Chromium's lines matched per
case (family and size) and in all; --list prints each paragraph that differs.
"""
import collections
import json
import re
import sys

LINE_RE = re.compile(r'^\s*(?:box )?line y=.*? "(.*)"$')


def our_paragraphs(dump):
    paragraphs, current = [], None
    for row in dump.splitlines():
        if re.match(r"^\s*TSection ", row):
            current = []
            paragraphs.append(current)
            continue
        m = LINE_RE.match(row)
        if m and current is not None:
            current.append(m.group(1))
    return [p for p in paragraphs if any(line.strip() for line in p)]


def line_ends(lines):
    text, ends = "", []
    for line in lines:
        words = line.split()
        if not words:
            continue
        # A line that starts a new word after the last one's end is parted by a space.
        if text and not re.match(r"^\s", line) and not re.search(r"\s$", previous):
            text += " ".join(words)
        else:
            text += (" " if text else "") + " ".join(words)
        ends.append(len(text))
        previous = line
    return text, ends


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    chromium = json.load(open(sys.argv[1]))
    ours = our_paragraphs(open(sys.argv[2], encoding="utf-8").read())
    listing = "--list" in sys.argv
    if len(ours) != len(chromium):
        sys.exit(f"{len(ours)} paragraphs in the dump, {len(chromium)} in Chromium's")
    by_case = collections.defaultdict(lambda: [0, 0, 0])
    for c, lines in zip(chromium, ours):
        text, ends = line_ends(lines)
        if text != c["text"]:
            sys.exit(f'{c["id"]}: texts differ\n ours: {text[:200]}\n chromium: {c["text"][:200]}')
        m = re.search(r"font-family: '([^']+)'; font-size: (\d+)px", c["style"])
        case = f"{m.group(1)} {m.group(2)}px"
        matched = len(set(ends) & set(c["ends"]))
        by_case[case][0] += matched
        by_case[case][1] += len(c["ends"])
        by_case[case][2] += 1
        if listing and ends != c["ends"]:
            print(f'{c["id"]} {c["style"]}: ours {len(ends)} lines, chromium {len(c["ends"])}')
            for e in sorted(set(ends) ^ set(c["ends"])):
                who = "ours" if e in ends else "chromium"
                print(f"  {who:8} ends at ...{text[max(0, e - 30):e]}|{text[e:e + 10]}")
    total = [0, 0, 0]
    for case in sorted(by_case):
        matched, lines, paragraphs = by_case[case]
        total = [a + b for a, b in zip(total, by_case[case])]
        print(f"{case:24} {paragraphs:3} paragraphs {matched:4}/{lines:<4} lines "
              f"{100.0 * matched / lines:6.2f} %")
    print(f"{'all':24} {total[2]:3} paragraphs {total[0]:4}/{total[1]:<4} lines "
          f"{100.0 * total[0] / total[1]:6.2f} %")


if __name__ == "__main__":
    main()
