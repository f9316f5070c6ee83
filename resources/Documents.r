# Documents.r - names of new documents and of their sheets. "%d" stands for the document's or the sheet's
# number.
#
# 'STR#' 997: 1 the name of a new, untitled document (at most 31 bytes once numbered).
resource 'STR#' 997 "Untitled document names" purgeable {
    "Untitled %d"
}

# 'STR#' 1299: sheet texts. 1-3 the drawing size dialog's messages; 5 a new data sheet's name; 6 the widest row label; 20 the label of column 0 and row 0; 25 a new text sheet's name;
# 21 the standard library's file name; 22 the folder of the libraries opened at start-up;
# 26 the outliner's name; 27 the slide sorter's name; 15, 18 and 24 a new drawing page's, background's and
# layout's name; 28 the layout applicator's title, 29 its choice of no layout.
resource 'STR#' 1299 "Sheet texts" purgeable {
    "^1 pages across, ^2 down"                 # 1-3: the drawing size dialog's pages (across, down) and
    "^1 x ^2 inches"                           # size (width, height) in inches or centimetres
    "^1 x ^2 cm"
    ""
    "Data %d"
    "32000"
    ""
    ""
    ""
    ""
    ""
    "Data %d "                                 # 12: a range's sheet, by its number
    "[%s]"                                     # 13: a whole column, by its label
    "[row %d]"                                 # 14: a whole row, by its number
    "Page %d"
    "Clipboard"                                # 16: the clipboard window's title
    ""
    "Background %d"
    ""
    "Labels"
    "Standard Library.lb7"                     # 21: the standard library's file name
    "Libraries"                                # 22: the folder of libraries opened at start-up
    ""
    "Layout %d"
    "Text %d"
    "Outline"
    "Slide Sorter"
    "Layouts"                                  # 28: the layout applicator's title
    "None"                                     # 29: its choice of no layout
    "Copy of "                                 # 30: the prefix of a layout renamed on loading
}

# 'STR#' 1300: names of a document's own drawings. 8 the master background every new document gets.
resource 'STR#' 1300 "Drawing names" purgeable {
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    "Master Background"
}
