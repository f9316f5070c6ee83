# Texts of the drawing window. 'STR#' 6060: the drawing editor's status-line texts; item 13 is the text
# an empty page background shows on screen where its page content will go; items 6 to 11 name the view a
# document window shows, after its title and a colon (data sheet, drawing page, slides, layout, background,
# outline); items 15 and 16 are the replies of a scripted chart request without data and with an output
# that could not be written; item 17 is the colour editor's prompt for the colour picker; item 3 asks for a new
# page's layout (a new page prompts for one when the preferences say so). Items 1, 2, 4 and 5 are read by
# nothing and stay empty.
resource 'STR#' 6060 "Drawing texts" purgeable {
    ""                                   # 1
    ""                                   # 2
    "Choose a layout for the new page in the layout applicator." # 3
    ""                                   # 4
    ""                                   # 5
    "Data"                               # 6
    "Drawing"                            # 7
    "Slides"                             # 8
    "Layout"                             # 9
    "Background"                         # 10
    "Outline"                            # 11
    "This layout file was written by a version that cannot be read." # 12: a layout file of an unknown version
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

# 'STR#' 1776: the texts of layout items. Items 1-5 and 12: what a master item on a layout page shows, by
# kind: 1 title (100), 2 text (101), 3 bullet list (102), 4 chart (103), 5 picture (105), 12 organisation
# chart (104). Items 6-10 and 13: the prompt a page's placeholder shows until it is made a real object, by
# the master kind it stands for: 6 title, 7 text, 8 bullet list, 9 chart, 10 picture, 13 organisation chart.
# Item 11: the title of the layout tool palette.
resource 'STR#' 1776 "Placeholder prompts" purgeable {
    "Title"                                   # 1
    "Text"                                    # 2
    "Bulleted list"                           # 3
    "Chart"                                   # 4
    "Picture"                                 # 5
    "Click to add a title"                    # 6
    "Click to add text"                       # 7
    "Click to add a bulleted list"            # 8
    "Double-click to add a chart"             # 9
    "Hold the button to add a picture"        # 10
    "Layout Tools"                            # 11
    "Organisation chart"                      # 12
    "Double-click to add an organisation chart" # 13
}

# 'STR#' 1215: the prompt of saving a notebook's layouts and backgrounds to a layout file (item 1), and the
# name offered, with the save counter (item 2).
resource 'STR#' 1215 "Layout file texts" purgeable {
    "Save the layouts and backgrounds as:"   # 1
    "Untitled Layout File #%d.qlo"            # 2
}

# 'STR#' 1900: the status box while the layout applicator's preview is dragged: 1 onto the page shown, 2 onto
# every page (apply to all).
resource 'STR#' 1900 "Layout applicator drags" purgeable {
    "Drop on the page to give it this layout"
    "Drop on the document to give every page this layout"
}
