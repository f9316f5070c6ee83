# The dialog toolkit's item descriptions ('DLGI'), one per dialog number; each dialog's nib is made from
# its 'DLGI' and the overlay dialogs/<number>.dlg at build time. Items are numbered from 1 in order; item 1
# is OK and item 2 Cancel throughout.

# 1605: the numeric-entry dialog (Go To and the other one-number questions): item 3 is the counter.
resource 'DLGI' 1605 {
    size 300 110
    item { bounds 76 210 96 290 kind kItemDefaultButton text "OK" }
    item { bounds 76 120 96 200 kind kItemExitButton text "Cancel" }
    item { bounds 40 20 56 100 kind kItemCounter text "1" }
    item { bounds 14 20 30 280 kind kItemStaticText text "Number:" }
}

# 1022: another text size (the size menus' Other item): item 3 is the size, 3 to 127 points.
resource 'DLGI' 1022 {
    size 300 110
    item { bounds 76 210 96 290 kind kItemDefaultButton text "OK" }
    item { bounds 76 120 96 200 kind kItemExitButton text "Cancel" }
    item { bounds 40 20 56 100 kind kItemCounter text "12" }
    item { bounds 14 20 30 280 kind kItemStaticText text "Text size in points:" }
}

# 1023: rotating the selection by an angle: item 3 is the angle, 0 to 359 degrees clockwise.
resource 'DLGI' 1023 {
    size 300 110
    item { bounds 76 210 96 290 kind kItemDefaultButton text "OK" }
    item { bounds 76 120 96 200 kind kItemExitButton text "Cancel" }
    item { bounds 40 20 56 100 kind kItemCounter text "0" }
    item { bounds 14 20 30 280 kind kItemStaticText text "Rotate by (degrees clockwise):" }
}

# 1021: the name dialog (page, layout and library names): item 4 is the name.
resource 'DLGI' 1021 {
    size 340 110
    item { bounds 76 250 96 330 kind kItemDefaultButton text "OK" }
    item { bounds 76 160 96 240 kind kItemExitButton text "Cancel" }
    item { bounds 14 20 30 320 kind kItemStaticText text "Name:" }
    item { bounds 38 20 54 320 kind kItemEditText }
}

# 1025: the name dialog of the custom-delimited text import: item 4 is the delimiter, "\009" style escapes
# standing for bytes.
resource 'DLGI' 1025 {
    size 340 110
    item { bounds 76 250 96 330 kind kItemDefaultButton text "OK" }
    item { bounds 76 160 96 240 kind kItemExitButton text "Cancel" }
    item { bounds 14 20 30 320 kind kItemStaticText text "Delimiter:" }
    item { bounds 38 20 54 320 kind kItemEditText }
}

# 1211: the dash dialog: item 3 the dash pop-up (menu 50), 4 "Round caps", 5 to 7 the dash lengths as
# they are, doubled or halved, 10 the example drawn with the chosen dash.
resource 'DLGI' 1211 {
    size 320 200
    item { bounds 166 230 186 310 kind kItemDefaultButton text "OK" }
    item { bounds 166 140 186 220 kind kItemExitButton text "Cancel" }
    item { bounds 14 90 34 300 kind kItemPopupMenu res 50 }
    item { bounds 44 20 62 300 kind kItemCheckBox text "Round caps" }
    item { bounds 70 20 88 150 kind kItemRadioButton text "Normal lengths" }
    item { bounds 90 20 108 150 kind kItemRadioButton text "Doubled lengths" }
    item { bounds 110 20 128 150 kind kItemRadioButton text "Halved lengths" }
    item { bounds 16 20 32 86 kind kItemStaticText text "Dash:" }
    item { bounds 70 160 86 300 kind kItemStaticText flags 0x20 text "Example" }
    item { bounds 92 160 150 300 kind kItemUserPane }
}

# 3010: the arrow dialog: 3 the heads' width and 4 their length (counters, points); 5 to 7 a head at the
# start, at the end or at both ends; 8 and 9 caption the counters; 10 to 12 the rows of the three sample
# arrows drawn inside the frame 14, which 13 captions.
resource 'DLGI' 3010 {
    size 360 230
    item { bounds 196 270 216 350 kind kItemDefaultButton text "OK" }
    item { bounds 196 180 216 260 kind kItemExitButton text "Cancel" }
    item { bounds 14 100 30 150 kind kItemCounter text "6" }
    item { bounds 40 100 56 150 kind kItemCounter text "9" }
    item { bounds 76 20 94 200 kind kItemRadioButton text "Head at the start" }
    item { bounds 96 20 114 200 kind kItemRadioButton text "Head at the end" }
    item { bounds 116 20 134 200 kind kItemRadioButton text "Heads at both ends" }
    item { bounds 14 20 30 96 kind kItemStaticText text "Width:" }
    item { bounds 40 20 56 96 kind kItemStaticText text "Length:" }
    item { bounds 96 216 116 344 kind kItemUserPane }
    item { bounds 126 216 146 344 kind kItemUserPane }
    item { bounds 156 216 176 344 kind kItemUserPane }
    item { bounds 70 216 86 344 kind kItemStaticText flags 0x20 text "Example" }
    item { bounds 90 210 182 350 kind kItemUserPane }
}

# 1612: the movie files of the document (from the document information dialog): item 2 is the list of the
# movie elements' files (rows 16 pixels high), 5 the folder of the selected one.
resource 'DLGI' 1612 {
    size 420 260
    item { bounds 226 330 246 410 kind kItemDefaultButton text "OK" }
    item { bounds 34 20 170 400 kind kItemList res 16 }
    item { bounds 12 20 28 400 kind kItemStaticText text "Movie files used in this document:" }
    item { bounds 180 20 196 80 kind kItemStaticText text "Folder:" }
    item { bounds 180 84 212 400 kind kItemStaticText flags 0x20 text "" }
}

# 8004: the header and footer of printed pages. 4 prints one; 5 the place on the page (a 3 x 3 picker: a
# click chooses the cell, the centre none); 8-10 the date (printing time, stored date, stored date too); 12
# and 13 the date and time styles (menus 66 and 67); 15 a preview; 16 the text attributes; 17 the sheet or
# page name and the document title; 18 the page number, 19 and 20 before or after the text; 22 the first
# page too.
resource 'DLGI' 8004 {
    size 460 330
    item { bounds 290 370 310 440 kind kItemDefaultButton text "OK" }
    item { bounds 290 280 310 350 kind kItemExitButton text "Cancel" }
    item { bounds 12 20 28 440 kind kItemStaticText text "Header and footer of printed pages" }
    item { bounds 38 20 56 300 kind kItemCheckBox text "Print a header or footer" }
    item { bounds 84 20 150 110 kind kItemUserPane }
    item { bounds 64 20 80 110 kind kItemStaticText text "Place:" }
    item { bounds 64 130 80 440 kind kItemStaticText text "Date:" }
    item { bounds 84 130 102 300 kind kItemRadioButton text "When printed" }
    item { bounds 104 130 122 300 kind kItemRadioButton text "When set here" }
    item { bounds 124 130 142 300 kind kItemRadioButton text "When set, kept" }
    item { bounds 154 130 170 200 kind kItemStaticText text "Style:" }
    item { bounds 152 200 172 320 kind kItemPopupMenu res 66 }
    item { bounds 152 326 172 440 kind kItemPopupMenu res 67 }
    item { bounds 186 20 202 110 kind kItemStaticText text "Preview:" }
    item { bounds 204 20 228 440 kind kItemUserPane }
    item { bounds 84 320 104 440 kind kItemPushButton text "Text…" }
    item { bounds 236 20 254 300 kind kItemCheckBox text "Sheet or page name and title" }
    item { bounds 258 20 276 160 kind kItemCheckBox text "Page number" }
    item { bounds 258 170 276 250 kind kItemRadioButton text "Before" }
    item { bounds 258 254 276 330 kind kItemRadioButton text "After" }
    item { bounds 112 320 128 440 kind kItemStaticText text "" }
    item { bounds 236 310 254 440 kind kItemCheckBox text "On the first page" }
}

# The date and time styles of the header and footer: item 1 neither; the others in the order the dialog
# maps them to styles.
resource 'MENU' 66 "Header date style" {
    id 66
    title "Date"
    item "No date"
    item "Short"
    item "Medium"
    item "Abbreviated"
    item "Long"
    item "Full"
    item "Day month year"
    item "Day and month"
    item "Month and year"
    item "Year"
    item "Month name"
    item "Month, abbreviated"
    item "Weekday"
    item "Weekday, abbreviated"
    item "Short, other order"
}

resource 'MENU' 67 "Header time style" {
    id 67
    title "Time"
    item "No time"
    item "Minutes and seconds"
    item "Hours and minutes, 12-hour"
    item "Hours to seconds, 12-hour"
    item "Hours and minutes, 24-hour"
    item "Hours to seconds, 24-hour"
    item "Medium"
}

# 4012: the rulers and grids dialog (a page's rulers, grid lines and snapping; the preferences' defaults).
# 4 the ruler unit (menu 4012, in unit order), 5 show the rulers; 12 the horizontal grid spacing with 13
# its vertical lines and 14 horizontal snapping; 15 the vertical spacing with 16 its horizontal lines and
# 17 vertical snapping. 3 and 6 to 10 are labels, 11 a hidden place holder.
resource 'DLGI' 4012 {
    size 400 240
    item { bounds 204 310 224 390 kind kItemDefaultButton text "OK" }
    item { bounds 204 220 224 300 kind kItemExitButton text "Cancel" }
    item { bounds 18 20 34 110 kind kItemStaticText text "Ruler units:" }
    item { bounds 16 120 36 280 kind kItemPopupMenu res 4012 }
    item { bounds 46 20 64 280 kind kItemCheckBox text "Show rulers" }
    item { bounds 76 20 92 380 kind kItemStaticText text "Horizontal grid" }
    item { bounds 100 20 116 100 kind kItemStaticText text "Spacing:" }
    item { bounds 136 20 152 380 kind kItemStaticText text "Vertical grid" }
    item { bounds 160 20 176 100 kind kItemStaticText text "Spacing:" }
    item { bounds 184 20 200 390 kind kItemStaticText text "Spacings are in the ruler unit." }
    item { bounds 230 0 232 2 kind kItemUserPane flags 0x01 }
    item { bounds 98 100 116 170 kind kItemCounter flags 0x10 text "0.25" }
    item { bounds 98 200 116 300 kind kItemCheckBox text "Show lines" }
    item { bounds 98 300 116 390 kind kItemCheckBox text "Snap" }
    item { bounds 158 100 176 170 kind kItemCounter flags 0x10 text "0.25" }
    item { bounds 158 200 176 300 kind kItemCheckBox text "Show lines" }
    item { bounds 158 300 176 390 kind kItemCheckBox text "Snap" }
}

# The ruler units of the rulers and grids dialog, in the order of the ruler record's unit codes.
resource 'MENU' 4012 "Ruler units" {
    id 4012
    title "Units"
    item "Inches"
    item "Centimeters"
    item "Points"
    item "Picas"
    item "Ciceros"
}

# 1776: the progress window of long operations: item 1 Cancel, 2 the title of the work, 3 the bar (a
# placeholder: the thermometer makes its progress control there).
resource 'DLGI' 1776 {
    size 360 100
    item { bounds 66 270 86 350 kind kItemExitButton text "Cancel" }
    item { bounds 12 16 28 344 kind kItemStaticText text "Working…" }
    item { bounds 38 16 52 344 kind kItemPlaceholder }
}

# 1614: the document information dialog: 2 and 3 list the document's movies and fonts; 9 to 13 its title,
# file path (two lines), size and dates; 14 to 19 its counts; 20 and 21 remove the unused backgrounds and
# layouts; 4 to 8 and 22 to 27 caption them.
resource 'DLGI' 1614 {
    size 480 290
    item { bounds 256 390 276 470 kind kItemDefaultButton text "OK" }
    item { bounds 256 20 276 120 kind kItemPushButton text "Movies…" }
    item { bounds 256 130 276 230 kind kItemPushButton text "Fonts…" }
    item { bounds 14 20 30 110 kind kItemStaticText text "Title:" }
    item { bounds 38 20 54 110 kind kItemStaticText text "Path:" }
    item { bounds 78 20 94 110 kind kItemStaticText text "Size:" }
    item { bounds 100 20 116 110 kind kItemStaticText text "Created:" }
    item { bounds 122 20 138 110 kind kItemStaticText text "Modified:" }
    item { bounds 14 120 30 470 kind kItemStaticText text "Untitled" }
    item { bounds 38 120 72 470 kind kItemStaticText text "" }
    item { bounds 78 120 94 470 kind kItemStaticText text "Not Applicable" }
    item { bounds 100 120 116 470 kind kItemStaticText text "—" }
    item { bounds 122 120 138 470 kind kItemStaticText text "—" }
    item { bounds 152 120 168 180 kind kItemStaticText text "0" }
    item { bounds 176 120 192 180 kind kItemStaticText text "0" }
    item { bounds 176 290 192 350 kind kItemStaticText text "0" }
    item { bounds 200 120 216 180 kind kItemStaticText text "0" }
    item { bounds 200 290 216 350 kind kItemStaticText text "0" }
    item { bounds 224 120 240 180 kind kItemStaticText text "0" }
    item { bounds 174 360 194 470 kind kItemPushButton text "Remove" }
    item { bounds 198 360 218 470 kind kItemPushButton text "Remove" }
    item { bounds 152 20 168 110 kind kItemStaticText text "Pages:" }
    item { bounds 176 20 192 110 kind kItemStaticText text "Backgrounds:" }
    item { bounds 176 200 192 285 kind kItemStaticText text "Unused:" }
    item { bounds 200 20 216 110 kind kItemStaticText text "Layouts:" }
    item { bounds 200 200 216 285 kind kItemStaticText text "Unused:" }
    item { bounds 224 20 240 110 kind kItemStaticText text "Sheets:" }
}

# 1594: the items of the preferences dialog (window 1595): 1 OK, 2 Cancel, 3 the tabs of its panels ('PNEL' 1000), each panel's items
# in the pane of its tab (dialogs/1595.dlg).
resource 'DLGI' 1594 {
    size 540 400
    item { bounds 362 444 382 524 kind kItemDefaultButton text "OK" }
    item { bounds 362 352 382 432 kind kItemExitButton text "Cancel" }
    item { bounds 10 10 350 530 kind kItemTabControl }
}

# 1100: the chart view panel: 4 standard parts (clear: the alternative 3-D and ternary parts), 5 double
# clicks, 6 to 8 the graphics mode (7 the default graphics), 10 chart text, 13 advisor, 14 recalculation,
# 16 rulers and grids of new pages.
resource 'DLGI' 1100 {
    size 540 400
    item { bounds 50 24 66 300 kind kItemStaticText text "Charts" }
    item { bounds 170 24 186 300 kind kItemStaticText text "Graphics" }
    item { bounds 270 24 286 300 kind kItemStaticText text "Text and grids" }
    item { bounds 74 24 92 500 kind kItemCheckBox text "Use the standard 3-D and ternary parts" }
    item { bounds 96 24 114 500 kind kItemCheckBox text "Double-clicking a chart part opens its dialog" }
    item { bounds 194 24 212 200 kind kItemRadioButton text "Colour" }
    item { bounds 194 200 212 360 kind kItemRadioButton text "Default graphics" }
    item { bounds 194 360 212 510 kind kItemRadioButton text "Custom" }
    item { bounds 220 24 236 500 kind kItemStaticText flags 0x20 text "The default graphics mode draws new charts in the program's own colours." }
    item { bounds 294 24 314 174 kind kItemPushButton text "Chart Text…" }
    item { bounds 240 24 256 300 kind kItemPlaceholder }
    item { bounds 140 24 156 300 kind kItemPlaceholder }
    item { bounds 118 24 136 500 kind kItemCheckBox text "Make new charts with the chart advisor" }
    item { bounds 140 300 158 510 kind kItemCheckBox text "Recalculate charts automatically" }
    item { bounds 320 24 336 300 kind kItemPlaceholder }
    item { bounds 294 184 314 344 kind kItemPushButton text "Rulers and Grids…" }
}

# 1101: the drawing panel: 3 small sub- and superscripts (clear: full size), 5 redraw on change, 6 the
# program's own outlines (clear: system outlines), 8 text of new text objects, 9 (hidden) and 10 CMYK.
resource 'DLGI' 1101 {
    size 540 400
    item { bounds 50 24 66 300 kind kItemStaticText text "Drawing" }
    item { bounds 240 24 256 300 kind kItemPlaceholder }
    item { bounds 74 24 92 500 kind kItemCheckBox text "Shrink sub- and superscripts" }
    item { bounds 250 24 266 300 kind kItemPlaceholder }
    item { bounds 96 24 114 500 kind kItemCheckBox text "Redraw drawings when preferences change" }
    item { bounds 118 24 136 500 kind kItemCheckBox text "Draw outlines with the program's own paths" }
    item { bounds 260 24 276 300 kind kItemPlaceholder }
    item { bounds 190 24 210 174 kind kItemPushButton text "Text…" }
    item { bounds 162 300 180 510 kind kItemCheckBox flags 0x01 text "Kept" }
    item { bounds 140 24 158 500 kind kItemCheckBox text "Draw in CMYK colours" }
}

# 1102: the export panel: 3 page bounds, 5 the resolution, 16 to 19 where imported pictures go.
resource 'DLGI' 1102 {
    size 540 400
    item { bounds 50 24 66 300 kind kItemStaticText text "Export" }
    item { bounds 260 24 276 300 kind kItemPlaceholder }
    item { bounds 74 24 92 500 kind kItemCheckBox text "Export pages within the background's bounds" }
    item { bounds 102 24 118 150 kind kItemStaticText text "Resolution:" }
    item { bounds 100 150 120 330 kind kItemPopupMenu res 1102 }
    item { bounds 270 24 286 300 kind kItemPlaceholder }
    item { bounds 280 24 296 300 kind kItemPlaceholder }
    item { bounds 290 24 306 300 kind kItemPlaceholder }
    item { bounds 300 24 316 300 kind kItemPlaceholder }
    item { bounds 310 24 326 300 kind kItemPlaceholder }
    item { bounds 320 24 336 300 kind kItemPlaceholder }
    item { bounds 330 24 346 300 kind kItemPlaceholder }
    item { bounds 336 24 348 300 kind kItemPlaceholder }
    item { bounds 136 24 152 300 kind kItemStaticText text "Imported pictures go:" }
    item { bounds 340 24 348 300 kind kItemPlaceholder }
    item { bounds 158 24 176 300 kind kItemRadioButton text "At the top left" }
    item { bounds 180 24 198 300 kind kItemRadioButton text "In the centre" }
    item { bounds 202 24 220 300 kind kItemRadioButton text "Where the page was clicked" }
    item { bounds 224 24 242 300 kind kItemRadioButton text "At their own place" }
}

resource 'MENU' 1102 "Export resolutions" {
    id 1102
    title "Resolution"
    item "72 dpi"
    item "144 dpi"
    item "216 dpi"
    item "288 dpi"
    item "300 dpi"
    item "600 dpi"
    item "1200 dpi"
}

# 1103: the chart panel: 2 standard parts, 3 and 4 the graphics mode, 8 chart text, 9 grids and ticks,
# 10 series symbols of new charts.
resource 'DLGI' 1103 {
    size 540 400
    item { bounds 50 24 66 300 kind kItemStaticText text "New charts" }
    item { bounds 74 24 92 500 kind kItemCheckBox text "Use the standard 3-D and ternary parts" }
    item { bounds 100 24 118 250 kind kItemRadioButton text "Colour" }
    item { bounds 100 250 118 500 kind kItemRadioButton text "Default graphics" }
    item { bounds 300 24 316 300 kind kItemPlaceholder }
    item { bounds 310 24 326 300 kind kItemPlaceholder }
    item { bounds 130 24 146 300 kind kItemStaticText text "Default formats:" }
    item { bounds 154 24 174 174 kind kItemPushButton text "Chart Text…" }
    item { bounds 154 184 174 344 kind kItemPushButton text "Grids and Ticks…" }
    item { bounds 154 354 174 504 kind kItemPushButton text "Symbols…" }
}

# 1104: the general panel: 5 and 6 the colour mode (6 special colours), 8 to 10 new pages (9 ask for a
# layout, 10 copy the current page's layout), 11 load the default layout file on New.
resource 'DLGI' 1104 {
    size 540 400
    item { bounds 50 24 66 300 kind kItemStaticText text "Colours" }
    item { bounds 130 24 146 300 kind kItemStaticText text "New pages" }
    item { bounds 300 24 316 300 kind kItemPlaceholder }
    item { bounds 310 24 326 300 kind kItemPlaceholder }
    item { bounds 74 24 92 250 kind kItemRadioButton text "Standard colours" }
    item { bounds 74 250 92 500 kind kItemRadioButton text "Special colours" }
    item { bounds 320 24 336 300 kind kItemPlaceholder }
    item { bounds 154 24 172 500 kind kItemRadioButton text "Start empty" }
    item { bounds 176 24 194 500 kind kItemRadioButton text "Ask for a layout" }
    item { bounds 198 24 216 500 kind kItemRadioButton text "Use the current page's layout" }
    item { bounds 230 24 248 500 kind kItemCheckBox text "New documents load the default layout file" }
}

# 1106: the software-updates panel: 1 automatic checks, 2 the next check, 3 the version ignored, 4 forget
# it, 5 check now, 7 the privacy statement, 8 the address of the update description (6 captions it).
resource 'DLGI' 1106 {
    size 540 400
    item { bounds 50 24 68 500 kind kItemCheckBox text "Check for updates automatically every week" }
    item { bounds 74 24 90 510 kind kItemStaticText text "Next Scheduled Check:" }
    item { bounds 96 24 112 510 kind kItemStaticText text "Ignoring updates through version:" }
    item { bounds 120 24 140 204 kind kItemPushButton text "Reset Ignored Version" }
    item { bounds 120 214 140 334 kind kItemPushButton text "Check Now" }
    item { bounds 154 24 170 150 kind kItemStaticText text "Update address:" }
    item { bounds 200 24 330 510 kind kItemEditText flags 0x40 text "" }
    item { bounds 152 150 170 510 kind kItemEditText }
}

# The panels of the preferences dialog, in the order of its tabs.
resource 'PNEL' 1000 "Preferences panels" {
    int16 6
    int32 0 0
    hex 000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    int16 1100
    hex 00000000000000000000000000000000000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    int16 1101
    hex 00000000000000000000000000000000000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    int16 1102
    hex 00000000000000000000000000000000000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    int16 1103
    hex 00000000000000000000000000000000000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    int16 1104
    hex 00000000000000000000000000000000000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    int16 1106
    hex 00000000000000000000000000000000000000000000000000000000
}
