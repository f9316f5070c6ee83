# Printing.r - the printing progress dialog and the items the page-setup dialog of slide windows appends.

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
