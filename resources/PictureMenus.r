# Texts of the picture menus. 'STR#' 1007: the colour menu's row labels (1-11, rows 2-12 of the grid), the
# titles across its top (12 fill, 13 line, 14 text colour), the black and white boxes (15, 16), and the
# labels of its two framed blocks (18 custom colours, 19 the scheme); 17 is not used. 'STR#' 1109 item 1:
# the "none" pattern's box. The pattern and line-weight labels are items 9-14 of 'STR#' 4000.
resource 'STR#' 1007 "Colour menu texts" purgeable {
    "Greys"                              # 1
    "Reds"                               # 2
    ""                                   # 3
    "Yellows"                            # 4
    "Greens"                             # 5
    ""                                   # 6
    "Cyans"                              # 7
    ""                                   # 8
    "Blues"                              # 9
    "Magentas"                           # 10
    ""                                   # 11
    "Fill Color"                         # 12
    "Line Color"                         # 13
    "Text Color"                         # 14
    "Black"                              # 15
    "White"                              # 16
    ""                                   # 17
    "Custom"                             # 18
    "Scheme"                             # 19
}

resource 'STR#' 1109 "Pattern menu texts" purgeable {
    "Ø"                                  # 1: drawn in the box of pattern 1 in the menu's 12-point font
}
