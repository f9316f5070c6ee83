# The dialog toolkit's item descriptions ('DLGI'), one per dialog number; each dialog's nib is made from
# its 'DLGI' and the overlay dialogs/<number>.dlg at build time. Items are numbered from 1 in order; item 1
# is OK and item 2 Cancel throughout.

# 1605: the numeric-entry dialog (Go To and the other one-number questions): item 3 is the counter.
resource 'DLGI' 1605 {
    size 300 110
    item { bounds 76 210 96 290 kind kItemDefaultButton text "OK" }
    item { bounds 76 120 96 200 kind kItemExitButton text "Cancel" }
    item { bounds 40 20 56 100 kind kItemCounter text "1" }
    item { bounds 14 20 30 280 kind kItemStaticText text "Number:" }
}

# 1021: the name dialog (page, layout and library names): item 4 is the name.
resource 'DLGI' 1021 {
    size 340 110
    item { bounds 76 250 96 330 kind kItemDefaultButton text "OK" }
    item { bounds 76 160 96 240 kind kItemExitButton text "Cancel" }
    item { bounds 14 20 30 320 kind kItemStaticText text "Name:" }
    item { bounds 38 20 54 320 kind kItemEditText }
}
