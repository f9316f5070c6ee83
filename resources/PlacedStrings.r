# Interface texts. Item 7: the import dialog's prompt. Item 32: the prompt of the chooser that locates a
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
    ""                                   # 9
    ""                                   # 10
    "N"                                  # 11: the none mark of swatches
    ""                                   # 12
    ""                                   # 13
    ""                                   # 14
    ""                                   # 15
    ""                                   # 16
    ""                                   # 17
    ""                                   # 18
    ""                                   # 19
    ""                                   # 20
    ""                                   # 21
    ""                                   # 22
    ""                                   # 23
    ""                                   # 24
    ""                                   # 25
    ""                                   # 26
    ""                                   # 27
    ""                                   # 28
    ""                                   # 29
    ""                                   # 30
    "Corvantine Preferences"             # 31
    "Locate the linked data file:"       # 32: the prompt of the chooser that finds a moved file
    ""                                   # 33
    "PDF"                                # 34
}
