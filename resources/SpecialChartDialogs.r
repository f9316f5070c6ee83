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

# 5011: the whisker, candle and box options. 1 OK, 2 Cancel, 3 Show; 5 data only, 6 switch axes, 7 swap
# the open and close ticks, 8 the whisker legend (whiskers), 9 clip data, 10 frame, 11 the candle legend
# (candles), 12 the object placement, 13 and 14 hide the open and close ticks, 15 show the means (box
# charts), 16 caps on the whiskers with their length 18 in the units of 17; 20 and 21 the overlay's own
# horizontal and vertical axes, 22 grid in front of the data, 23 legend. 4 and 19 caption them.
resource 'DLGI' 5011 {
    size 440 290
    item { bounds 250 350 270 420 kind kItemDefaultButton text "OK" }
    item { bounds 250 266 270 336 kind kItemExitButton text "Cancel" }
    item { bounds 250 182 270 252 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Data only" }
    item { bounds 56 20 74 200 kind kItemCheckBox text "Switch axes" }
    item { bounds 34 230 52 420 kind kItemCheckBox text "Swap open and close ticks" }
    item { bounds 78 20 96 200 kind kItemCheckBox text "Whisker legend" }
    item { bounds 100 20 118 200 kind kItemCheckBox text "Clip data" }
    item { bounds 122 20 140 200 kind kItemCheckBox text "Frame" }
    item { bounds 78 20 96 200 kind kItemCheckBox text "Candle legend" }
    item { bounds 250 20 270 140 kind kItemPushButton text "Placement…" }
    item { bounds 56 230 74 420 kind kItemCheckBox text "Hide open ticks" }
    item { bounds 78 230 96 420 kind kItemCheckBox text "Hide close ticks" }
    item { bounds 100 230 118 420 kind kItemCheckBox text "Show means" }
    item { bounds 122 230 140 420 kind kItemCheckBox text "Caps on the whiskers" }
    item { bounds 170 320 190 420 kind kItemPopupMenu res 72 }
    item { bounds 146 320 164 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 148 250 164 318 kind kItemStaticText text "Cap length:" }
    item { bounds 144 20 162 200 kind kItemCheckBox text "Overlay horizontal axis" }
    item { bounds 166 20 184 200 kind kItemCheckBox text "Overlay vertical axis" }
    item { bounds 188 20 206 200 kind kItemCheckBox text "Grid in front of data" }
    item { bounds 210 20 228 200 kind kItemCheckBox text "Legend" }
}

# 5012: the options of vectors on the data's grid; 5013 of XY and radius-angle vectors. 1 OK, 2 Cancel,
# 3 Show; 5 data only, 6 switch axes, 7 clip data, 8 frame; 9 where a vector is pinned on its point (menu
# 5012); 12 and 13 clockwise or counter-clockwise angles from the reference angle 14 (degrees); 15 the
# vectors' size (per cent); 17 square grids. 5013 also: 18 how XY vectors give their ends (menu 5013);
# 20 the size legend, 22 and 23 its axis across or upright, 25 and 26 its labels right or left, 27 its
# frame automatic; 28 lengths on the legend's scale. 4, 10, 11, 16, 19, 21 and 24 caption them.
resource 'DLGI' 5012 {
    size 420 250
    item { bounds 210 330 230 400 kind kItemDefaultButton text "OK" }
    item { bounds 210 246 230 316 kind kItemExitButton text "Cancel" }
    item { bounds 210 162 230 232 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Data only" }
    item { bounds 56 20 74 200 kind kItemCheckBox text "Switch axes" }
    item { bounds 78 20 96 200 kind kItemCheckBox text "Clip data" }
    item { bounds 100 20 118 200 kind kItemCheckBox text "Frame" }
    item { bounds 32 290 52 400 kind kItemPopupMenu res 5012 }
    item { bounds 34 220 50 288 kind kItemStaticText text "Pinned:" }
    item { bounds 62 220 78 400 kind kItemStaticText text "Angles run" }
    item { bounds 82 230 100 400 kind kItemRadioButton text "Clockwise" }
    item { bounds 104 230 122 400 kind kItemRadioButton text "Counter-clockwise" }
    item { bounds 130 330 148 400 kind kItemCounter flags 0x10 text "0" }
    item { bounds 160 330 178 400 kind kItemCounter flags 0x10 text "100" }
    item { bounds 162 220 178 328 kind kItemStaticText text "Size (%):" }
    item { bounds 122 20 140 200 kind kItemCheckBox text "Square grids" }
}

resource 'DLGI' 5013 {
    size 440 380
    item { bounds 340 350 360 420 kind kItemDefaultButton text "OK" }
    item { bounds 340 266 360 336 kind kItemExitButton text "Cancel" }
    item { bounds 340 182 360 252 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Data only" }
    item { bounds 56 20 74 200 kind kItemCheckBox text "Switch axes" }
    item { bounds 78 20 96 200 kind kItemCheckBox text "Clip data" }
    item { bounds 100 20 118 200 kind kItemCheckBox text "Frame" }
    item { bounds 32 300 52 420 kind kItemPopupMenu res 5012 }
    item { bounds 34 230 50 298 kind kItemStaticText text "Pinned:" }
    item { bounds 62 230 78 420 kind kItemStaticText text "Angles run" }
    item { bounds 82 240 100 420 kind kItemRadioButton text "Clockwise" }
    item { bounds 104 240 122 420 kind kItemRadioButton text "Counter-clockwise" }
    item { bounds 130 350 148 420 kind kItemCounter flags 0x10 text "0" }
    item { bounds 160 350 178 420 kind kItemCounter flags 0x10 text "100" }
    item { bounds 162 230 178 348 kind kItemStaticText text "Size (%):" }
    item { bounds 122 20 140 200 kind kItemCheckBox text "Square grids" }
    item { bounds 150 20 170 200 kind kItemPopupMenu res 5013 }
    item { bounds 186 20 202 420 kind kItemStaticText text "Size legend" }
    item { bounds 208 30 226 200 kind kItemCheckBox text "Show size legend" }
    item { bounds 232 40 248 120 kind kItemStaticText text "Axis:" }
    item { bounds 230 120 248 230 kind kItemRadioButton text "Across" }
    item { bounds 252 120 270 230 kind kItemRadioButton text "Upright" }
    item { bounds 232 240 248 300 kind kItemStaticText text "Labels:" }
    item { bounds 230 300 248 420 kind kItemRadioButton text "Right" }
    item { bounds 252 300 270 420 kind kItemRadioButton text "Left" }
    item { bounds 276 40 294 230 kind kItemCheckBox text "Automatic frame" }
    item { bounds 298 40 316 300 kind kItemCheckBox text "Lengths on the legend's scale" }
}

resource 'MENU' 5012 "Vector pins" {
    id 5012
    title "Pinned"
    item "Head on the point"
    item "Centre on the point"
    item "Tail on the point"
}

resource 'MENU' 5013 "Vector ends" {
    id 5013
    title "Ends"
    item "X and Y offsets"
    item "End points"
    item "Length and angle"
}

# 5004: the time line options. 1 OK, 2 Cancel, 3 Show; 5 data only, 6 switch axes, 7 the event labels move
# by themselves. 4 captions them.
resource 'DLGI' 5004 {
    size 320 150
    item { bounds 110 230 130 300 kind kItemDefaultButton text "OK" }
    item { bounds 110 146 130 216 kind kItemExitButton text "Cancel" }
    item { bounds 110 62 130 132 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 300 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 300 kind kItemCheckBox text "Data only" }
    item { bounds 56 20 74 300 kind kItemCheckBox text "Switch axes" }
    item { bounds 78 20 96 300 kind kItemCheckBox text "Move event labels automatically" }
}

# 'SICN' 5030 and 5040: the event tick dialog's side pop-up (menu 91): icon 1 the ticks inside, towards the
# plot, icon 2 outside; 5030 beside a horizontal time axis, 5040 beside an upright one (switched axes).
resource 'SICN' 5030 "Event tick sides, horizontal axis" purgeable {
    icon    # inside, towards the plot
    "................"
    "..........#....."
    "..........#....."
    "..........#....."
    "..........#....."
    "........##......"
    ".....###........"
    ".....#.........."
    ".##############."
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    icon    # outside
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    ".##############."
    ".....#.........."
    ".....###........"
    "........##......"
    "..........#....."
    "..........#....."
    "..........#....."
    "..........#....."
}

resource 'SICN' 5040 "Event tick sides, upright axis" purgeable {
    icon    # inside, towards the plot
    "................"
    "........#......."
    "........#......."
    "........#......."
    "........#......."
    "........###....."
    "........#.#....."
    "........#.#....."
    "........#..#...."
    "........#..#...."
    "........#...####"
    "........#......."
    "........#......."
    "........#......."
    "........#......."
    "................"
    icon    # outside
    "................"
    "........#......."
    "........#......."
    "........#......."
    "........#......."
    "......###......."
    "......#.#......."
    "......#.#......."
    ".....#..#......."
    ".....#..#......."
    ".####...#......."
    "........#......."
    "........#......."
    "........#......."
    "........#......."
    "................"
}

# 4042: the organisation chart options. 1 OK, 2 Cancel, 3 Show; 5 automatic box size, 6 the box size,
# 8 and 9 the spacings between levels and between boxes of a level (ruler units); 11 the box frame (menu
# 90), 12 the direction the tree grows (91), 13 the grouping (92), all made by the dialog; 15 the level the
# frame starts at (menu 133), 17 the level the grouping starts at (134); 18 rotate boxes. 4, 7, 10, 14 and
# 16 caption them.
resource 'DLGI' 4042 {
    size 460 300
    item { bounds 260 370 280 440 kind kItemDefaultButton text "OK" }
    item { bounds 260 286 280 356 kind kItemExitButton text "Cancel" }
    item { bounds 260 202 280 272 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Boxes" }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Automatic size" }
    item { bounds 58 120 76 190 kind kItemCounter flags 0x10 text "0" }
    item { bounds 60 20 76 118 kind kItemStaticText text "Size:" }
    item { bounds 106 120 124 190 kind kItemCounter flags 0x10 text "0" }
    item { bounds 130 120 148 190 kind kItemCounter flags 0x10 text "0" }
    item { bounds 108 20 124 118 kind kItemStaticText text "Level spacing:" }
    item { bounds 12 240 56 320 kind kItemPopupMenu res 90 }
    item { bounds 70 240 114 320 kind kItemPopupMenu res 91 }
    item { bounds 128 240 172 320 kind kItemPopupMenu res 92 }
    item { bounds 132 20 148 118 kind kItemStaticText text "Box spacing:" }
    item { bounds 24 330 44 440 kind kItemPopupMenu res 133 }
    item { bounds 186 240 202 440 kind kItemStaticText text "Frames and groups start at:" }
    item { bounds 140 330 160 440 kind kItemPopupMenu res 134 }
    item { bounds 160 20 178 200 kind kItemCheckBox text "Rotate boxes" }
}

resource 'MENU' 133 "Frame from level" {
    id 133
    title "Frames from"
    item "Level 1"
}

resource 'MENU' 134 "Group from level" {
    id 134
    title "Groups from"
}

# 'STR#' 4042: the level items of menus 133 and 134: 1 a level (its number for %d), 2 the last level,
# 3 the one item of a chart with fewer than three levels.
resource 'STR#' 4042 "Organisation chart levels" purgeable {
    "Level %d"
    "Level %d (last)"
    "Level 3"
}

# 'STR#' 5009 and 5011: the face of the symbol dialog's picture pop-up (item 18), with a library picture
# chosen for the selected series and without one.
resource 'STR#' 5009 "Symbol picture chosen" purgeable {
    "Library picture"
}
resource 'STR#' 5011 "Symbol picture not chosen" purgeable {
    "Choose a picture"
}

