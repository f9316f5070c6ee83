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
