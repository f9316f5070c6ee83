# Texts of the data menu's insert and delete items, set as the selection changes: items 1 and 2 when neither
# whole rows nor whole columns are selected (the items are disabled then), 3 and 5 for whole rows, 4 and 6
# for whole columns. Items 7-10: the Chart menu's chart options item (7 without an overlay, 8 with one, whose
# submenu names the base chart and the overlay) and its show values item (9, or 10 when the overlay shows
# values too).
resource 'STR#' 1500 "Insert and delete items" purgeable {
    "Insert"                             # 1
    "Delete"                             # 2
    "Insert Rows"                        # 3
    "Insert Columns"                     # 4
    "Delete Rows"                        # 5
    "Delete Columns"                     # 6
    "Chart Options…"                     # 7
    "Chart Options"                      # 8
    "Show Values…"                       # 9
    "Show Values"                        # 10
}

# The Data menu's link item: 2 while the current sheet has a file link (the item removes it; with Option held,
# every sheet's), 3 when it has none (the item is disabled).
resource 'STR#' 1400 "Link item" purgeable {
    ""                                   # 1
    "Remove Link"                        # 2
    "No Link"                            # 3
}
