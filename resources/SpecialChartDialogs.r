# SpecialChartDialogs.r - the option dialogs of the special chart types (ternary, table, vector, whisker,
# candle and box, time line, organisation charts) and the pictures their pop-ups show.

# 4043: the ternary options. 1 OK, 2 Cancel, 3 Show; 5 data only, 6 frame; 7 drop lines to the sides,
# 8 tick labels along their ticks, 9 axis titles along their sides; 11 and 12 the axis direction (plain,
# mirrored); 14 which data column goes to which corner (menu 101, made by the dialog); 16 and 17 the axis
# titles at the corners or beside the sides; 18 ticks and labels along the sides (clear: set level).
# 4, 10, 13 and 15 caption them.
resource 'DLGI' 4043 {
    size 440 270
    item { bounds 230 350 250 420 kind kItemDefaultButton text "OK" }
    item { bounds 230 266 250 336 kind kItemExitButton text "Cancel" }
    item { bounds 230 182 250 252 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Data only" }
    item { bounds 56 20 74 200 kind kItemCheckBox text "Frame" }
    item { bounds 78 20 96 200 kind kItemCheckBox text "Drop lines" }
    item { bounds 100 20 118 200 kind kItemCheckBox text "Labels along ticks" }
    item { bounds 122 20 140 200 kind kItemCheckBox text "Titles along sides" }
    item { bounds 152 20 168 200 kind kItemStaticText text "Axis direction" }
    item { bounds 174 30 192 200 kind kItemRadioButton text "Standard" }
    item { bounds 196 30 214 200 kind kItemRadioButton text "Mirrored" }
    item { bounds 12 230 28 420 kind kItemStaticText text "Corners:" }
    item { bounds 34 230 80 330 kind kItemPopupMenu res 101 }
    item { bounds 96 230 112 420 kind kItemStaticText text "Axis titles" }
    item { bounds 118 240 136 420 kind kItemRadioButton text "At the corners" }
    item { bounds 140 240 158 420 kind kItemRadioButton text "Beside the sides" }
    item { bounds 170 230 188 420 kind kItemCheckBox text "Ticks along the sides" }
}

# 'ICN#' 4030-4035: the six assignments of the ternary pop-up (menu 101, item n icon 4029 + n): which data
# column (1, 2, 3) stands at the top, right and left corner of the triangle.
resource 'ICN#' 4030 "Ternary assignment 1" purgeable {
    image    # top 1, right 2, left 3
    "................................"
    "...............#................"
    "..............##................"
    "...............#................"
    "...............#................"
    "..............###..............."
    "................................"
    "................................"
    "................#..............."
    "...............##..............."
    "..............#oo#.............."
    "..............#oo#.............."
    ".............#oooo#............."
    "............#oooooo#............"
    "............#oooooo#............"
    "...........#oooooooo#..........."
    "...........#oooooooo#..........."
    "..........#oooooooooo#.........."
    ".........#oooooooooooo#........."
    ".........#oooooooooooo#........."
    "........#oooooooooooooo#........"
    ".......#oooooooooooooooo#......."
    ".......#oooooooooooooooo#......."
    "......#oooooooooooooooooo#......"
    "......#oooooooooooooooooo#......"
    ".....######################....."
    "..##.......................##..."
    "....#........................#.."
    "...#........................#..."
    "....#......................#...."
    "..##.......................###.."
    "................................"
}

resource 'ICN#' 4031 "Ternary assignment 2" purgeable {
    image    # top 1, right 3, left 2
    "................................"
    "...............#................"
    "..............##................"
    "...............#................"
    "...............#................"
    "..............###..............."
    "................................"
    "................................"
    "................#..............."
    "...............##..............."
    "..............#oo#.............."
    "..............#oo#.............."
    ".............#oooo#............."
    "............#oooooo#............"
    "............#oooooo#............"
    "...........#oooooooo#..........."
    "...........#oooooooo#..........."
    "..........#oooooooooo#.........."
    ".........#oooooooooooo#........."
    ".........#oooooooooooo#........."
    "........#oooooooooooooo#........"
    ".......#oooooooooooooooo#......."
    ".......#oooooooooooooooo#......."
    "......#oooooooooooooooooo#......"
    "......#oooooooooooooooooo#......"
    ".....######################....."
    "..##.......................##..."
    "....#........................#.."
    "...#........................#..."
    "..#..........................#.."
    "..###......................##..."
    "................................"
}

resource 'ICN#' 4032 "Ternary assignment 3" purgeable {
    image    # top 2, right 1, left 3
    "................................"
    "..............##................"
    "................#..............."
    "...............#................"
    "..............#................."
    "..............###..............."
    "................................"
    "................................"
    "................#..............."
    "...............##..............."
    "..............#oo#.............."
    "..............#oo#.............."
    ".............#oooo#............."
    "............#oooooo#............"
    "............#oooooo#............"
    "...........#oooooooo#..........."
    "...........#oooooooo#..........."
    "..........#oooooooooo#.........."
    ".........#oooooooooooo#........."
    ".........#oooooooooooo#........."
    "........#oooooooooooooo#........"
    ".......#oooooooooooooooo#......."
    ".......#oooooooooooooooo#......."
    "......#oooooooooooooooooo#......"
    "......#oooooooooooooooooo#......"
    ".....######################....."
    "..##........................#..."
    "....#......................##..."
    "...#........................#..."
    "....#.......................#..."
    "..##.......................###.."
    "................................"
}

resource 'ICN#' 4033 "Ternary assignment 4" purgeable {
    image    # top 2, right 3, left 1
    "................................"
    "..............##................"
    "................#..............."
    "...............#................"
    "..............#................."
    "..............###..............."
    "................................"
    "................................"
    "................#..............."
    "...............##..............."
    "..............#oo#.............."
    "..............#oo#.............."
    ".............#oooo#............."
    "............#oooooo#............"
    "............#oooooo#............"
    "...........#oooooooo#..........."
    "...........#oooooooo#..........."
    "..........#oooooooooo#.........."
    ".........#oooooooooooo#........."
    ".........#oooooooooooo#........."
    "........#oooooooooooooo#........"
    ".......#oooooooooooooooo#......."
    ".......#oooooooooooooooo#......."
    "......#oooooooooooooooooo#......"
    "......#oooooooooooooooooo#......"
    ".....######################....."
    "...#.......................##..."
    "..##.........................#.."
    "...#........................#..."
    "...#.........................#.."
    "..###......................##..."
    "................................"
}

resource 'ICN#' 4034 "Ternary assignment 5" purgeable {
    image    # top 3, right 1, left 2
    "................................"
    "..............##................"
    "................#..............."
    "...............#................"
    "................#..............."
    "..............##................"
    "................................"
    "................................"
    "................#..............."
    "...............##..............."
    "..............#oo#.............."
    "..............#oo#.............."
    ".............#oooo#............."
    "............#oooooo#............"
    "............#oooooo#............"
    "...........#oooooooo#..........."
    "...........#oooooooo#..........."
    "..........#oooooooooo#.........."
    ".........#oooooooooooo#........."
    ".........#oooooooooooo#........."
    "........#oooooooooooooo#........"
    ".......#oooooooooooooooo#......."
    ".......#oooooooooooooooo#......."
    "......#oooooooooooooooooo#......"
    "......#oooooooooooooooooo#......"
    ".....######################....."
    "..##........................#..."
    "....#......................##..."
    "...#........................#..."
    "..#.........................#..."
    "..###......................###.."
    "................................"
}

resource 'ICN#' 4035 "Ternary assignment 6" purgeable {
    image    # top 3, right 2, left 1
    "................................"
    "..............##................"
    "................#..............."
    "...............#................"
    "................#..............."
    "..............##................"
    "................................"
    "................................"
    "................#..............."
    "...............##..............."
    "..............#oo#.............."
    "..............#oo#.............."
    ".............#oooo#............."
    "............#oooooo#............"
    "............#oooooo#............"
    "...........#oooooooo#..........."
    "...........#oooooooo#..........."
    "..........#oooooooooo#.........."
    ".........#oooooooooooo#........."
    ".........#oooooooooooo#........."
    "........#oooooooooooooo#........"
    ".......#oooooooooooooooo#......."
    ".......#oooooooooooooooo#......."
    "......#oooooooooooooooooo#......"
    "......#oooooooooooooooooo#......"
    ".....######################....."
    "...#.......................##..."
    "..##.........................#.."
    "...#........................#..."
    "...#.......................#...."
    "..###......................###.."
    "................................"
}

# 5002: the table options. 1 OK, 2 Cancel, 3 Show; 5 and 6 the cell width and height, 8-11 the top, left,
# bottom and right gutters (points); 12 and 13 group the column and row labels; 14 and 15 vertical and
# horizontal rules; 16 the column headings, 17 the row headings; 18-23 apply gutters 8-11 and sizes 5, 6 to
# every row or column; 24 Auto Size; 25 keep row heights, 26 keep column widths; 28 reverse rows,
# 29 reverse columns, 30 transpose, 31 automatic orientation. 4, 7, 27 and 32 caption them; 33 unused.
resource 'DLGI' 5002 {
    size 470 330
    item { bounds 290 380 310 450 kind kItemDefaultButton text "OK" }
    item { bounds 290 296 310 366 kind kItemExitButton text "Cancel" }
    item { bounds 290 212 310 282 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 220 kind kItemStaticText text "Cells (points)" }
    item { bounds 34 110 52 180 kind kItemCounter flags 0x10 text "0" }
    item { bounds 58 110 76 180 kind kItemCounter flags 0x10 text "0" }
    item { bounds 88 20 104 220 kind kItemStaticText text "Gutters (points)" }
    item { bounds 110 110 128 180 kind kItemCounter flags 0x10 text "0" }
    item { bounds 134 110 152 180 kind kItemCounter flags 0x10 text "0" }
    item { bounds 158 110 176 180 kind kItemCounter flags 0x10 text "0" }
    item { bounds 182 110 200 180 kind kItemCounter flags 0x10 text "0" }
    item { bounds 34 250 52 450 kind kItemCheckBox text "Group column labels" }
    item { bounds 56 250 74 450 kind kItemCheckBox text "Group row labels" }
    item { bounds 78 250 96 450 kind kItemCheckBox text "Vertical rules" }
    item { bounds 100 250 118 450 kind kItemCheckBox text "Horizontal rules" }
    item { bounds 122 250 140 450 kind kItemCheckBox text "Column headings" }
    item { bounds 144 250 162 450 kind kItemCheckBox text "Row headings" }
    item { bounds 110 20 128 100 kind kItemCheckBox text "Top" }
    item { bounds 134 20 152 100 kind kItemCheckBox text "Left" }
    item { bounds 158 20 176 100 kind kItemCheckBox text "Bottom" }
    item { bounds 182 20 200 100 kind kItemCheckBox text "Right" }
    item { bounds 34 20 52 100 kind kItemCheckBox text "Width" }
    item { bounds 58 20 76 100 kind kItemCheckBox text "Height" }
    item { bounds 250 20 270 120 kind kItemPushButton text "Auto Size" }
    item { bounds 206 20 224 220 kind kItemCheckBox text "Keep row heights" }
    item { bounds 228 20 246 220 kind kItemCheckBox text "Keep column widths" }
    item { bounds 174 250 190 450 kind kItemStaticText text "Orientation" }
    item { bounds 194 260 212 450 kind kItemCheckBox text "Reverse rows" }
    item { bounds 216 260 234 450 kind kItemCheckBox text "Reverse columns" }
    item { bounds 238 260 256 450 kind kItemCheckBox text "Transpose" }
    item { bounds 260 260 278 450 kind kItemCheckBox text "Automatic" }
    item { bounds 12 250 28 450 kind kItemStaticText text "Labels and rules" }
    item { bounds 290 20 306 100 kind kItemStaticText text "" }
}

