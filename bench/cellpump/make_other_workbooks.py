#!/usr/bin/python3
"""Writes the workbooks of other producers that cellpump_bench.sh converts.

  make_other_workbooks.py openpyxl numbers PATH ROWS   ROWS x 10 cells: full-precision doubles and dates
  make_other_workbooks.py openpyxl strings PATH COUNT  COUNT distinct texts, 10 to a row
  make_other_workbooks.py csv numbers PATH ROWS        the same cells as CSV, for ssconvert to turn into xlsx
  make_other_workbooks.py csv strings PATH COUNT

openpyxl writes in write-only mode, as a program writing a large sheet does: no dimension, t="n" on
every number, texts as inline strings. The values come from a fixed seed, so every run converts the
same cells. Needs Debian's python3-openpyxl for the openpyxl forms (run with /usr/bin/python3).
"""
import csv
import datetime
import random
import sys

WORDS = ("north south east west total net gross margin revenue cost units price region store week "
         "quarter forecast actual budget variance café Zürich naïve Ålesund Kraków São Paulo 東京 "
         "délai über").split()
START = datetime.datetime(1995, 1, 1)


def number_row(rng):
    """Ten cells as users' sheets hold them: measured values at full precision, a date, a count."""
    return [
        rng.random(),                                   # 0.123456789012345...
        rng.uniform(-1e5, 1e5),                         # -12345.6789012345
        rng.gauss(0, 1) * 1e-3,                         # small, often in exponent form
        rng.uniform(0, 1e9),
        rng.lognormvariate(0, 3),
        round(rng.uniform(-1000, 1000), 2),             # money
        rng.randrange(1, 100000),                       # a count
        START + datetime.timedelta(seconds=rng.randrange(0, 30 * 365 * 86400)),
        rng.uniform(-1, 1) * 10 ** rng.randrange(-20, 20),
        rng.random() * 100,
    ]


def text(rng, i):
    """A distinct text of a few words, its number somewhere inside."""
    words = [rng.choice(WORDS) for _ in range(rng.randrange(1, 6))]
    words.insert(rng.randrange(len(words) + 1), str(i))
    return " ".join(words)


def rows(kind, count, rng):
    if kind == "numbers":
        for _ in range(count):
            yield number_row(rng)
    else:
        for start in range(0, count, 10):
            yield [text(rng, i) for i in range(start, min(start + 10, count))]


def main(argv):
    if len(argv) != 5 or argv[1] not in ("openpyxl", "csv") or argv[2] not in ("numbers", "strings"):
        sys.stderr.write(__doc__)
        return 2
    producer, kind, path, count = argv[1], argv[2], argv[3], int(argv[4])
    rng = random.Random(20240611)
    if producer == "csv":
        with open(path, "w", newline="", encoding="utf-8") as f:
            out = csv.writer(f)
            for row in rows(kind, count, rng):
                out.writerow([v.strftime("%Y-%m-%d %H:%M:%S") if isinstance(v, datetime.datetime) else
                              repr(v) if isinstance(v, float) else v for v in row])
        return 0
    import openpyxl
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet(kind.capitalize())
    for row in rows(kind, count, rng):
        sheet.append(row)
    book.save(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
