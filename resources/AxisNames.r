# Texts of the Chart menu's axis submenus. 'STR#' 1002: axis names by axis code (1-6, 10, 11, 13-16, 18, 19;
# item 1 is also the single axis item of ternary and time-line charts), the direction words put after a name
# (7-9), the word put before the names of the added axes (12), and the single item of a spider chart's labels
# submenu (17).
resource 'STR#' 1002 "Axis names" purgeable {
    "Value Axis"                         # 1
    "Category Axis"                      # 2
    "Series Axis"                        # 3
    "X Axis"                             # 4
    "Y Axis"                             # 5
    "Z Axis"                             # 6
    " (Horizontal)"                      # 7
    " (Vertical)"                        # 8
    " (Depth)"                           # 9
    "Radius Axis"                        # 10
    "Angle Axis"                         # 11
    "Second "                            # 12
    "Left Side"                          # 13
    "Right Side"                         # 14
    "Base"                               # 15
    "Size Axis"                          # 16
    "Spoke Labels"                       # 17
    "Magnitude Axis"                     # 18
    "Segment Axis"                       # 19
}
