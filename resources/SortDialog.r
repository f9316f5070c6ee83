# The Sort dialog of the data menu: the selected rows ordered by up to three columns.

# 2001. 1 OK, 2 Cancel; 3-5 the first, second and third key (menu 2001: "None", then the selection's
# column labels, appended when the dialog opens); 6-8 each key's direction (menu 2002).
resource 'DLGI' 2001 {
    size 360 190
    item { bounds 150 270 170 340 kind kItemDefaultButton text "OK" }
    item { bounds 150 186 170 256 kind kItemExitButton text "Cancel" }
    item { bounds 40 20 60 200 kind kItemPopup res 2001 text "Sort by:" }
    item { bounds 72 20 92 200 kind kItemPopup res 2001 text "Then by:" }
    item { bounds 104 20 124 200 kind kItemPopup res 2001 text "Then by:" }
    item { bounds 40 212 60 340 kind kItemPopup res 2002 }
    item { bounds 72 212 92 340 kind kItemPopup res 2002 }
    item { bounds 104 212 124 340 kind kItemPopup res 2002 }
    item { bounds 12 20 30 340 kind kItemStaticText text "Sort the selected rows" }
}

resource 'MENU' 2001 "Sort keys" {
    id 2001
    title "Keys"
    item "None"
}

resource 'MENU' 2002 "Sort directions" {
    id 2002
    title "Directions"
    item "Ascending"
    item "Descending"
}
