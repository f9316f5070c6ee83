# Tool tips: the help tags over the scroll-bar button strip of document windows (at each button's
# message index), over the template tool palette's five tools (85, 86, 88, 90, 91), over the drawing
# tool palette's tool buttons (1-14, named by its nib) and over its attribute controls (78-84, 92).

resource 'STR#' 8011 "Tool tips" purgeable {
    "Arrow: select, move and resize elements" # 1
    "Text: click to type a text block"  # 2
    "Line: drag to draw a straight line" # 3
    "Curves: drag from the first point the way the curve leaves it, then click or drag at each next point" # 4
    "Arc: drag to draw an arc"          # 5
    "Pen: drag to draw freehand"        # 6
    "Arrows: drag to draw a line with an arrowhead" # 7
    "Rectangle: drag to draw a rectangle; hold the button down to choose the rounded rectangle" # 8
    "Polygon: click at each corner, double-click at the last" # 9
    "Oval: drag to draw an oval"        # 10
    "Zoom: click to enlarge the page, Alt-click to reduce it" # 11
    "Eyedropper: click an element to take up its attributes; hold the button down to choose the bucket, which pours them" # 12
    "Blend: click an element to fill it with a blend" # 13
    "Shadow: click an element to give it a shadow" # 14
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
