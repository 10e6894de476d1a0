#!/usr/bin/env python3
"""The picture generator refuses a malformed picture file with a message that
names the place, and writes nothing for it."""
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '../../cmake/pictures.py')
COLOURS = 'colour _ none\ncolour K 0 0 0\ncolour W 255 255 255\ncolour r 255 0 0\n'


class Refusals(unittest.TestCase):
    def run_generator(self, text, *args):
        with tempfile.TemporaryDirectory() as d:
            source = os.path.join(d, 'in.txt')
            with open(source, 'w') as f:
                f.write(text)
            out = os.path.join(d, 'out')
            os.mkdir(out)
            mode, rest = args[0], list(args[1:])
            target = [os.path.join(out, 'x.rc')] if mode == 'rc' else [out]
            result = subprocess.run([sys.executable, GENERATOR, mode, source] + target + rest,
                                    capture_output=True, text=True)
            return result, os.listdir(out)

    def test_refused_with_the_place_and_nothing_written(self):
        cases = [
            ('ragged bitmap', COLOURS + 'bitmap a\nKK\nK\n', ('files',), 'in.txt:5'),
            ('unknown colour', COLOURS + 'icon a\nKz\n', ('files',), "no colour for 'z'"),
            ('colour out of range', 'colour K 0 0 256\n', ('files',), 'in.txt:1'),
            ('cursor in colour', COLOURS + 'cursor a 0 0\nKr\n', ('files',), 'black, white'),
            ('icon too large', COLOURS + 'icon a\n' + 'K' * 33 + '\n', ('files',), 'at most 32'),
            ('hot spot outside', COLOURS + 'cursor a 40 0\nK\n', ('files',), 'hot spot'),
            ('transparent bitmap', COLOURS + 'bitmap a\nK_\n', ('files',), 'no transparent'),
            ('unnamed picture in a file set', COLOURS + 'picture\nK\n', ('files',), 'names no file'),
            ('a file the build does not expect', COLOURS + 'bitmap a\nK\n', ('files', 'b.bmp'), 'expects b.bmp'),
            ('two pictures, one file', COLOURS + 'bitmap a\nK\n\nbitmap a\nW\n', ('files',), 'second picture'),
            ('two pictures for one resource', COLOURS + 'picture\nK\n\npicture\nW\n', ('rc', '1', 'bitmap'),
             'one picture'),
            ('named icon without an image id', COLOURS + 'picture\nK\n', ('rc', 'name', 'icon'), 'numeric image id'),
            ('unknown kind', COLOURS + 'picture\nK\n', ('rc', '1', 'sound'), 'bitmap, icon or cursor'),
            ('unreadable line', 'scale two\n', ('files',), 'cannot read'),
            ('button glyph of the wrong size', COLOURS + 'button 100\nKK\n', ('files',), '16 x 16'),
        ]
        for what, text, args, message in cases:
            with self.subTest(what):
                result, written = self.run_generator(text, *args)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertEqual(written, [])

    def test_a_good_picture_is_written(self):
        result, written = self.run_generator(COLOURS + 'bitmap a\nKW\n\ncursor c 1 0\nKW_\n', 'files')
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(written), ['a.bmp', 'c.cur'])


if __name__ == '__main__':
    unittest.main()
