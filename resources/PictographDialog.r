# The pictograph dialog (1157): how a picture fills a shape or a chart part.
# 1 OK, 2 Cancel; 4 the placement (menu 1159, item n the placement code n - 1); 6 the kind of fill (menu 1157,
# rebuilt from 'STR#' 1157 for drawing elements, 1158 for chart parts, 1160 for chart symbols; position n
# of the full list is kind 50, 51, 52, 53, 56, 54, 55); 7 fit to the chart's plot frame (chart parts only);
# 8 no pictograph; 9 measure the picture with its shadows; 10 the example; 11 copies the picture to the
# clipboard; 12 hide the target's own fill and frame. 3 and 5 caption the pop-ups.
resource 'DLGI' 1157 {
    size 460 270
    item { bounds 234 370 254 440 kind kItemDefaultButton text "OK" }
    item { bounds 234 280 254 350 kind kItemExitButton text "Cancel" }
    item { bounds 52 20 68 100 kind kItemStaticText text "Placement:" }
    item { bounds 50 104 70 250 kind kItemPopup res 1159 }
    item { bounds 20 20 36 100 kind kItemStaticText text "Fill:" }
    item { bounds 18 104 38 250 kind kItemPopup res 1157 }
    item { bounds 86 20 104 250 kind kItemCheckBox text "Fit to the plot frame" }
    item { bounds 170 20 188 250 kind kItemCheckBox text "No pictograph" }
    item { bounds 110 20 128 250 kind kItemCheckBox text "Size with shadows" }
    item { bounds 30 290 160 430 kind kItemUserPane }
    item { bounds 186 290 206 430 kind kItemPushButton text "Copy Picture" }
    item { bounds 134 20 152 250 kind kItemCheckBox text "Hide the fill and frame" }
}

resource 'MENU' 1157 "Pictograph kinds" {
    title "Fill"
    item "Natural size"
    item "Stretched"
    item "Proportional"
    item "Tiled"
    item "Stretchy"
}

resource 'MENU' 1159 "Pictograph placement" {
    title "Placement"
    item "Centred"
    item "Top left"
    item "Top centre"
    item "Top right"
    item "Middle left"
    item "Middle right"
    item "Bottom left"
    item "Bottom centre"
    item "Bottom right"
    item "Top left corner"
}

# The kinds offered, in the order of the full list (kinds 50, 51, 52, 53, 56, 54, 55).
resource 'STR#' 1157 "Pictograph kinds of drawing elements" purgeable {
    "Natural size"
    "Stretched"
    "Proportional"
    "Tiled"
    "Stretchy"
}

resource 'STR#' 1158 "Pictograph kinds of chart parts" purgeable {
    "Natural size"
    "Stretched"
    "Proportional"
    "Tiled"
    "Stretchy"
    "Stretched in each grid cell"
    "Proportional in each grid cell"
}

resource 'STR#' 1160 "Pictograph kinds of chart symbols" purgeable {
    "Natural size"
    "Stretched"
    "Proportional"
}
