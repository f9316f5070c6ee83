#!/usr/bin/env python3
"""make_cells.py - cells files for the chart command benchmark, as users keep them, with the same numbers
as whitespace-separated text for gnuplot.

  make_cells.py scatter POINTS SERIES CELLS GNUPLOT_DATA
      a header row ("Sample", then per series "Time s" and the run's name), then one sample a row: its id
      ("S000001"), then per series a pair of columns: the time of the reading in seconds (0 to 3,600, a
      steady rate with jitter, three decimals) and the reading (a drifting level, Gaussian noise, 1 % of
      outliers and 0.5 % of dropped readings left empty, printed to the instrument's 4 significant digits);
  make_cells.py columns COUNT CELLS GNUPLOT_DATA
      a header row ("Date", "Sales"), then one day a row from 1 March 1998: its date (2026-03-17) and the
      day's figure (weekly and yearly cycles, a trend and noise, two decimals);
  make_cells.py empty CELLS GNUPLOT_DATA
      one category and one value: the command's start-up, resources, fonts, axes and file;
  make_cells.py signal POINTS CELLS GNUPLOT_DATA
      a header row ("Reading", "Time s", "Volts"), then one reading a row over ten seconds: its id, its time
      (four decimals) and the instrument's value (a drifting wave with Gaussian noise, three decimals), the
      points a fitted curve is drawn through.

Fixed seeds: the same files every run.
"""
import datetime
import math
import random
import sys


def scatter(points, series, cells, data):
    rng = random.Random(90210)
    rows = (points + series - 1) // series
    columns = []
    for s in range(series):
        level, drift = rng.uniform(20, 80), rng.uniform(-0.004, 0.004)
        pairs = []
        for r in range(rows):
            t = max(0.0, (r + rng.uniform(-0.3, 0.3)) * 3600.0 / rows)
            if rng.random() < 0.005:
                pairs.append((t, None))
                continue
            y = level + drift * t + 6.0 * math.sin(t / 500.0 + s) + rng.gauss(0.0, 4.0)
            if rng.random() < 0.01:
                y += rng.uniform(-60.0, 60.0)
            pairs.append((t, y))
        columns.append(pairs)
    with open(cells, "w") as out, open(data, "w") as gp:
        head = ["Sample"]
        for s in range(series):
            head += ["Time s", "Run %d" % (s + 1)]
        out.write("\t".join(head) + "\n")
        for r in range(rows):
            row = ["S%06d" % (r + 1)]
            for s in range(series):
                t, y = columns[s][r]
                row += ["%.3f" % t, "" if y is None else "%.4g" % y]
            out.write("\t".join(row) + "\n")
        # gnuplot: one block per series (x y per line, blank lines between series), dropped readings left out
        for s in range(series):
            for t, y in columns[s]:
                if y is not None:
                    gp.write("%.3f %.4g\n" % (t, y))
            gp.write("\n\n")


def columns(count, cells, data):
    rng = random.Random(4711)
    day = datetime.date(1998, 3, 1)
    with open(cells, "w") as out, open(data, "w") as gp:
        out.write("Date\tSales\n")
        for i in range(count):
            value = 1200 + 0.05 * i + 250 * math.sin(2 * math.pi * i / 365.25) + \
                [0, 40, 60, 80, 120, 300, 220][day.weekday()] + rng.gauss(0, 90)
            label = day.isoformat()
            out.write("%s\t%.2f\n" % (label, value))
            gp.write("%s %.2f\n" % (label, value))
            day += datetime.timedelta(days=1)


def empty(cells, data):
    with open(cells, "w") as out, open(data, "w") as gp:
        out.write("Date\tSales\n2026-03-17\t1200.5\n")
        gp.write("2026-03-17 1200.5\n")


def signal(points, cells, data):
    rng = random.Random(1234)
    with open(cells, "w") as out, open(data, "w") as gp:
        out.write("Reading\tTime s\tVolts\n")
        for i in range(points):
            t = 10.0 * i / points
            v = 2 + 3 * math.sin(0.6 * t) + 0.5 * t + rng.gauss(0.0, 0.3)
            out.write("R%05d\t%.4f\t%.3f\n" % (i + 1, t, v))
            gp.write("%.4f %.3f\n" % (t, v))


if __name__ == "__main__":
    kind = sys.argv[1] if len(sys.argv) > 1 else ""
    if kind == "scatter" and len(sys.argv) == 6:
        scatter(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5])
    elif kind == "columns" and len(sys.argv) == 5:
        columns(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    elif kind == "empty" and len(sys.argv) == 4:
        empty(sys.argv[2], sys.argv[3])
    elif kind == "signal" and len(sys.argv) == 5:
        signal(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    else:
        sys.exit(__doc__)
