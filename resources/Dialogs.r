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

# 1211: the dash dialog: item 3 the dash pop-up (menu 50), 4 "Round caps", 5 to 7 the line ends, 10 the
# example drawn with the chosen dash.
resource 'DLGI' 1211 {
    size 320 200
    item { bounds 166 230 186 310 kind kItemDefaultButton text "OK" }
    item { bounds 166 140 186 220 kind kItemExitButton text "Cancel" }
    item { bounds 14 90 34 300 kind kItemPopupMenu res 50 }
    item { bounds 44 20 62 300 kind kItemCheckBox text "Round caps" }
    item { bounds 70 20 88 150 kind kItemRadioButton text "Plain ends" }
    item { bounds 90 20 108 150 kind kItemRadioButton text "Start pointed" }
    item { bounds 110 20 128 150 kind kItemRadioButton text "End pointed" }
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
    item { bounds 190 20 206 200 kind kItemStaticText text "Spacings are in the ruler unit." }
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
