# Texts of the drawing window. 'STR#' 6060: the drawing editor's status-line texts; item 13 is the text
# an empty page background shows on screen where its page content will go; items 6 to 11 name the view a
# document window shows, after its title and a colon (data sheet, drawing page, slides, layout, background,
# outline); items 15 and 16 are the replies of a scripted chart request without data and with an output
# that could not be written; item 17 is the colour editor's prompt for the colour picker. The status-line items come
# with the drawing window and stay empty until then.
resource 'STR#' 6060 "Drawing texts" purgeable {
    ""                                   # 1
    ""                                   # 2
    ""                                   # 3
    ""                                   # 4
    ""                                   # 5
    "Data"                               # 6
    "Drawing"                            # 7
    "Slides"                             # 8
    "Layout"                             # 9
    "Background"                         # 10
    "Outline"                            # 11
    ""                                   # 12
    "Background object"                  # 13
    ""                                   # 14
    "There is no data for the chart: no selected cells, no data text and no input file."   # 15
    "The chart could not be written to the output file."                                  # 16
    "Choose a color:"                                                                     # 17
}

# 'STR#' 1001: the names of the undoable actions, for the Undo and Redo menu items, by action number. The
# data sheet's actions: 2 typing into a cell, 4 paste, 5 cut and clear, 15 a column formula, 17 a sort, 19 a
# drop of data, 21 a transposition, 22 inserted and 23 deleted rows or columns. The drawing page's actions: 5 delete or cut, 7 attribute changes, 9 a drag and drop move, 10 a resize, 11 a
# chart format change, 16 a plot frame change, 20 a rotation or flip. The outline's: 1 its commands, 6 typing, 14
# level changes and moves of families.
resource 'STR#' 1001 "Undo action names" purgeable {
    "Outline"                            # 1
    "Typing"                             # 2
    ""                                   # 3
    "Paste"                              # 4
    "Delete"                             # 5
    "Typing"                             # 6
    "Format"                             # 7
    ""                                   # 8
    "Move"                               # 9
    "Resize"                             # 10
    "Chart Format"                       # 11
    ""                                   # 12
    ""                                   # 13
    "Level Change"                       # 14
    "Formula"                            # 15
    "Plot Frame"                         # 16
    "Sort"                               # 17
    ""                                   # 18
    "Drop"                               # 19
    "Rotate"                             # 20
    "Transpose"                          # 21
    "Insert"                             # 22
    "Delete"                             # 23
}

# 'STR#' 1000: the Undo menu item's wordings: 1 undo and 2 redo, each followed directly by the action's name
# of 'STR#' 1001; 3 when nothing can be undone.
resource 'STR#' 1000 "Undo menu wordings" purgeable {
    "Undo "
    "Redo "
    "Can't Undo"
}

# 'STR#' 1776: the prompts a layout placeholder shows until text is typed into it, by the placeholder's
# master kind: 6 the title (100), 7 the body text (101), 8 the subtitle (102), 9 the notes (103), 13 the
# bullet list (104), 10 the footer (105). The other items stay empty.
resource 'STR#' 1776 "Placeholder prompts" purgeable {
    ""                                   # 1
    ""                                   # 2
    ""                                   # 3
    ""                                   # 4
    ""                                   # 5
    "Click to add a title"               # 6
    "Click to add text"                  # 7
    "Click to add a subtitle"            # 8
    "Click to add notes"                 # 9
    "Click to add a footer"              # 10
    ""                                   # 11
    ""                                   # 12
    "Click to add a bulleted list"       # 13
}
