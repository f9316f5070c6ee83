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
