# Window templates of the window table: each 'WIND' gives the content bounds (global), the definition,
# the visible and close-box flags, the reference constant and the title of the windows made from it.
# Windows start hidden; their classes show them once they are ready.

resource 'WIND' 128 "Document window" {
    bounds 60 20 460 620
    proc 1031
    visible no
    goaway yes
    title "Untitled"
}

resource 'WIND' 129 "Floating palette" {
    bounds 80 640 380 840
    proc 1057
    visible no
    goaway yes
    title "Palette"
}

resource 'WIND' 132 "Large dialog" {
    bounds 60 60 540 700
    proc 1043
    visible no
    title "Dialog"
}

resource 'WIND' 139 "Small palette" {
    bounds 80 640 280 800
    proc 1057
    visible no
    title "Palette"
}

resource 'WIND' 140 "Dialog" {
    bounds 80 80 380 500
    proc 1043
    visible no
    title "Dialog"
}

resource 'WIND' 2003 "Tool palette" {
    bounds 60 2 460 60
    proc 1057
    visible no
    title "Tools"
}

# The items of a dialog that has neither its own nib nor a window in the "dialogs" nib: OK and Cancel.
resource 'DITL' 1100 "Dialog fallback items" {
    button 260 330 280 400 "OK"
    button 260 244 280 314 "Cancel"
}
