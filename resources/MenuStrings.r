# Texts the menu commands give their items as what they do changes. 'STR#' 1004: items 3 and 4 the
# clipboard window's item (shown, hidden), 5 and 6 the tool palette's, 14 and 15 the command bar's (hidden,
# shown). The items between are not used.
resource 'STR#' 1004 "Menu item texts" purgeable {
    ""                                   # 1
    ""                                   # 2
    "Show Clipboard"                     # 3
    "Hide Clipboard"                     # 4
    "Show Tool Palette"                  # 5
    "Hide Tool Palette"                  # 6
    ""                                   # 7
    ""                                   # 8
    ""                                   # 9
    ""                                   # 10
    ""                                   # 11
    ""                                   # 12
    ""                                   # 13
    "Show Command Bar"                   # 14
    "Hide Command Bar"                   # 15
}
