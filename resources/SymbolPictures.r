# Built-in symbol drawings: the chart symbols drawn as pictures (when the symbol font is missing, or when a
# symbol asks for its built-in drawing), one 'OBJT' per symbol code, named by the code in decimal. They
# follow the symbol font's markers (fonts/make_symbol_font.py): 48-63 sixteen filled shapes, 64-79 the same
# open, 80-95 open with a dot in the middle, 96-111 filled and smaller. Open shapes are drawn with a
# one-point line: the picture mapping scales the shapes, not their pens. Each is drawn on a 100-point square
# whose first element, an invisible square, keeps every marker at its size within that square; black
# (colour 1) stands for the symbol's own colour.

resource 'OBJT' 48 "48" purgeable {   # square, filled
    rect 0 0 100 100 fill 1
    poly 21 79  21 21  79 21  79 79
}
resource 'OBJT' 49 "49" purgeable {   # circle, filled
    rect 0 0 100 100 fill 1
    oval 16 16 84 84
}
resource 'OBJT' 50 "50" purgeable {   # triangle up, filled
    rect 0 0 100 100 fill 1
    poly 13 50  69 18  69 82
}
resource 'OBJT' 51 "51" purgeable {   # diamond, filled
    rect 0 0 100 100 fill 1
    poly 14 50  50 14  86 50  50 86
}
resource 'OBJT' 52 "52" purgeable {   # triangle down, filled
    rect 0 0 100 100 fill 1
    poly 87 50  31 82  31 18
}
resource 'OBJT' 53 "53" purgeable {   # plus, filled
    rect 0 0 100 100 fill 1
    poly 16 60  40 60  40 84  60 84  60 60  84 60  84 40  60 40  60 16  40 16  40 40  16 40
}
resource 'OBJT' 54 "54" purgeable {   # x, filled
    rect 0 0 100 100 fill 1
    poly 18 32  36 50  18 68  32 82  50 64  68 82  82 68  64 50  82 32  68 18  50 36  32 18
}
resource 'OBJT' 55 "55" purgeable {   # star, filled
    rect 0 0 100 100 fill 1
    poly 13 50  38 41  38 14  55 35  80 28  65 50  80 72  55 65  38 86  38 59
}
resource 'OBJT' 56 "56" purgeable {   # hexagon, filled
    rect 0 0 100 100 fill 1
    poly 16 50  33 21  67 21  84 50  67 79  33 79
}
resource 'OBJT' 57 "57" purgeable {   # pentagon, filled
    rect 0 0 100 100 fill 1
    poly 15 50  39 17  78 30  78 70  39 83
}
resource 'OBJT' 58 "58" purgeable {   # triangle left, filled
    rect 0 0 100 100 fill 1
    poly 50 13  82 69  18 69
}
resource 'OBJT' 59 "59" purgeable {   # triangle right, filled
    rect 0 0 100 100 fill 1
    poly 50 87  18 31  82 31
}
resource 'OBJT' 60 "60" purgeable {   # hourglass, filled
    rect 0 0 100 100 fill 1
    poly 81 19  55 50  81 81  19 81  45 50  19 19
}
resource 'OBJT' 61 "61" purgeable {   # six-pointed star, filled
    rect 0 0 100 100 fill 1
    poly 14 50  35 42  32 19  50 33  68 19  65 41  86 50  65 58  68 81  50 67  32 81  35 58
}
resource 'OBJT' 62 "62" purgeable {   # horizontal bar, filled
    rect 0 0 100 100 fill 1
    poly 62 16  62 84  38 84  38 16
}
resource 'OBJT' 63 "63" purgeable {   # vertical bar, filled
    rect 0 0 100 100 fill 1
    poly 84 38  84 62  16 62  16 38
}
resource 'OBJT' 64 "64" purgeable {   # square, open
    rect 0 0 100 100 fill 1
    poly 21 79  21 21  79 21  79 79 fill 1 frame 3 pen 1
}
resource 'OBJT' 65 "65" purgeable {   # circle, open
    rect 0 0 100 100 fill 1
    oval 16 16 84 84 fill 1 frame 3 pen 1
}
resource 'OBJT' 66 "66" purgeable {   # triangle up, open
    rect 0 0 100 100 fill 1
    poly 13 50  69 18  69 82 fill 1 frame 3 pen 1
}
resource 'OBJT' 67 "67" purgeable {   # diamond, open
    rect 0 0 100 100 fill 1
    poly 14 50  50 14  86 50  50 86 fill 1 frame 3 pen 1
}
resource 'OBJT' 68 "68" purgeable {   # triangle down, open
    rect 0 0 100 100 fill 1
    poly 87 50  31 82  31 18 fill 1 frame 3 pen 1
}
resource 'OBJT' 69 "69" purgeable {   # plus, open
    rect 0 0 100 100 fill 1
    poly 16 60  40 60  40 84  60 84  60 60  84 60  84 40  60 40  60 16  40 16  40 40  16 40 fill 1 frame 3 pen 1
}
resource 'OBJT' 70 "70" purgeable {   # x, open
    rect 0 0 100 100 fill 1
    poly 18 32  36 50  18 68  32 82  50 64  68 82  82 68  64 50  82 32  68 18  50 36  32 18 fill 1 frame 3 pen 1
}
resource 'OBJT' 71 "71" purgeable {   # star, open
    rect 0 0 100 100 fill 1
    poly 13 50  38 41  38 14  55 35  80 28  65 50  80 72  55 65  38 86  38 59 fill 1 frame 3 pen 1
}
resource 'OBJT' 72 "72" purgeable {   # hexagon, open
    rect 0 0 100 100 fill 1
    poly 16 50  33 21  67 21  84 50  67 79  33 79 fill 1 frame 3 pen 1
}
resource 'OBJT' 73 "73" purgeable {   # pentagon, open
    rect 0 0 100 100 fill 1
    poly 15 50  39 17  78 30  78 70  39 83 fill 1 frame 3 pen 1
}
resource 'OBJT' 74 "74" purgeable {   # triangle left, open
    rect 0 0 100 100 fill 1
    poly 50 13  82 69  18 69 fill 1 frame 3 pen 1
}
resource 'OBJT' 75 "75" purgeable {   # triangle right, open
    rect 0 0 100 100 fill 1
    poly 50 87  18 31  82 31 fill 1 frame 3 pen 1
}
resource 'OBJT' 76 "76" purgeable {   # hourglass, open
    rect 0 0 100 100 fill 1
    poly 81 19  55 50  81 81  19 81  45 50  19 19 fill 1 frame 3 pen 1
}
resource 'OBJT' 77 "77" purgeable {   # six-pointed star, open
    rect 0 0 100 100 fill 1
    poly 14 50  35 42  32 19  50 33  68 19  65 41  86 50  65 58  68 81  50 67  32 81  35 58 fill 1 frame 3 pen 1
}
resource 'OBJT' 78 "78" purgeable {   # horizontal bar, open
    rect 0 0 100 100 fill 1
    poly 62 16  62 84  38 84  38 16 fill 1 frame 3 pen 1
}
resource 'OBJT' 79 "79" purgeable {   # vertical bar, open
    rect 0 0 100 100 fill 1
    poly 84 38  84 62  16 62  16 38 fill 1 frame 3 pen 1
}
resource 'OBJT' 80 "80" purgeable {   # square, open with a dot
    rect 0 0 100 100 fill 1
    poly 21 79  21 21  79 21  79 79 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 81 "81" purgeable {   # circle, open with a dot
    rect 0 0 100 100 fill 1
    oval 16 16 84 84 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 82 "82" purgeable {   # triangle up, open with a dot
    rect 0 0 100 100 fill 1
    poly 13 50  69 18  69 82 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 83 "83" purgeable {   # diamond, open with a dot
    rect 0 0 100 100 fill 1
    poly 14 50  50 14  86 50  50 86 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 84 "84" purgeable {   # triangle down, open with a dot
    rect 0 0 100 100 fill 1
    poly 87 50  31 82  31 18 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 85 "85" purgeable {   # plus, open with a dot
    rect 0 0 100 100 fill 1
    poly 16 60  40 60  40 84  60 84  60 60  84 60  84 40  60 40  60 16  40 16  40 40  16 40 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 86 "86" purgeable {   # x, open with a dot
    rect 0 0 100 100 fill 1
    poly 18 32  36 50  18 68  32 82  50 64  68 82  82 68  64 50  82 32  68 18  50 36  32 18 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 87 "87" purgeable {   # star, open with a dot
    rect 0 0 100 100 fill 1
    poly 13 50  38 41  38 14  55 35  80 28  65 50  80 72  55 65  38 86  38 59 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 88 "88" purgeable {   # hexagon, open with a dot
    rect 0 0 100 100 fill 1
    poly 16 50  33 21  67 21  84 50  67 79  33 79 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 89 "89" purgeable {   # pentagon, open with a dot
    rect 0 0 100 100 fill 1
    poly 15 50  39 17  78 30  78 70  39 83 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 90 "90" purgeable {   # triangle left, open with a dot
    rect 0 0 100 100 fill 1
    poly 50 13  82 69  18 69 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 91 "91" purgeable {   # triangle right, open with a dot
    rect 0 0 100 100 fill 1
    poly 50 87  18 31  82 31 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 92 "92" purgeable {   # hourglass, open with a dot
    rect 0 0 100 100 fill 1
    poly 81 19  55 50  81 81  19 81  45 50  19 19 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 93 "93" purgeable {   # six-pointed star, open with a dot
    rect 0 0 100 100 fill 1
    poly 14 50  35 42  32 19  50 33  68 19  65 41  86 50  65 58  68 81  50 67  32 81  35 58 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 94 "94" purgeable {   # horizontal bar, open with a dot
    rect 0 0 100 100 fill 1
    poly 62 16  62 84  38 84  38 16 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 95 "95" purgeable {   # vertical bar, open with a dot
    rect 0 0 100 100 fill 1
    poly 84 38  84 62  16 62  16 38 fill 1 frame 3 pen 1
    oval 42 42 58 58
}
resource 'OBJT' 96 "96" purgeable {   # square, small filled
    rect 0 0 100 100 fill 1
    poly 31 69  31 31  69 31  69 69
}
resource 'OBJT' 97 "97" purgeable {   # circle, small filled
    rect 0 0 100 100 fill 1
    oval 28 28 72 72
}
resource 'OBJT' 98 "98" purgeable {   # triangle up, small filled
    rect 0 0 100 100 fill 1
    poly 26 50  62 29  62 71
}
resource 'OBJT' 99 "99" purgeable {   # diamond, small filled
    rect 0 0 100 100 fill 1
    poly 27 50  50 27  73 50  50 73
}
resource 'OBJT' 100 "100" purgeable {   # triangle down, small filled
    rect 0 0 100 100 fill 1
    poly 74 50  38 71  38 29
}
resource 'OBJT' 101 "101" purgeable {   # plus, small filled
    rect 0 0 100 100 fill 1
    poly 28 57  43 57  43 72  57 72  57 57  72 57  72 43  57 43  57 28  43 28  43 43  28 43
}
resource 'OBJT' 102 "102" purgeable {   # x, small filled
    rect 0 0 100 100 fill 1
    poly 29 38  41 50  29 62  38 71  50 59  62 71  71 62  59 50  71 38  62 29  50 41  38 29
}
resource 'OBJT' 103 "103" purgeable {   # star, small filled
    rect 0 0 100 100 fill 1
    poly 26 50  42 44  42 27  53 41  70 36  60 50  70 64  53 59  42 73  42 56
}
resource 'OBJT' 104 "104" purgeable {   # hexagon, small filled
    rect 0 0 100 100 fill 1
    poly 28 50  39 31  61 31  72 50  61 69  39 69
}
resource 'OBJT' 105 "105" purgeable {   # pentagon, small filled
    rect 0 0 100 100 fill 1
    poly 27 50  43 29  68 37  68 63  43 71
}
resource 'OBJT' 106 "106" purgeable {   # triangle left, small filled
    rect 0 0 100 100 fill 1
    poly 50 26  71 62  29 62
}
resource 'OBJT' 107 "107" purgeable {   # triangle right, small filled
    rect 0 0 100 100 fill 1
    poly 50 74  29 38  71 38
}
resource 'OBJT' 108 "108" purgeable {   # hourglass, small filled
    rect 0 0 100 100 fill 1
    poly 70 30  53 50  70 70  30 70  47 50  30 30
}
resource 'OBJT' 109 "109" purgeable {   # six-pointed star, small filled
    rect 0 0 100 100 fill 1
    poly 27 50  40 44  38 30  50 39  62 30  60 44  73 50  60 56  62 70  50 61  38 70  40 56
}
resource 'OBJT' 110 "110" purgeable {   # horizontal bar, small filled
    rect 0 0 100 100 fill 1
    poly 58 28  58 72  42 72  42 28
}
resource 'OBJT' 111 "111" purgeable {   # vertical bar, small filled
    rect 0 0 100 100 fill 1
    poly 72 42  72 58  28 58  28 42
}
