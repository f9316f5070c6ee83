# Printing.r - the printing progress dialog, the items the page-setup dialog of slide windows appends and the
# items print dialogs with appended items add.

# The progress dialog, shown while a document prints (it is placed when shown): the message, Cancel (2;
# Escape and command-period too), and a line that is only read (3).
resource 'DLOG' 485 "Printing" {
    bounds 0 0 96 360
    proc 1043
    items 485
    visible no
    title "Printing"
}
resource 'DITL' 485 {
    static 14 20 34 340 "Printing…" disabled
    button 60 260 80 340 "Cancel"
    static 40 20 56 250 "To stop, click Cancel or press Escape." disabled
}

# The page-setup dialog of the slide sorter and slide windows: the handout set-up.
resource 'DITL' 2004 "Slide page setup items" {
    button 0 0 20 140 "Handouts…"
}

# Print dialogs with appended items: drawing windows (only the current page), data windows (labels and grid
# lines) and slide windows (what to print, and the handout set-up).
resource 'DITL' 2000 "Drawing print items" {
    checkbox 0 0 18 240 "Print only the current page"
}
resource 'DITL' 2001 "Data print items" {
    checkbox 0 0 18 240 "Print row and column labels"
    checkbox 22 0 40 240 "Print grid lines"
}
resource 'DITL' 2003 "Slide print items" {
    checkbox 0 0 18 160 "Slides"
    checkbox 22 0 40 160 "Handouts"
    checkbox 44 0 62 160 "Speaker notes"
    static 70 0 86 240 "Handouts are laid out as set up:" disabled
    button 90 0 110 140 "Handout Setup…"
}
