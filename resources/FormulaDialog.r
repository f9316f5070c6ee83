# The formula dialog of the data menu: the formula of one column, the column and function lists, the
# operator buttons.

# 1222. 1 OK, 2 Cancel; 3 the description of the function chosen; 4 the formula; 5 the columns of the sheet
# chosen in 6 (menu 63, made when the dialog opens); 9 the functions; 10 Calculate; 11, 12 the previous and
# next column; 17 the title (the column's name); 21 and up insert their titles.
resource 'DLGI' 1222 {
    size 560 392
    item { bounds 356 474 376 546 kind kItemDefaultButton text "OK" }
    item { bounds 356 388 376 460 kind kItemExitButton text "Cancel" }
    item { bounds 304 16 340 546 kind kItemStaticText flags 0x20 text "" }
    item { bounds 40 16 112 546 kind kItemUserPane }
    item { bounds 148 16 296 200 kind kItemList res 16 }
    item { bounds 122 64 142 200 kind kItemPopupMenu res 63 }
    item { bounds 124 16 140 62 kind kItemStaticText text "Sheet:" }
    item { bounds 124 216 140 400 kind kItemStaticText text "Functions:" }
    item { bounds 148 216 296 400 kind kItemList res 16 }
    item { bounds 356 16 376 110 kind kItemPushButton text "Calculate" }
    item { bounds 12 440 32 490 kind kItemPushButton text "<" }
    item { bounds 12 496 32 546 kind kItemPushButton text ">" }
    item { bounds 124 416 140 546 kind kItemStaticText text "Insert:" }
    item { bounds 356 124 376 374 kind kItemStaticText flags 0x20 text "Calculate applies the formula now." }
    item { bounds 12 380 32 436 kind kItemStaticText text "Column:" }
    item { bounds 114 16 122 546 kind kItemStaticText text "" }
    item { bounds 12 16 32 370 kind kItemStaticText text "" }
    item { bounds 300 416 302 546 kind kItemStaticText text "" }
    item { bounds 32 16 38 546 kind kItemStaticText text "" }
    item { bounds 296 16 302 400 kind kItemStaticText text "" }
    item { bounds 148 416 168 456 kind kItemPushButton text "+" }
    item { bounds 148 460 168 500 kind kItemPushButton text "-" }
    item { bounds 148 504 168 546 kind kItemPushButton text "*" }
    item { bounds 172 416 192 456 kind kItemPushButton text "/" }
    item { bounds 172 460 192 500 kind kItemPushButton text "^" }
    item { bounds 172 504 192 546 kind kItemPushButton text "=" }
    item { bounds 196 416 216 456 kind kItemPushButton text "(" }
    item { bounds 196 460 216 500 kind kItemPushButton text ")" }
    item { bounds 196 504 216 546 kind kItemPushButton text "," }
    item { bounds 220 416 240 456 kind kItemPushButton text "<" }
    item { bounds 220 460 240 500 kind kItemPushButton text ">" }
    item { bounds 220 504 240 546 kind kItemPushButton text "&" }
}

# The function list: item 2k - 1 is inserted for row k, item 2k describes it; a text starting with a blank
# heads a group and inserts nothing.
resource 'STR#' 2092 "Formula functions" purgeable {
    " Statistics"
    "Functions that read whole columns or rows."
    "avg()"
    "avg(a, b, ...): the average across a row."
    "tavg()"
    "tavg(x): the average of a whole column."
    "med()"
    "med(a, b, ...): the median across a row."
    "std()"
    "std(a, b, ...): the standard deviation across a row."
    "runsum()"
    "runsum(x): the running sum down a column."
    "runavg()"
    "runavg(x, n): the moving average over n rows."
    "zscore()"
    "zscore(x): the standard scores of a column."
    "diff()"
    "diff(x): the differences of neighbouring rows."
    " Mathematics"
    "Functions of one value."
    "ln()"
    "ln(x): the natural logarithm."
    "log()"
    "log(x): the common logarithm."
    "exp()"
    "exp(x): e to the power x."
    "sqrt()"
    "sqrt(x): the square root."
    "mod()"
    "mod(x, y): the remainder of x / y."
    "sin()"
    "sin(x): the sine of x radians."
    "cos()"
    "cos(x): the cosine of x radians."
    "tan()"
    "tan(x): the tangent of x radians."
    " Making data"
    "Functions that fill a column."
    "fill()"
    "fill(start, step, count): a series of values."
    "filter()"
    "filter(condition, value): value where condition holds."
}

resource 'STR#' 2102 "Formula dialog texts" purgeable {
    "Formula"
    "Formula of column"
}
