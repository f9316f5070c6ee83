# The drawing editor's attribute dialogs ('DLGI'): pen width, gradient fill, shadow, object attributes and
# alignment. Each dialog's nib is made from its 'DLGI' and the overlay dialogs/<number>.dlg at build time.
# Items are numbered from 1 in order; item 1 is OK and item 2 Cancel throughout.

# 1302: the pen dialog (the line-weight menu's Other item): item 4 is the width in points, 0 to 8.
resource 'DLGI' 1302 {
    size 300 110
    item { bounds 76 210 96 290 kind kItemDefaultButton text "OK" }
    item { bounds 76 120 96 200 kind kItemExitButton text "Cancel" }
    item { bounds 14 20 30 280 kind kItemStaticText text "Line width in points:" }
    item { bounds 40 20 56 100 kind kItemCounter text "1" }
}

# 1097: the align dialog: 5 aligns after snapping to the grid; 6 to 11 the left, top, right and bottom edges
# and the centres down and across, one per axis; 3 and 4 caption the two columns.
resource 'DLGI' 1097 {
    size 360 190
    item { bounds 156 270 176 350 kind kItemDefaultButton text "OK" }
    item { bounds 156 180 176 260 kind kItemExitButton text "Cancel" }
    item { bounds 14 20 30 170 kind kItemStaticText text "Across:" }
    item { bounds 14 190 30 340 kind kItemStaticText text "Down:" }
    item { bounds 156 20 176 170 kind kItemPushButton text "To Grid, Then Align" }
    item { bounds 36 20 54 170 kind kItemCheckBox text "Left edges" }
    item { bounds 36 190 54 340 kind kItemCheckBox text "Top edges" }
    item { bounds 76 20 94 170 kind kItemCheckBox text "Right edges" }
    item { bounds 76 190 94 340 kind kItemCheckBox text "Bottom edges" }
    item { bounds 56 190 74 340 kind kItemCheckBox text "Centres down" }
    item { bounds 56 20 74 170 kind kItemCheckBox text "Centres across" }
}

# 1301: the gradient-fill dialog: 3 the blend kind (menu 79), 4 and 5 the colours it runs from and to, 6 its
# steps, 7 none, 8 the preview whose click places the blend's centre; 9 to 11 caption 4 to 6.
resource 'DLGI' 1301 {
    size 380 250
    item { bounds 210 290 230 370 kind kItemDefaultButton text "OK" }
    item { bounds 210 200 230 280 kind kItemExitButton text "Cancel" }
    item { bounds 14 20 34 230 kind kItemPopup res 79 text "Blend:" }
    item { bounds 50 80 70 170 kind kItemColorPopup res 57 }
    item { bounds 80 80 100 170 kind kItemColorPopup res 57 }
    item { bounds 116 80 132 130 kind kItemCounter text "40" }
    item { bounds 212 20 230 140 kind kItemCheckBox text "None" }
    item { bounds 40 250 160 370 kind kItemUserPane }
    item { bounds 52 20 68 76 kind kItemStaticText text "From:" }
    item { bounds 82 20 98 76 kind kItemStaticText text "To:" }
    item { bounds 116 20 132 76 kind kItemStaticText text "Steps:" }
    item { bounds 166 250 196 370 kind kItemStaticText flags 0x20 text "Click to place the centre." }
}

# The blend kinds of the gradient-fill dialog, in the order the dialog maps its rows to kinds: linear,
# linear mirrored, arc, rectangle, oval, diamond, star; then the shadings drawn by Quartz, after a line.
resource 'MENU' 79 "Blend kinds" {
    id 79
    title "Blend"
    item "Linear"
    item "Linear, mirrored"
    item "Arc"
    item "Rectangle"
    item "Oval"
    item "Diamond"
    item "Star"
    item "-"
    item "Smooth linear"
    item "Smooth linear, mirrored"
    item "Smooth radial"
}

# 1379: the shadow dialog: 3 the shadow's colour, 4 its second colour, 5 its pattern, 6 and 7 the offsets
# down and across, 8 none, 9 the preview in which the shape is dragged against its shadow, 13 the kind
# (menu 1379); 10 to 12 and 14 to 16 caption them.
resource 'DLGI' 1379 {
    size 400 270
    item { bounds 236 310 256 390 kind kItemDefaultButton text "OK" }
    item { bounds 236 220 256 300 kind kItemExitButton text "Cancel" }
    item { bounds 44 100 64 190 kind kItemColorPopup res 57 }
    item { bounds 74 100 94 190 kind kItemColorPopup res 57 }
    item { bounds 104 100 124 190 kind kItemColorPopup res 58 }
    item { bounds 168 160 184 200 kind kItemCounter text "0" }
    item { bounds 168 100 184 140 kind kItemCounter text "0" }
    item { bounds 238 20 256 150 kind kItemCheckBox text "No shadow" }
    item { bounds 44 236 194 386 kind kItemUserPane }
    item { bounds 168 20 184 96 kind kItemStaticText text "Offset:" }
    item { bounds 16 20 32 96 kind kItemStaticText text "Kind:" }
    item { bounds 46 20 62 96 kind kItemStaticText text "Colour:" }
    item { bounds 12 100 32 250 kind kItemPopup res 1379 }
    item { bounds 76 20 92 96 kind kItemStaticText text "Second:" }
    item { bounds 106 20 122 96 kind kItemStaticText text "Pattern:" }
    item { bounds 136 20 152 96 kind kItemStaticText text "Blur:" }
    item { bounds 196 236 226 386 kind kItemStaticText flags 0x20 text "Drag the shape to move its shadow." }
}

resource 'MENU' 1379 "Shadow kinds" {
    id 1379
    title "Shadow"
    item "Drop shadow"
    item "Inline"
    item "Soft shadow"
}

# 1613: the attribute dialog: 3 Show; 5 to 7 the fill's colour, back colour and pattern; 9 to 11 the same for
# the line, 12 its weight, 13 its dash; 15 the font panel, 16 the size (menu 1613), 18 the alignment (menu
# 1614), 19 the text colour; 22 the gradient fill and 23 the shadow dialogs; 24 the font's name; 30 to 37 the
# styles plain, bold, italic, underline, outline, shadow, condensed, extended. 4, 8, 14, 17, 20 and 21
# caption them; 25 to 29 are not used.
resource 'DLGI' 1613 {
    size 470 330
    item { bounds 296 380 316 460 kind kItemDefaultButton text "OK" }
    item { bounds 296 290 316 370 kind kItemExitButton text "Cancel" }
    item { bounds 296 200 316 280 kind kItemPushButton text "Show" }
    item { bounds 14 20 30 200 kind kItemStaticText text "Fill" }
    item { bounds 36 20 56 110 kind kItemColorPopup res 57 }
    item { bounds 36 120 56 210 kind kItemColorPopup res 57 }
    item { bounds 66 20 86 110 kind kItemColorPopup res 58 }
    item { bounds 100 20 116 200 kind kItemStaticText text "Line" }
    item { bounds 122 20 142 110 kind kItemColorPopup res 57 }
    item { bounds 122 120 142 210 kind kItemColorPopup res 57 }
    item { bounds 152 20 172 110 kind kItemColorPopup res 58 }
    item { bounds 152 120 172 210 kind kItemColorPopup res 56 }
    item { bounds 182 20 202 110 kind kItemPushButton text "Dash…" }
    item { bounds 14 250 30 450 kind kItemStaticText text "Text" }
    item { bounds 36 250 56 340 kind kItemPushButton text "Font…" }
    item { bounds 66 300 86 390 kind kItemPopup res 1613 }
    item { bounds 68 250 84 296 kind kItemStaticText text "Size:" }
    item { bounds 96 300 116 420 kind kItemPopup res 1614 }
    item { bounds 126 300 146 390 kind kItemColorPopup res 57 }
    item { bounds 98 250 114 296 kind kItemStaticText text "Align:" }
    item { bounds 128 250 144 296 kind kItemStaticText text "Colour:" }
    item { bounds 66 120 86 210 kind kItemPushButton text "Gradient…" }
    item { bounds 182 120 202 210 kind kItemPushButton text "Shadow…" }
    item { bounds 38 346 54 460 kind kItemStaticText flags 0x20 text "" }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 156 250 172 350 kind kItemCheckBox text "Plain" }
    item { bounds 176 250 192 350 kind kItemCheckBox text "Bold" }
    item { bounds 196 250 212 350 kind kItemCheckBox text "Italic" }
    item { bounds 216 250 232 350 kind kItemCheckBox text "Underline" }
    item { bounds 236 250 252 350 kind kItemCheckBox text "Outline" }
    item { bounds 156 360 172 460 kind kItemCheckBox text "Shadow" }
    item { bounds 176 360 192 460 kind kItemCheckBox text "Condensed" }
    item { bounds 196 360 212 460 kind kItemCheckBox text "Extended" }
}

# The text sizes of the attribute dialog; item 11 asks for another size.
resource 'MENU' 1613 "Attribute text sizes" {
    id 1613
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

# The alignments of the attribute dialog, in the order of the alignment pop-ups: 2 to 5 across, 7 to 10 down.
resource 'MENU' 1614 "Attribute alignments" {
    id 1614
    title "Align"
    item "Default"
    item "Left"
    item "Centre"
    item "Right"
    item "Justified"
    item "-"
    item "Top"
    item "Middle"
    item "Bottom"
    item "Base line"
}
