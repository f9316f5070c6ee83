# ColorEditor.r - the colour editor's texts.
#
# 'STR#' 1876: 1-3 the counter labels of the RGB model, 4-6 of the CMY and CMYK models, 7-9 of the HSL
# model; 11 what the spot name shows for a colour that is no spot colour; 12 the proposed name of a saved
# palette file ("%i" takes the palette counter); 13 and 14 why a palette file was refused.
resource 'STR#' 1876 "Colour editor texts" purgeable {
    "Red:"
    "Green:"
    "Blue:"
    "Cyan:"
    "Magenta:"
    "Yellow:"
    "Hue:"
    "Saturation:"
    "Lightness:"
    ""
    "Not a spot colour"
    "Untitled Color Palette #%i"
    "it is not a colour palette file"
    "it is too short to be a colour palette"
}
# ColorEditor.r (continued): the colour editor's panel dialog.

# 'PICT' 1100 and 1101: the backgrounds of the swatch areas of panels 1901 and 1902 (PICT version 2 data as
# stored, big-endian, 220 x 180 pixels; the swatches are drawn over them from 90 pixels in).
resource 'PICT' 1100 "Upper colours" purgeable {
    hex 0066 0000 0000 00B4 00DC 0011 02FF 0C00 FFFE 0000 0048 0000
    hex 0048 0000 0000 0000 00B4 00DC 0000 0000 001E 0001 000A 0000
    hex 0000 00B4 00DC 001A F4F4 F4F4 F4F4 0031 0000 0000 00B4 00DC
    hex 001A 8888 8888 8888 0030 0000 0000 00B4 00DC 0031 0004 0008
    hex 00B0 0050 00FF
}
resource 'PICT' 1101 "Lower colours" purgeable {
    hex 0066 0000 0000 00B4 00DC 0011 02FF 0C00 FFFE 0000 0048 0000
    hex 0048 0000 0000 0000 00B4 00DC 0000 0000 001E 0001 000A 0000
    hex 0000 00B4 00DC 001A E8E8 EEEE F4F4 0031 0000 0000 00B4 00DC
    hex 001A 8888 8888 8888 0030 0000 0000 00B4 00DC 0031 0004 0008
    hex 00B0 0050 00FF
}

# 1900: the colour editor, a panel dialog: 3 the tab of each panel ('PNEL' 1002), panes 1901 and 1902.
resource 'DLGI' 1900 {
    size 560 340
    item { bounds 306 470 326 550 kind kItemDefaultButton text "OK" }
    item { bounds 306 380 326 460 kind kItemExitButton text "Cancel" }
    item { bounds 10 10 294 550 kind kItemTabControl }
}

# 1901 and 1902: a panel of 16 colours. 1 load and 2 save a palette file; 3 to 6 the current colour's
# components in the model of 9 (menu 1903), 22 to 25 their labels; 7 the colour from its RGB values, 21
# from its CMYK values; 8 the swatches; 14 the system colour picker, 19 whether it works in CMYK; 20 the
# spot colour picker, 18 the spot colour's name. 10 to 13 and 15 to 17 are place holders.
resource 'DLGI' 1901 {
    size 560 340
    item { bounds 250 24 270 124 kind kItemPushButton text "Load…" }
    item { bounds 250 134 270 234 kind kItemPushButton text "Save…" }
    item { bounds 86 330 104 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 112 330 130 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 138 330 156 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 164 330 182 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 86 430 126 530 kind kItemUserPane }
    item { bounds 50 24 230 244 kind kItemUserPane }
    item { bounds 52 330 72 460 kind kItemPopupMenu res 1903 }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 196 260 216 400 kind kItemPushButton text "Pick Colour…" }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 226 260 242 540 kind kItemStaticText text "" }
    item { bounds 196 410 214 540 kind kItemCheckBox text "Edit as CMYK" }
    item { bounds 250 260 270 400 kind kItemPushButton text "Spot Colour…" }
    item { bounds 136 430 176 530 kind kItemUserPane }
    item { bounds 88 260 104 326 kind kItemStaticText text "Red:" }
    item { bounds 114 260 130 326 kind kItemStaticText text "Green:" }
    item { bounds 140 260 156 326 kind kItemStaticText text "Blue:" }
    item { bounds 166 260 182 326 kind kItemStaticText text "Black:" }
}
resource 'DLGI' 1902 {
    size 560 340
    item { bounds 250 24 270 124 kind kItemPushButton text "Load…" }
    item { bounds 250 134 270 234 kind kItemPushButton text "Save…" }
    item { bounds 86 330 104 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 112 330 130 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 138 330 156 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 164 330 182 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 86 430 126 530 kind kItemUserPane }
    item { bounds 50 24 230 244 kind kItemUserPane }
    item { bounds 52 330 72 460 kind kItemPopupMenu res 1903 }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 196 260 216 400 kind kItemPushButton text "Pick Colour…" }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 0 0 1 1 kind kItemPlaceholder }
    item { bounds 226 260 242 540 kind kItemStaticText text "" }
    item { bounds 196 410 214 540 kind kItemCheckBox text "Edit as CMYK" }
    item { bounds 250 260 270 400 kind kItemPushButton text "Spot Colour…" }
    item { bounds 136 430 176 530 kind kItemUserPane }
    item { bounds 88 260 104 326 kind kItemStaticText text "Red:" }
    item { bounds 114 260 130 326 kind kItemStaticText text "Green:" }
    item { bounds 140 260 156 326 kind kItemStaticText text "Blue:" }
    item { bounds 166 260 182 326 kind kItemStaticText text "Black:" }
}

# The colour models of the colour editor.
resource 'MENU' 1903 "Colour models" {
    id 1903
    title "Model"
    item "RGB"
    item "CMY"
    item "CMYK"
    item "HSL"
}

# The panels of the colour editor, in the order of its tabs.
resource 'PNEL' 1002 "Colour editor panels" {
    int16 2
    int32 0 0
    hex 000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    int16 1901
    hex 00000000000000000000000000000000000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    int16 1902
    hex 00000000000000000000000000000000000000000000000000000000
}
