# Tool tips: the help tags over the scroll-bar button strip of document windows (at each button's
# message index), over the template tool palette's five tools (85, 86, 88, 90, 91) and over the drawing
# tool palette's attribute controls (78-84, 92).

resource 'STR#' 8011 "Tool tips" purgeable {
    ""                                  # 1
    ""                                  # 2
    ""                                  # 3
    ""                                  # 4
    ""                                  # 5
    ""                                  # 6
    ""                                  # 7
    ""                                  # 8
    ""                                  # 9
    ""                                  # 10
    ""                                  # 11
    ""                                  # 12
    ""                                  # 13
    ""                                  # 14
    ""                                  # 15
    ""                                  # 16
    ""                                  # 17
    ""                                  # 18
    ""                                  # 19
    ""                                  # 20
    ""                                  # 21
    ""                                  # 22
    ""                                  # 23
    ""                                  # 24
    ""                                  # 25
    ""                                  # 26
    ""                                  # 27
    ""                                  # 28
    ""                                  # 29
    ""                                  # 30
    ""                                  # 31
    ""                                  # 32
    ""                                  # 33
    ""                                  # 34
    ""                                  # 35
    ""                                  # 36
    ""                                  # 37
    ""                                  # 38
    ""                                  # 39
    ""                                  # 40
    "New drawing page"                  # 41
    "New data sheet"                    # 42
    "New text sheet"                    # 43
    "New layout template"               # 44
    "Show the data sheet"               # 45
    "Show the drawing page"             # 46
    ""                                  # 47
    "Show the slide sorter"             # 48
    "Next sheet"                        # 49
    "Previous sheet"                    # 50
    "Split the window"                  # 51
    ""                                  # 52
    ""                                  # 53
    ""                                  # 54
    "Choose a sheet"                    # 55
    "New background"                    # 56
    "New sheet"                         # 57
    ""                                  # 58
    ""                                  # 59
    ""                                  # 60
    ""                                  # 61
    ""                                  # 62
    ""                                  # 63
    ""                                  # 64
    ""                                  # 65
    ""                                  # 66
    ""                                  # 67
    ""                                  # 68
    ""                                  # 69
    ""                                  # 70
    ""                                  # 71
    ""                                  # 72
    ""                                  # 73
    ""                                  # 74
    ""                                  # 75
    ""                                  # 76
    ""                                  # 77
    "Fill pattern: click to choose the pattern of the selection’s fill" # 78
    "Line pattern: click to choose the pattern of the selection’s lines" # 79
    "Fill colour: click to choose the colour of the selection’s fill" # 80
    "Line colour: click to choose the colour of the selection’s lines" # 81
    "Line weight: click to choose the width of the selection’s lines" # 82
    "Fill background colour: click to choose the second colour of patterned fills" # 83
    "Line background colour: click to choose the second colour of patterned lines" # 84
    "Title master"                      # 85
    "Text master"                       # 86
    ""                                  # 87
    "Chart master"                      # 88
    ""                                  # 89
    "Picture master"                    # 90
    "Edit the background"               # 91
    "Transparency: click to set how much of what lies behind shows through the selection" # 92
}
