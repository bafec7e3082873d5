#!/usr/bin/env python3
"""Draws the pictures of the sample documentation and writes them into pictures/.

Run it again after changing a drawing; its output is committed, so the build needs no
Python. Everything is encoded here by hand (GIF with LZW, PNG with zlib, BMP), so the
files stay small and their content is known exactly.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pictures")


# --- GIF ---------------------------------------------------------------------------

def lzw_encode(indices, min_code_size):
    """Variable-width LZW as GIF uses it, codes packed least significant bit first."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, width):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def reset():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = reset()
    emit(clear, width)
    current = b""
    for index in indices:
        candidate = current + bytes([index])
        if candidate in table:
            current = candidate
            continue
        emit(table[current], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = reset()
        current = bytes([index])
    if current:
        emit(table[current], width)
    emit(end, width)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def write_gif(path, width, height, palette, frames, delay_cs=0, transparent=None, loop=True):
    """palette: list of (r, g, b), padded to a power of two; frames: lists of indices."""
    bits = max(1, (len(palette) - 1).bit_length())
    size = 1 << bits
    colours = list(palette) + [(0, 0, 0)] * (size - len(palette))
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", width, height, 0x80 | ((bits - 1) << 4) | (bits - 1), 0, 0)
    for r, g, b in colours:
        data += bytes((r, g, b))
    if len(frames) > 1 and loop:
        data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    min_code_size = max(2, bits)
    for frame in frames:
        flags = (2 << 2)  # restore to background after each frame
        if transparent is not None:
            flags |= 1
        data += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, flags, delay_cs,
                            transparent or 0, 0)
        data += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0)
        data.append(min_code_size)
        data += sub_blocks(lzw_encode(frame, min_code_size))
    data.append(0x3B)
    with open(path, "wb") as f:
        f.write(data)


def spinner_frames(size=32, dots=8):
    """Eight dots on a ring; the bright one moves a step each frame."""
    frames = []
    centre = (size - 1) / 2
    radius = size * 0.34
    for step in range(dots):
        pixels = [0] * (size * size)
        for d in range(dots):
            angle = 2 * math.pi * d / dots
            cx = centre + radius * math.cos(angle)
            cy = centre + radius * math.sin(angle)
            age = (step - d) % dots
            colour = 1 + min(age, 3)  # 1 brightest .. 4 faintest
            for y in range(size):
                for x in range(size):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= 2.6 ** 2:
                        pixels[y * size + x] = colour
        frames.append(pixels)
    return frames


def bullet_frame(size=9):
    pixels = []
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = (x - c) ** 2 + (y - c) ** 2
            pixels.append(0 if d > (size / 2) ** 2 else (2 if d < 4 else 1))
    return pixels


# --- PNG ---------------------------------------------------------------------------

def png_chunk(kind, payload):
    return (struct.pack(">I", len(payload)) + kind + payload +
            struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))


def write_png(path, width, height, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += png_chunk(b"IDAT", zlib.compress(raw, 9))
    data += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def logo_rows(width=160, height=48):
    """A rounded badge with a fading shadow (alpha) and the letter N in blocks."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            inside = 4 <= x < width - 4 and 4 <= y < height - 4
            corner = min(x - 4, width - 5 - x, y - 4, height - 5 - y)
            if inside and corner >= 0:
                t = y / height
                r, g, b, a = int(20 + 30 * t), int(60 + 60 * t), int(140 + 80 * t), 255
                # The letter N, 24 pixels tall, at the left.
                lx, ly = x - 14, y - 12
                if 0 <= ly < 24 and 0 <= lx < 20:
                    if lx < 5 or lx >= 15 or abs(lx - 5 - ly * 10 / 24) < 3:
                        r, g, b = 255, 255, 255
            else:
                # Soft shadow around the badge: alpha falls off with distance.
                dx = max(4 - x, 0, x - (width - 5))
                dy = max(4 - y, 0, y - (height - 5))
                distance = math.hypot(dx, dy)
                r, g, b, a = 0, 0, 0, max(0, int(90 - distance * 22))
            row += [r, g, b, a]
        rows.append(row)
    return rows


# --- BMP ---------------------------------------------------------------------------

def write_bmp(path, width, height, pixel):
    """24-bit bottom-up BMP; pixel(x, y) gives (r, g, b) with y from the top."""
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\x00" * (stride - len(row))
        body += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + body)


def warning_pixel(x, y, size=16):
    # A yellow triangle with a dark border and an exclamation mark, on white.
    half = (y + 1) / 2
    centre = (size - 1) / 2
    if y >= 1 and abs(x - centre) <= half and y < size - 1:
        if abs(abs(x - centre) - half) < 1 or y == size - 2:
            return (64, 48, 0)
        if x in (7, 8) and (4 <= y <= 10 or y == 12):
            return (0, 0, 0)
        return (255, 204, 0)
    return (255, 255, 255)


def main():
    os.makedirs(OUT, exist_ok=True)
    spinner_palette = [(255, 255, 255), (20, 60, 160), (80, 120, 200), (150, 180, 230),
                       (210, 222, 245)]
    write_gif(os.path.join(OUT, "norlo_busy.gif"), 32, 32, spinner_palette, spinner_frames(),
              delay_cs=10, transparent=0)
    write_gif(os.path.join(OUT, "norlo_bullet.gif"), 9, 9,
              [(255, 255, 255), (20, 60, 160), (120, 170, 240)], [bullet_frame()], transparent=0)
    write_png(os.path.join(OUT, "norlo_logo.png"), 160, 48, logo_rows())
    write_bmp(os.path.join(OUT, "norlo_warning.bmp"), 16, 16, warning_pixel)


if __name__ == "__main__":
    main()
