# DrawingDialogs.r - dialogs of the drawing editor: number and date formats, drawing size, library-item
# names.

# 1120: the number and date format dialog. 3 the tab control (1 numbers, 2 dates and times); the numbers
# page: 5 and 9 labels, 6 the number style (menu 65), 7 thousands separators, 8 decimal digits, 10 and 11
# negatives with a minus sign or in parentheses, 16 the currency (menu 1121: the system's currency, then
# the currencies of the locales); the dates page: 13 the date style (menu 66), 12 the time style (menu 67),
# 14 a hint. 4 labels 15, the example of the choice, centred. 17 to 20 label the style, date, time and
# currency pop-ups.
resource 'DLGI' 1120 {
    size 440 260
    item { bounds 224 350 244 430 kind kItemDefaultButton text "OK" }
    item { bounds 224 260 244 340 kind kItemExitButton text "Cancel" }
    item { bounds 10 10 176 430 kind kItemTabControl }
    item { bounds 190 20 206 90 kind kItemStaticText text "Example:" }
    item { bounds 84 24 100 120 kind kItemStaticText text "Decimals:" }
    item { bounds 48 100 68 260 kind kItemPopupMenu res 65 }
    item { bounds 112 24 130 260 kind kItemCheckBox text "Thousands separators" }
    item { bounds 82 100 100 160 kind kItemCounter flags 0x10 text "2" }
    item { bounds 50 280 66 420 kind kItemStaticText text "Negative numbers:" }
    item { bounds 72 280 90 420 kind kItemRadioButton text "-1234" }
    item { bounds 94 280 112 420 kind kItemRadioButton text "(1234)" }
    item { bounds 82 100 102 330 kind kItemPopupMenu res 67 }
    item { bounds 48 100 68 330 kind kItemPopupMenu res 66 }
    item { bounds 120 24 136 400 kind kItemStaticText text "The first choice of a menu leaves its part out." }
    item { bounds 190 90 206 430 kind kItemStaticText flags 0x80 text " " }
    item { bounds 140 100 160 330 kind kItemPopupMenu res 1121 }
    item { bounds 50 24 66 100 kind kItemStaticText text "Style:" }
    item { bounds 50 24 66 100 kind kItemStaticText text "Date:" }
    item { bounds 84 24 100 100 kind kItemStaticText text "Time:" }
    item { bounds 142 24 158 100 kind kItemStaticText text "Currency:" }
}

# The number styles of the format dialog, in the order of their codes 0, 6, 1, 2, 3, 13, 4, 14.
resource 'MENU' 65 "Number styles" {
    id 65
    title "Style"
    item "General"
    item "Fixed"
    item "Currency"
    item "Percent"
    item "Scientific"
    item "Scientific, times ten"
    item "Engineering"
    item "Engineering, times ten"
}

# The currencies of the format dialog: item 1 the system's own; the dialog adds one item per currency.
resource 'MENU' 1121 "Currencies" {
    id 1121
    title "Currency"
    item "System currency"
}
