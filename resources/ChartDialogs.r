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
# of three-dimensional charts that name an axis or a plane; 92 the legend options. The others are not used yet.
resource 'STR#' 4023 "Chart option dialog titles" purgeable {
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
    "3-D "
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
    ""
    ""
    ""
    "Legend"
}

# 'STR#' 2010: texts of the legend options dialog. 1: the second legend's check box on intensity charts.
resource 'STR#' 2010 "Legend option texts" purgeable {
    "Show intensity legend"
}
