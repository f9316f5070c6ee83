# The plot dialog: the panels dialog of New Chart (the gallery and the chart advisor behind two tabs), the
# gallery panel, its chart-page menu, category names and help tags, and the list definition it draws with.

# 8006: the panels dialog. 1 OK, 2 Cancel, 3 the tabs (the gallery 8008, the chart advisor 8001); 4 and 5
# the chart-font radios: new charts keep their templates' fonts (4) or take the chart text preference (5).
resource 'DLGI' 8006 {
    size 730 456
    item { bounds 424 640 444 714 kind kItemDefaultButton text "OK" }
    item { bounds 424 552 444 626 kind kItemExitButton text "Cancel" }
    item { bounds 8 8 414 722 kind kItemTabControl }
    item { bounds 424 16 442 250 kind kItemRadioButton text "Keep the template's fonts" }
    item { bounds 424 256 442 500 kind kItemRadioButton text "Use the chart text preference" }
}

# 8008: the gallery panel. 1 OK, 2 Cancel (hidden in the panels dialog); 5, 6 pictures or a list; 7-15 the
# nine categories; 17, 18 flat or 3-D charts; 19 the preview of the list view; 21 where the chart goes
# (menu 71); 22 make the chart at once, 23 chart the whole sheet, 24 paste sample data; 26, 27 offer the
# built-in charts and the library charts; 28 check every category; 29 the gallery; 30 the name of the
# template under the mouse or chosen; 33 open a chart library. The items lie where the panels dialog shows
# them: inside its tab pane (38, 14 to 408, 714), below the tabs.
resource 'DLGI' 8008 {
    size 708 406
    item { bounds 380 628 400 700 kind kItemDefaultButton text "OK" }
    item { bounds 356 628 376 700 kind kItemExitButton text "Cancel" }
    item { bounds 40 168 56 218 kind kItemStaticText text "Show:" }
    item { bounds 40 16 56 158 kind kItemStaticText text "Categories:" }
    item { bounds 38 220 56 308 kind kItemRadioButton text "Pictures" }
    item { bounds 38 310 56 378 kind kItemRadioButton text "List" }
    item { bounds 60 16 78 158 kind kItemCheckBox text "Column and Bar" }
    item { bounds 80 16 98 158 kind kItemCheckBox text "Line" }
    item { bounds 100 16 118 158 kind kItemCheckBox text "Scatter" }
    item { bounds 120 16 138 158 kind kItemCheckBox text "Area" }
    item { bounds 140 16 158 158 kind kItemCheckBox text "Pie" }
    item { bounds 160 16 178 158 kind kItemCheckBox text "Text and Tables" }
    item { bounds 180 16 198 158 kind kItemCheckBox text "Contour" }
    item { bounds 200 16 218 158 kind kItemCheckBox text "Statistics" }
    item { bounds 220 16 238 158 kind kItemCheckBox text "Special" }
    item { bounds 270 16 286 158 kind kItemStaticText text "Dimension:" }
    item { bounds 288 16 306 86 kind kItemRadioButton text "Flat" }
    item { bounds 288 88 306 158 kind kItemRadioButton text "3-D" }
    item { bounds 60 594 166 700 kind kItemUserPane }
    item { bounds 336 168 352 278 kind kItemStaticText text "Put the chart on:" }
    item { bounds 334 280 354 588 kind kItemPopupMenu res 71 }
    item { bounds 360 168 378 378 kind kItemCheckBox text "Make it at once" }
    item { bounds 360 382 378 588 kind kItemCheckBox text "Chart the whole sheet" }
    item { bounds 382 168 400 378 kind kItemCheckBox text "Paste sample data" }
    item { bounds 314 16 330 158 kind kItemStaticText text "Offer:" }
    item { bounds 332 16 350 158 kind kItemCheckBox text "Built-in charts" }
    item { bounds 352 16 370 158 kind kItemCheckBox text "Library charts" }
    item { bounds 242 16 262 158 kind kItemPushButton text "All Categories" }
    item { bounds 60 168 306 588 kind kItemUserPane }
    item { bounds 310 168 326 588 kind kItemStaticText flags 0x80 text "" }
    item { bounds 176 594 192 700 kind kItemStaticText flags 0x20 text "" }
    item { bounds 196 594 212 700 kind kItemStaticText flags 0x20 text "" }
    item { bounds 376 16 396 158 kind kItemPushButton text "Open Library…" }
}

# Menu 71: where a new chart goes. Item 1 a new drawing page; the document's drawing pages follow the line.
resource 'MENU' 71 "Chart page" {
    id 71
    title "Chart page"
    item "New Page"
    item "-"
}

# The category names of the gallery's list view, for check boxes 7 to 15.
resource 'STR#' 8008 "Chart categories" purgeable {
    "Column and Bar"
    "Line"
    "Scatter"
    "Area"
    "Pie"
    "Text and Tables"
    "Contour"
    "Statistics"
    "Special"
}

# The list definition of the gallery: a marker only (the definition is the application's shared one).
resource 'LDEF' 8001 "Gallery" {
    hex 000000000000
}

# The help tags of the gallery: string HelpID[t] of chart type t (three control charts share one).
resource 'STR#' 1625 "Chart help tags" purgeable {
    "Column: a built-in chart type."
    "Stacked Column: a built-in chart type."
    "Stacked Bar: a built-in chart type."
    "Bar: a built-in chart type."
    "High-Low: a built-in chart type."
    "Range: a built-in chart type."
    "Line: a built-in chart type."
    "Step: a built-in chart type."
    "Scatter Line, One X: a built-in chart type."
    "Scatter, One X: a built-in chart type."
    "Scatter: a built-in chart type."
    "Scatter Line: a built-in chart type."
    "Bubble: a built-in chart type."
    "Area: a built-in chart type."
    "Pie: a built-in chart type."
    "Stacked Pie: a built-in chart type."
    "Multiple Pie: a built-in chart type."
    "Organization: a built-in chart type."
    "Bullet: a built-in chart type."
    "Contour Fill: a built-in chart type."
    "Contour Line: a built-in chart type."
    "XYZ Contour Fill: a built-in chart type."
    "XYZ Contour Line: a built-in chart type."
    "3-D Ribbon: a built-in chart type."
    "3-D Line: a built-in chart type."
    "3-D Column: a built-in chart type."
    "3-D Wire Frame: a built-in chart type."
    "Surface Fill: a built-in chart type."
    "Surface Line: a built-in chart type."
    "3-D Scatter: a built-in chart type."
    "3-D Scatter Line: a built-in chart type."
    "XYZ Surface Fill: a built-in chart type."
    "XYZ Surface Line: a built-in chart type."
    "Time Line: a built-in chart type."
    "Table: a built-in chart type."
    "Polar: a built-in chart type."
    "Ternary: a built-in chart type."
    "Spider: a built-in chart type."
    "Ternary Percent: a built-in chart type."
    "Grid Vector: a built-in chart type."
    "XY Vector: a built-in chart type."
    "Whisker: a built-in chart type."
    "Candlestick: a built-in chart type."
    "Matrix: a built-in chart type."
    "Multiple Matrix: a built-in chart type."
    "Histogram: a built-in chart type."
    "Radius-Angle Vector: a built-in chart type."
    "Probability: a built-in chart type."
    "XY Probability: a built-in chart type."
    "Box: a built-in chart type."
    "Pareto: a built-in chart type."
    "Ogive: a built-in chart type."
    "Control Variable / Control X-Bar / Control Range: a built-in chart type."
    "Control P: a built-in chart type."
    "Control U: a built-in chart type."
    "Survival: a built-in chart type."
    "XY Column: a built-in chart type."
    "Segmented Column: a built-in chart type."
    "Segmented Bar: a built-in chart type."
    "Stacked Segmented Bar: a built-in chart type."
    "Stacked Segmented Column: a built-in chart type."
    "Waterfall: a built-in chart type."
    "Cake: a built-in chart type."
    "Stacked Cake: a built-in chart type."
    "Floating Column: a built-in chart type."
    "Floating Bar: a built-in chart type."
    "Floating Stacked Column: a built-in chart type."
    "Floating Stacked Bar: a built-in chart type."
    "Volume Whisker: a built-in chart type."
    "Intensity Scatter: a built-in chart type."
    "Paired Intensity Scatter: a built-in chart type."
}

# The panel list of the New Chart dialog: two panels, the gallery (8008) and the chart advisor (8001); the
# program sets the panel and click procedures.
resource 'PNEL' 8006 "New Chart panels" {
    int16 2
    int32 0 0
    hex 000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    int16 8008
    hex 00000000 00000000 00000000 00000000000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    int16 8001
    hex 00000000 00000000 00000000 00000000000000000000000000000000
}

# The disclosure triangles of the list view's category headers: 1 closed, 2 open.
resource 'SICN' 8008 "Category triangles" {
    icon
    "................"
    "................"
    "................"
    "....#..........."
    "....##.........."
    "....###........."
    "....####........"
    "....#####......."
    "....######......"
    "....#####......."
    "....####........"
    "....###........."
    "....##.........."
    "....#..........."
    "................"
    "................"
    icon
    "................"
    "................"
    "................"
    "................"
    "................"
    "..###########..."
    "...#########...."
    "....#######....."
    ".....#####......"
    "......###......."
    ".......#........"
    "................"
    "................"
    "................"
    "................"
    "................"
}
