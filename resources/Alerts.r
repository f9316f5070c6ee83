# Alerts.r - the alerts every error and confirmation goes through, and their message lists.
#
# Message n is string n of 'STR#' 1200 below 1000, else string n mod 1000 of 'STR#' (n div 1000) x 1000 + 999.
# In texts, ^0 is the message, ^1 to ^3 the arguments. Every alert's icon stands at 10, 20 (32 x 32).

# ---- Alerts -------------------------------------------------------------------------------------------
# Stages 0x4444: every stage drawn, item 1 the default button, no beep. Escape answers item 2 when it is a
# button, so the button that changes nothing is item 2 wherever there is one.

resource 'ALRT' 1000 "OK" { bounds 0 0 128 420 items 1000 }
resource 'DITL' 1000 {
    button 96 330 116 400 "OK"
    static 10 70 86 400 "^0" disabled
}

resource 'ALRT' 1001 "Yes or no" { bounds 0 0 128 420 items 1001 }
resource 'DITL' 1001 {
    button 96 330 116 400 "Yes"
    button 96 244 116 314 "No"
    static 10 70 86 400 "^0" disabled
}

# Three buttons: item 1 (default) answers yes, item 2 cancels, item 3 answers no.
resource 'ALRT' 1002 "Three buttons" { bounds 0 0 128 420 items 1002 }
resource 'DITL' 1002 {
    button 96 330 116 400 "Yes"
    button 96 244 116 314 "Cancel"
    button 96 70 116 140 "No"
    static 10 70 86 400 "^0" disabled
}

# Saving changes before a close: message 1 with the document's name.
resource 'ALRT' 1003 "Save changes" { bounds 0 0 128 420 items 1003 }
resource 'DITL' 1003 {
    button 96 330 116 400 "Save"
    button 96 244 116 314 "Cancel"
    button 96 70 116 170 "Don't Save"
    static 10 70 50 400 "^0" disabled
    static 54 70 86 400 "Your changes will be lost if you don't save them." disabled
}

# A name already in use.
resource 'ALRT' 1005 "Name conflict" { bounds 0 0 128 420 items 1005 }
resource 'DITL' 1005 {
    button 96 330 116 400 "Replace"
    button 96 244 116 314 "Cancel"
    button 96 158 116 228 "Rename"
    static 10 70 86 400 "^0" disabled
}

# Printing a document whose page orientation differs from the paper's: message 1008.
resource 'ALRT' 1006 "Print anyway" { bounds 0 0 128 420 items 1006 }
resource 'DITL' 1006 {
    button 96 330 116 400 "Print"
    button 96 244 116 314 "Cancel"
    static 10 70 50 400 "^0" disabled
    static 54 70 86 400 "Part of each page may be cut off." disabled
}

# The system lacks what the application needs: message 6 with the missing feature.
resource 'ALRT' 1008 "System requirement" { bounds 0 0 128 420 items 1008 }
resource 'DITL' 1008 {
    button 96 330 116 400 "OK"
    static 10 70 40 400 "This system lacks a feature the application needs:" disabled
    static 44 70 86 400 "^0" disabled
}

resource 'STR#' 1200 "Alert messages" purgeable {
    "Save changes to the document “^1” before closing?"                      # 1
    "The file could not be opened (error ^1)."                               # 2
    "The file could not be read (error ^1)."                                 # 3
    "The file could not be written (error ^1)."                              # 4
    "A file operation failed (error ^1)."                                    # 5
    "^1"                                                                     # 6
    "There is not enough memory to complete this command."                   # 7
    "Memory is critically low. Save your work and close some documents now." # 8
    "Memory is running low. Save your work and close documents you do not need." # 9
    "Please enter a number within the allowed range."                        # 10
    "The chart could not be made from the selected cells (error ^1)."        # 11
    "The file is not a document of this application, or it is damaged (error ^1)." # 12
    "The document could not be printed (error ^1)."                          # 13
    "Revert “^1” to its last saved version? The changes since then will be lost." # 14
    "The rows or columns could not be changed (error ^1)."                   # 15
    "The data could not be imported (error ^1)."                             # 16
    "The selected cells do not hold data that can be charted."               # 17
    "Delete “^1”? This cannot be undone."                                   # 18
    "This sheet cannot be deleted: charts take their data from it."          # 19
    ""                                                                       # 20
    "There is not enough memory to undo the sort. Sort anyway?"              # 21
    "This command cannot be undone. Continue?"                               # 22
    "The saved document could not be opened; it was not reverted."           # 23
    "Charts use data in the selected columns. Change the data anyway?"      # 24
    "The chart library could not be used (error ^1)."                        # 25
    ""                                                                       # 26
    ""                                                                       # 27
    ""                                                                       # 28
    "This file is not an Encapsulated PostScript file with a bounding box." # 29
    "The file is damaged or is not in a form that can be imported (error ^1)." # 30
    "There is no way to import a file of this kind (error ^1)."              # 31
    "“^1” holds a single sheet; it has no sheet “^2”."                       # 32
    "The data could not be imported: the memory ran out or the workbook is protected by a password (error ^1)." # 33
    "The document holds too many items for this command."                    # 34
    "The workbook “^1” could not be imported: ^2"                            # 35
    "The workbook helper cellpump was not found beside the application."     # 36
    "The workbook “^1” has no sheets."                                       # 37
    "The workbook “^1” has no sheet “^2”."                                   # 38
    "“^1” reads data from files linked to it. Read them again now?"          # 39
    "The data range is too large."                                           # 40
    "A fitted curve cannot be computed or drawn for this data."              # 41
    "A formula in the selection cannot be calculated."                       # 42
    "“^1” could not be saved: ^2."                                           # 43
    "“^1” could not be opened: ^2."                                          # 44
    "“^1” could not be imported: ^2."                                        # 45
    "Not all of “^1” fit into the sheet; left out: ^2."                      # 46
    "Not all of the placed item's data fit into its sheet; left out: ^1."   # 47
    "Only the first 255 rows can become columns; the rows after them will be lost. Transpose anyway?"  # 48
    ""                                                                       # 49
    ""                                                                       # 50
    "Data stored in an older format could not be converted (error ^1)."      # 51
    "The cell reference is out of range."                                    # 52
    "The chart has too many data series."                                    # 53
    "The selected cells hold no values."                                     # 54
    "The documents could not be opened (error ^1)."                          # 55
    ""                                                                       # 56
    ""                                                                       # 57
    ""                                                                       # 58
    ""                                                                       # 59
    ""                                                                       # 60
    ""                                                                       # 61
    "Delete the library item “^1”?"                                          # 62
    ""                                                                       # 63
    ""                                                                       # 64
    "The movie “^1” could not be read: ^2."                                  # 65
    "The movie “^1” could not be found."                                     # 66
    ""                                                                       # 67
    "There is not enough memory to undo the formula; it is applied without undo." # 68
    ""                                                                       # 69
    "The crossing value lies outside the range of the other axis." # 70
    "The minimum of a three-dimensional axis must not be above its maximum." # 71
    "The axis cannot be scaled with these values. Change the values that are not automatic." # 72
    "The settings could not be stored in the chart; the chart is left as it was before the dialog opened." # 73
    "The start angle must not be above the end angle."                      # 74
    ""                                                                       # 75
    "A chart library of that name is open already."                         # 76
    "The application could not start its services and must quit."            # 77
    "The chart library could not be created."                                # 78
    "The document could not be opened."                                      # 79
    "The view cannot be drawn with these values. Choose another eye position or perspective." # 80
    ""                                                                       # 81
    "The chart library could not be opened, or the chart is not in it."    # 82
    ""                                                                       # 83
    "The selection cannot be used for this chart type."                      # 84
    "Movies are not copied with the chart."                                  # 85
    ""                                                                       # 86
    "The chart advisor's table is missing or damaged."                       # 87
    "The library already holds an item named “^1”. Replace it?"              # 88
    "The library already holds an item named “^1”. Choose another name."     # 89
    "More than 15 charts are selected; a library item or a copy holds at most 15. Select fewer charts." # 90
    ""                                                                       # 91
    "The movie could not be placed: ^1."                                     # 92
    "“^1” is not a kind of file that can be imported here."                  # 93
    "An item with charts can only be placed on a drawing page."              # 94
    "The library item is damaged and cannot be placed."                      # 95
    ""                                                                       # 96
    "Part of the pasted cells lay past the edge of the sheet: ^1 rows and ^2 columns were left out."  # 97
    "Not all of the text fit into the sheet: ^1 rows past row 32,000 and ^2 values past column IV were left out; ^3 values longer than 255 bytes were shortened."  # 98
    "This command cannot be used with a multiple selection."                 # 99
    "There is nothing in the selection to chart."                            # 100
    "What was dropped was not placed: ^1."                                   # 101
    "The dropped PDF document was not placed: it holds no page that can be read." # 102
    ""                                                                       # 103
    ""                                                                       # 104
    "The dropped text is larger than 1,000,000 bytes and was not taken."     # 105
    "The document could not be found."                                       # 106
    "“^1” was not taken: it is not a file on this computer."                 # 107
    "The picture data are damaged and cannot be read."                       # 108
    "The picture could not be imported."                                     # 109
    "The command was cancelled."                                             # 110
    "The text would have more than 32,767 lines or formats. The change was not made." # 111
    "The application cannot run on this system and must quit."               # 112
    "“^1” was not taken: it no longer exists."                               # 113
    "This library is locked or holds items of an older program: it takes no new items." # 114
    "A chart inside a group cannot go into a library. Ungroup it first."     # 115
    "A series with a fitted curve has no value that can be fitted."          # 116
    "“^1” was not taken: it is a folder."                                    # 117
    "The older document could not be converted (error ^1)."                  # 118
    "The document could not be read completely (error ^1)."                  # 119
    "“^1” was not taken: it is not a plain file."                            # 120
    "No update address is set. Enter one under Software Updates in Preferences." # 121
    "The update address must begin with https:// and name a server."         # 122
    "The update server could not be reached. Check the update address and the network connection." # 123
    "The update could not be downloaded."                                    # 124
    "The update was saved as “^1” in your download folder. It has not been opened. Open the folder now?" # 125
}

resource 'STR#' 1999 "Alert messages 1001-1999" purgeable {
    "This page uses the document’s background. Make a copy of it for this page to edit?" # 1
    "This page shares its layout’s background. Make a copy of it for this page to edit?" # 2
    "Make the background shown the document’s background, for every page that uses it?" # 3
    "Use the background shown for this layout and its pages?"                # 4
    "Use the background shown for this page?"                                # 5
    "A picture can fill only a shape, a chart or a part of a chart. Select one and paste again." # 6
    "The layout chosen no longer exists. The layout is taken off the pages." # 7
    "The page orientation of the document differs from the paper’s. Print anyway?" # 8
    "The disk is full. Free some space and try again."                       # 9
    "Layouts in the file have the names of layouts in this document. Replace the document’s layouts, or rename the layouts from the file?" # 10
    "“^1” is locked and cannot be replaced. Choose another name or folder."  # 11
}

resource 'STR#' 2999 "Alert messages 2001-2999" purgeable {
    ""                                                                       # 1
    ""                                                                       # 2
    ""                                                                       # 3
    ""                                                                       # 4
    "No speaker notes for this slide."                                      # 5
    ""                                                                       # 6
    "This chart library holds items made by an older program: it is opened read-only, and its items cannot be renamed, deleted, moved or added to." # 7
    ""                                                                       # 8
    ""                                                                       # 9
    ""                                                                       # 10
    ""                                                                       # 11
    ""                                                                       # 12
    ""                                                                       # 13
    ""                                                                       # 14
    ""                                                                       # 15
    ""                                                                       # 16
    ""                                                                       # 17
    ""                                                                       # 18
    ""                                                                       # 19
    ""                                                                       # 20
    ""                                                                       # 21
    ""                                                                       # 22
    ""                                                                       # 23
    ""                                                                       # 24
    ""                                                                       # 25
    ""                                                                       # 26
    ""                                                                       # 27
    ""                                                                       # 28
    ""                                                                       # 29
    ""                                                                       # 30
    ""                                                                       # 31
    ""                                                                       # 32
    ""                                                                       # 33
    ""                                                                       # 34
    ""                                                                       # 35
    ""                                                                       # 36
    ""                                                                       # 37
    ""                                                                       # 38
    ""                                                                       # 39
    ""                                                                       # 40
    ""                                                                       # 41
    ""                                                                       # 42
    "“^1” could not be saved: ^2."                                           # 43
    "“^1” could not be opened: ^2."                                          # 44
    "“^1” could not be imported: ^2."                                        # 45
    ""                                                                       # 46
    "Not all of the placed item's data fit into its sheet; left out: ^1."   # 47
    ""                                                                       # 48
    ""                                                                       # 49
    ""                                                                       # 50
    ""                                                                       # 51
    ""                                                                       # 52
    ""                                                                       # 53
    ""                                                                       # 54
    ""                                                                       # 55
    ""                                                                       # 56
    ""                                                                       # 57
    ""                                                                       # 58
    ""                                                                       # 59
    ""                                                                       # 60
    ""                                                                       # 61
    ""                                                                       # 62
    ""                                                                       # 63
    ""                                                                       # 64
    ""                                                                       # 65
    ""                                                                       # 66
    ""                                                                       # 67
    "There is not enough memory to undo the formula; it is applied without undo." # 68
    ""                                                                       # 69
    ""                                                                       # 70
    ""                                                                       # 71
    ""                                                                       # 72
    ""                                                                       # 73
    ""                                                                       # 74
    ""                                                                       # 75
    "A chart library of that name is open already."                         # 76
    ""                                                                       # 77
    "The chart library could not be created."                                # 78
    ""                                                                       # 79
    ""                                                                       # 80
    ""                                                                       # 81
    ""                                                                       # 82
    ""                                                                       # 83
    ""                                                                       # 84
    ""                                                                       # 85
    ""                                                                       # 86
    ""                                                                       # 87
    ""                                                                       # 88
    ""                                                                       # 89
    "The time line’s labels had no stored places: they were placed automatically." # 90
    "A time line holds at most 32,767 events, counted as series times categories; the selected cells make more." # 91
    "The chart would need more than the 32,000 drawing elements one chart can hold (each arrow of a vector chart, each label and legend entry takes one): chart fewer rows or columns." # 92
    ""                                                                       # 93
    ""                                                                       # 94
    ""                                                                       # 95
    ""                                                                       # 96
    ""                                                                       # 97
    ""                                                                       # 98
    ""                                                                       # 99
    "The data range holds no values that can be charted."                    # 100
}

resource 'STR#' 6999 "Alert messages 6001-6999" purgeable {
    "The text could not be converted."                                       # 1
    "Some of the grouped objects are locked. The group will be locked."      # 2
    "The page setup of this document was made by an older version and has been converted. Check it before printing." # 3
}

resource 'STR#' 8999 "Alert messages 8001-8999" purgeable {
    "Delete the page \"^1\" and its outline items?"                           # 1
    ""                                                                       # 2
    ""                                                                       # 3
    ""                                                                       # 4
    "No speaker notes for this slide."                                      # 5
    "The outline was damaged. Its items have been repaired."                 # 6
    ""                                                                       # 7
    ""                                                                       # 8
    "Turning this on removes the axis break. Continue?"                      # 9
    ""                                                                       # 10
    ""                                                                       # 11
    "The frame is too small to hold the chart. Make it larger and try again." # 12
    "Remove every background that no page uses? This cannot be undone."      # 13
    "Remove every layout that no page uses? This cannot be undone."          # 14
}
