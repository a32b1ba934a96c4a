#!/usr/bin/env python3
"""Compares two PNG screenshots pixel by pixel (colour channels; 8-bit RGB or RGBA, not
interlaced, as the game's --screenshot writes them): prints "same", or how many pixels differ,
the largest difference of a channel and the box they lie in (x0, y0, x1, y1 from the top left).
Exit 0 when the same, 1 otherwise.

    bench/pngdiff.py A.png B.png
"""
import struct
import sys
import zlib


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def load(path):
    """(width, height, channels, rows of bytes) of a PNG file."""
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f"{path}: not a PNG file")
    pos, idat = 8, b''
    while pos < len(data):
        length, = struct.unpack('>I', data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    channels = {6: 4, 2: 3}[colour]
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):  # undo the row's filter
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                line[i] = (line[i] + paeth(a, b, c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def main():
    first, second = sys.argv[1], sys.argv[2]
    if open(first, 'rb').read() == open(second, 'rb').read():
        print("same")  # one encoder: the same pixels give the same bytes
        return 0
    wa, ha, ca, ra = load(first)
    wb, hb, cb, rb = load(second)
    if (wa, ha) != (wb, hb):
        print(f"size {wa}x{ha} against {wb}x{hb}")
        return 1
    count, worst, box = 0, 0, None
    for y in range(ha):
        if ca == cb and ra[y] == rb[y]:
            continue
        for x in range(wa):
            pa, pb = ra[y][x * ca:x * ca + 3], rb[y][x * cb:x * cb + 3]
            if pa == pb:
                continue
            count += 1
            worst = max(worst, max(abs(p - q) for p, q in zip(pa, pb)))
            box = (x, y, x, y) if not box else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    if count == 0:
        print("same")
        return 0
    print(f"{count} pixels differ, by {worst} at most, in the box {box}")
    return 1


if __name__ == '__main__':
    sys.exit(main())
