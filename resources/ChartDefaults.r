# ChartDefaults.r - the default pattern, colour and symbol lists of new charts, and the name of the
# program's symbol font.
#
# 'CLST' lists: int16 count, then count int16 entries. 1000: colour indexes of the default colour list
#   (see Colors.r for the numbering), series n taking entry (n - 1) mod count. 1001: fill pattern numbers
#   of the default pattern list (see Patterns.r; 3 is solid). 1002: the default series symbols: count,
#   then the 21 symbol codes (characters 48 to 111 of the symbol font are its 64 symbols).
# 'STR#' 12345: 1 the family name of the symbol font; symbols are drawn as pictures when it is missing.

resource 'CLST' 1000 "Default chart colours" {
    int16 12
    int16 70 18 42 30 58 82 14 38 54 68 78 6
}

resource 'CLST' 1001 "Default chart patterns" {
    int16 8
    int16 3 3 3 3 3 3 3 3
}

resource 'CLST' 1002 "Default chart symbols" {
    int16 21
    int16 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68
}

resource 'STR#' 12345 "Symbol font" purgeable {
    "Corvantine Symbols"
}
