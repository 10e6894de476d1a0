#!/usr/bin/env python3
"""Turns the text pictures of pictures.txt into the .bmp, .ico and .cur files
that wibs.rc names. Run at build time: make_resources.py <pictures.txt> <outdir>.

A picture is a header line followed by its rows, one character a pixel:
    bitmap <name>              -> <name>.bmp (24-bit)
    button <number>            -> button<number>.bmp raised, button<number+1>.bmp pressed;
                                  the rows are a 16 x 16 glyph put on a 24 x 24 bevel
    icon <name>                -> <name>.ico, 32 x 32
    cursor <name> <hx> <hy>    -> <name>.cur, 32 x 32 monochrome, hot spot (hx, hy)
Icons and cursors smaller than 32 x 32 are padded with transparency.
Lines starting with '#' and blank lines separate pictures.
"""
import struct
import sys

COLOURS = {
    '.': (192, 192, 192),  # light gray, the list and bar background
    'K': (0, 0, 0),
    'W': (255, 255, 255),
    'g': (128, 128, 128),
    'y': (255, 255, 0),
    'Y': (128, 128, 0),
    'b': (0, 0, 128),
    'B': (0, 0, 255),
    'r': (255, 0, 0),
    'R': (128, 0, 0),
    'G': (0, 128, 0),
    'l': (0, 255, 0),
    'c': (0, 255, 255),
    'C': (0, 128, 128),
    'm': (255, 0, 255),
}
TRANSPARENT = '_'


def fail(msg):
    sys.exit('make_resources: ' + msg)


def read_pictures(path):
    pictures, current = [], None
    with open(path, encoding='ascii') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                current = None
                continue
            if current is None:
                words = line.split()
                if words[0] not in ('bitmap', 'button', 'icon', 'cursor'):
                    fail('%s:%d: unknown picture kind %r' % (path, number, words[0]))
                current = {'kind': words[0], 'args': words[1:], 'rows': [], 'line': number}
                pictures.append(current)
                continue
            current['rows'].append(line)
    for p in pictures:
        rows = p['rows']
        ragged = any(len(r) != len(rows[0]) for r in rows)
        if not rows or (ragged and p['kind'] in ('bitmap', 'button')):
            fail('%s:%d: rows of unequal length' % (path, p['line']))
        for r in rows:
            for ch in r:
                if ch not in COLOURS and ch != TRANSPARENT:
                    fail('%s:%d: unknown colour %r' % (path, p['line'], ch))
    return pictures


def bmp_bytes(rows):
    h, w = len(rows), len(rows[0])
    stride = (w * 3 + 3) & ~3
    pixels = bytearray()
    for r in reversed(rows):
        line = bytearray()
        for ch in r:
            red, green, blue = COLOURS.get(ch, COLOURS['.'])
            line += bytes((blue, green, red))
        pixels += line + bytes(stride - len(line))
    header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels


def pad(rows, size=32):
    if len(rows) > size:
        fail('icon or cursor larger than %d x %d' % (size, size))
    if any(len(r) > size for r in rows):
        fail('icon or cursor larger than %d x %d' % (size, size))
    rows = [r + TRANSPARENT * (size - len(r)) for r in rows]
    return rows + [TRANSPARENT * size] * (size - len(rows))


def mask_bits(rows, test):
    out = bytearray()
    for r in reversed(rows):
        bits = 0
        for ch in r:
            bits = (bits << 1) | (1 if test(ch) else 0)
        out += bits.to_bytes(len(r) // 8, 'big') + bytes((4 - len(r) // 8 % 4) % 4)
    return out


def icon_bytes(rows):
    rows = pad(rows)
    xor = bytearray()
    for r in reversed(rows):
        for ch in r:
            if ch == TRANSPARENT:
                xor += bytes(4)
            else:
                red, green, blue = COLOURS[ch]
                xor += bytes((blue, green, red, 255))
    andmask = mask_bits(rows, lambda ch: ch == TRANSPARENT)
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    image = header + xor + andmask
    return struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 32, 32, 0, 0, 1, 32, len(image), 22) + image


def cursor_bytes(rows, hx, hy):
    rows = pad(rows)
    for r in rows:
        for ch in r:
            if ch not in ('K', 'W', TRANSPARENT):
                fail('cursors use K, W and _ only')
    xor = mask_bits(rows, lambda ch: ch == 'W')
    andmask = mask_bits(rows, lambda ch: ch == TRANSPARENT)
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 1, 0, len(xor) + len(andmask), 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = header + palette + xor + andmask
    return struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', 32, 32, 0, 0, hx, hy, len(image), 22) + image


def button_rows(glyph, pressed):
    """A 24 x 24 button: bevel, face, glyph centred (moved by one pixel when pressed)."""
    if len(glyph) != 16 or len(glyph[0]) != 16:
        fail('button glyphs are 16 x 16')
    face = [['.'] * 24 for _ in range(24)]
    for i in range(24):
        face[0][i] = face[i][0] = 'K' if pressed else 'W'
        face[23][i] = face[i][23] = 'K' if not pressed else 'W'
        if not pressed and 0 < i < 23:
            face[22][i] = face[i][22] = 'g'
        if pressed and 0 < i < 23:
            face[1][i] = face[i][1] = 'g'
    shift = 5 if pressed else 4
    for y, r in enumerate(glyph):
        for x, ch in enumerate(r):
            if ch != '.':
                face[shift + y][shift + x] = ch
    return [''.join(r) for r in face]


def main():
    if len(sys.argv) != 3:
        fail('usage: make_resources.py pictures.txt outdir')
    outdir = sys.argv[2]
    for p in read_pictures(sys.argv[1]):
        kind, args, rows = p['kind'], p['args'], p['rows']
        if kind == 'bitmap':
            files = {args[0] + '.bmp': bmp_bytes(rows)}
        elif kind == 'button':
            n = int(args[0])
            files = {'button%d.bmp' % n: bmp_bytes(button_rows(rows, False)),
                     'button%d.bmp' % (n + 1): bmp_bytes(button_rows(rows, True))}
        elif kind == 'icon':
            files = {args[0] + '.ico': icon_bytes(rows)}
        else:
            files = {args[0] + '.cur': cursor_bytes(rows, int(args[1]), int(args[2]))}
        for name, data in files.items():
            with open('%s/%s' % (outdir, name), 'wb') as f:
                f.write(data)


if __name__ == '__main__':
    main()
