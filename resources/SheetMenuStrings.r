# Texts of the data menu's insert and delete items, set as the selection changes: items 1 and 2 when neither
# whole rows nor whole columns are selected (the items are disabled then), 3 and 5 for whole rows, 4 and 6
# for whole columns.
resource 'STR#' 1500 "Insert and delete items" purgeable {
    "Insert"                             # 1
    "Delete"                             # 2
    "Insert Rows"                        # 3
    "Insert Columns"                     # 4
    "Delete Rows"                        # 5
    "Delete Columns"                     # 6
}
