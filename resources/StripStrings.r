# Status-line texts of the scroll-bar button strip, at item (message index + 1) of each button: 'STR#' 6070
# what the button does (shown while it is pressed), 'STR#' 6080 why it is disabled (shown with the beep).

# What each strip button does.
resource 'STR#' 6070 "Strip button texts" purgeable {
    ""                                                                  # 1
    ""                                                                  # 2
    ""                                                                  # 3
    ""                                                                  # 4
    ""                                                                  # 5
    ""                                                                  # 6
    ""                                                                  # 7
    ""                                                                  # 8
    ""                                                                  # 9
    ""                                                                  # 10
    ""                                                                  # 11
    ""                                                                  # 12
    ""                                                                  # 13
    ""                                                                  # 14
    ""                                                                  # 15
    ""                                                                  # 16
    ""                                                                  # 17
    ""                                                                  # 18
    ""                                                                  # 19
    ""                                                                  # 20
    ""                                                                  # 21
    ""                                                                  # 22
    ""                                                                  # 23
    ""                                                                  # 24
    ""                                                                  # 25
    ""                                                                  # 26
    ""                                                                  # 27
    ""                                                                  # 28
    ""                                                                  # 29
    ""                                                                  # 30
    ""                                                                  # 31
    ""                                                                  # 32
    ""                                                                  # 33
    ""                                                                  # 34
    ""                                                                  # 35
    ""                                                                  # 36
    ""                                                                  # 37
    ""                                                                  # 38
    ""                                                                  # 39
    ""                                                                  # 40
    ""                                                                  # 41
    "Adds a drawing page to the document and shows it"                  # 42
    "Adds a data sheet to the document and shows it"                    # 43
    "Adds a text sheet to the document"                                 # 44
    "Adds a layout template to the document and shows it"               # 45
    "Shows the document's data sheet"                                   # 46
    "Shows the document's drawing page"                                 # 47
    ""                                                                  # 48
    "Shows the slide sorter (hold for its views)"                       # 49
    "Shows the next sheet of this kind"                                 # 50
    "Shows the previous sheet of this kind"                             # 51
    "Splits the window into a data pane and a drawing pane"             # 52
    ""                                                                  # 53
    ""                                                                  # 54
    ""                                                                  # 55
    "Chooses a sheet of this kind"                                      # 56
    "Adds a background to the document and shows it"                    # 57
    "Adds a sheet of this kind to the document"                         # 58
}

# Why a strip button is disabled.
resource 'STR#' 6080 "Strip button refusals" purgeable {
    ""                                                                  # 1
    ""                                                                  # 2
    ""                                                                  # 3
    ""                                                                  # 4
    ""                                                                  # 5
    ""                                                                  # 6
    ""                                                                  # 7
    ""                                                                  # 8
    ""                                                                  # 9
    ""                                                                  # 10
    ""                                                                  # 11
    ""                                                                  # 12
    ""                                                                  # 13
    ""                                                                  # 14
    ""                                                                  # 15
    ""                                                                  # 16
    ""                                                                  # 17
    ""                                                                  # 18
    ""                                                                  # 19
    ""                                                                  # 20
    ""                                                                  # 21
    ""                                                                  # 22
    ""                                                                  # 23
    ""                                                                  # 24
    ""                                                                  # 25
    ""                                                                  # 26
    ""                                                                  # 27
    ""                                                                  # 28
    ""                                                                  # 29
    ""                                                                  # 30
    ""                                                                  # 31
    ""                                                                  # 32
    ""                                                                  # 33
    ""                                                                  # 34
    ""                                                                  # 35
    ""                                                                  # 36
    ""                                                                  # 37
    ""                                                                  # 38
    ""                                                                  # 39
    ""                                                                  # 40
    ""                                                                  # 41
    "A drawing page can be added only to a document window"             # 42
    "A data sheet can be added only to a document window"               # 43
    "Text sheets are made from the outline"                             # 44
    "A layout template can be added only to a document window"          # 45
    "There is no document window to show its data sheet in"             # 46
    "There is no document window to show its page in"                   # 47
    ""                                                                  # 48
    "There is no document window to show the slide sorter in"           # 49
    "There is no next sheet to show"                                    # 50
    "There is no previous sheet to show"                                # 51
    "This window cannot be split"                                       # 52
    ""                                                                  # 53
    ""                                                                  # 54
    ""                                                                  # 55
    "The slide sorter and the outline have no sheets to choose from"    # 56
    "A background can be added only to a document window"               # 57
    "No sheet of this kind can be added here"                           # 58
}
