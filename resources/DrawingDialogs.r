# DrawingDialogs.r - dialogs of the drawing editor: number and date formats, drawing size, library-item
# names.

# 1120: the number and date format dialog. 3 the tab control (1 numbers, 2 dates and times); the numbers
# page: 5 and 9 labels, 6 the number style (menu 65), 7 thousands separators, 8 decimal digits, 10 and 11
# negatives with a minus sign or in parentheses, 16 the currency (menu 1121: the system's currency, then
# the currencies of the locales); the dates page: 13 the date style (menu 66), 12 the time style (menu 67),
# 14 a hint. 4 labels 15, the example of the choice, centred. 17 to 20 label the style, date, time and
# currency pop-ups.
resource 'DLGI' 1120 {
    size 440 260
    item { bounds 224 350 244 430 kind kItemDefaultButton text "OK" }
    item { bounds 224 260 244 340 kind kItemExitButton text "Cancel" }
    item { bounds 10 10 176 430 kind kItemTabControl }
    item { bounds 190 20 206 90 kind kItemStaticText text "Example:" }
    item { bounds 84 24 100 120 kind kItemStaticText text "Decimals:" }
    item { bounds 48 100 68 260 kind kItemPopupMenu res 65 }
    item { bounds 112 24 130 260 kind kItemCheckBox text "Thousands separators" }
    item { bounds 82 100 100 160 kind kItemCounter flags 0x10 text "2" }
    item { bounds 50 280 66 420 kind kItemStaticText text "Negative numbers:" }
    item { bounds 72 280 90 420 kind kItemRadioButton text "-1234" }
    item { bounds 94 280 112 420 kind kItemRadioButton text "(1234)" }
    item { bounds 82 100 102 330 kind kItemPopupMenu res 67 }
    item { bounds 48 100 68 330 kind kItemPopupMenu res 66 }
    item { bounds 120 24 136 400 kind kItemStaticText text "The first choice of a menu leaves its part out." }
    item { bounds 190 90 206 430 kind kItemStaticText flags 0x80 text " " }
    item { bounds 140 100 160 330 kind kItemPopupMenu res 1121 }
    item { bounds 50 24 66 100 kind kItemStaticText text "Style:" }
    item { bounds 50 24 66 100 kind kItemStaticText text "Date:" }
    item { bounds 84 24 100 100 kind kItemStaticText text "Time:" }
    item { bounds 142 24 158 100 kind kItemStaticText text "Currency:" }
}

# The number styles of the format dialog, in the order of their codes 0, 6, 1, 2, 3, 13, 4, 14.
resource 'MENU' 65 "Number styles" {
    id 65
    title "Style"
    item "General"
    item "Fixed"
    item "Currency"
    item "Percent"
    item "Scientific"
    item "Scientific, times ten"
    item "Engineering"
    item "Engineering, times ten"
}

# The currencies of the format dialog: item 1 the system's own; the dialog adds one item per currency.
resource 'MENU' 1121 "Currencies" {
    id 1121
    title "Currency"
    item "System currency"
}

# 'PICT' 131: the drawing size dialog's page grid, 16 pages across and 10 down, each a 10-pixel square
# (PICT version 2 data as stored, big-endian, 161 x 101 pixels).
resource 'PICT' 131 "Page grid" purgeable {
    hex 016A 0000 0000 0065 00A1 0011 02FF 0C00 FFFE 0000 0048 0000
    hex 0048 0000 0000 0000 0065 00A1 0000 0000 001E 0001 000A 0000
    hex 0000 0065 00A1 001A FFFF FFFF FFFF 0031 0000 0000 0065 00A1
    hex 001A 8888 8888 8888 0020 0000 0000 0064 0000 0020 0000 000A
    hex 0064 000A 0020 0000 0014 0064 0014 0020 0000 001E 0064 001E
    hex 0020 0000 0028 0064 0028 0020 0000 0032 0064 0032 0020 0000
    hex 003C 0064 003C 0020 0000 0046 0064 0046 0020 0000 0050 0064
    hex 0050 0020 0000 005A 0064 005A 0020 0000 0064 0064 0064 0020
    hex 0000 006E 0064 006E 0020 0000 0078 0064 0078 0020 0000 0082
    hex 0064 0082 0020 0000 008C 0064 008C 0020 0000 0096 0064 0096
    hex 0020 0000 00A0 0064 00A0 0020 0000 0000 0000 00A0 0020 000A
    hex 0000 000A 00A0 0020 0014 0000 0014 00A0 0020 001E 0000 001E
    hex 00A0 0020 0028 0000 0028 00A0 0020 0032 0000 0032 00A0 0020
    hex 003C 0000 003C 00A0 0020 0046 0000 0046 00A0 0020 0050 0000
    hex 0050 00A0 0020 005A 0000 005A 00A0 0020 0064 0000 0064 00A0
    hex 00FF
}

# 1007: the drawing size dialog. 4 the page grid ('PICT' 131; a drag over it chooses pages down and
# across), 5 the page count, 6 the drawing's size, 7 apply to every drawing of the document; 3 a label.
resource 'DLGI' 1007 {
    size 380 230
    item { bounds 194 290 214 370 kind kItemDefaultButton text "OK" }
    item { bounds 194 200 214 280 kind kItemExitButton text "Cancel" }
    item { bounds 12 20 28 360 kind kItemStaticText text "Drag over the pages the drawing spans:" }
    item { bounds 46 30 147 191 kind kItemUserPane }
    item { bounds 50 210 66 370 kind kItemStaticText text "" }
    item { bounds 72 210 88 370 kind kItemStaticText text "" }
    item { bounds 164 20 182 360 kind kItemCheckBox text "Use this size for every drawing of the document" }
}

# 1113: the name of a library item. 4 the name, 5 keep it as a template, 6 keep the charts as they are;
# 3 a label.
resource 'DLGI' 1113 {
    size 360 150
    item { bounds 114 270 134 350 kind kItemDefaultButton text "OK" }
    item { bounds 114 180 134 260 kind kItemExitButton text "Cancel" }
    item { bounds 14 20 30 340 kind kItemStaticText text "Name of the library item:" }
    item { bounds 36 20 54 340 kind kItemEditText }
    item { bounds 64 20 82 340 kind kItemRadioButton text "Keep as a template (new data takes its style)" }
    item { bounds 86 20 104 340 kind kItemRadioButton text "Keep the charts with their data" }
}

# 5007: the set-all-text dialog. 3 the font panel, 4 the size (menu 5008; its last item Other asks for a
# size), 5 the colour (the colour menu, 57), 6 the alignment (menu 5009), 7 the drop shadow, 8 the font's name,
# 9 plain, 10 to 16 bold, italic, underline, outline, shadow, condense, extend; 17 to 20 labels.
resource 'DLGI' 5007 {
    size 420 260
    item { bounds 224 330 244 410 kind kItemDefaultButton text "OK" }
    item { bounds 224 240 244 320 kind kItemExitButton text "Cancel" }
    item { bounds 14 20 34 120 kind kItemPushButton text "Font…" }
    item { bounds 48 100 68 200 kind kItemPopupMenu res 5008 }
    item { bounds 78 100 98 200 kind kItemColorPopup res 57 }
    item { bounds 108 100 128 250 kind kItemPopupMenu res 5009 }
    item { bounds 142 20 162 150 kind kItemPushButton text "Drop Shadow…" }
    item { bounds 16 130 32 410 kind kItemStaticText text "" }
    item { bounds 48 270 64 410 kind kItemCheckBox text "Plain" }
    item { bounds 66 270 82 410 kind kItemCheckBox text "Bold" }
    item { bounds 84 270 100 410 kind kItemCheckBox text "Italic" }
    item { bounds 102 270 118 410 kind kItemCheckBox text "Underline" }
    item { bounds 120 270 136 410 kind kItemCheckBox text "Outline" }
    item { bounds 138 270 154 410 kind kItemCheckBox text "Shadow" }
    item { bounds 156 270 172 410 kind kItemCheckBox text "Condense" }
    item { bounds 174 270 190 410 kind kItemCheckBox text "Extend" }
    item { bounds 50 20 66 100 kind kItemStaticText text "Size:" }
    item { bounds 80 20 96 100 kind kItemStaticText text "Colour:" }
    item { bounds 110 20 126 100 kind kItemStaticText text "Alignment:" }
    item { bounds 180 20 196 250 kind kItemStaticText text "" }
}

# The sizes of the set-all-text dialog, in points; the last item asks for another size.
resource 'MENU' 5008 "Text sizes" {
    id 5008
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

# The alignments of the set-all-text dialog: none, four horizontal, a separator, four vertical.
resource 'MENU' 5009 "Text alignments" {
    id 5009
    title "Alignment"
    item "Default"
    item "Left"
    item "Centre"
    item "Right"
    item "Justified"
    item "-"
    item "Top"
    item "Middle"
    item "Bottom"
    item "Baseline"
}
