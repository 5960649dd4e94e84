"""Pixels of the game's PNG screenshots (8-bit RGB or RGBA, not interlaced), standard library
only, and how far two of them are apart."""

import struct
import zlib


class PngError(Exception):
    pass


def read_png(path):
    """(width, height, rows): rows is a list of bytes, 4 bytes (RGBA) a pixel."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError("%s is no PNG" % path)
    at, idat, header = 8, [], None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None:
        raise PngError("%s has no header" % path)
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise PngError("%s is not 8-bit RGB(A), not interlaced" % path)
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[x] = (line[x] + predictor) & 255
            elif kind != 0:
                raise PngError("%s has an unknown row filter" % path)
        previous = line
        if channels == 3:
            rgba = bytearray()
            for x in range(width):
                rgba += line[x * 3:x * 3 + 3] + b"\xff"
            line = rgba
        rows.append(bytes(line))
    return width, height, rows


def difference(a, b, far=16):
    """(mean channel difference of 255, share of pixels with a channel more than far apart)."""
    if a[:2] != b[:2]:
        raise PngError("the pictures are %dx%d and %dx%d" % (a[0], a[1], b[0], b[1]))
    width, height = a[0], a[1]
    total, off = 0, 0
    for row_a, row_b in zip(a[2], b[2]):
        for x in range(0, width * 4, 4):
            d = [abs(row_a[x + i] - row_b[x + i]) for i in range(4)]
            total += sum(d)
            if max(d) > far:
                off += 1
    return total / (width * height * 4.0), off / float(width * height)
