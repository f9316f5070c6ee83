# Texts of the drawing window. 'STR#' 6060: the drawing editor's status-line texts; item 13 is the text
# an empty page background shows on screen where its page content will go. The status-line items come
# with the drawing window and stay empty until then.
resource 'STR#' 6060 "Drawing texts" purgeable {
    ""                                   # 1
    ""                                   # 2
    ""                                   # 3
    ""                                   # 4
    ""                                   # 5
    ""                                   # 6
    ""                                   # 7
    ""                                   # 8
    ""                                   # 9
    ""                                   # 10
    ""                                   # 11
    ""                                   # 12
    "Background object"                  # 13
}

# 'STR#' 1001: the names of the undoable actions, for the Undo and Redo menu items, by action number. The
# drawing page's actions: 5 delete or cut, 7 attribute changes, 9 a drag and drop move, 10 a resize, 11 a
# chart format change, 16 a plot frame change, 20 a rotation or flip. Other numbers are not drawing actions.
resource 'STR#' 1001 "Undo action names" purgeable {
    ""                                   # 1
    ""                                   # 2
    ""                                   # 3
    ""                                   # 4
    "Delete"                             # 5
    ""                                   # 6
    "Format"                             # 7
    ""                                   # 8
    "Move"                               # 9
    "Resize"                             # 10
    "Chart Format"                       # 11
    ""                                   # 12
    ""                                   # 13
    ""                                   # 14
    ""                                   # 15
    "Plot Frame"                         # 16
    ""                                   # 17
    ""                                   # 18
    ""                                   # 19
    "Rotate"                             # 20
}
