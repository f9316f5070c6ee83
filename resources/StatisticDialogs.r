# The overlay dialog and the option dialogs of the statistical charts: histogram, pareto, ogive, their
# binning and the quality-control charts.

# 4020: the overlay dialog. 1 OK, 2 Cancel, 3 Show; 4 the example of the overlay's template; 5 the caption
# of the overlay type, 6 its class pop-up (menu 46, each class opening the menu of its templates), 7 no
# overlay and 8 the overlay of the chosen type; 9 the caption of the division, 10 the first overlay series
# and 11 its automatic choice; 12 the caption of the added axes, 13 the added axis on the value side and
# 14 on the other side; 15 a legend of the overlay's own.
resource 'DLGI' 4020 {
    size 470 300
    item { bounds 260 380 280 450 kind kItemDefaultButton text "OK" }
    item { bounds 260 296 280 366 kind kItemExitButton text "Cancel" }
    item { bounds 260 212 280 282 kind kItemPushButton text "Show" }
    item { bounds 32 16 214 220 kind kItemUserPane }
    item { bounds 12 236 28 450 kind kItemStaticText text "Overlay type:" }
    item { bounds 56 256 76 450 kind kItemPopupMenu res 46 }
    item { bounds 32 236 50 450 kind kItemRadioButton text "No overlay" }
    item { bounds 80 236 98 450 kind kItemRadioButton text "Overlay of the chosen type" }
    item { bounds 110 236 126 410 kind kItemStaticText text "First overlay series:" }
    item { bounds 130 256 146 316 kind kItemCounter flags 0x10 text "2" }
    item { bounds 129 326 147 450 kind kItemCheckBox text "Automatic" }
    item { bounds 158 236 174 450 kind kItemStaticText text "Added axes:" }
    item { bounds 178 256 196 450 kind kItemCheckBox text "Added value axis" }
    item { bounds 200 256 218 450 kind kItemCheckBox text "Added category axis" }
    item { bounds 226 236 244 450 kind kItemCheckBox text "Separate overlay legend" }
}
