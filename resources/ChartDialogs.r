# Chart option dialogs: their item descriptions and their texts.

# 2099: the legend options dialog. 1 OK, 2 Cancel, 3 Show; 6 show the legend, 7 reverse its order, 10 and 11
# the sample width and height, 14 the gap between sample and text (points); 8, 9, 12, 13 and 15 the same for
# a second legend, in the right column, which the dialog hides (narrowing itself) when the chart has none.
# 20 and 21 are hidden place markers: 21 asks for the narrowing.
resource 'DLGI' 2099 {
    size 530 240
    item { bounds 200 440 220 510 kind kItemDefaultButton text "OK" }
    item { bounds 200 348 220 428 kind kItemExitButton text "Cancel" }
    item { bounds 200 256 220 336 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 250 kind kItemStaticText text "Legend" }
    item { bounds 12 280 28 510 kind kItemStaticText text "Second legend" }
    item { bounds 34 20 52 250 kind kItemCheckBox text "Show legend" }
    item { bounds 56 20 74 250 kind kItemCheckBox text "Reverse order" }
    item { bounds 34 280 52 510 kind kItemCheckBox text "Show second legend" }
    item { bounds 56 280 74 510 kind kItemCheckBox text "Reverse order" }
    item { bounds 84 150 100 210 kind kItemCounter flags 0x10 text "20" }
    item { bounds 110 150 126 210 kind kItemCounter flags 0x10 text "20" }
    item { bounds 84 410 100 470 kind kItemCounter flags 0x10 text "20" }
    item { bounds 110 410 126 470 kind kItemCounter flags 0x10 text "20" }
    item { bounds 136 150 152 210 kind kItemCounter flags 0x10 text "0" }
    item { bounds 136 410 152 470 kind kItemCounter flags 0x10 text "0" }
    item { bounds 84 20 100 140 kind kItemStaticText text "Sample width:" }
    item { bounds 110 20 126 140 kind kItemStaticText text "Sample height:" }
    item { bounds 136 20 152 140 kind kItemStaticText text "Text gap:" }
    item { bounds 84 280 100 400 kind kItemStaticText text "Sample width:" }
    item { bounds 230 0 232 2 kind kItemUserPane flags 0x01 }
    item { bounds 232 0 234 2 kind kItemUserPane flags 0x01 }
    item { bounds 110 280 126 400 kind kItemStaticText text "Sample height:" }
    item { bounds 136 280 152 400 kind kItemStaticText text "Text gap:" }
}

# 'STR#' 4023: the titles of the chart option dialogs, by the dialogs' title indexes. 59 goes before the titles
# of three-dimensional charts that name an axis or a plane; 19 the show values dialog, 92 the legend options;
# the label options dialog names its axis with 37, 46-51, 57, 63-66, 89, 99-101 and 144, the ticks and grids
# dialog with 6, 38-45, 56, 61, 62, 88, 102-104 and 143, the axis dialogs with 7-12, 15, 52-55, 58, 87 and
# 142; the options dialogs of the chart types 1-4, 18, 20-24, 26, 67-72, 85, 91, 93, 94, 97, 98, 117-119,
# 130-141, 145, 146 and 176; 5 the value axis placement, 13 the symbols, 36 the error bars, 86 the event ticks, 96 the spider
# labels, 129 the axis break; 60 the overlay, 115 and 122 the histogram, 123 and 124 the pareto, 120 and
# 121 the ogive, 127 the quality-control options, 116 the binning; 16 the rulers and grids dialog (4012); 35 the curve fit, 95 the curve definition. The others are not used yet.
resource 'STR#' 4023 "Chart option dialog titles" purgeable {
    "Overlay Bar Options"
    "Overlay Line Options"
    "Overlay Scatter Options"
    "Overlay Hi-Lo Options"
    "Value Axis Placement"
    "Value Axis Ticks and Grids"
    "Second Value Axis"
    "Second Category Axis"
    "Second X Axis"
    "Value Axis"
    "Series Axis"
    "Category Axis"
    "Symbols"
    "3-D View"
    "Second Y Axis"
    "Rulers and Grids"
    "Depth"
    "Bar Placement"
    "Show Values"
    "Bar Options"
    "Line Options"
    "Pie Options"
    "Scatter Options"
    "Hi-Lo Options"
    ""
    "Polar Options"
    "3-D Column Options"
    "3-D Line Options"
    "3-D Ribbon Options"
    ""
    "3-D Scatter Options"
    "3-D Scatter Line Options"
    "Wire Frame Options"
    ""
    "Curve Fit"
    "Error Bars"
    "Value Axis Labels"
    "Second Value Axis Ticks and Grids"
    "Second Category Axis Ticks and Grids"
    "Category Axis Ticks and Grids"
    "Series Axis Ticks and Grids"
    "X Axis Ticks and Grids"
    "Y Axis Ticks and Grids"
    "Radius Axis Ticks and Grids"
    "Angle Axis Ticks and Grids"
    "Category Axis Labels"
    "Series Axis Labels"
    "X Axis Labels"
    "Y Axis Labels"
    "Radius Axis Labels"
    "Angle Axis Labels"
    "X Axis"
    "Y Axis"
    "Angle Axis"
    "Radius Axis"
    "Z Axis Ticks and Grids"
    "Z Axis Labels"
    "Z Axis"
    "3-D "
    "Overlay"
    "Second X Axis Ticks and Grids"
    "Second Y Axis Ticks and Grids"
    "Second Value Axis Labels"
    "Second Category Axis Labels"
    "Second X Axis Labels"
    "Second Y Axis Labels"
    "Scatter Options"
    "Scatter Line Options"
    "Scatter Line Options"
    "Overlay Scatter Options"
    "Overlay Scatter Line Options"
    "Overlay Scatter Line Options"
    "Contour Line Options"
    "Time Line Options"
    "Organisation Chart Options"
    "Ternary Options"
    "XYZ Contour Line Options"
    "Surface Line Options"
    "Surface Fill Options"
    "XYZ Surface Line Options"
    "XYZ Surface Fill Options"
    "Contour Fill Options"
    "XYZ Contour Fill Options"
    ""
    "Multiple Pie Options"
    "Event Ticks"
    "Axis"
    "Axis Ticks and Grids"
    "Axis Labels"
    "Table Options"
    "Bubble Options"
    "Legend"
    "Overlay Stacked Bar Options"
    "Stacked Bar Options"
    "Define Curve"
    "Spider Labels"
    "Spider Options"
    "Stacked Pie Options"
    "Left Side Labels"
    "Right Side Labels"
    "Bottom Side Labels"
    "Left Side Ticks and Grids"
    "Right Side Ticks and Grids"
    "Bottom Side Ticks and Grids"
    ""
    ""
    ""
    ""
    ""
    "Whisker Options"
    "Candle Options"
    "Vector Options"
    "XY Vector Options"
    ""
    "Histogram Options"
    "Binning"
    "Depth Placement"
    "Overlay Area Options"
    "Area Options"
    "Overlay Ogive Options"
    "Ogive Options"
    "Overlay Histogram Options"
    "Overlay Pareto Options"
    "Pareto Options"
    "Box Options"
    "Radius-Angle Vector Options"
    "Quality Control Options"
    ""
    "Axis Break"
    "Segmentation Options"
    "Stacked Segmentation Options"
    "Overlay Segmentation Options"
    "Overlay Stacked Segmentation Options"
    "Floating Bar Options"
    "Overlay Floating Bar Options"
    "Survival Options"
    "Overlay Survival Options"
    "XY Column Options"
    "Overlay XY Column Options"
    "Cake Options"
    "Overlay Cake Options"
    "Segment Axis"
    "Segment Axis Ticks and Grids"
    "Segment Axis Labels"
    "Stacked Cake Options"
    "Overlay Stacked Cake Options"
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    "Intensity Scatter Options"
}

# 'STR#' 2010: texts of the legend options dialog. 1: the second legend's check box on intensity charts.
resource 'STR#' 2010 "Legend option texts" purgeable {
    "Show intensity legend"
}

# 4026: the show values dialog. 1 OK, 2 Cancel, 3 Show; 5 where the labels stand (its menu follows the chart
# type: 92 bars, 93 symbols, 94 pies, 101 spiders), 6 their rotation (96), 7 what they say (97; spiders 127),
# 8 the sums of stacks.
resource 'DLGI' 4026 {
    size 360 190
    item { bounds 150 270 170 340 kind kItemDefaultButton text "OK" }
    item { bounds 150 186 170 256 kind kItemExitButton text "Cancel" }
    item { bounds 150 102 170 172 kind kItemPushButton text "Show" }
    item { bounds 18 20 34 110 kind kItemStaticText text "Position:" }
    item { bounds 16 120 36 340 kind kItemPopupMenu res 92 }
    item { bounds 46 120 66 340 kind kItemPopupMenu res 96 }
    item { bounds 76 120 96 340 kind kItemPopupMenu res 97 }
    item { bounds 108 120 126 340 kind kItemCheckBox text "Sum of the stack" }
    item { bounds 48 20 64 110 kind kItemStaticText text "Rotation:" }
    item { bounds 78 20 94 110 kind kItemStaticText text "Label:" }
}

# The menus of the show values dialog. Location menus: the first choice shows no labels, the last makes them
# movable labels of their own.
resource 'MENU' 92 "Bar label position" {
    id 92
    title "Position"
    item "None"
    item "Outside the end"
    item "Inside the end"
    item "Inside the base"
    item "Centred"
    item "Movable labels"
}

resource 'MENU' 93 "Symbol label position" {
    id 93
    title "Position"
    item "None"
    item "Above"
    item "Below"
    item "Left"
    item "Right"
    item "Centred"
    item "Movable labels"
}

resource 'MENU' 94 "Slice label position" {
    id 94
    title "Position"
    item "None"
    item "Inside the slice"
    item "Outside the slice"
    item "Movable labels"
}

resource 'MENU' 101 "Spider label position" {
    id 101
    title "Position"
    item "None"
    item "Beside the point"
    item "Movable labels"
}

# Rotations 1 to 5: flat, a quarter turn up, upside down, a quarter turn down, automatic.
resource 'MENU' 96 "Label rotation" {
    id 96
    title "Rotation"
    item "Flat"
    item "Up"
    item "Upside down"
    item "Down"
    item "Automatic"
}

# Label texts: items 1 to 6 are the text codes 1 to 6, items 7 to 9 the codes 9 to 11 (sums of stacks).
resource 'MENU' 97 "Label text" {
    id 97
    title "Label"
    item "Value"
    item "Percent"
    item "Category"
    item "Value and percent"
    item "Category and percent"
    item "Category and value"
    item "Sum"
    item "Sum and percent"
    item "Category and sum"
}

resource 'MENU' 127 "Spider label text" {
    id 127
    title "Label"
    item "Value"
    item "Percent"
    item "Category"
    item "Value and percent"
    item "Category and percent"
    item "Category and value"
}

# 4034: the axis label options dialog. 1 OK, 2 Cancel, 3 Show; the tick labels: 16 shown, 5-7 their side
# (start, end, automatic), 8 their rotation (menu 98), 17 the angle for another rotation; the title: 18
# shown, 10-12 its side, 13 its rotation, 19 its angle, 15 its text. 9 and 14 are the angles' captions.
resource 'DLGI' 4034 {
    size 420 300
    item { bounds 260 330 280 400 kind kItemDefaultButton text "OK" }
    item { bounds 260 240 280 310 kind kItemExitButton text "Cancel" }
    item { bounds 260 150 280 220 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Tick labels" }
    item { bounds 58 30 76 190 kind kItemRadioButton text "Left" }
    item { bounds 78 30 96 190 kind kItemRadioButton text "Right" }
    item { bounds 98 30 116 190 kind kItemRadioButton text "Automatic" }
    item { bounds 122 30 142 190 kind kItemPopupMenu res 98 }
    item { bounds 150 30 166 90 kind kItemStaticText text "Angle:" }
    item { bounds 58 220 76 400 kind kItemRadioButton text "Left" }
    item { bounds 78 220 96 400 kind kItemRadioButton text "Right" }
    item { bounds 98 220 116 400 kind kItemRadioButton text "Automatic" }
    item { bounds 122 220 142 400 kind kItemPopupMenu res 98 }
    item { bounds 150 220 166 280 kind kItemStaticText text "Angle:" }
    item { bounds 200 20 216 400 kind kItemEditText }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Show labels" }
    item { bounds 150 100 166 160 kind kItemCounter flags 0x10 text "0" }
    item { bounds 34 210 52 400 kind kItemCheckBox text "Show title" }
    item { bounds 150 290 166 350 kind kItemCounter flags 0x10 text "0" }
    item { bounds 180 20 196 120 kind kItemStaticText text "Title:" }
}

# Rotations of axis labels and titles: four right angles, automatic, another angle (given in degrees).
resource 'MENU' 98 "Label rotation" {
    id 98
    title "Rotation"
    item "0°"
    item "90°"
    item "180°"
    item "270°"
    item "Automatic"
    item "Other angle"
}

# 4046: the spider label options. 1 OK, 2 Cancel, 3 Show; 5, 6 and 7 the rotations (menu 128) of the value
# labels, the spoke labels and the group labels of a spider chart.
resource 'DLGI' 4046 {
    size 340 170
    item { bounds 130 250 150 320 kind kItemDefaultButton text "OK" }
    item { bounds 130 166 150 236 kind kItemExitButton text "Cancel" }
    item { bounds 130 82 150 152 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 320 kind kItemStaticText text "Rotation of the labels" }
    item { bounds 36 150 56 320 kind kItemPopupMenu res 128 }
    item { bounds 64 150 84 320 kind kItemPopupMenu res 128 }
    item { bounds 92 150 112 320 kind kItemPopupMenu res 128 }
    item { bounds 38 20 54 140 kind kItemStaticText text "Values:" }
    item { bounds 66 20 82 140 kind kItemStaticText text "Spokes:" }
    item { bounds 94 20 110 140 kind kItemStaticText text "Groups:" }
}

# Rotations 1 to 5 of spider labels: flat, up, upside down, down, automatic.
resource 'MENU' 128 "Spider label rotation" {
    id 128
    title "Rotation"
    item "Flat"
    item "Up"
    item "Upside down"
    item "Down"
    item "Automatic"
}

# 4037: the ticks and grids dialog. 1 OK, 2 Cancel, 3 Show; 5 and 6 the major and minor tick directions
# (menu 91, made by the dialog), 8 and 9 their lengths in points, 10 the preview; 12 and 13 the major and
# minor grid lines; for category and series axes 16 the tick interval, 19 the first tick, 21 the automatic
# interval. 7, 11 and 14 caption the tick, grid and interval groups.
resource 'DLGI' 4037 {
    size 440 300
    item { bounds 260 350 280 420 kind kItemDefaultButton text "OK" }
    item { bounds 260 266 280 336 kind kItemExitButton text "Cancel" }
    item { bounds 260 182 280 252 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 160 kind kItemStaticText text "Major and minor ticks:" }
    item { bounds 34 20 54 150 kind kItemPopupMenu res 91 }
    item { bounds 64 20 84 150 kind kItemPopupMenu res 91 }
    item { bounds 12 170 28 300 kind kItemStaticText text "Tick length (points)" }
    item { bounds 36 170 52 230 kind kItemCounter flags 0x10 text "6" }
    item { bounds 66 170 82 230 kind kItemCounter flags 0x10 text "3" }
    item { bounds 34 300 84 420 kind kItemUserPane }
    item { bounds 100 20 116 200 kind kItemStaticText text "Grid lines" }
    item { bounds 122 20 140 200 kind kItemCheckBox text "Major grid lines" }
    item { bounds 144 20 162 200 kind kItemCheckBox text "Minor grid lines" }
    item { bounds 100 220 116 420 kind kItemStaticText text "Tick marks" }
    item { bounds 124 220 140 330 kind kItemStaticText text "Tick every:" }
    item { bounds 122 340 140 400 kind kItemCounter flags 0x10 text "1" }
    item { bounds 148 220 164 330 kind kItemStaticText text "entries" }
    item { bounds 172 220 188 330 kind kItemStaticText text "First tick at:" }
    item { bounds 170 340 188 400 kind kItemCounter flags 0x10 text "1" }
    item { bounds 196 220 212 330 kind kItemStaticText text "entry" }
    item { bounds 220 220 238 420 kind kItemCheckBox text "Automatic interval" }
}

# Units of lengths typed into the axis dialogs, in the order of the units codes 0 to 4.
resource 'MENU' 72 "Length units" {
    id 72
    title "Units"
    item "Inches"
    item "Centimetres"
    item "Points"
    item "Picas"
    item "Ciceros"
}

# Time units 1 to 10 of a time scale's steps.
resource 'MENU' 90 "Time units" {
    id 90
    title "Units"
    item "Seconds"
    item "Minutes"
    item "Hours"
    item "Days"
    item "Weeks"
    item "Months"
    item "Quarters"
    item "Years"
    item "Decades"
    item "Centuries"
}

# 4000: the value axis scaling dialog. 1 OK, 2 Cancel, 3 Show; 7, 10, 13 and 16 the minimum, maximum, major
# step and minor divisions, each followed by its automatic box (8, 11, 14, 17) and captioned by 6, 9, 12 and
# 15; 19-21 linear, logarithmic and time scale; 22 all automatic; 23 and 24 the time units of the major and
# minor steps (menu 90); 26 and 27 whether the automatic range includes zero; 28 range scale; 29 and 30 open
# the placement and axis break dialogs; 31 reverse order. 4, 5, 18 and 25 frame the groups.
resource 'DLGI' 4000 {
    size 470 340
    item { bounds 300 380 320 450 kind kItemDefaultButton text "OK" }
    item { bounds 300 296 320 366 kind kItemExitButton text "Cancel" }
    item { bounds 300 212 320 282 kind kItemPushButton text "Show" }
    item { bounds 8 20 24 200 kind kItemStaticText text "Scale" }
    item { bounds 28 14 160 300 kind kItemUserPane }
    item { bounds 36 20 52 120 kind kItemStaticText text "Minimum:" }
    item { bounds 34 130 52 210 kind kItemCounter flags 0x10 text "0" }
    item { bounds 34 220 52 300 kind kItemCheckBox text "Automatic" }
    item { bounds 62 20 78 120 kind kItemStaticText text "Maximum:" }
    item { bounds 60 130 78 210 kind kItemCounter flags 0x10 text "0" }
    item { bounds 60 220 78 300 kind kItemCheckBox text "Automatic" }
    item { bounds 88 20 104 120 kind kItemStaticText text "Major step:" }
    item { bounds 86 130 104 210 kind kItemCounter flags 0x10 text "1" }
    item { bounds 86 220 104 300 kind kItemCheckBox text "Automatic" }
    item { bounds 114 20 130 120 kind kItemStaticText text "Minor divisions:" }
    item { bounds 112 130 130 210 kind kItemCounter flags 0x10 text "1" }
    item { bounds 112 220 130 300 kind kItemCheckBox text "Automatic" }
    item { bounds 330 0 332 2 kind kItemUserPane flags 0x01 }
    item { bounds 36 320 54 450 kind kItemRadioButton text "Linear" }
    item { bounds 58 320 76 450 kind kItemRadioButton text "Logarithmic" }
    item { bounds 80 320 98 450 kind kItemRadioButton text "Time" }
    item { bounds 138 20 156 300 kind kItemCheckBox text "All automatic" }
    item { bounds 170 20 190 200 kind kItemPopupMenu res 90 }
    item { bounds 170 210 190 390 kind kItemPopupMenu res 90 }
    item { bounds 200 14 250 300 kind kItemUserPane }
    item { bounds 206 20 224 300 kind kItemRadioButton text "Automatic range includes zero" }
    item { bounds 228 20 246 300 kind kItemRadioButton text "Automatic range need not include zero" }
    item { bounds 260 20 278 200 kind kItemCheckBox text "Range scale" }
    item { bounds 120 320 140 450 kind kItemPushButton text "Placement…" }
    item { bounds 150 320 170 450 kind kItemPushButton text "Axis Break…" }
    item { bounds 260 210 278 390 kind kItemCheckBox text "Reverse order" }
}

# 4002: the value placement dialog. 1 OK, 2 Cancel, 3 Show (hidden when opened over the value axis
# dialog); 5-7 cross the other axis at its start, its end or the value in counter 8; 10 and 11 the axis
# length and its units, 14 and 15 the axis offset and its units; 12 which perpendicular axis is crossed,
# captioned by 13. 4 and 16 frame the crossing and offset groups; 9 captions the length.
resource 'DLGI' 4002 {
    size 420 260
    item { bounds 220 330 240 400 kind kItemDefaultButton text "OK" }
    item { bounds 220 246 240 316 kind kItemExitButton text "Cancel" }
    item { bounds 220 162 240 232 kind kItemPushButton text "Show" }
    item { bounds 8 14 110 406 kind kItemUserPane }
    item { bounds 14 20 32 300 kind kItemRadioButton text "Crosses at the left end" }
    item { bounds 36 20 54 300 kind kItemRadioButton text "Crosses at the right end" }
    item { bounds 58 20 76 200 kind kItemRadioButton text "Crosses at category:" }
    item { bounds 58 210 76 300 kind kItemCounter flags 0x10 text "0" }
    item { bounds 122 20 138 120 kind kItemStaticText text "Axis length:" }
    item { bounds 120 130 140 250 kind kItemPopupMenu res 72 }
    item { bounds 120 260 138 340 kind kItemCounter flags 0x10 text "0" }
    item { bounds 84 210 104 400 kind kItemPopupMenu res 129 }
    item { bounds 86 20 102 200 kind kItemStaticText text "Crossing the category axis:" }
    item { bounds 156 130 176 250 kind kItemPopupMenu res 72 }
    item { bounds 156 260 174 340 kind kItemCounter flags 0x10 text "0" }
    item { bounds 150 14 184 406 kind kItemUserPane }
}

# Which perpendicular axis an axis crosses: the chart's own or the one an overlay added.
resource 'MENU' 129 "Crossed axis" {
    id 95
    title "Axis"
    item "Primary axis"
    item "Added axis"
}

# 4003: the category axis dialog. 1 OK, 2 Cancel, 3 Show; 6 the label interval; 9-11 cross the value axis at
# its minimum, its maximum or the value in counter 12; 13 data on the axis; 14 reverse order; 15 major ticks
# between the categories; 18 and 19 the axis length and its units, 22 and 23 the axis offset and its units;
# 20 which value axis is crossed, captioned by 21. 4, 5, 7, 8, 16 and 17 caption the groups.
resource 'DLGI' 4003 {
    size 440 330
    item { bounds 290 350 310 420 kind kItemDefaultButton text "OK" }
    item { bounds 290 266 310 336 kind kItemExitButton text "Cancel" }
    item { bounds 290 182 310 252 kind kItemPushButton text "Show" }
    item { bounds 8 20 24 300 kind kItemStaticText text "Labels" }
    item { bounds 32 20 48 130 kind kItemStaticText text "Label every:" }
    item { bounds 30 140 48 200 kind kItemCounter flags 0x10 text "1" }
    item { bounds 32 210 48 300 kind kItemStaticText text "categories" }
    item { bounds 60 20 76 300 kind kItemStaticText text "The value axis crosses" }
    item { bounds 80 30 98 260 kind kItemRadioButton text "At the first category" }
    item { bounds 100 30 118 260 kind kItemRadioButton text "At the last category" }
    item { bounds 120 30 138 200 kind kItemRadioButton text "At category:" }
    item { bounds 120 210 138 290 kind kItemCounter flags 0x10 text "1" }
    item { bounds 170 20 188 260 kind kItemCheckBox text "Data on the axis" }
    item { bounds 192 20 210 260 kind kItemCheckBox text "Reverse order" }
    item { bounds 214 20 232 260 kind kItemCheckBox text "Major ticks between categories" }
    item { bounds 244 20 260 130 kind kItemStaticText text "Axis length:" }
    item { bounds 266 20 282 130 kind kItemStaticText text "Axis offset:" }
    item { bounds 242 140 262 260 kind kItemPopupMenu res 72 }
    item { bounds 242 270 260 350 kind kItemCounter flags 0x10 text "0" }
    item { bounds 146 210 166 420 kind kItemPopupMenu res 129 }
    item { bounds 148 30 164 200 kind kItemStaticText text "Crossing the value axis:" }
    item { bounds 264 140 284 260 kind kItemPopupMenu res 72 }
    item { bounds 264 270 282 350 kind kItemCounter flags 0x10 text "0" }
}

# 4033: the error bars dialog. 1 OK, 2 Cancel, 3 Show; the type: 5 none, 6 a percentage (counter 7), 9 the
# standard error, 10 standard deviations (counter 11), 13 a constant (counter 14), 15 amounts of a sheet
# column (pop-up 16, made by the dialog); 18 and 19 the X or Y direction of a chart of value pairs; 21 all
# series or 22 the series of pop-up 23 (made by the dialog); 25 on both sides or one (menu 88); 27 the help
# text ('STR#' 4035); 28 Clear; 29 and 30 the cap length and its units. 4, 8, 12, 17, 20, 24 and 26 caption
# the groups.
resource 'DLGI' 4033 {
    size 480 360
    item { bounds 320 390 340 460 kind kItemDefaultButton text "OK" }
    item { bounds 320 306 340 376 kind kItemExitButton text "Cancel" }
    item { bounds 320 222 340 292 kind kItemPushButton text "Show" }
    item { bounds 8 20 24 220 kind kItemStaticText text "Error amount" }
    item { bounds 30 20 48 200 kind kItemRadioButton text "None" }
    item { bounds 52 20 70 200 kind kItemRadioButton text "Percent of value:" }
    item { bounds 52 210 70 290 kind kItemCounter flags 0x10 text "5" }
    item { bounds 54 296 70 320 kind kItemStaticText text "%" }
    item { bounds 74 20 92 200 kind kItemRadioButton text "Standard error" }
    item { bounds 96 20 114 200 kind kItemRadioButton text "Standard deviations:" }
    item { bounds 96 210 114 290 kind kItemCounter flags 0x10 text "1" }
    item { bounds 98 296 114 340 kind kItemStaticText text "" }
    item { bounds 118 20 136 200 kind kItemRadioButton text "Constant:" }
    item { bounds 118 210 136 290 kind kItemCounter flags 0x10 text "1" }
    item { bounds 140 20 158 200 kind kItemRadioButton text "From column:" }
    item { bounds 140 210 160 400 kind kItemPopupMenu res 94 }
    item { bounds 170 20 186 120 kind kItemStaticText text "Direction:" }
    item { bounds 168 130 186 190 kind kItemRadioButton text "X" }
    item { bounds 168 200 186 260 kind kItemRadioButton text "Y" }
    item { bounds 196 20 212 120 kind kItemStaticText text "Series:" }
    item { bounds 194 130 212 240 kind kItemRadioButton text "All" }
    item { bounds 216 130 234 240 kind kItemRadioButton text "Selected:" }
    item { bounds 214 250 234 460 kind kItemPopupMenu res 95 }
    item { bounds 246 20 262 120 kind kItemStaticText text "Show:" }
    item { bounds 244 130 264 330 kind kItemPopupMenu res 88 }
    item { bounds 276 20 292 120 kind kItemStaticText text "Cap length:" }
    item { bounds 296 20 314 200 kind kItemStringText res 4035 }
    item { bounds 194 340 214 460 kind kItemPushButton text "Clear All" }
    item { bounds 274 130 294 250 kind kItemPopupMenu res 72 }
    item { bounds 274 260 292 340 kind kItemCounter flags 0x10 text "0" }
}

# The sides an error bar extends to from its point.
resource 'MENU' 88 "Error bar sides" {
    id 88
    title "Show"
    item "Plus and minus"
    item "Plus only"
    item "Minus only"
}

# 'STR#' 4035: the help line of the error bars dialog: all series without exceptions, all series while some
# series have their own, one series.
resource 'STR#' 4035 "Error bar help" purgeable {
    "The settings apply to every series."
    "The settings apply to every series without settings of its own."
    "The settings apply to the selected series only."
}

# 8010: the axis break dialog. 1 OK, 2 Cancel, 3 Show (hidden over the value axis dialog); 5 break the axis;
# 6 and 7 where the break begins and ends; 8 the major step beyond the break and 18 its automatic box; 19
# the minor divisions beyond it and 20 their automatic box; 9 where the gap lies (percent of the axis
# length); 10 and 11 the gap's width and its units; 12 the break mark (menu 148); 13 and 14 the mark's size
# and its units. 4 and 15-17 caption the counters.
resource 'DLGI' 8010 {
    size 440 330
    item { bounds 290 350 310 420 kind kItemDefaultButton text "OK" }
    item { bounds 290 266 310 336 kind kItemExitButton text "Cancel" }
    item { bounds 290 182 310 252 kind kItemPushButton text "Show" }
    item { bounds 40 20 56 150 kind kItemStaticText text "Break from:" }
    item { bounds 10 20 28 300 kind kItemCheckBox text "Break the axis" }
    item { bounds 38 160 56 260 kind kItemCounter flags 0x10 text "0" }
    item { bounds 64 160 82 260 kind kItemCounter flags 0x10 text "0" }
    item { bounds 96 160 114 260 kind kItemCounter flags 0x10 text "1" }
    item { bounds 150 160 168 240 kind kItemCounter flags 0x10 text "50" }
    item { bounds 176 160 196 280 kind kItemPopupMenu res 72 }
    item { bounds 176 290 194 370 kind kItemCounter flags 0x10 text "0" }
    item { bounds 206 160 226 370 kind kItemPopupMenu res 148 }
    item { bounds 236 160 256 280 kind kItemPopupMenu res 72 }
    item { bounds 236 290 254 370 kind kItemCounter flags 0x10 text "0" }
    item { bounds 66 20 82 150 kind kItemStaticText text "To:" }
    item { bounds 152 20 168 150 kind kItemStaticText text "Gap at (% of axis):" }
    item { bounds 178 20 194 150 kind kItemStaticText text "Gap width:" }
    item { bounds 96 270 114 420 kind kItemCheckBox text "Automatic step" }
    item { bounds 122 160 140 260 kind kItemCounter flags 0x10 text "1" }
    item { bounds 122 270 140 420 kind kItemCheckBox text "Automatic divisions" }
}

# The marks of an axis break, styles 0 to 3.
resource 'MENU' 148 "Axis break marks" {
    id 148
    title "Mark"
    item "None"
    item "Straight lines"
    item "Diagonal lines"
    item "Wavy lines"
}

# 5001: the event tick dialog of a time line. 1 OK, 2 Cancel, 3 Show; 5 on which side the ticks stand (its
# menu 91 is made by the dialog); 7, 8 and 9 the lengths of a tick's far, middle and near segments in points;
# 10 the preview. 4, 6 and 11-13 caption the pop-up and the counters.
resource 'DLGI' 5001 {
    size 400 220
    item { bounds 180 310 200 380 kind kItemDefaultButton text "OK" }
    item { bounds 180 226 200 296 kind kItemExitButton text "Cancel" }
    item { bounds 180 142 200 212 kind kItemPushButton text "Show" }
    item { bounds 14 20 30 120 kind kItemStaticText text "Ticks stand:" }
    item { bounds 12 130 32 260 kind kItemPopupMenu res 91 }
    item { bounds 48 20 64 220 kind kItemStaticText text "Segment lengths (points)" }
    item { bounds 72 130 90 190 kind kItemCounter flags 0x10 text "6" }
    item { bounds 100 130 118 190 kind kItemCounter flags 0x10 text "12" }
    item { bounds 128 130 146 190 kind kItemCounter flags 0x10 text "6" }
    item { bounds 72 240 146 370 kind kItemUserPane }
    item { bounds 74 20 90 120 kind kItemStaticText text "Far:" }
    item { bounds 102 20 118 120 kind kItemStaticText text "Middle:" }
    item { bounds 130 20 146 120 kind kItemStaticText text "Near:" }
}

# 4004: the placement dialog of a three-dimensional value axis, opened over the value axis dialog. 1 OK,
# 2 Cancel, 3 Show (hidden there); 5 the value at which the axis is placed; 7 and 8 the axis length and its
# units. 4 and 6 caption them.
resource 'DLGI' 4004 {
    size 360 150
    item { bounds 110 270 130 340 kind kItemDefaultButton text "OK" }
    item { bounds 110 186 130 256 kind kItemExitButton text "Cancel" }
    item { bounds 110 102 130 172 kind kItemPushButton text "Show" }
    item { bounds 22 20 38 150 kind kItemStaticText text "Place the axis at:" }
    item { bounds 20 160 38 260 kind kItemCounter flags 0x10 text "0" }
    item { bounds 58 20 74 150 kind kItemStaticText text "Axis length:" }
    item { bounds 56 160 76 270 kind kItemPopupMenu res 72 }
    item { bounds 56 280 74 350 kind kItemCounter flags 0x10 text "0" }
}

# 4006: the category or series axis dialog of a three-dimensional chart. 1 OK, 2 Cancel, 3 Show; 6 a label
# on every n-th entry; 9 data on the axis; 10 reverse order; 12 and 13 the axis length and its units. 4, 5, 7,
# 8 and 11 caption them.
resource 'DLGI' 4006 {
    size 380 200
    item { bounds 160 290 180 360 kind kItemDefaultButton text "OK" }
    item { bounds 160 206 180 276 kind kItemExitButton text "Cancel" }
    item { bounds 160 122 180 192 kind kItemPushButton text "Show" }
    item { bounds 8 20 24 200 kind kItemStaticText text "Labels" }
    item { bounds 32 20 48 130 kind kItemStaticText text "Label every:" }
    item { bounds 30 140 48 200 kind kItemCounter flags 0x10 text "1" }
    item { bounds 32 210 48 300 kind kItemStaticText text "entries" }
    item { bounds 58 20 74 200 kind kItemStaticText text "Options" }
    item { bounds 78 20 96 260 kind kItemCheckBox text "Data on the axis" }
    item { bounds 100 20 118 260 kind kItemCheckBox text "Reverse order" }
    item { bounds 128 20 144 130 kind kItemStaticText text "Axis length:" }
    item { bounds 126 140 146 250 kind kItemPopupMenu res 72 }
    item { bounds 126 260 144 340 kind kItemCounter flags 0x10 text "0" }
}

# 4009: the ticks and grids dialog of a three-dimensional chart. 1 OK, 2 Cancel, 3 Show; 5 and 6 work on all
# four tick lines or on the one chosen in 7 (menu 99, made by the dialog); 14-16 the major ticks' two options
# and whether they are drawn, 17-19 the minor ticks'; 20 the direction of standing ticks and 41 of flat ones
# (menu 149); 22 and 23 the major and minor tick lengths in points; 25 and 28 the major grid on the walls the
# axis runs along, 26 and 29 the minor grid; 31 and 32 the major and minor grid across the data; 35 and 38 a
# tick on every n-th entry starting at the m-th, 40 automatic spacing. The rest caption them.
resource 'DLGI' 4009 {
    size 500 420
    item { bounds 380 410 400 480 kind kItemDefaultButton text "OK" }
    item { bounds 380 326 400 396 kind kItemExitButton text "Cancel" }
    item { bounds 380 242 400 312 kind kItemPushButton text "Show" }
    item { bounds 10 20 26 120 kind kItemStaticText text "Tick lines:" }
    item { bounds 10 130 28 260 kind kItemRadioButton text "All four" }
    item { bounds 32 130 50 220 kind kItemRadioButton text "One:" }
    item { bounds 30 230 50 400 kind kItemPopupMenu res 99 }
    item { bounds 62 130 78 230 kind kItemStaticText text "Major ticks" }
    item { bounds 62 300 78 400 kind kItemStaticText text "Minor ticks" }
    item { bounds 84 20 100 120 kind kItemStaticText text "Ticks:" }
    item { bounds 108 20 124 120 kind kItemStaticText text "Options:" }
    item { bounds 160 20 176 120 kind kItemStaticText text "Length (pt):" }
    item { bounds 160 230 176 300 kind kItemStaticText text "Minor:" }
    item { bounds 108 130 126 290 kind kItemCheckBox text "Tick option 1" }
    item { bounds 130 130 148 290 kind kItemCheckBox text "Tick option 2" }
    item { bounds 84 130 102 290 kind kItemCheckBox text "Drawn" }
    item { bounds 108 300 126 460 kind kItemCheckBox text "Tick option 1" }
    item { bounds 130 300 148 460 kind kItemCheckBox text "Tick option 2" }
    item { bounds 84 300 102 460 kind kItemCheckBox text "Drawn" }
    item { bounds 186 130 206 290 kind kItemPopupMenu res 149 }
    item { bounds 188 20 204 120 kind kItemStaticText text "Direction:" }
    item { bounds 158 130 176 190 kind kItemCounter flags 0x10 text "0" }
    item { bounds 158 300 176 360 kind kItemCounter flags 0x10 text "0" }
    item { bounds 242 20 258 120 kind kItemStaticText text "Grids:" }
    item { bounds 242 130 260 290 kind kItemCheckBox text "Major, first walls" }
    item { bounds 242 300 260 460 kind kItemCheckBox text "Minor, first walls" }
    item { bounds 266 20 282 120 kind kItemStaticText text "" }
    item { bounds 264 130 282 290 kind kItemCheckBox text "Major, other walls" }
    item { bounds 264 300 282 460 kind kItemCheckBox text "Minor, other walls" }
    item { bounds 288 20 304 120 kind kItemStaticText text "On data:" }
    item { bounds 286 130 304 290 kind kItemCheckBox text "Major grid" }
    item { bounds 286 300 304 460 kind kItemCheckBox text "Minor grid" }
    item { bounds 316 20 332 120 kind kItemStaticText text "Spacing:" }
    item { bounds 316 130 332 200 kind kItemStaticText text "Every" }
    item { bounds 314 200 332 260 kind kItemCounter flags 0x10 text "1" }
    item { bounds 316 266 332 330 kind kItemStaticText text "from" }
    item { bounds 342 130 358 200 kind kItemStaticText text "" }
    item { bounds 314 330 332 390 kind kItemCounter flags 0x10 text "1" }
    item { bounds 342 200 358 260 kind kItemStaticText text "" }
    item { bounds 340 300 358 460 kind kItemCheckBox text "Automatic spacing" }
    item { bounds 212 130 232 290 kind kItemPopupMenu res 149 }
}

# The directions of three-dimensional ticks: the first side, the other side, across both; the last stands for
# lines that differ and clears the direction.
resource 'MENU' 149 "3-D tick directions" {
    id 149
    title "Direction"
    item "Inside"
    item "Outside"
    item "Across"
    item "Mixed"
}

# 4027: the labels dialog of a three-dimensional chart. 1 OK, 2 Cancel, 3 Show; 5 the axis title; 7 and 8
# work on all four tick lines or on the one chosen in 9 (menu 99, made by the dialog); 11 the labels shown,
# 12 their automatic rotation, 13 their rotation in degrees, 14 their twist about the line (menu 150); 16-19
# the same for the title; 20 the title linked to its cell (shown only then). The rest caption them.
resource 'DLGI' 4027 {
    size 480 330
    item { bounds 290 390 310 460 kind kItemDefaultButton text "OK" }
    item { bounds 290 306 310 376 kind kItemExitButton text "Cancel" }
    item { bounds 290 222 310 292 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 120 kind kItemStaticText text "Title:" }
    item { bounds 10 130 28 460 kind kItemEditText }
    item { bounds 42 20 58 120 kind kItemStaticText text "Tick lines:" }
    item { bounds 40 130 58 240 kind kItemRadioButton text "All four" }
    item { bounds 62 130 80 200 kind kItemRadioButton text "One:" }
    item { bounds 60 210 80 380 kind kItemPopupMenu res 99 }
    item { bounds 96 20 112 120 kind kItemStaticText text "Labels" }
    item { bounds 96 130 114 290 kind kItemCheckBox text "Show labels" }
    item { bounds 120 130 138 290 kind kItemCheckBox text "Automatic rotation" }
    item { bounds 144 130 162 190 kind kItemCounter flags 0x10 text "0" }
    item { bounds 168 130 188 290 kind kItemPopupMenu res 150 }
    item { bounds 96 300 112 380 kind kItemStaticText text "Title" }
    item { bounds 120 300 138 460 kind kItemCheckBox text "Show title" }
    item { bounds 144 300 162 460 kind kItemCheckBox text "Automatic rotation" }
    item { bounds 168 300 186 360 kind kItemCounter flags 0x10 text "0" }
    item { bounds 192 300 212 460 kind kItemPopupMenu res 150 }
    item { bounds 240 130 258 460 kind kItemCheckBox flags 0x03 text "Title linked to its cell" }
}

# The twists of three-dimensional labels about their tick line: two modes, four angles; the last stands
# for lines that differ.
resource 'MENU' 150 "3-D label twists" {
    id 150
    title "Twist"
    item "Along the line"
    item "Across the line"
    item "0°"
    item "90°"
    item "180°"
    item "270°"
    item "Mixed"
}

# 5003: the series symbol dialog. 1 OK, 2 Cancel, 3 Show; 4 the series (a list of 18-pixel rows); 5 the
# font; 6 the size (menu 87); 7 the symbol (menu 78, made by the dialog) and 8 the symbol typed; 9 no symbol;
# 10-12 the high, low and middle symbol of high-low and range charts, framed by 22; 13 Select All; 14 the
# colour; 15 the preview; 18 a picture from the symbol library; 19-21 a built-in shape, a picture or a
# character of a font. 16 and 17 caption the size and colour; 23 names the font of the selection.
resource 'DLGI' 5003 {
    size 500 330
    item { bounds 290 410 310 480 kind kItemDefaultButton text "OK" }
    item { bounds 290 326 310 396 kind kItemExitButton text "Cancel" }
    item { bounds 290 242 310 312 kind kItemPushButton text "Show" }
    item { bounds 14 14 240 200 kind kItemList res 18 }
    item { bounds 110 400 130 480 kind kItemPushButton text "Font…" }
    item { bounds 150 300 170 400 kind kItemPopupMenu res 87 }
    item { bounds 14 300 34 400 kind kItemPopupMenu res 78 }
    item { bounds 14 410 32 440 kind kItemEditText }
    item { bounds 44 300 62 480 kind kItemCheckBox text "No symbol" }
    item { bounds 220 226 238 300 kind kItemRadioButton text "High" }
    item { bounds 220 306 238 380 kind kItemRadioButton text "Low" }
    item { bounds 220 386 238 480 kind kItemRadioButton text "Middle" }
    item { bounds 250 14 270 120 kind kItemPushButton text "Select All" }
    item { bounds 180 300 200 400 kind kItemColorPopup res 57 }
    item { bounds 14 220 94 290 kind kItemUserPane }
    item { bounds 152 220 168 290 kind kItemStaticText text "Size:" }
    item { bounds 182 220 198 290 kind kItemStaticText text "Colour:" }
    item { bounds 110 220 130 390 kind kItemPopupMenu res 0 }
    item { bounds 70 300 88 480 kind kItemRadioButton text "Built-in symbols" }
    item { bounds 90 300 108 390 kind kItemRadioButton text "Picture:" }
    item { bounds 140 400 158 480 kind kItemRadioButton text "Font" }
    item { bounds 214 220 242 486 kind kItemUserPane }
    item { bounds 160 404 176 496 kind kItemStaticText text "" }
}

# Symbol sizes in points; the last item asks for another size.
resource 'MENU' 87 "Symbol sizes" {
    id 87
    title "Size"
    item "9"
    item "10"
    item "12"
    item "14"
    item "18"
    item "24"
    item "28"
    item "36"
    item "48"
    item "72"
    item "Other…"
}

# 4024: the polar axis dialog (the angle axis of a polar chart). 1 OK, 2 Cancel, 3 Show; 6 and 8 the major
# step and minor divisions, 12 and 15 the start and end angles, each followed by its automatic box (7, 9,
# 13, 16); 14 and 17 label the start and end angles; 19 the reference angle; 21 angles grow clockwise, 22
# counterclockwise. 4, 5, 10, 11 and 18 caption the counters, 20 the direction.
resource 'DLGI' 4024 {
    size 460 280
    item { bounds 240 370 260 440 kind kItemDefaultButton text "OK" }
    item { bounds 240 286 260 356 kind kItemExitButton text "Cancel" }
    item { bounds 240 202 260 272 kind kItemPushButton text "Show" }
    item { bounds 18 20 34 140 kind kItemStaticText text "Major step:" }
    item { bounds 44 20 60 140 kind kItemStaticText text "Minor divisions:" }
    item { bounds 16 150 34 230 kind kItemCounter flags 0x10 text "30" }
    item { bounds 16 252 34 350 kind kItemCheckBox text "Automatic" }
    item { bounds 42 150 60 230 kind kItemCounter flags 0x10 text "1" }
    item { bounds 42 252 60 350 kind kItemCheckBox text "Automatic" }
    item { bounds 84 20 100 140 kind kItemStaticText text "Start angle:" }
    item { bounds 110 20 126 140 kind kItemStaticText text "End angle:" }
    item { bounds 82 150 100 230 kind kItemCounter flags 0x10 text "0" }
    item { bounds 82 252 100 350 kind kItemCheckBox text "Automatic" }
    item { bounds 82 360 100 450 kind kItemCheckBox text "Labelled" }
    item { bounds 108 150 126 230 kind kItemCounter flags 0x10 text "360" }
    item { bounds 108 252 126 350 kind kItemCheckBox text "Automatic" }
    item { bounds 108 360 126 450 kind kItemCheckBox text "Labelled" }
    item { bounds 150 20 166 140 kind kItemStaticText text "Reference angle:" }
    item { bounds 148 150 166 230 kind kItemCounter flags 0x10 text "90" }
    item { bounds 184 20 200 140 kind kItemStaticText text "Angles grow:" }
    item { bounds 182 150 200 330 kind kItemCheckBox text "Clockwise" }
    item { bounds 204 150 222 330 kind kItemCheckBox text "Counterclockwise" }
}

# 4011: the bar and column options dialog. 1 OK, 2 Cancel, 3 Show; 5 percentage stacking, 6 data only, 7 frame,
# 8 negative values stacked apart, 9 Placement (the bar placement dialog), 10 clip data; 11 the caption of the
# stacking radios 12 (from the axis) and 13 (from zero); 14 legend, 15 size legend (segmentation charts),
# 16 box guides, 17 and 18 the overlay's own horizontal and vertical axes, 19 the grid in front of the data.
resource 'DLGI' 4011 {
    size 420 300
    item { bounds 260 330 280 400 kind kItemDefaultButton text "OK" }
    item { bounds 260 246 280 316 kind kItemExitButton text "Cancel" }
    item { bounds 260 162 280 232 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Percentage" }
    item { bounds 56 20 74 200 kind kItemCheckBox text "Data only" }
    item { bounds 78 20 96 200 kind kItemCheckBox text "Frame" }
    item { bounds 100 20 118 200 kind kItemCheckBox text "Stack negatives apart" }
    item { bounds 260 20 280 120 kind kItemPushButton text "Placement…" }
    item { bounds 122 20 140 200 kind kItemCheckBox text "Clip data" }
    item { bounds 150 20 166 200 kind kItemStaticText text "Stack:" }
    item { bounds 170 30 188 200 kind kItemRadioButton text "From the axis" }
    item { bounds 192 30 210 200 kind kItemRadioButton text "From zero" }
    item { bounds 34 220 52 400 kind kItemCheckBox text "Legend" }
    item { bounds 56 220 74 400 kind kItemCheckBox text "Size legend" }
    item { bounds 78 220 96 400 kind kItemCheckBox text "Box guides" }
    item { bounds 100 220 118 400 kind kItemCheckBox text "Overlay X axis" }
    item { bounds 122 220 140 400 kind kItemCheckBox text "Overlay Y axis" }
    item { bounds 144 220 162 400 kind kItemCheckBox text "Grid in front of data" }
}

# 4025: the bar placement dialog. 1 OK, 2 Cancel, 3 Show (hidden when nested); 4 a caption; 5 the diagram of
# one category slot with its four gap handles; 6 the category gap (percent of a bar) and 7 its group border;
# 8 the series gap and 9 its border; 10 the note shown for line-like charts.
resource 'DLGI' 4025 {
    size 400 260
    item { bounds 220 310 240 380 kind kItemDefaultButton text "OK" }
    item { bounds 220 226 240 296 kind kItemExitButton text "Cancel" }
    item { bounds 220 142 240 212 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Placement" }
    item { bounds 50 40 170 210 kind kItemUserPane }
    item { bounds 60 290 76 350 kind kItemCounter flags 0x10 text "100" }
    item { bounds 40 240 88 390 kind kItemBorder text "Category gap (%)" }
    item { bounds 120 290 136 350 kind kItemCounter flags 0x10 text "0" }
    item { bounds 100 240 148 390 kind kItemBorder text "Series gap (%)" }
    item { bounds 190 20 206 390 kind kItemStaticText text "The gaps place the depth of the lines." }
}

# 4014: the line, step and area options. 1 OK, 2 Cancel, 3 Show; 5 switched axes, 6 data only, 7 frame,
# 8 symbols, 9 bridge gaps, 10 clip data, 11 connect points, 12 filled lines and 13 their second form,
# 14 depth placement, 15 the closing column of XY column charts, 16 and 17 the overlay's own axes, 18 the
# grid in front of the data, 19 legend; 20 and 21 the overlay's axes of survival and XY column charts.
resource 'DLGI' 4014 {
    size 440 320
    item { bounds 280 350 300 420 kind kItemDefaultButton text "OK" }
    item { bounds 280 266 300 336 kind kItemExitButton text "Cancel" }
    item { bounds 280 182 300 252 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 210 kind kItemCheckBox text "Switch axes" }
    item { bounds 56 20 74 210 kind kItemCheckBox text "Data only" }
    item { bounds 78 20 96 210 kind kItemCheckBox text "Frame" }
    item { bounds 100 20 118 210 kind kItemCheckBox text "Symbols" }
    item { bounds 166 40 184 210 kind kItemCheckBox text "Bridge gaps" }
    item { bounds 122 20 140 210 kind kItemCheckBox text "Clip data" }
    item { bounds 144 20 162 210 kind kItemCheckBox text "Connect points" }
    item { bounds 34 230 52 420 kind kItemCheckBox text "Filled lines" }
    item { bounds 56 250 74 420 kind kItemCheckBox text "Fill to the axis" }
    item { bounds 280 20 300 140 kind kItemPushButton text "Placement…" }
    item { bounds 78 230 96 420 kind kItemCheckBox text "Closing column" }
    item { bounds 100 230 118 420 kind kItemCheckBox text "Overlay X axis" }
    item { bounds 122 230 140 420 kind kItemCheckBox text "Overlay Y axis" }
    item { bounds 144 230 162 420 kind kItemCheckBox text "Grid in front of data" }
    item { bounds 166 230 184 420 kind kItemCheckBox text "Legend" }
    item { bounds 188 230 206 420 kind kItemCheckBox text "Overlay X axis" }
    item { bounds 210 230 228 420 kind kItemCheckBox text "Overlay Y axis" }
}

# 4028: the area options. 1 OK, 2 Cancel, 3 Show; 5 switched axes, 6 data only, 7 frame, 8 clip data,
# 9 percentage, 10 the caption of the stacking radios 11 (from the axis) and 12 (from zero), 13 and 14 the
# overlay's own horizontal and vertical axes, 15 the grid in front of the data, 16 legend.
resource 'DLGI' 4028 {
    size 420 260
    item { bounds 220 330 240 400 kind kItemDefaultButton text "OK" }
    item { bounds 220 246 240 316 kind kItemExitButton text "Cancel" }
    item { bounds 220 162 240 232 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Switch axes" }
    item { bounds 56 20 74 200 kind kItemCheckBox text "Data only" }
    item { bounds 78 20 96 200 kind kItemCheckBox text "Frame" }
    item { bounds 100 20 118 200 kind kItemCheckBox text "Clip data" }
    item { bounds 122 20 140 200 kind kItemCheckBox text "Percentage" }
    item { bounds 146 20 162 200 kind kItemStaticText text "Stack:" }
    item { bounds 166 30 184 200 kind kItemRadioButton text "From the axis" }
    item { bounds 188 30 206 200 kind kItemRadioButton text "From zero" }
    item { bounds 34 220 52 400 kind kItemCheckBox text "Overlay X axis" }
    item { bounds 56 220 74 400 kind kItemCheckBox text "Overlay Y axis" }
    item { bounds 78 220 96 400 kind kItemCheckBox text "Grid in front of data" }
    item { bounds 100 220 118 400 kind kItemCheckBox text "Legend" }
}

# 4019: the hi-lo options. 1 OK, 2 Cancel, 3 Show; 5 switched axes, 6 data only, 7 frame, 8 symbols,
# 9 connect points, 10 clip data, 11 and 12 the overlay's own horizontal and vertical axes, 13 the grid in
# front of the data, 14 legend, 15 bridge gaps.
resource 'DLGI' 4019 {
    size 420 240
    item { bounds 200 330 220 400 kind kItemDefaultButton text "OK" }
    item { bounds 200 246 220 316 kind kItemExitButton text "Cancel" }
    item { bounds 200 162 220 232 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Switch axes" }
    item { bounds 56 20 74 200 kind kItemCheckBox text "Data only" }
    item { bounds 78 20 96 200 kind kItemCheckBox text "Frame" }
    item { bounds 100 20 118 200 kind kItemCheckBox text "Symbols" }
    item { bounds 122 20 140 200 kind kItemCheckBox text "Connect points" }
    item { bounds 166 20 184 200 kind kItemCheckBox text "Clip data" }
    item { bounds 34 220 52 400 kind kItemCheckBox text "Overlay X axis" }
    item { bounds 56 220 74 400 kind kItemCheckBox text "Overlay Y axis" }
    item { bounds 78 220 96 400 kind kItemCheckBox text "Grid in front of data" }
    item { bounds 100 220 118 400 kind kItemCheckBox text "Legend" }
    item { bounds 144 40 162 200 kind kItemCheckBox text "Bridge gaps" }
}

# 4031: the pie options. 1 OK, 2 Cancel, 3 Show; 5 the angle of the first slice, 6 data only, 7 the
# direction of a stacked pie's series labels (menu 99), 8 donut, 9 sum, 10 the hole's size (percent),
# 11 legend, 12 hide the slice borders; 13 and 14 caption 5 and 10.
resource 'DLGI' 4031 {
    size 400 240
    item { bounds 200 310 220 380 kind kItemDefaultButton text "OK" }
    item { bounds 200 226 220 296 kind kItemExitButton text "Cancel" }
    item { bounds 200 142 220 212 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 36 150 52 210 kind kItemCounter flags 0x10 text "0" }
    item { bounds 66 20 84 200 kind kItemCheckBox text "Data only" }
    item { bounds 150 140 170 380 kind kItemPopupMenu res 99 text "Series labels:" }
    item { bounds 88 20 106 200 kind kItemCheckBox text "Donut" }
    item { bounds 110 20 128 200 kind kItemCheckBox text "Show the sum" }
    item { bounds 90 310 106 370 kind kItemCounter flags 0x10 text "50" }
    item { bounds 66 230 84 380 kind kItemCheckBox text "Legend" }
    item { bounds 132 20 150 200 kind kItemCheckBox text "Hide slice borders" }
    item { bounds 36 20 52 140 kind kItemStaticText text "First slice at:" }
    item { bounds 90 230 106 300 kind kItemStaticText text "Hole (%):" }
}

# Menu 99 of the pie options: which way a stacked pie's series labels run (item = direction + 1).
resource 'MENU' 99 "Series label direction" {
    id 99
    title "Direction"
    item "None"
    item "Right, upwards"
    item "Right, downwards"
    item "Left, downwards"
    item "Left, upwards"
}

# 4015: the scatter options. 1 OK, 2 Cancel, 3 Show; 5 switched axes, 6 connect points, 7 symbols, 8 data
# only, 9 frame, 10 bridge gaps, 11 clip data, 12 the caption of the drop lines 13 and 14, 15 and 16 the
# overlay's own horizontal and vertical axes, 17 the grid in front of the data, 18 legend, 19 the colour
# ramp of intensity scatters.
resource 'DLGI' 4015 {
    size 420 280
    item { bounds 240 330 260 400 kind kItemDefaultButton text "OK" }
    item { bounds 240 246 260 316 kind kItemExitButton text "Cancel" }
    item { bounds 240 162 260 232 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Switch axes" }
    item { bounds 56 20 74 200 kind kItemCheckBox text "Connect points" }
    item { bounds 100 20 118 200 kind kItemCheckBox text "Symbols" }
    item { bounds 122 20 140 200 kind kItemCheckBox text "Data only" }
    item { bounds 144 20 162 200 kind kItemCheckBox text "Frame" }
    item { bounds 78 40 96 200 kind kItemCheckBox text "Bridge gaps" }
    item { bounds 166 20 184 200 kind kItemCheckBox text "Clip data" }
    item { bounds 12 220 28 400 kind kItemStaticText text "Drop lines:" }
    item { bounds 34 230 52 400 kind kItemCheckBox text "To the X axis" }
    item { bounds 56 230 74 400 kind kItemCheckBox text "To the Y axis" }
    item { bounds 88 220 106 400 kind kItemCheckBox text "Overlay X axis" }
    item { bounds 110 220 128 400 kind kItemCheckBox text "Overlay Y axis" }
    item { bounds 132 220 150 400 kind kItemCheckBox text "Grid in front of data" }
    item { bounds 154 220 172 400 kind kItemCheckBox text "Legend" }
    item { bounds 240 20 260 140 kind kItemPushButton text "Colours…" }
}

# 4036: the polar options. 1 OK, 2 Cancel, 3 Show; 5 the caption of the full-circle label places 6 to 9,
# 10 the caption of the partial-circle places 11 and 12; 14 data only, 15 symbols, 16 connect points,
# 17 bridge gaps, 18 clip data; 13 captions 14 to 18.
resource 'DLGI' 4036 {
    size 420 260
    item { bounds 220 330 240 400 kind kItemDefaultButton text "OK" }
    item { bounds 220 246 240 316 kind kItemExitButton text "Cancel" }
    item { bounds 220 162 240 232 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Angle labels" }
    item { bounds 34 20 50 200 kind kItemStaticText text "Full circle:" }
    item { bounds 54 30 72 200 kind kItemCheckBox text "Outside" }
    item { bounds 76 30 94 200 kind kItemCheckBox text "Inside" }
    item { bounds 98 30 116 200 kind kItemCheckBox text "On the circle" }
    item { bounds 120 30 138 200 kind kItemCheckBox text "Upright" }
    item { bounds 144 20 160 200 kind kItemStaticText text "Partial circle:" }
    item { bounds 164 30 182 200 kind kItemCheckBox text "At the start" }
    item { bounds 186 30 204 200 kind kItemCheckBox text "At the end" }
    item { bounds 12 220 28 400 kind kItemStaticText text "Options" }
    item { bounds 34 230 52 400 kind kItemCheckBox text "Data only" }
    item { bounds 56 230 74 400 kind kItemCheckBox text "Symbols" }
    item { bounds 78 230 96 400 kind kItemCheckBox text "Connect points" }
    item { bounds 100 250 118 400 kind kItemCheckBox text "Bridge gaps" }
    item { bounds 122 230 140 400 kind kItemCheckBox text "Clip data" }
}

# 5009: the colour ramp of contour, surface and intensity charts. 1 OK, 2 Cancel; 5 use a second ramp below
# the split value 12; 6 and 7 the second ramp's colours, 11 its preview; 9 and 10 the main ramp's colours,
# 8 its preview; 15 and 16 the bands above and below all levels; 3, 4, 13, 14 and 17 captions.
resource 'DLGI' 5009 {
    size 400 250
    item { bounds 210 310 230 380 kind kItemDefaultButton text "OK" }
    item { bounds 210 226 230 296 kind kItemExitButton text "Cancel" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Main ramp" }
    item { bounds 100 20 116 200 kind kItemStaticText text "Second ramp" }
    item { bounds 120 20 138 200 kind kItemCheckBox text "Below the value:" }
    item { bounds 144 20 164 110 kind kItemColorPopup res 57 }
    item { bounds 144 120 164 210 kind kItemColorPopup res 57 }
    item { bounds 62 20 82 210 kind kItemUserPane }
    item { bounds 34 20 54 110 kind kItemColorPopup res 57 }
    item { bounds 34 120 54 210 kind kItemColorPopup res 57 }
    item { bounds 172 20 192 210 kind kItemUserPane }
    item { bounds 120 210 136 300 kind kItemEditText text "0" }
    item { bounds 12 240 28 380 kind kItemStaticText text "Above all levels:" }
    item { bounds 62 240 78 380 kind kItemStaticText text "Below all levels:" }
    item { bounds 34 240 54 330 kind kItemColorPopup res 57 }
    item { bounds 84 240 104 330 kind kItemColorPopup res 57 }
}

# 'STR#' 5002 and 5010: the title of the colour ramp dialog, for contour charts and for intensity scatters.
resource 'STR#' 5002 "Contour ramp titles" purgeable {
    "Contour Colours"
}
resource 'STR#' 5010 "Intensity ramp titles" purgeable {
    "Intensity Colours"
}

# 3001: the bubble options. 1 OK, 2 Cancel, 3 Show; 5 data only, 6 how values size the bubbles (menu 3011);
# the size legend: 9 and 10 horizontal or vertical, 11 a scale axis, 12 sample bubbles, 17 none, 14 and 15
# labels right (above) or left (below), 16 samples aligned, 19 the frame fitted to the legend; 7 and 13 the
# captions of the orientation and the labels; 20 clip data, 21 switch axes; 4, 8 and 18 captions.
resource 'DLGI' 3001 {
    size 440 300
    item { bounds 260 350 280 420 kind kItemDefaultButton text "OK" }
    item { bounds 260 266 280 336 kind kItemExitButton text "Cancel" }
    item { bounds 260 182 280 252 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Bubbles" }
    item { bounds 34 20 52 200 kind kItemCheckBox text "Data only" }
    item { bounds 60 20 80 210 kind kItemPopupMenu res 3011 text "Size:" }
    item { bounds 34 230 50 420 kind kItemStaticText text "Orientation:" }
    item { bounds 12 230 28 420 kind kItemStaticText text "Size legend" }
    item { bounds 54 240 72 330 kind kItemRadioButton text "Horizontal" }
    item { bounds 54 330 72 420 kind kItemRadioButton text "Vertical" }
    item { bounds 90 30 108 210 kind kItemRadioButton text "Scale axis" }
    item { bounds 112 30 130 210 kind kItemRadioButton text "Sample bubbles" }
    item { bounds 80 230 96 420 kind kItemStaticText text "Labels:" }
    item { bounds 100 240 118 420 kind kItemRadioButton text "Right or above" }
    item { bounds 122 240 140 420 kind kItemRadioButton text "Left or below" }
    item { bounds 156 40 174 210 kind kItemCheckBox text "Align the samples" }
    item { bounds 134 30 152 210 kind kItemRadioButton text "No size legend" }
    item { bounds 70 20 86 30 kind kItemStaticText text "" }
    item { bounds 150 240 168 420 kind kItemCheckBox text "Fit the frame" }
    item { bounds 190 20 208 210 kind kItemCheckBox text "Clip data" }
    item { bounds 212 20 230 210 kind kItemCheckBox text "Switch axes" }
}

# Menu 3011 of the bubble options: how a value sizes its bubble.
resource 'MENU' 3011 "Bubble sizes" {
    id 3011
    title "Size"
    item "Diameter"
    item "Area"
    item "Volume"
}

# 3000: the multiple pie options. 1 OK, 2 Cancel, 3 Show; 5 the angle of every pie's first slice, 6 data
# only, 7 where each pie's title goes (menu 3012), 8 and 9 automatic frames for all pies and for each, 10 and
# 11 arranged by rows or by columns, 12 automatic count in a line, 13 that count, 14 how pie sizes follow the
# totals (menu 3013), 16 hide slice borders; 4 and 15 captions.
resource 'DLGI' 3000 {
    size 420 280
    item { bounds 240 330 260 400 kind kItemDefaultButton text "OK" }
    item { bounds 240 246 260 316 kind kItemExitButton text "Cancel" }
    item { bounds 240 162 260 232 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 140 kind kItemStaticText text "First slice at:" }
    item { bounds 12 150 28 210 kind kItemCounter flags 0x10 text "0" }
    item { bounds 40 20 58 200 kind kItemCheckBox text "Data only" }
    item { bounds 66 20 86 210 kind kItemPopupMenu res 3012 text "Titles:" }
    item { bounds 96 20 114 200 kind kItemCheckBox text "Automatic frame" }
    item { bounds 118 20 136 200 kind kItemCheckBox text "Automatic pie frames" }
    item { bounds 40 230 58 400 kind kItemRadioButton text "By rows" }
    item { bounds 62 230 80 400 kind kItemRadioButton text "By columns" }
    item { bounds 88 230 106 400 kind kItemCheckBox text "Automatic count" }
    item { bounds 112 330 128 390 kind kItemCounter flags 0x10 text "1" }
    item { bounds 146 230 166 400 kind kItemPopupMenu res 3013 text "Sizes:" }
    item { bounds 112 230 128 320 kind kItemStaticText text "Pies in a line:" }
    item { bounds 140 20 158 200 kind kItemCheckBox text "Hide slice borders" }
}

resource 'MENU' 3012 "Pie titles" {
    id 3012
    title "Titles"
    item "Above"
    item "Below"
    item "None"
}

resource 'MENU' 3013 "Pie sizes" {
    id 3013
    title "Sizes"
    item "All the same"
    item "By total"
    item "Area by total"
}

# 3004: the spider options. 1 OK, 2 Cancel, 3 Show; 5 data only, 8 and 9 clockwise or counter-clockwise
# spokes, 10 the angle of the first spoke, 12 arrows, 13 the mark length and 15 the label distance (points),
# 17 every axis as axis 1, 18 category labels, 20 category grid lines, 21 and 22 major and minor radius grid
# lines, 23 filled areas, 24 outlines, 25 axes, 26 symbols, 27 background, 28 missing values pinched to the
# centre; 4, 6, 7, 11, 14, 16 and 19 captions.
resource 'DLGI' 3004 {
    size 460 340
    item { bounds 300 370 320 440 kind kItemDefaultButton text "OK" }
    item { bounds 300 286 320 356 kind kItemExitButton text "Cancel" }
    item { bounds 300 202 320 272 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Spokes" }
    item { bounds 12 240 30 440 kind kItemCheckBox text "Data only" }
    item { bounds 34 20 50 120 kind kItemStaticText text "Direction:" }
    item { bounds 104 20 120 140 kind kItemStaticText text "First spoke at:" }
    item { bounds 54 30 72 200 kind kItemRadioButton text "Clockwise" }
    item { bounds 76 30 94 200 kind kItemRadioButton text "Counter-clockwise" }
    item { bounds 104 150 120 210 kind kItemCounter flags 0x10 text "0" }
    item { bounds 130 20 146 140 kind kItemStaticText text "Mark length:" }
    item { bounds 36 240 54 440 kind kItemCheckBox text "Arrows" }
    item { bounds 130 150 146 210 kind kItemCounter flags 0x10 text "5" }
    item { bounds 156 20 172 140 kind kItemStaticText text "Label distance:" }
    item { bounds 156 150 172 210 kind kItemCounter flags 0x10 text "3" }
    item { bounds 182 20 198 200 kind kItemStaticText text "(points)" }
    item { bounds 206 20 224 210 kind kItemCheckBox text "One format for all axes" }
    item { bounds 58 240 76 440 kind kItemCheckBox text "Category labels" }
    item { bounds 228 20 244 200 kind kItemStaticText text "" }
    item { bounds 80 240 98 440 kind kItemCheckBox text "Category grid lines" }
    item { bounds 102 240 120 440 kind kItemCheckBox text "Major radius grid lines" }
    item { bounds 124 240 142 440 kind kItemCheckBox text "Minor radius grid lines" }
    item { bounds 146 240 164 440 kind kItemCheckBox text "Filled areas" }
    item { bounds 168 240 186 440 kind kItemCheckBox text "Outlines" }
    item { bounds 190 240 208 440 kind kItemCheckBox text "Axes" }
    item { bounds 212 240 230 440 kind kItemCheckBox text "Symbols" }
    item { bounds 234 240 252 440 kind kItemCheckBox text "Background" }
    item { bounds 256 240 274 440 kind kItemCheckBox text "Pinch missing values" }
}
