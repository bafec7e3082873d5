#!/usr/bin/env python3
"""Writes the seed archives of the zip fuzz target into corpus/ (tiny, valid)."""
import io
import os
import struct
import subprocess
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")


def archive(members, comment=b"", zip64=False):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        z.comment = comment
        for name, data, method in members:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 2, 3, 4, 6))
            info.compress_type = method
            with z.open(info, "w", force_zip64=zip64) as f:
                f.write(data)
    return buffer.getvalue()


def save(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


os.makedirs(OUT, exist_ok=True)
STORED, DEFLATED = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED
page = b"<html><body><p>Hello, help page.</p></body></html>\n" * 4
save("stored.zip", archive([("a.txt", b"stored bytes\n", STORED)]))
save("deflated.zip", archive([("doc/page.htm", page, DEFLATED), ("doc/", b"", STORED),
                              ("Doc/Page.htm", b"same name, other case", STORED)]))
save("zip64.zip", archive([("big.bin", b"z" * 100, DEFLATED)], zip64=True))
save("comment.zip", archive([("n\u00e4me.txt", b"utf-8 name", DEFLATED)], comment=b"archive comment"))
# Data in front whose offsets were not adjusted (a self-extractor stub).
save("prefixed.zip", b"MZ stub in front of the archive\0" * 2 +
     archive([("x.css", b"p { color: red }", DEFLATED)]))
save("empty.zip", archive([]))
# ZIP64 end record and locator, with the zip command's extra blocks.
with tempfile.TemporaryDirectory() as work:
    with open(os.path.join(work, "n.txt"), "wb") as f:
        f.write(b"zip64 end records\n")
    subprocess.run(["zip", "-q", "-fz", "z64end.zip", "n.txt"], cwd=work, check=True)
    with open(os.path.join(work, "z64end.zip"), "rb") as f:
        save("zip64-end.zip", f.read())


def shared_entries(data, aliases):
    """One stored member and central headers of other names that point at its
    local header or into its data (offset shift per alias)."""
    name = b"shared.htm"
    crc = zipfile.crc32(data)
    local = struct.pack("<IHHHIIIIHH", 0x04034B50, 20, 0, 0, 0x00210000, crc, len(data), len(data),
                        len(name), 0) + name + data
    central = b""
    for number, shift in enumerate([0] + aliases):
        entry = name if number == 0 else b"alias%d.htm" % number
        central += struct.pack("<IHHHHIIIIHHHHHII", 0x02014B50, 20, 20, 0, 0, 0x00210000, crc,
                               len(data), len(data), len(entry), 0, 0, 0, 0, 0, shift) + entry
    count = 1 + len(aliases)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(central), len(local), 0)
    return local + central + end


# Entries that share one member's header, or point into its data.
save("shared-data.zip", shared_entries(page, [0, 0, 40, 100, 0]))
