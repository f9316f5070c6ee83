# The depth dialog of flat charts and the option dialogs of three-dimensional and contour charts: their item
# descriptions and texts. Their titles are in 'STR#' 4023 (ChartDialogs.r): 14 the view, 17 the depth,
# 27-29 and 31-33 the 3-D column, line, ribbon, scatter, scatter line and wire frame options, 78-81 the
# surfaces, 73 and 77 the contour lines, 82 and 83 the contour fills.

# 4013: the depth dialog. 1 OK, 2 Cancel, 3 Show (hidden when nested); 4 depth on; 6 and 7 the vertical and
# horizontal depth in points (5 and 8 their captions); 9 the diagram, whose black front face can be dragged;
# 10 the note shown while the chart can have depth.
resource 'DLGI' 4013 {
    size 380 220
    item { bounds 180 290 200 360 kind kItemDefaultButton text "OK" }
    item { bounds 180 206 200 276 kind kItemExitButton text "Cancel" }
    item { bounds 180 122 200 192 kind kItemPushButton text "Show" }
    item { bounds 14 20 32 220 kind kItemCheckBox text "Draw with depth" }
    item { bounds 50 20 66 110 kind kItemStaticText text "Vertical:" }
    item { bounds 48 120 66 170 kind kItemCounter flags 0x10 text "5" }
    item { bounds 78 120 96 170 kind kItemCounter flags 0x10 text "5" }
    item { bounds 80 20 96 110 kind kItemStaticText text "Horizontal:" }
    item { bounds 30 250 130 350 kind kItemUserPane }
    item { bounds 110 20 160 230 kind kItemStaticText text "Depth in points. Drag the black face to set it." }
}

# 4010: the view dialog. 1 OK, 2 Cancel, 3 Show; 5 the elevation and 6 the rotation (degrees), 8, 9 and 10 the
# eye position along the upright, first and second axis (percent), 13 the perspective (100 a parallel view);
# 14 the elevation slider (+90 at its top), 15 and 16 its arrows, 17 its ruler and 18 its scale; 19 the
# rotation slider (its value 360 - the rotation), 20 and 21 its arrows, 22 its ruler and 23 its scale; 24 the
# eye spot (its rectangle only), 25 the cube. 4, 7, 11, 12 and 26-28 caption them.
resource 'DLGI' 4010 {
    size 560 330
    item { bounds 296 470 316 540 kind kItemDefaultButton text "OK" }
    item { bounds 296 386 316 456 kind kItemExitButton text "Cancel" }
    item { bounds 296 302 316 372 kind kItemPushButton text "Show" }
    item { bounds 20 20 36 110 kind kItemStaticText text "Elevation:" }
    item { bounds 18 120 36 170 kind kItemCounter flags 0x10 text "20" }
    item { bounds 48 120 66 170 kind kItemCounter flags 0x10 text "30" }
    item { bounds 50 20 66 110 kind kItemStaticText text "Rotation:" }
    item { bounds 118 120 136 170 kind kItemCounter flags 0x10 text "50" }
    item { bounds 148 120 166 170 kind kItemCounter flags 0x10 text "50" }
    item { bounds 178 120 196 170 kind kItemCounter flags 0x10 text "50" }
    item { bounds 90 20 106 220 kind kItemStaticText text "Eye position (percent)" }
    item { bounds 220 20 236 110 kind kItemStaticText text "Perspective:" }
    item { bounds 218 120 236 170 kind kItemCounter flags 0x10 text "100" }
    item { bounds 14 458 146 474 kind kItemUserPane }
    item { bounds 152 456 168 476 kind kItemPushButton text "+" }
    item { bounds 170 456 186 476 kind kItemPushButton text "-" }
    item { bounds 10 478 150 498 kind kItemUserPane }
    item { bounds 10 500 150 548 kind kItemUserPane }
    item { bounds 212 256 226 418 kind kItemUserPane }
    item { bounds 228 424 244 444 kind kItemPushButton text "+" }
    item { bounds 228 446 244 466 kind kItemPushButton text "-" }
    item { bounds 226 250 246 420 kind kItemUserPane }
    item { bounds 246 250 276 420 kind kItemUserPane }
    item { bounds 100 340 115 355 kind kItemPlaceholder }
    item { bounds 10 250 210 450 kind kItemUserPane }
    item { bounds 120 30 136 110 kind kItemStaticText text "Height:" }
    item { bounds 150 30 166 110 kind kItemStaticText text "Across:" }
    item { bounds 180 30 196 110 kind kItemStaticText text "Depth:" }
}

# The labels of the view dialog's scales, from the lowest value: the elevation in degrees, the rotation in
# degrees.
resource 'STR#' 4024 "Elevation scale" purgeable {
    "-90°"
    "-60°"
    "-30°"
    "0°"
    "30°"
    "60°"
    "90°"
}

resource 'STR#' 4028 "Rotation scale" purgeable {
    "0°"
    "60°"
    "120°"
    "180°"
    "240°"
    "300°"
    "360°"
}

# The eye spot of the view dialog's cube: a small eye, '#' black.
resource 'SICN' 4013 "Eye spot" purgeable {
    icon
    "................"
    "................"
    "................"
    "................"
    "....#######....."
    "..##.......##..."
    ".#....###....#.."
    "#....#####....#."
    "#....#####....#."
    ".#....###....#.."
    "..##.......##..."
    "....#######....."
    "................"
    "................"
    "................"
    "................"
}

# The three-dimensional option dialogs share items 1-20: 1 OK, 2 Cancel, 3 Show, 5 square grids, 6 standing
# (not flat) ticks and labels, 8 the back-planes diagram, 9-14 the west, north, bottom, south, east and top
# walls, 16 and 17 one thickness for all walls or for the wall of pop-up 18, 19 that thickness in points;
# 4, 7, 15 and 20 are captions.

# The walls of pop-up 18, in the order of their numbers.
resource 'MENU' 151 "3-D walls" {
    id 151
    title "Wall"
    item "West"
    item "North"
    item "Bottom"
    item "South"
    item "East"
    item "Top"
}

# 4016: the 3-D column options. 21 the width diagram with its four handles, 22 the series width and 24 the
# category width (percent, 23 and 25 their captions), 27-30 the column shape (box, pyramid, monument,
# cylinder; 26 its caption), 31 ticks and labels on the outer edges, 32 clip data.
resource 'DLGI' 4016 {
    size 520 330
    item { bounds 300 430 320 500 kind kItemDefaultButton text "OK" }
    item { bounds 300 346 320 416 kind kItemExitButton text "Cancel" }
    item { bounds 300 262 320 332 kind kItemPushButton text "Show" }
    item { bounds 300 20 316 100 kind kItemStaticText text "" }
    item { bounds 14 20 32 230 kind kItemCheckBox text "Square grids" }
    item { bounds 36 20 54 230 kind kItemCheckBox text "Standing ticks and labels" }
    item { bounds 62 20 78 230 kind kItemStaticText text "Walls shown" }
    item { bounds 82 20 182 120 kind kItemUserPane }
    item { bounds 82 130 100 230 kind kItemCheckBox text "West" }
    item { bounds 100 130 118 230 kind kItemCheckBox text "North" }
    item { bounds 118 130 136 230 kind kItemCheckBox text "Bottom" }
    item { bounds 136 130 154 230 kind kItemCheckBox text "South" }
    item { bounds 154 130 172 230 kind kItemCheckBox text "East" }
    item { bounds 172 130 190 230 kind kItemCheckBox text "Top" }
    item { bounds 198 20 214 230 kind kItemStaticText text "Wall thickness" }
    item { bounds 218 30 236 130 kind kItemRadioButton text "All walls" }
    item { bounds 240 30 258 110 kind kItemRadioButton text "One wall:" }
    item { bounds 238 112 258 212 kind kItemPopupMenu res 151 }
    item { bounds 264 112 282 162 kind kItemCounter flags 0x10 text "0" }
    item { bounds 266 30 282 104 kind kItemStaticText text "Points:" }
    item { bounds 20 286 94 400 kind kItemUserPane }
    item { bounds 110 400 128 450 kind kItemCounter flags 0x10 text "50" }
    item { bounds 112 270 128 390 kind kItemStaticText text "Series width (%):" }
    item { bounds 140 400 158 450 kind kItemCounter flags 0x10 text "50" }
    item { bounds 142 270 158 390 kind kItemStaticText text "Category width (%):" }
    item { bounds 170 270 186 400 kind kItemStaticText text "Shape" }
    item { bounds 190 280 208 380 kind kItemRadioButton text "Box" }
    item { bounds 210 280 228 380 kind kItemRadioButton text "Pyramid" }
    item { bounds 190 390 208 500 kind kItemRadioButton text "Monument" }
    item { bounds 210 390 228 500 kind kItemRadioButton text "Cylinder" }
    item { bounds 240 270 258 500 kind kItemCheckBox text "Ticks on the outer edges" }
    item { bounds 262 270 280 500 kind kItemCheckBox text "Clip data" }
}

# 4017: the 3-D line options. 21 the line-width diagram with its two handles, 22 the width (percent of a
# series' slot; 23 its caption), 24 ticks and labels on the outer edges, 25 clip data.
resource 'DLGI' 4017 {
    size 520 330
    item { bounds 300 430 320 500 kind kItemDefaultButton text "OK" }
    item { bounds 300 346 320 416 kind kItemExitButton text "Cancel" }
    item { bounds 300 262 320 332 kind kItemPushButton text "Show" }
    item { bounds 300 20 316 100 kind kItemStaticText text "" }
    item { bounds 14 20 32 230 kind kItemCheckBox text "Square grids" }
    item { bounds 36 20 54 230 kind kItemCheckBox text "Standing ticks and labels" }
    item { bounds 62 20 78 230 kind kItemStaticText text "Walls shown" }
    item { bounds 82 20 182 120 kind kItemUserPane }
    item { bounds 82 130 100 230 kind kItemCheckBox text "West" }
    item { bounds 100 130 118 230 kind kItemCheckBox text "North" }
    item { bounds 118 130 136 230 kind kItemCheckBox text "Bottom" }
    item { bounds 136 130 154 230 kind kItemCheckBox text "South" }
    item { bounds 154 130 172 230 kind kItemCheckBox text "East" }
    item { bounds 172 130 190 230 kind kItemCheckBox text "Top" }
    item { bounds 198 20 214 230 kind kItemStaticText text "Wall thickness" }
    item { bounds 218 30 236 130 kind kItemRadioButton text "All walls" }
    item { bounds 240 30 258 110 kind kItemRadioButton text "One wall:" }
    item { bounds 238 112 258 212 kind kItemPopupMenu res 151 }
    item { bounds 264 112 282 162 kind kItemCounter flags 0x10 text "0" }
    item { bounds 266 30 282 104 kind kItemStaticText text "Points:" }
    item { bounds 30 286 90 400 kind kItemUserPane }
    item { bounds 110 400 128 450 kind kItemCounter flags 0x10 text "30" }
    item { bounds 112 270 128 390 kind kItemStaticText text "Line width (%):" }
    item { bounds 240 270 258 500 kind kItemCheckBox text "Ticks on the outer edges" }
    item { bounds 262 270 280 500 kind kItemCheckBox text "Clip data" }
}

# 4030: the 3-D ribbon options. 21 the width diagram, 22 the ribbon width (percent; 23 its caption), 24 the
# ribbon depth in points (27 its caption), 25 ticks and labels on the outer edges, 26 clip data.
resource 'DLGI' 4030 {
    size 520 330
    item { bounds 300 430 320 500 kind kItemDefaultButton text "OK" }
    item { bounds 300 346 320 416 kind kItemExitButton text "Cancel" }
    item { bounds 300 262 320 332 kind kItemPushButton text "Show" }
    item { bounds 300 20 316 100 kind kItemStaticText text "" }
    item { bounds 14 20 32 230 kind kItemCheckBox text "Square grids" }
    item { bounds 36 20 54 230 kind kItemCheckBox text "Standing ticks and labels" }
    item { bounds 62 20 78 230 kind kItemStaticText text "Walls shown" }
    item { bounds 82 20 182 120 kind kItemUserPane }
    item { bounds 82 130 100 230 kind kItemCheckBox text "West" }
    item { bounds 100 130 118 230 kind kItemCheckBox text "North" }
    item { bounds 118 130 136 230 kind kItemCheckBox text "Bottom" }
    item { bounds 136 130 154 230 kind kItemCheckBox text "South" }
    item { bounds 154 130 172 230 kind kItemCheckBox text "East" }
    item { bounds 172 130 190 230 kind kItemCheckBox text "Top" }
    item { bounds 198 20 214 230 kind kItemStaticText text "Wall thickness" }
    item { bounds 218 30 236 130 kind kItemRadioButton text "All walls" }
    item { bounds 240 30 258 110 kind kItemRadioButton text "One wall:" }
    item { bounds 238 112 258 212 kind kItemPopupMenu res 151 }
    item { bounds 264 112 282 162 kind kItemCounter flags 0x10 text "0" }
    item { bounds 266 30 282 104 kind kItemStaticText text "Points:" }
    item { bounds 30 286 90 400 kind kItemUserPane }
    item { bounds 110 400 128 450 kind kItemCounter flags 0x10 text "30" }
    item { bounds 112 270 128 390 kind kItemStaticText text "Ribbon width (%):" }
    item { bounds 140 400 158 450 kind kItemCounter flags 0x10 text "0" }
    item { bounds 240 270 258 500 kind kItemCheckBox text "Ticks on the outer edges" }
    item { bounds 262 270 280 500 kind kItemCheckBox text "Clip data" }
    item { bounds 142 270 158 390 kind kItemStaticText text "Depth (points):" }
}

# 4023: the 3-D scatter options. 22-25 the drop lines of every series: to the bottom wall, to the low end of
# the Y axis, of the X axis, none (21 their caption); 27-29 the plane the symbols lie in: flat, upright
# along X, upright along Y (26 its caption); 30 ticks and labels on the outer edges, 31 clip data. The wall
# pop-up (18) starts on wall 1.
resource 'DLGI' 4023 {
    size 520 330
    item { bounds 300 430 320 500 kind kItemDefaultButton text "OK" }
    item { bounds 300 346 320 416 kind kItemExitButton text "Cancel" }
    item { bounds 300 262 320 332 kind kItemPushButton text "Show" }
    item { bounds 300 20 316 100 kind kItemStaticText text "" }
    item { bounds 14 20 32 230 kind kItemCheckBox text "Square grids" }
    item { bounds 36 20 54 230 kind kItemCheckBox text "Standing ticks and labels" }
    item { bounds 62 20 78 230 kind kItemStaticText text "Walls shown" }
    item { bounds 82 20 182 120 kind kItemUserPane }
    item { bounds 82 130 100 230 kind kItemCheckBox text "West" }
    item { bounds 100 130 118 230 kind kItemCheckBox text "North" }
    item { bounds 118 130 136 230 kind kItemCheckBox text "Bottom" }
    item { bounds 136 130 154 230 kind kItemCheckBox text "South" }
    item { bounds 154 130 172 230 kind kItemCheckBox text "East" }
    item { bounds 172 130 190 230 kind kItemCheckBox text "Top" }
    item { bounds 198 20 214 230 kind kItemStaticText text "Wall thickness" }
    item { bounds 218 30 236 130 kind kItemRadioButton text "All walls" }
    item { bounds 240 30 258 110 kind kItemRadioButton text "One wall:" }
    item { bounds 238 112 258 212 kind kItemPopupMenu res 151 }
    item { bounds 264 112 282 162 kind kItemCounter flags 0x10 text "0" }
    item { bounds 266 30 282 104 kind kItemStaticText text "Points:" }
    item { bounds 14 270 30 500 kind kItemStaticText text "Drop lines" }
    item { bounds 34 280 52 500 kind kItemRadioButton text "To the floor" }
    item { bounds 54 280 72 500 kind kItemRadioButton text "To the back (Y)" }
    item { bounds 74 280 92 500 kind kItemRadioButton text "To the side (X)" }
    item { bounds 94 280 112 500 kind kItemRadioButton text "None" }
    item { bounds 122 270 138 500 kind kItemStaticText text "Symbols" }
    item { bounds 142 280 160 500 kind kItemRadioButton text "Flat" }
    item { bounds 162 280 180 500 kind kItemRadioButton text "Upright, facing Y" }
    item { bounds 182 280 200 500 kind kItemRadioButton text "Upright, facing X" }
    item { bounds 240 270 258 500 kind kItemCheckBox text "Ticks on the outer edges" }
    item { bounds 262 270 280 500 kind kItemCheckBox text "Clip data" }
}

# 4032: the 3-D scatter-line options. 20 is here ticks and labels on the outer edges, 21 clip data.
resource 'DLGI' 4032 {
    size 520 330
    item { bounds 300 430 320 500 kind kItemDefaultButton text "OK" }
    item { bounds 300 346 320 416 kind kItemExitButton text "Cancel" }
    item { bounds 300 262 320 332 kind kItemPushButton text "Show" }
    item { bounds 300 20 316 100 kind kItemStaticText text "" }
    item { bounds 14 20 32 230 kind kItemCheckBox text "Square grids" }
    item { bounds 36 20 54 230 kind kItemCheckBox text "Standing ticks and labels" }
    item { bounds 62 20 78 230 kind kItemStaticText text "Walls shown" }
    item { bounds 82 20 182 120 kind kItemUserPane }
    item { bounds 82 130 100 230 kind kItemCheckBox text "West" }
    item { bounds 100 130 118 230 kind kItemCheckBox text "North" }
    item { bounds 118 130 136 230 kind kItemCheckBox text "Bottom" }
    item { bounds 136 130 154 230 kind kItemCheckBox text "South" }
    item { bounds 154 130 172 230 kind kItemCheckBox text "East" }
    item { bounds 172 130 190 230 kind kItemCheckBox text "Top" }
    item { bounds 198 20 214 230 kind kItemStaticText text "Wall thickness" }
    item { bounds 218 30 236 130 kind kItemRadioButton text "All walls" }
    item { bounds 240 30 258 110 kind kItemRadioButton text "One wall:" }
    item { bounds 238 112 258 212 kind kItemPopupMenu res 151 }
    item { bounds 264 112 282 162 kind kItemCounter flags 0x10 text "0" }
    item { bounds 240 270 258 500 kind kItemCheckBox text "Ticks on the outer edges" }
    item { bounds 262 270 280 500 kind kItemCheckBox text "Clip data" }
}

# 4045: the surface options. 20 a filled surface built by the line-surface builder, 22 the colour ramp, 23
# the floor's caption (dim with the floors), 24-26 no floor, a floor of contour lines, of contour fills, 27
# ticks and labels on the outer edges, 28 skirts (instead of a floor), 29 contour lines on the top, 30 clip
# data; 21 is a caption.
resource 'DLGI' 4045 {
    size 520 330
    item { bounds 300 430 320 500 kind kItemDefaultButton text "OK" }
    item { bounds 300 346 320 416 kind kItemExitButton text "Cancel" }
    item { bounds 300 262 320 332 kind kItemPushButton text "Show" }
    item { bounds 300 20 316 100 kind kItemStaticText text "" }
    item { bounds 14 20 32 230 kind kItemCheckBox text "Square grids" }
    item { bounds 36 20 54 230 kind kItemCheckBox text "Standing ticks and labels" }
    item { bounds 62 20 78 230 kind kItemStaticText text "Walls shown" }
    item { bounds 82 20 182 120 kind kItemUserPane }
    item { bounds 82 130 100 230 kind kItemCheckBox text "West" }
    item { bounds 100 130 118 230 kind kItemCheckBox text "North" }
    item { bounds 118 130 136 230 kind kItemCheckBox text "Bottom" }
    item { bounds 136 130 154 230 kind kItemCheckBox text "South" }
    item { bounds 154 130 172 230 kind kItemCheckBox text "East" }
    item { bounds 172 130 190 230 kind kItemCheckBox text "Top" }
    item { bounds 198 20 214 230 kind kItemStaticText text "Wall thickness" }
    item { bounds 218 30 236 130 kind kItemRadioButton text "All walls" }
    item { bounds 240 30 258 110 kind kItemRadioButton text "One wall:" }
    item { bounds 238 112 258 212 kind kItemPopupMenu res 151 }
    item { bounds 264 112 282 162 kind kItemCounter flags 0x10 text "0" }
    item { bounds 266 30 282 104 kind kItemStaticText text "Points:" }
    item { bounds 14 270 32 500 kind kItemCheckBox text "Fill with the line builder" }
    item { bounds 36 270 52 500 kind kItemStaticText text "" }
    item { bounds 240 420 260 500 kind kItemPushButton text "Colours…" }
    item { bounds 60 270 76 500 kind kItemStaticText text "Floor" }
    item { bounds 80 280 98 500 kind kItemRadioButton text "None" }
    item { bounds 100 280 118 500 kind kItemRadioButton text "Contour lines" }
    item { bounds 120 280 138 500 kind kItemRadioButton text "Contour fills" }
    item { bounds 200 270 218 500 kind kItemCheckBox text "Ticks on the outer edges" }
    item { bounds 150 270 168 500 kind kItemCheckBox text "Skirts" }
    item { bounds 172 270 190 500 kind kItemCheckBox text "Contour lines on the top" }
    item { bounds 262 270 280 410 kind kItemCheckBox text "Clip data" }
}

# 4021: the wire-frame options. 20 fill the cells, 21 ticks and labels on the outer edges, 22 colour the
# cells by value, 23 the colour ramp (live while 22 is on).
resource 'DLGI' 4021 {
    size 520 330
    item { bounds 300 430 320 500 kind kItemDefaultButton text "OK" }
    item { bounds 300 346 320 416 kind kItemExitButton text "Cancel" }
    item { bounds 300 262 320 332 kind kItemPushButton text "Show" }
    item { bounds 300 20 316 100 kind kItemStaticText text "" }
    item { bounds 14 20 32 230 kind kItemCheckBox text "Square grids" }
    item { bounds 36 20 54 230 kind kItemCheckBox text "Standing ticks and labels" }
    item { bounds 62 20 78 230 kind kItemStaticText text "Walls shown" }
    item { bounds 82 20 182 120 kind kItemUserPane }
    item { bounds 82 130 100 230 kind kItemCheckBox text "West" }
    item { bounds 100 130 118 230 kind kItemCheckBox text "North" }
    item { bounds 118 130 136 230 kind kItemCheckBox text "Bottom" }
    item { bounds 136 130 154 230 kind kItemCheckBox text "South" }
    item { bounds 154 130 172 230 kind kItemCheckBox text "East" }
    item { bounds 172 130 190 230 kind kItemCheckBox text "Top" }
    item { bounds 198 20 214 230 kind kItemStaticText text "Wall thickness" }
    item { bounds 218 30 236 130 kind kItemRadioButton text "All walls" }
    item { bounds 240 30 258 110 kind kItemRadioButton text "One wall:" }
    item { bounds 238 112 258 212 kind kItemPopupMenu res 151 }
    item { bounds 264 112 282 162 kind kItemCounter flags 0x10 text "0" }
    item { bounds 20 270 38 500 kind kItemCheckBox text "Fill the cells" }
    item { bounds 200 270 218 500 kind kItemCheckBox text "Ticks on the outer edges" }
    item { bounds 42 270 60 500 kind kItemCheckBox text "Colour by value" }
    item { bounds 64 290 84 370 kind kItemPushButton text "Colours…" }
}

# The placements of contour labels (free contour pop-up 8); 6 draws no labels.
resource 'MENU' 152 "Contour labels" {
    id 152
    title "Labels"
    item "Level"
    item "Level, above the line"
    item "Level, below the line"
    item "Along the line, above"
    item "Along the line"
    item "No labels"
}

# 4005: the contour line options. 1 OK, 2 Cancel, 3 Show (hidden when nested); 4 data only, 5 frame, 14 axes
# only (one of the three); 6 symbols; 7 equal scaling of X and Y; 8 the labels (menu 152), 9 their spacing;
# 10 depression ticks, 11 their length (points) and 12 their spacing; 16 the data region's outline; 17 clip
# data. 13 and 15 are captions.
resource 'DLGI' 4005 {
    size 440 300
    item { bounds 260 350 280 420 kind kItemDefaultButton text "OK" }
    item { bounds 260 266 280 336 kind kItemExitButton text "Cancel" }
    item { bounds 260 182 280 252 kind kItemPushButton text "Show" }
    item { bounds 14 20 32 200 kind kItemCheckBox text "Data only" }
    item { bounds 36 20 54 200 kind kItemCheckBox text "Frame" }
    item { bounds 80 20 98 200 kind kItemCheckBox text "Symbols" }
    item { bounds 102 20 120 200 kind kItemCheckBox text "Equal scaling" }
    item { bounds 14 300 34 420 kind kItemPopupMenu res 152 }
    item { bounds 40 340 58 400 kind kItemCounter flags 0x10 text "1" }
    item { bounds 80 220 98 420 kind kItemCheckBox text "Depression ticks" }
    item { bounds 104 340 122 400 kind kItemCounter flags 0x10 text "3" }
    item { bounds 130 340 148 400 kind kItemCounter flags 0x10 text "1" }
    item { bounds 16 220 32 295 kind kItemStaticText text "Labels:" }
    item { bounds 58 20 76 200 kind kItemCheckBox text "Axes only" }
    item { bounds 42 220 58 335 kind kItemStaticText text "Label spacing:" }
    item { bounds 124 20 142 200 kind kItemCheckBox text "Outline of the data" }
    item { bounds 146 20 164 200 kind kItemCheckBox text "Clip data" }
    item { bounds 106 230 122 335 kind kItemStaticText text "Tick length:" }
    item { bounds 132 230 148 335 kind kItemStaticText text "Tick spacing:" }
}

# 4044: the contour fill options. 1 OK, 2 Cancel, 3 Show (hidden when nested); 5 data only, 6 frame, 7 equal
# scaling, 8 the colour ramp, 9 clip data; 4 a caption.
resource 'DLGI' 4044 {
    size 360 200
    item { bounds 160 270 180 340 kind kItemDefaultButton text "OK" }
    item { bounds 160 186 180 256 kind kItemExitButton text "Cancel" }
    item { bounds 160 102 180 172 kind kItemPushButton text "Show" }
    item { bounds 14 20 30 200 kind kItemStaticText text "Options" }
    item { bounds 36 20 54 200 kind kItemCheckBox text "Data only" }
    item { bounds 58 20 76 200 kind kItemCheckBox text "Frame" }
    item { bounds 80 20 98 200 kind kItemCheckBox text "Equal scaling" }
    item { bounds 36 230 56 340 kind kItemPushButton text "Colours…" }
    item { bounds 102 20 120 200 kind kItemCheckBox text "Clip data" }
}
