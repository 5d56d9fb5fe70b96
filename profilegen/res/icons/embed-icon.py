#!/usr/bin/env python3
"""Turns the icon's PNG files into a C++ source holding one .ico file.

    embed-icon.py OUTPUT.cpp NAMESPACE FUNCTION PNG:BITS [PNG:BITS ...]

Each PNG (8-bit RGB or RGBA, not interlaced) becomes one image of the icon,
stored as a DIB of 24 or 32 bits per pixel with its AND mask; a pixel whose
alpha is below 128 is transparent in the mask. The source defines
`std::span<const std::uint8_t> NAMESPACE::FUNCTION()` returning the bytes.
"""

import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("%s: not a PNG file" % path)
    pos = 8
    idat = b""
    header = None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise SystemExit("%s: cut short" % path)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise SystemExit("%s: no header" % path)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise SystemExit("%s: only 8-bit RGB or RGBA without interlacing" % path)
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(idat)
    if len(raw) != height * (stride + 1):
        raise SystemExit("%s: wrong amount of pixel data" % path)
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + pred) & 0xFF
            elif kind != 0:
                raise SystemExit("%s: unknown filter %d" % (path, kind))
        rows.append([tuple(line[x * channels:(x + 1) * channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        previous = line
    return width, height, rows


def dib(width, height, rows, bits):
    colour = b""
    for row in reversed(rows):  # DIBs run bottom-up
        line = b""
        for r, g, b, a in row:
            line += bytes((b, g, r, a)) if bits == 32 else bytes((b, g, r))
        line += b"\0" * (-len(line) % 4)
        colour += line
    mask = b""
    for row in reversed(rows):
        line = bytearray((width + 7) // 8)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line) + b"\0" * (-len(line) % 4)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def main():
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    output, namespace, function = sys.argv[1:4]
    images = []
    for arg in sys.argv[4:]:
        path, _, bits = arg.rpartition(":")
        width, height, rows = read_png(path)
        if width > 256 or height > 256 or bits not in ("24", "32"):
            raise SystemExit("%s: unsupported size or depth" % arg)
        images.append((width, height, int(bits), dib(width, height, rows, int(bits))))
    ico = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for width, height, bits, data in images:
        ico += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    for image in images:
        ico += image[3]
    lines = []
    for i in range(0, len(ico), 16):
        lines.append("    " + ", ".join("0x%02x" % b for b in ico[i:i + 16]) + ",")
    source = (
        "// Made at build time by embed-icon.py from %s.\n"
        "#include <cstdint>\n#include <span>\n\n"
        "namespace %s {\n\nnamespace {\nconst std::uint8_t kBytes[] = {\n%s\n};\n}\n\n"
        "std::span<const std::uint8_t> %s() { return kBytes; }\n\n}\n"
        % (", ".join(s.rpartition(":")[0].rpartition("/")[2] for s in sys.argv[4:]), namespace, "\n".join(lines),
           function))
    with open(output, "w") as f:
        f.write(source)


if __name__ == "__main__":
    main()
