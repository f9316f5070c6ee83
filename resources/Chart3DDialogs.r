# The depth dialog of flat charts and the option dialogs of three-dimensional and contour charts: their item
# descriptions and texts. Their titles are in 'STR#' 4023 (ChartDialogs.r): 14 the view, 17 the depth,
# 27-29 and 31-33 the 3-D column, line, ribbon, scatter, scatter line and wire frame options, 78-81 the
# surfaces, 73 and 77 the contour lines, 82 and 83 the contour fills.

# 4013: the depth dialog. 1 OK, 2 Cancel, 3 Show (hidden when nested); 4 depth on; 6 and 7 the vertical and
# horizontal depth in points (5 and 8 their captions); 9 the diagram, whose black front face can be dragged;
# 10 the note shown while the chart can have depth.
resource 'DLGI' 4013 {
    size 380 220
    item { bounds 180 290 200 360 kind kItemDefaultButton text "OK" }
    item { bounds 180 206 200 276 kind kItemExitButton text "Cancel" }
    item { bounds 180 122 200 192 kind kItemPushButton text "Show" }
    item { bounds 14 20 32 220 kind kItemCheckBox text "Draw with depth" }
    item { bounds 50 20 66 110 kind kItemStaticText text "Vertical:" }
    item { bounds 48 120 66 170 kind kItemCounter flags 0x10 text "5" }
    item { bounds 78 120 96 170 kind kItemCounter flags 0x10 text "5" }
    item { bounds 80 20 96 110 kind kItemStaticText text "Horizontal:" }
    item { bounds 30 250 130 350 kind kItemUserPane }
    item { bounds 110 20 160 230 kind kItemStaticText text "Depth in points. Drag the black face to set it." }
}
