# HandoutDialogs.r - the handout set-up dialog and the text printed for a slide without speaker notes.

# 1611: handouts and speaker notes. 4 the layout picker (ten cells: layouts 1-5 in the top row, 6-10 below,
# each 23 x 33 pixels, 41 apart); 6 print a title, 7 and 8 on the first page only or on every page, 9 the
# title (31 characters are kept); 11 page numbers, 12 the first page numbered too; 13 slide names, 14 slide
# numbers; 16-18 which text the Text Style button (19) edits: the labels, the title or the page numbers.
resource 'DLGI' 1611 {
    size 440 330
    item { bounds 290 350 310 420 kind kItemDefaultButton text "OK" }
    item { bounds 290 264 310 334 kind kItemExitButton text "Cancel" }
    item { bounds 12 20 28 420 kind kItemStaticText text "Handouts and speaker notes" }
    item { bounds 56 24 132 214 kind kItemUserPane }
    item { bounds 36 20 52 214 kind kItemStaticText text "Slides on a page:" }
    item { bounds 144 20 162 200 kind kItemCheckBox text "Print a title" }
    item { bounds 166 40 184 220 kind kItemRadioButton text "On the first page only" }
    item { bounds 188 40 206 220 kind kItemRadioButton text "On every page" }
    item { bounds 216 80 232 300 kind kItemEditText }
    item { bounds 216 40 232 78 kind kItemStaticText text "Title:" }
    item { bounds 40 236 58 420 kind kItemCheckBox text "Page numbers" }
    item { bounds 62 256 80 420 kind kItemCheckBox text "Number the first page" }
    item { bounds 90 236 108 420 kind kItemCheckBox text "Slide names" }
    item { bounds 112 236 130 420 kind kItemCheckBox text "Slide numbers" }
    item { bounds 144 236 160 420 kind kItemStaticText text "Text style of:" }
    item { bounds 164 256 182 420 kind kItemRadioButton text "Slide labels" }
    item { bounds 186 256 204 420 kind kItemRadioButton text "Title" }
    item { bounds 208 256 226 420 kind kItemRadioButton text "Page numbers" }
    item { bounds 236 256 256 380 kind kItemPushButton text "Text Style…" }
}
