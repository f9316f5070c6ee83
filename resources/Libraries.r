# The chart-library windows' resources.

# 'STR#' 1205: the library window's tiny menu: 1 rename, 2 delete, 3 the menu's title.
resource 'STR#' 1205 "Library menu" purgeable {
    "Rename…"
    "Delete…"
    "Library"
}

# 1027: the library item name dialog: item 4 is the name.
resource 'DLGI' 1027 {
    size 340 110
    item { bounds 76 250 96 330 kind kItemDefaultButton text "OK" }
    item { bounds 76 160 96 240 kind kItemExitButton text "Cancel" }
    item { bounds 14 20 30 320 kind kItemStaticText text "Library item name:" }
    item { bounds 38 20 54 320 kind kItemEditText }
}
