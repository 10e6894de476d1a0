#!/usr/bin/env python3
"""Turns text pictures into the bitmaps, icons and cursors of the programs,
so that they live in the repository as text a reviewer can read and change.

    pictures.py rc <picture.txt> <out.rc> <id> bitmap|icon|cursor [<image id>]
        One picture to resource-script source, #included by a program's .rc:
        a bitmap (type 2), or an icon image (type 3) with its group (type 14);
        a cursor goes to <out>.cur beside the script, which names it. <id>
        names the bitmap or the group; an icon's image takes <image id>, which
        defaults to <id> and must be given when <id> is a name.
    pictures.py files <pictures.txt> <outdir> [<file>...]
        Every picture of a file to .bmp, .ico and .cur files, for an .rc that
        names them. The files listed are the ones the build expects: a
        picture file that makes others, or misses one, is refused.

A picture file:
    # a comment                 lines starting with '#', and blank lines,
                                end the picture before them
    colour <c> <r> <g> <b>      the colour of character <c>, 0..255 each
    colour <c> none             <c> is transparent (icons and cursors)
    scale <n>                   every later pixel is drawn n x n
    hotspot <x> <y>             a cursor's hot spot, in the picture's pixels
    picture                     the rows follow (rc: kind and id from the command line)
    bitmap <name>               rows follow -> <name>.bmp
    button <n>                  a 16 x 16 glyph follows -> button<n>.bmp raised on
                                a 24 x 24 bevel, button<n+1>.bmp pressed
    icon <name>                 rows follow -> <name>.ico
    cursor <name> <x> <y>       rows follow -> <name>.cur, hot spot (x, y)
Rows have one character a pixel. Bitmaps are 24-bit. Icons are 32 x 32 with
32-bit colour; cursors are 32 x 32, black and white; smaller ones are padded
with transparency, larger ones refused.
"""
import os
import struct
import sys

ICON_SIZE = 32
# The classic raised button: white and grey bevel on black, light grey face.
BUTTON_FACE = (192, 192, 192)
BUTTON_LIGHT = (255, 255, 255)
BUTTON_DARK = (0, 0, 0)
BUTTON_SHADOW = (128, 128, 128)
BLACK, WHITE = (0, 0, 0), (255, 255, 255)


class PictureError(Exception):
    pass


class Picture:
    """Rows of pixels: an (r, g, b) triple, or None where it is transparent."""

    def __init__(self, kind, args, where):
        self.kind, self.args, self.where = kind, args, where
        self.rows, self.scale, self.hotspot = [], 1, (0, 0)

    def fail(self, message):
        raise PictureError('%s: %s' % (self.where, message))


def read_pictures(path):
    colours, scale, hotspot = {}, 1, (0, 0)
    pictures, current = [], None
    with open(path, encoding='ascii') as f:
        lines = f.read().split('\n')
    for number, line in enumerate(lines, 1):
        where = '%s:%d' % (path, number)
        line = line.rstrip('\r')
        if current is not None and line.strip() and not line.startswith('#'):
            try:
                current.rows.append([colours[ch] for ch in line])
            except KeyError as e:
                raise PictureError('%s: no colour for %r' % (where, e.args[0]))
            continue
        current = None
        words = line.split()
        if not words or line.startswith('#'):
            continue
        head = words[0]
        if head == 'colour' and len(words) == 3 and words[2] == 'none' and len(words[1]) == 1:
            colours[words[1]] = None
        elif head == 'colour' and len(words) == 5 and len(words[1]) == 1:
            rgb = tuple(int(v) for v in words[2:] if v.isdigit())
            if len(rgb) != 3 or max(rgb) > 255:
                raise PictureError('%s: a colour is three numbers from 0 to 255' % where)
            colours[words[1]] = rgb
        elif head == 'scale' and len(words) == 2 and words[1].isdigit() and int(words[1]) > 0:
            scale = int(words[1])
        elif head == 'hotspot' and len(words) == 3 and all(w.isdigit() for w in words[1:]):
            hotspot = (int(words[1]), int(words[2]))
        elif (head, len(words)) in (('picture', 1), ('bitmap', 2), ('button', 2), ('icon', 2), ('cursor', 4)):
            if head == 'button' and not words[1].isdigit():
                raise PictureError('%s: a button is numbered' % where)
            if head == 'cursor' and not (words[2].isdigit() and words[3].isdigit()):
                raise PictureError('%s: a cursor names its hot spot as two numbers' % where)
            current = Picture(head, words[1:], where)
            current.scale, current.hotspot = scale, hotspot
            if head == 'cursor':
                current.hotspot = (int(words[2]), int(words[3]))
            pictures.append(current)
        else:
            raise PictureError('%s: cannot read "%s"' % (where, line))
    for p in pictures:
        if not p.rows:
            p.fail('a picture without rows')
        if p.kind in ('bitmap', 'button', 'picture') and any(len(r) != len(p.rows[0]) for r in p.rows):
            p.fail('rows of unequal length')
        p.rows = [[px for px in row for _ in range(p.scale)] for row in p.rows for _ in range(p.scale)]
        p.hotspot = (p.hotspot[0] * p.scale, p.hotspot[1] * p.scale)
    return pictures


# --- Encoding -----------------------------------------------------------------------------------


def info_header(width, height, bits, image_bytes, x_ppm=0, colours_used=0):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, image_bytes, x_ppm, x_ppm, colours_used, 0)


def dib_bitmap(p):
    """A 24-bit bitmap: its info header and its rows, bottom-up."""
    if any(px is None for row in p.rows for px in row):
        p.fail('a bitmap has no transparent colour')
    width, height = len(p.rows[0]), len(p.rows)
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(p.rows):
        line = b''.join(bytes((b, g, r)) for r, g, b in row)
        pixels += line + bytes(stride - len(line))
    return info_header(width, height, 24, len(pixels), 2835) + pixels


def padded(p):
    if len(p.rows) > ICON_SIZE or any(len(r) > ICON_SIZE for r in p.rows):
        p.fail('an icon or cursor is at most %d x %d' % (ICON_SIZE, ICON_SIZE))
    rows = [r + [None] * (ICON_SIZE - len(r)) for r in p.rows]
    return rows + [[None] * ICON_SIZE for _ in range(ICON_SIZE - len(rows))]


def mask_bits(rows, test):
    """One bit a pixel, first pixel highest, bottom-up, rows padded to 32 bits."""
    out = bytearray()
    for row in reversed(rows):
        bits = 0
        for px in row:
            bits = (bits << 1) | (1 if test(px) else 0)
        out += bits.to_bytes(len(row) // 8, 'big') + bytes((4 - len(row) // 8 % 4) % 4)
    return out


def icon_image(p):
    """A 32-bit icon image: colour with full alpha, and the transparency mask."""
    rows = padded(p)
    xor = bytearray()
    for row in reversed(rows):
        for px in row:
            xor += bytes(4) if px is None else bytes((px[2], px[1], px[0], 255))
    mask = mask_bits(rows, lambda px: px is None)
    return info_header(ICON_SIZE, 2 * ICON_SIZE, 32, len(xor) + len(mask)) + xor + mask


def cursor_image(p):
    """A black and white cursor image: white pixels, then the transparency mask."""
    rows = padded(p)
    if any(px not in (BLACK, WHITE, None) for row in rows for px in row):
        p.fail('a cursor is black, white and transparent only')
    xor = mask_bits(rows, lambda px: px == WHITE)
    mask = mask_bits(rows, lambda px: px is None)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    return info_header(ICON_SIZE, 2 * ICON_SIZE, 1, len(xor) + len(mask), 0, 2) + palette + xor + mask


def cursor_hotspot(p):
    x, y = p.hotspot
    if x >= ICON_SIZE or y >= ICON_SIZE:
        p.fail('the hot spot lies outside the cursor')
    return x, y


def button_rows(glyph, pressed):
    """A 24 x 24 button: bevel, face, and the glyph (one pixel further in when pressed)."""
    if len(glyph.rows) != 16 or len(glyph.rows[0]) != 16:
        glyph.fail('a button glyph is 16 x 16')
    outer_lt, outer_rb = (BUTTON_DARK, BUTTON_LIGHT) if pressed else (BUTTON_LIGHT, BUTTON_DARK)
    face = [[BUTTON_FACE] * 24 for _ in range(24)]
    for i in range(24):
        face[0][i] = face[i][0] = outer_lt
        face[23][i] = face[i][23] = outer_rb
        if 0 < i < 23:
            inner = 1 if pressed else 22
            face[inner][i] = face[i][inner] = BUTTON_SHADOW
    shift = 5 if pressed else 4
    for y, row in enumerate(glyph.rows):
        for x, px in enumerate(row):
            face[shift + y][shift + x] = px
    button = Picture('bitmap', [], glyph.where)
    button.rows = face
    return button


# --- Files --------------------------------------------------------------------------------------


def bmp_file(dib):
    return b'BM' + struct.pack('<IHHI', 14 + len(dib), 0, 0, 14 + 40) + dib


def ico_file(image):
    entry = struct.pack('<BBBBHHII', ICON_SIZE, ICON_SIZE, 0, 0, 1, 32, len(image), 22)
    return struct.pack('<HHH', 0, 1, 1) + entry + image


def cur_file(image, hotspot):
    entry = struct.pack('<BBBBHHII', ICON_SIZE, ICON_SIZE, 0, 0, hotspot[0], hotspot[1], len(image), 22)
    return struct.pack('<HHH', 0, 2, 1) + entry + image


def picture_files(p):
    if p.kind == 'bitmap':
        return {p.args[0] + '.bmp': bmp_file(dib_bitmap(p))}
    if p.kind == 'button':
        n = int(p.args[0])
        return {'button%d.bmp' % n: bmp_file(dib_bitmap(button_rows(p, False))),
                'button%d.bmp' % (n + 1): bmp_file(dib_bitmap(button_rows(p, True)))}
    if p.kind == 'icon':
        return {p.args[0] + '.ico': ico_file(icon_image(p))}
    if p.kind == 'cursor':
        return {p.args[0] + '.cur': cur_file(cursor_image(p), cursor_hotspot(p))}
    p.fail('"picture" names no file; give the kind and name, as in "icon <name>"')


def write_files(path, outdir, expected):
    files = {}
    for p in read_pictures(path):
        for name, data in picture_files(p).items():
            if name in files:
                p.fail('a second picture makes %s' % name)
            files[name] = data
    if expected and sorted(expected) != sorted(files):
        raise PictureError('%s makes %s, the build expects %s' % (path, ' '.join(sorted(files)), ' '.join(sorted(expected))))
    os.makedirs(outdir, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(outdir, name), 'wb') as f:
            f.write(data)


# --- Resource script ----------------------------------------------------------------------------


def rc_block(name, type_id, data):
    """Raw resource data as 16-bit words, twelve a line."""
    if len(data) % 2:
        data += b'\0'
    words = ['0x%04X' % w for w in struct.unpack('<%dH' % (len(data) // 2), data)]
    lines = ['    ' + ', '.join(words[i:i + 12]) for i in range(0, len(words), 12)]
    return '%s %d\nBEGIN\n%s\nEND\n' % (name, type_id, ',\n'.join(lines))


def rc_text(p, name, kind, image_id, out):
    if kind == 'cursor':
        # windres stores a cursor group given as raw data under the wrong type,
        # so the cursor goes through a .cur file beside the script, which it
        # numbers itself.
        if image_id != name:
            p.fail('a cursor\'s image is numbered by the resource compiler; give no image id')
        cur = os.path.splitext(out)[0] + '.cur'
        with open(cur, 'wb') as f:
            f.write(cur_file(cursor_image(p), cursor_hotspot(p)))
        return '%s CURSOR "%s"\n' % (name, os.path.basename(cur))
    if kind == 'bitmap':
        return rc_block(name, 2, dib_bitmap(p))
    if not image_id.isdigit():
        p.fail('an icon named %s needs a numeric image id' % name)
    if kind == 'icon':
        image = icon_image(p)
        group = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHIH', ICON_SIZE, ICON_SIZE, 0, 0, 1, 32,
                                                           len(image), int(image_id))
        return rc_block(image_id, 3, image) + rc_block(name, 14, group)
    raise PictureError('the kind is bitmap, icon or cursor, not %s' % kind)


def write_rc(path, out, name, kind, image_id):
    pictures = read_pictures(path)
    if len(pictures) != 1 or pictures[0].kind != 'picture':
        raise PictureError('%s: one picture, started by the line "picture"' % path)
    text = '// Generated from %s by pictures.py; edit the picture, not this file.\n' % os.path.basename(path)
    text += rc_text(pictures[0], name, kind, image_id or name, out)
    with open(out, 'w', newline='\n') as f:
        f.write(text)


def main(argv):
    try:
        if len(argv) in (6, 7) and argv[1] == 'rc':
            write_rc(argv[2], argv[3], argv[4], argv[5], argv[6] if len(argv) == 7 else None)
        elif len(argv) >= 4 and argv[1] == 'files':
            write_files(argv[2], argv[3], argv[4:])
        else:
            raise PictureError('usage: pictures.py rc <picture.txt> <out.rc> <id> <kind> [<image id>]\n'
                               '       pictures.py files <pictures.txt> <outdir> [<file>...]')
    except (PictureError, OSError, ValueError) as e:
        sys.exit('pictures.py: %s' % e)


if __name__ == '__main__':
    main(sys.argv)
