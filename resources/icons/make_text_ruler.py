#!/usr/bin/env python3
"""Draws the text ruler's resources and writes them as resource source:

    python3 make_text_ruler.py > ../TextRuler.r

'PICT' 133 (the tool strip over plain text) and 600 (over bullet text: its alignment wells empty), version 2
pictures of frames, filled rectangles and lines; 'SICN' 1003, the ruler's markers, each 8 x 8 in the
top-left of its 16 x 16 icon with the marker's point in column 4 of its top row.
"""

WELLS = [8, 24, 40, 56, 80, 96, 112, 128, 152, 182, 206, 236]
WIDTH, HEIGHT = 260, 18


def be16(v):
    return [(v >> 8) & 0xFF, v & 0xFF]


def rect(t, l, b, r):
    return be16(t) + be16(l) + be16(b) + be16(r)


class Picture:
    def __init__(self):
        self.ops = []

    def frame(self, t, l, b, r):
        self.ops += be16(0x30) + rect(t, l, b, r)

    def paint(self, t, l, b, r):
        self.ops += be16(0x31) + rect(t, l, b, r)

    def line(self, v0, h0, v1, h1):
        # Line: pen location, then the new point (v, h each); the pen draws 1 x 1.
        self.ops += be16(0x20) + be16(v0) + be16(h0) + be16(v1) + be16(h1)

    def colour(self, r, g, b):
        self.ops += be16(0x1A) + be16(r) + be16(g) + be16(b)

    def data(self):
        body = (be16(0x0011) + be16(0x02FF) + be16(0x0C00) + be16(0xFFFE) + [0, 0] + be16(0x48) + [0, 0]
                + be16(0x48) + [0, 0] + rect(0, 0, HEIGHT, WIDTH) + [0, 0, 0, 0]
                + be16(0x1E) + be16(0x01) + be16(0x0A) + rect(0, 0, HEIGHT, WIDTH)
                + self.ops + be16(0xFF))
        whole = [0, 0] + rect(0, 0, HEIGHT, WIDTH) + body
        size = len(whole)
        whole[0:2] = be16(size & 0xFFFF)
        return whole


def strip(bullet):
    p = Picture()
    p.colour(0, 0, 0)
    for i, off in enumerate(WELLS):
        l, t = 2 + off, 3
        p.frame(t, l, t + 10, l + 10)
        cx = l + 4
        if i < 4:   # the tab kinds: a stem and a foot
            p.line(t + 2, cx, t + 7, cx)
            foot = {0: (cx, cx + 3), 1: (cx - 2, cx + 2), 2: (cx - 3, cx), 3: (cx - 2, cx + 2)}[i]
            p.line(t + 7, foot[0], t + 7, foot[1])
            if i == 3:
                p.paint(t + 4, cx + 2, t + 5, cx + 3)
        elif i < 8:
            if bullet:
                continue
            # The alignments: four lines of two lengths, placed as the alignment places text.
            for k, v in enumerate(range(t + 2, t + 9, 2)):
                long_ = i == 7 or k % 2 == 0
                w = 6 if long_ else 4
                if i == 4:
                    h0 = l + 2
                elif i == 5:
                    h0 = l + 2 + (6 - w) // 2
                elif i == 6:
                    h0 = l + 8 - w
                else:
                    h0 = l + 2
                p.line(v, h0, v, h0 + w - 1)
        else:
            # Down (lower) and up (raise) arrows of the two spacing values.
            down = i in (8, 10)
            for k in range(3):
                v = t + (3 + k if down else 6 - k)
                p.line(v, cx - 2 + k, v, cx + 2 - k)
    return p.data()


def hexlines(data):
    words = ['%02X%02X' % (data[i], data[i + 1] if i + 1 < len(data) else 0) for i in range(0, len(data), 2)]
    return ['    hex ' + ' '.join(words[i:i + 12]) for i in range(0, len(words), 12)]


MARKERS = {
    1: ["....#...", "....#...", "....#...", "....#...", "....####", "........", "........", "........"],   # left tab
    2: ["....#...", "....#...", "....#...", "....#...", "..#####.", "........", "........", "........"],   # centred
    3: ["....#...", "....#...", "....#...", "....#...", "#####...", "........", "........", "........"],   # right
    4: ["....#...", "....#.#.", "....#...", "....#...", "..#####.", "........", "........", "........"],   # decimal
    5: ["........", "........", "........", "....#...", "...###..", "..#####.", ".#######", "........"],   # left indent
    6: ["#########"[:8], ".######.", "..####..", "...##...", "........", "........", "........", "........"],   # first line
    7: ["....#...", "...###..", "..#####.", ".#######", "........", "........", "........", "........"],   # right indent
    8: ["....#...", "...#.#..", "..#...#.", ".#######", "........", "........", "........", "........"],
    9: ["....#...", "...###..", "..##.##.", ".##...##", "........", "........", "........", "........"],
}


def main():
    print("# The text ruler shown above a text edited in place: 'PICT' 133, its strip of tool wells over plain text")
    print("# (the four tab kinds, the four alignments, the line height and space after down and up), 600 the")
    print("# same over bullet text without the alignments; 'SICN' 1003 its markers (icons 1-4 the tab kinds, 5")
    print("# the left indent, 6 the first line, 7 the right indent). Made by icons/make_text_ruler.py.")
    for pid, name, bullet in ((133, "Text ruler", False), (600, "Bullet text ruler", True)):
        print()
        print("resource 'PICT' %d \"%s\" purgeable {" % (pid, name))
        for line in hexlines(strip(bullet)):
            print(line)
        print("}")
    print()
    print("resource 'SICN' 1003 \"Text ruler markers\" purgeable {")
    for k in range(1, 10):
        print("    icon")
        for row in range(16):
            text = (MARKERS[k][row] if row < 8 else "........") + "........"
            print('    "%s"' % text)
    print("}")


if __name__ == "__main__":
    main()
