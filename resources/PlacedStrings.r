# Interface texts. Items 23 and 24: the sub-folder and name of the chart advisor's table file. Item 7: the import dialog's prompt. Items 9-14: the labels of the pattern and line-weight menus. Item 32: the prompt of the chooser that locates a
# linked data file that moved. Item 31: the name of the preferences file. Item 34: the label of a placed PDF that came without a
# preview picture, drawn in its crossed box where the page cannot be shown.
resource 'STR#' 4000 "Interface texts" purgeable {
    ""                                   # 1
    ""                                   # 2
    ""                                   # 3
    ""                                   # 4
    ""                                   # 5
    ""                                   # 6
    "Choose a file to import:"           # 7: the import dialog's prompt
    ""                                   # 8
    "Plain"                              # 9: the pattern menu's upper rows
    "Textures"                           # 10: its lower rows
    "None"                               # 11: the line menu's no line; its first letter the none mark of swatches
    "1/4 pt"                             # 12: the line menu's thin widths
    "1/2 pt"                             # 13
    "Other…"                             # 14: a width of the user's own
    ""                                   # 15
    ""                                   # 16
    ""                                   # 17
    ""                                   # 18
    ""                                   # 19
    "%d columns by %d rows of cells"     # 20: the clipboard window's summary of copied cells
    ""                                   # 21
    ""                                   # 22
    "Chart Advisor"                      # 23: the folder of the chart advisor's table file
    "Chart Advisor Table"                # 24: its name
    ""                                   # 25
    ""                                   # 26
    ""                                   # 27
    ""                                   # 28
    ""                                   # 29
    ""                                   # 30
    "Corvantine Preferences"             # 31
    "Locate the linked data file:"       # 32: the prompt of the chooser that finds a moved file
    "Choose a layout file to load:"      # 33: the prompt of loading layouts
    "PDF"                                # 34
}
