# The zoom pop-up of a document window's scroll area (menu 73): items 1 to 7 are the scales the view
# commands list in the same order (100 %, 400 %, 200 %, 75 %, 66 %, 50 %, 25 %); item 8 fits the page into
# the window and is marked for any other scale.
resource 'MENU' 73 "Zoom" {
    id 73
    title "Zoom"
    item "100%"
    item "400%"
    item "200%"
    item "75%"
    item "66%"
    item "50%"
    item "25%"
    item "Fit in Window"
}

# The sorter pop-up of a document window's scroll area (menu 130): the two views of the slide sorter, in
# the View menu's order; the sorter pop-up shows the one chosen.
resource 'MENU' 130 "Sorter views" {
    id 130
    title "Sorter"
    item "Slides"
    item "Slide Sorter"
}

# The view sizes of the slide view (menu 131), the zoom pop-up's menu while a slide window is in front:
# items 1 to 4 show the slides at 200 %, 150 %, 100 % and 50 % of their standard size.
resource 'MENU' 131 "Slide view sizes" {
    id 131
    title "Slide Size"
    item "200%"
    item "150%"
    item "100%"
    item "50%"
}
