# The Draw menu's reshape item, by what is selected: a polygon (1), a curve (2), an arc (3), a rounded
# rectangle (4), a line with arrow heads or a vector chart's arrow (5).
resource 'STR#' 1006 "Reshape item" purgeable {
    "Edit Points"                        # 1
    "Edit Curve"                         # 2
    "Edit Arc"                           # 3
    "Edit Corners"                       # 4
    "Edit Arrows…"                       # 5
}
