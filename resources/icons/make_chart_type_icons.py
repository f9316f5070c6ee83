#!/usr/bin/env python3
"""Draws the 16-pixel icon family of every chart type ('ics#' 1000 + chart type) that the New Chart
dialog's list view shows beside each template, and writes them as resource source.

    python3 make_chart_type_icons.py > ../ChartTypeIcons.r

Each icon is drawn on a 16 x 16 grid: '#' black, 'o' white (inside the icon's mask), '.' not drawn.
"""
import math

N = 16


class Icon:
    def __init__(self):
        self.px = [['.'] * N for _ in range(N)]

    def set(self, x, y, c='#'):
        if 0 <= x < N and 0 <= y < N:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c='#'):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1):
        self.fill(x0, y0, x1, y1, 'o')
        for x in range(x0, x1 + 1):
            self.set(x, y0)
            self.set(x, y1)
        for y in range(y0, y1 + 1):
            self.set(x0, y)
            self.set(x1, y)

    def line(self, x0, y0, x1, y1, dotted=False):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err, n = dx + dy, 0
        while True:
            if not dotted or n % 2 == 0:
                self.set(x0, y0)
            n += 1
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def poly(self, points, dotted=False):
        for (a, b) in zip(points, points[1:]):
            self.line(*a, *b, dotted=dotted)

    def axes(self):
        self.line(1, 1, 1, 14)
        self.line(1, 14, 14, 14)

    def dot(self, x, y, big=False):
        self.set(x, y)
        if big:
            self.fill(x - 1, y - 1, x + 1, y + 1)

    def ring(self, cx, cy, r, c='#'):
        for a in range(0, 360, 4):
            self.set(round(cx + r * math.cos(math.radians(a))), round(cy + r * math.sin(math.radians(a))), c)

    def disc(self, cx, cy, r, c='o'):
        for y in range(N):
            for x in range(N):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def rows(self):
        return [''.join(r) for r in self.px]


def columns(ic, heights, width=2, gap=1, stacked=False, x=3, floating=None):
    for k, h in enumerate(heights):
        x0 = x + k * (width + gap)
        bottom = 13 if floating is None else floating[k]
        ic.fill(x0, bottom - h + 1, x0 + width - 1, bottom)
        if stacked:
            ic.fill(x0, bottom - h // 2 + 1, x0 + width - 1, bottom - h // 2 + 1, 'o')


def bars(ic, lengths, stacked=False, floating=None):
    for k, w in enumerate(lengths):
        y0 = 2 + k * 3
        left = 2 if floating is None else floating[k]
        ic.fill(left, y0, left + w - 1, y0 + 1)
        if stacked:
            ic.fill(left + w // 2, y0, left + w // 2, y0 + 1, 'o')


def pie(ic, cx=7, cy=7, r=6, cut=True):
    ic.disc(cx, cy, r, 'o')
    ic.ring(cx, cy, r)
    ic.line(cx, cy, cx, cy - r)
    ic.line(cx, cy, cx + r, cy)
    if cut:
        ic.line(cx, cy, cx - 4, cy + 4)


def surface(ic, filled=False):
    ic.poly([(1, 10), (5, 6), (9, 8), (14, 4)])
    ic.poly([(1, 14), (5, 10), (9, 12), (14, 8)])
    for x0, y0, x1, y1 in [(1, 10, 1, 14), (5, 6, 5, 10), (9, 8, 9, 12), (14, 4, 14, 8)]:
        ic.line(x0, y0, x1, y1)
    if filled:
        ic.fill(6, 8, 8, 10)


def three_d(ic):
    ic.line(1, 14, 5, 10)
    ic.line(5, 10, 5, 1)
    ic.line(5, 10, 14, 10)


def contour(ic, filled=False):
    ic.frame(1, 1, 14, 14)
    if filled:
        ic.disc(8, 8, 5, '#')
        ic.disc(8, 8, 3, 'o')
        ic.disc(8, 8, 1, '#')
    else:
        for r in (2, 4, 6):
            ic.ring(8, 8, r)


def qc(ic):
    ic.axes()
    ic.line(2, 4, 14, 4, dotted=True)
    ic.line(2, 11, 14, 11, dotted=True)
    ic.poly([(2, 8), (5, 6), (8, 9), (11, 7), (14, 8)])


def whiskers(ic, candles=False, volume=False):
    ic.axes()
    for k, (hi, lo) in enumerate([(3, 9), (5, 11), (2, 8), (4, 10)]):
        x = 3 + k * 3
        ic.line(x, hi, x, lo)
        if candles:
            ic.fill(x - 1, hi + 2, x + 1, lo - 2)
        else:
            ic.set(x - 1, hi + 2)
            ic.set(x + 1, lo - 2)
        if volume:
            ic.fill(x, 12, x, 13)


def arrows(ic, polar=False):
    ic.axes()
    for (x0, y0, x1, y1) in [(3, 12, 7, 8), (7, 11, 12, 9), (5, 7, 8, 3)]:
        ic.line(x0, y0, x1, y1)
        ic.set(x1 - 1, y1)
        ic.set(x1, y1 + 1)
    if polar:
        ic.ring(1, 14, 8)


def scatter(ic, points, big=False):
    ic.axes()
    for x, y in points:
        ic.dot(x, y, big)


DOTS = [(4, 10), (6, 7), (8, 9), (10, 5), (12, 4), (5, 4)]


def draw(t):
    ic = Icon()
    if t == 1:
        bars(ic, [9, 12, 6, 10])
    elif t == 2:
        columns(ic, [5, 9, 7, 11])
    elif t == 3:
        ic.axes(); ic.poly([(2, 11), (6, 6), (10, 8), (14, 3)])
    elif t == 4:
        ic.axes()
        for x in range(2, 15):
            top = round(11 - 6 * (x - 2) / 12 + (2 if x in (7, 8, 9) else 0))
            ic.line(x, top, x, 13)
    elif t == 5:
        three_d(ic); ic.fill(7, 5, 8, 9); ic.fill(10, 3, 11, 9); ic.fill(6, 11, 7, 13)
    elif t == 6:
        three_d(ic); ic.poly([(6, 8), (9, 5), (13, 6)]); ic.poly([(3, 12), (7, 9), (11, 11)])
    elif t == 7:
        three_d(ic); ic.poly([(6, 8), (9, 5), (13, 6)]); ic.poly([(7, 9), (10, 6), (14, 7)]); ic.line(6, 8, 7, 9)
    elif t == 8:
        surface(ic)
    elif t == 9:
        scatter(ic, DOTS)
    elif t == 10:
        ic.axes()
        for k, (hi, lo) in enumerate([(3, 9), (5, 11), (2, 8), (4, 10)]):
            ic.line(3 + k * 3, hi, 3 + k * 3, lo)
    elif t == 11:
        pie(ic)
    elif t == 14:
        ic.axes(); ic.poly([(2, 11), (5, 11), (5, 7), (9, 7), (9, 9), (12, 9), (12, 4), (14, 4)])
    elif t == 16:
        three_d(ic); ic.dot(8, 5); ic.dot(11, 7); ic.dot(7, 12); ic.dot(12, 3); ic.dot(3, 11)
    elif t == 17:
        bars(ic, [9, 12, 6, 10], stacked=True)
    elif t == 18:
        columns(ic, [6, 10, 8, 11], stacked=True)
    elif t == 19:
        pie(ic); ic.ring(7, 7, 3)
    elif t == 20:
        ic.axes(); ic.poly([(2, 6), (6, 3), (10, 5), (14, 2)]); ic.poly([(2, 11), (6, 9), (10, 11), (14, 8)])
        ic.line(6, 3, 6, 9); ic.line(10, 5, 10, 11)
    elif t == 21:
        ic.line(1, 8, 14, 8)
        for x in (3, 7, 12):
            ic.line(x, 6, x, 10)
        ic.fill(4, 3, 9, 4); ic.fill(8, 12, 13, 13)
    elif t == 22:
        ic.ring(7, 8, 6); ic.ring(7, 8, 3); ic.line(7, 8, 13, 8); ic.line(7, 8, 11, 4)
    elif t == 23:
        three_d(ic); ic.poly([(3, 12), (7, 9), (11, 10), (13, 4)]); ic.dot(7, 9, True)
    elif t in (24, 33):
        contour(ic)
    elif t in (25, 34):
        surface(ic)
    elif t == 26:
        scatter(ic, DOTS); ic.dot(4, 12); ic.dot(8, 12); ic.dot(12, 10)
    elif t == 27:
        scatter(ic, [(3, 11), (6, 8), (9, 9), (13, 4)]); ic.poly([(3, 11), (6, 8), (9, 9), (13, 4)])
    elif t == 28:
        ic.axes(); ic.poly([(3, 11), (6, 8), (9, 9), (13, 4)]); ic.poly([(3, 7), (6, 5), (9, 6), (13, 2)], dotted=True)
    elif t in (29, 35):
        surface(ic, filled=True)
    elif t in (30, 42):
        ic.poly([(1, 14), (7, 2), (8, 2), (14, 14), (1, 14)])
        ic.dot(7, 9); ic.dot(5, 11); ic.dot(9, 10)
        if t == 42:
            ic.line(4, 8, 11, 8, dotted=True)
    elif t == 31:
        ic.frame(5, 1, 10, 4); ic.line(7, 5, 7, 7); ic.line(2, 7, 13, 7)
        ic.line(2, 7, 2, 9); ic.line(13, 7, 13, 9)
        ic.frame(0, 10, 5, 13); ic.frame(10, 10, 15, 13)
    elif t in (32, 36):
        contour(ic, filled=True)
    elif t == 37:
        for y in (3, 7, 11):
            ic.fill(2, y, 3, y + 1); ic.line(6, y, 13, y)
    elif t == 38:
        pie(ic, 4, 4, 3, cut=False); pie(ic, 11, 4, 3, cut=False); pie(ic, 7, 11, 4)
    elif t == 39:
        ic.axes(); ic.ring(5, 9, 2); ic.ring(10, 5, 3); ic.dot(11, 11)
    elif t == 40:
        ic.frame(1, 2, 14, 13)
        for y in (5, 8, 11):
            ic.line(1, y, 14, y)
        ic.line(5, 2, 5, 13); ic.line(10, 2, 10, 13)
    elif t == 41:
        pts = [(7 + round(6 * math.sin(math.radians(a))), 8 - round(6 * math.cos(math.radians(a)))) for a in range(0, 360, 72)]
        ic.poly(pts + [pts[0]])
        for p in pts:
            ic.line(7, 8, *p, dotted=True)
        inner = [(7 + round(3 * math.sin(math.radians(a))), 8 - round(3 * math.cos(math.radians(a)))) for a in range(0, 360, 72)]
        ic.poly(inner + [inner[0]])
    elif t in (43, 44):
        arrows(ic)
    elif t == 45:
        whiskers(ic)
    elif t == 46:
        whiskers(ic, candles=True)
    elif t in (47, 48):
        for gx in range(2):
            for gy in range(2):
                ic.frame(1 + gx * 7, 1 + gy * 7, 6 + gx * 7, 6 + gy * 7)
                ic.set(3 + gx * 7, 4 + gy * 7); ic.set(4 + gx * 7, 3 + gy * 7)
        if t == 48:
            ic.set(5 + 7, 2 + 7)
    elif t == 49:
        ic.axes(); columns(ic, [3, 7, 11, 8, 4], width=2, gap=0, x=2)
    elif t == 50:
        arrows(ic, polar=True)
    elif t in (51, 52):
        ic.axes(); ic.line(2, 13, 14, 2, dotted=(t == 52))
        for x, y in [(4, 10), (7, 8), (9, 5), (12, 4)]:
            ic.dot(x, y)
    elif t == 53:
        ic.axes()
        for x, (hi, q1, q3, lo) in zip((4, 10), [(2, 5, 9, 12), (4, 6, 10, 12)]):
            ic.line(x + 1, hi, x + 1, lo); ic.frame(x, q1, x + 2, q3); ic.line(x, (q1 + q3) // 2, x + 2, (q1 + q3) // 2)
    elif t == 54:
        ic.axes(); columns(ic, [11, 8, 5, 3], gap=1); ic.poly([(4, 4), (7, 3), (10, 2), (13, 2)])
    elif t == 55:
        ic.axes(); ic.poly([(2, 13), (5, 11), (8, 6), (11, 3), (14, 2)])
    elif t in (56, 57, 58, 59, 60):
        qc(ic)
        if t >= 59:
            ic.dot(11, 7, True)
    elif t == 61:
        ic.axes(); ic.poly([(2, 2), (5, 2), (5, 5), (8, 5), (8, 8), (11, 8), (11, 11), (14, 11)])
    elif t == 62:
        ic.axes(); columns(ic, [5, 9], x=3); columns(ic, [11], x=10)
    elif t in (63, 65):
        columns(ic, [6, 10, 8, 11], stacked=(t == 65)); ic.line(0, 7, 15, 7, dotted=True)
    elif t in (64, 66):
        bars(ic, [9, 12, 6, 10], stacked=(t == 66)); ic.line(7, 0, 7, 15, dotted=True)
    elif t == 67:
        columns(ic, [4, 3, 5, 2], floating=[13, 9, 8, 4]); ic.line(1, 14, 14, 14)
    elif t in (68, 69):
        ic.disc(7, 6, 6, 'o')
        for x in range(1, 14):
            ic.set(x, 11 + (0 if x in (1, 13) else 1))
        ic.ring(7, 6, 6)
        ic.line(1, 6, 1, 10); ic.line(13, 6, 13, 10); ic.line(7, 6, 13, 6); ic.line(7, 6, 7, 0)
        if t == 69:
            ic.ring(7, 6, 3)
    elif t in (70, 72):
        columns(ic, [5, 7, 4, 6], floating=[9, 11, 7, 10], stacked=(t == 72)); ic.line(1, 14, 14, 14)
    elif t in (71, 73):
        bars(ic, [7, 9, 5, 8], floating=[3, 5, 2, 6], stacked=(t == 73)); ic.line(1, 1, 1, 14)
    elif t == 74:
        whiskers(ic, volume=True)
    elif t in (75, 76):
        ic.axes()
        for x, y, big in [(4, 10, True), (8, 6, False), (11, 9, True), (12, 4, False)]:
            ic.dot(x, y, big)
        if t == 76:
            ic.line(4, 10, 8, 6, dotted=True); ic.line(11, 9, 12, 4, dotted=True)
    else:
        return None
    return ic


NAMES = {
    1: "Bar", 2: "Column", 3: "Line", 4: "Area", 5: "3-D column", 6: "3-D line", 7: "3-D ribbon",
    8: "3-D wire frame", 9: "Scatter", 10: "High-low", 11: "Pie", 14: "Step", 16: "3-D scatter",
    17: "Stacked bar", 18: "Stacked column", 19: "Stacked pie", 20: "Range", 21: "Time line", 22: "Polar",
    23: "3-D scatter line", 24: "XYZ contour line", 25: "XYZ surface line", 26: "Scatter, one X",
    27: "Scatter line", 28: "Scatter line, one X", 29: "XYZ surface fill", 30: "Ternary", 31: "Organisation",
    32: "XYZ contour fill", 33: "Contour line", 34: "Surface line", 35: "Surface fill", 36: "Contour fill",
    37: "Bullet", 38: "Multiple pie", 39: "Bubble", 40: "Table", 41: "Spider", 42: "Ternary 2",
    43: "Vector", 44: "XY vector", 45: "Whisker", 46: "Candle", 47: "Scatter matrix", 48: "Scatter matrices",
    49: "Histogram", 50: "Polar vector", 51: "Probability", 52: "XY probability", 53: "Box", 54: "Pareto",
    55: "Ogive", 56: "Control chart", 57: "X-bar chart", 58: "R and S chart", 59: "P chart", 60: "U and C chart",
    61: "Survival", 62: "XY column", 63: "Segmented column", 64: "Segmented bar",
    65: "Stacked segmented column", 66: "Stacked segmented bar", 67: "Waterfall", 68: "Cake",
    69: "Stacked cake", 70: "Floating column", 71: "Floating bar", 72: "Floating stacked column",
    73: "Floating stacked bar", 74: "Volume whisker", 75: "Intensity scatter", 76: "Paired intensity scatter",
}


def main():
    print("# The 16-pixel icon of each chart type ('ics#' 1000 + chart type), beside the templates of the New Chart")
    print("# dialog's list view; the category headers show the icon of their first chart type. Made by")
    print("# icons/make_chart_type_icons.py (run it again after changing a drawing there).")
    for t in range(1, 77):
        ic = draw(t)
        if ic is None:
            continue
        print()
        print("resource 'ics#' %d \"%s icon\" purgeable {" % (1000 + t, NAMES[t]))
        print("    image")
        for row in ic.rows():
            print('    "%s"' % row)
        print("}")


if __name__ == "__main__":
    main()
