# Texts of the document window's status box. 'STR#' 1050: the kind of the selected element, item n for
# element type n (an empty item shows a blank).
resource 'STR#' 1050 "Element kinds" purgeable {
    "Text"                               # 1
    "Bezier curve"                       # 2
    "Line"                               # 3
    "Oval"                               # 4
    "Rectangle"                          # 5
    "Arc"                                # 6
    "Rounded rectangle"                  # 7
    "Polyline"                           # 8
    "Polygon"                            # 9
    "Chart"                              # 10
    "Symbol"                             # 11
    ""                                   # 12
    "Picture"                            # 13
    "EPS picture"                        # 14
    "Bitmap"                             # 15
    "Group"                              # 16
    "Label"                              # 17
    "3-D chart"                          # 18
    ""                                   # 19
    ""                                   # 20
    ""                                   # 21
    ""                                   # 22
    ""                                   # 23
    "Chart polyline"                     # 24
    "Chart polygon"                      # 25
    "Chart curve"                        # 26
    ""                                   # 27
    ""                                   # 28
    "Arrow"                              # 29
    ""                                   # 30
    "Symbol"                             # 31
    ""                                   # 32
    ""                                   # 33
    "Text"                               # 34
    "Chart shape"                        # 35
    "Subscriber"                         # 36
    "Publisher"                          # 37
    ""                                   # 38
    ""                                   # 39
    ""                                   # 40
    ""                                   # 41
    ""                                   # 42
    "Movie"                              # 43
    ""                                   # 44
    ""                                   # 45
    ""                                   # 46
    ""                                   # 47
    "Shape"                              # 48
    "Bulleted text"                      # 49
    "Multiple chart"                     # 50
    ""                                   # 51
    "Embedded object"                    # 52
    "Symbol"                             # 53
    "Picture"                            # 54
    ""                                   # 55
    ""                                   # 56
    ""                                   # 57
    ""                                   # 58
    ""                                   # 59
    ""                                   # 60
    ""                                   # 61
    ""                                   # 62
    ""                                   # 63
    ""                                   # 64
    ""                                   # 65
    ""                                   # 66
    ""                                   # 67
    ""                                   # 68
    ""                                   # 69
    ""                                   # 70
    ""                                   # 71
    ""                                   # 72
    ""                                   # 73
    ""                                   # 74
    "PDF picture"                        # 75
    "Metafile"                           # 76
    ""                                   # 77
    "Value label"                        # 78
}

# 'STR#' 1051 item 1: the selection holds several elements.
resource 'STR#' 1051 "Several selected" purgeable {
    "Several objects"                    # 1
}

# 'STR#' 1052: layout masters, item (type - 99) for element types 100 to 105.
resource 'STR#' 1052 "Master items" purgeable {
    "Title master"                       # 1
    "Text master"                        # 2
    "Bullet list master"                 # 3
    "Chart master"                       # 4
    "Organization chart master"          # 5
    "Picture master"                     # 6
}

# 'STR#' 1053: slide placeholders, item (type - 119) for element types 120 to 125, or (master kind - 99) for
# an element placed by its page's layout.
resource 'STR#' 1053 "Placeholder items" purgeable {
    "Title placeholder"                  # 1
    "Text placeholder"                   # 2
    "Bullet list placeholder"            # 3
    "Chart placeholder"                  # 4
    "Organization chart placeholder"     # 5
    "Picture placeholder"                # 6
}

# 'STR#' 1774: ruler units, item (units + 1).
resource 'STR#' 1774 "Ruler units" purgeable {
    "Inches"                             # 1
    "Centimeters"                        # 2
    "Points"                             # 3
    "Picas"                              # 4
    "Ciceros"                            # 5
}

# 'STR#' 6065: the editing mode. 1 a layout page; (2 + the background-editing level) a background page.
resource 'STR#' 6065 "Editing modes" purgeable {
    "Editing layout"                     # 1
    "Editing background"                 # 2
    "Editing background"                 # 3
    "Editing background"                 # 4
}
