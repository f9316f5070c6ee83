#!/usr/bin/env python3
"""Writes the drawing tool palette's icons, one icon family (.icns) per tool, into the given folder.

Each family holds one 'ICN#' element: a 32 x 32 one-bit image and its mask (rows top first, most
significant bit leftmost, 1 = black). The mask is the strokes themselves, so the button's face shows
between them (pressed or not). The pictures are drawn here from a few strokes each."""
import math
import os
import struct
import sys

SIDE = 32


class Canvas:
    def __init__(self):
        self.px = [[0] * SIDE for _ in range(SIDE)]

    def dot(self, x, y):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < SIDE and 0 <= y < SIDE:
            self.px[y][x] = 1

    def line(self, x0, y0, x1, y1, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dx in range(width):
                for dy in range(width):
                    self.dot(x + dx, y + dy)

    def rect(self, l, t, r, b, fill=False):
        for y in range(t, b + 1):
            for x in range(l, r + 1):
                if fill or y in (t, b) or x in (l, r):
                    self.dot(x, y)

    def ellipse(self, cx, cy, rx, ry, start=0.0, end=360.0, fill=False):
        if fill:
            for y in range(SIDE):
                for x in range(SIDE):
                    if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                        self.dot(x, y)
            return
        a = start
        while a <= end:
            r = math.radians(a)
            self.dot(cx + rx * math.sin(r), cy - ry * math.cos(r))
            a += 1.0

    def rounded(self, l, t, r, b, k):
        self.line(l + k, t, r - k, t)
        self.line(l + k, b, r - k, b)
        self.line(l, t + k, l, b - k)
        self.line(r, t + k, r, b - k)
        self.ellipse(l + k, t + k, k, k, 270, 360)
        self.ellipse(r - k, t + k, k, k, 0, 90)
        self.ellipse(r - k, b - k, k, k, 90, 180)
        self.ellipse(l + k, b - k, k, k, 180, 270)

    def polygon(self, points, width=1):
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            self.line(x0, y0, x1, y1, width)

    def fill_polygon(self, points):
        for y in range(SIDE):
            for x in range(SIDE):
                inside = False
                j = len(points) - 1
                for i in range(len(points)):
                    xi, yi = points[i]
                    xj, yj = points[j]
                    if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.dot(x, y)

    def family(self):
        image = bytearray()
        for row in self.px:
            for b in range(0, SIDE, 8):
                byte = 0
                for bit in range(8):
                    byte = byte << 1 | row[b + bit]
                image.append(byte)
        mask = bytes(image)   # only the strokes are drawn: the face shows through the rest
        element = b"ICN#" + struct.pack(">I", 8 + len(image) + len(mask)) + bytes(image) + mask
        return b"icns" + struct.pack(">I", 8 + len(element)) + element


def arrow(c):
    c.fill_polygon([(10, 4), (10, 25), (15, 20), (19, 28), (22, 27), (18, 19), (25, 19)])


def type_tool(c):
    c.line(8, 6, 24, 6, 2)
    c.line(15, 6, 15, 26, 3)
    c.line(11, 26, 20, 26, 2)


def line_tool(c):
    c.line(5, 26, 26, 5, 2)


def curves(c):
    pts = [(4 + t, 16 - 10 * math.sin(t / 24 * 2 * math.pi)) for t in range(0, 25)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, 2)


def arc(c):
    c.ellipse(6, 26, 20, 20, 0, 90)
    c.ellipse(6, 26, 19, 19, 0, 90)


def pen(c):
    c.polygon([(20, 4), (27, 11), (12, 26), (5, 27), (6, 20)])
    c.line(6, 20, 12, 26)


def arrows(c):
    c.line(5, 16, 26, 16, 2)
    c.fill_polygon([(27, 16), (20, 10), (20, 22)])
    c.fill_polygon([(4, 16), (11, 10), (11, 22)])


def rectangle(c):
    c.rect(5, 8, 26, 23)
    c.rect(6, 9, 25, 22)


def roundrectangle(c):
    c.rounded(5, 8, 26, 23, 5)
    c.rounded(6, 9, 25, 22, 4)


def polygon(c):
    c.polygon([(6, 24), (10, 7), (24, 5), (27, 18), (16, 27)], 2)


def circle(c):
    c.ellipse(16, 16, 11, 11)
    c.ellipse(16, 16, 10, 10)


def magnify(c):
    c.ellipse(13, 13, 8, 8)
    c.ellipse(13, 13, 7, 7)
    c.line(19, 19, 27, 27, 3)


def eyedropper(c):
    c.fill_polygon([(21, 3), (28, 10), (24, 14), (17, 7)])
    c.polygon([(18, 10), (21, 13), (8, 26), (5, 27), (6, 23)])


def bucket(c):
    c.polygon([(6, 14), (16, 4), (26, 14), (16, 24)], 2)
    c.fill_polygon([(6, 14), (26, 14), (16, 24)])
    c.line(26, 15, 27, 24, 2)


def gradient(c):
    for x in range(5, 27):
        for y in range(8, 24):
            if (x + y) % max(1, (27 - x) // 4 + 1) == 0:
                c.dot(x, y)
    c.rect(4, 7, 27, 24)


def fills(c):
    c.rect(4, 4, 20, 20)
    c.rect(9, 9, 27, 27, fill=True)


ICONS = {
    "arrow_tool": arrow, "type_tool": type_tool, "line_tool": line_tool, "curves_tool": curves,
    "arc_tool": arc, "pen_tool": pen, "arrows_tool": arrows, "rectangle_tool": rectangle,
    "roundrectangle_tool": roundrectangle, "polygon_tool": polygon, "circle_tool": circle,
    "magnify_tool": magnify, "eyedropper_tool": eyedropper, "bucketdropper_tool": bucket,
    "gradient_tool": gradient, "fills_tool": fills,
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, draw in ICONS.items():
        c = Canvas()
        draw(c)
        with open(os.path.join(folder, name + ".icns"), "wb") as f:
            f.write(c.family())


if __name__ == "__main__":
    main()
