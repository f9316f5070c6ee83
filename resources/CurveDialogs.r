# CurveDialogs.r - the dialogs of fitted curves: their item descriptions.

# 3002: the curve fit dialog. 1 OK, 2 Cancel, 3 Show; the kind radios 5 none, 6 linear, 7 polynomial, 9
# exponential, 10 logarithmic, 11 spline, 12 power, 27 user defined; 8 the polynomial's degree; 15 the points
# the curve is drawn through (14 its caption), 17 the digits of the formula's numbers; 18 the series (menu
# 95); 19 squeeze the curve to the data; 21 and 22 the direction of the fit (20 their caption); 24 the formula
# text; 25 copies it, 26 defines the user's curve; 28 forces the curve through zero. 4, 13, 16, 23 are labels.
resource 'DLGI' 3002 {
    size 520 400
    item { bounds 360 430 380 500 kind kItemDefaultButton text "OK" }
    item { bounds 360 346 380 416 kind kItemExitButton text "Cancel" }
    item { bounds 360 262 380 332 kind kItemPushButton text "Show" }
    item { bounds 44 20 60 200 kind kItemStaticText text "Curve:" }
    item { bounds 64 20 82 180 kind kItemRadioButton text "None" }
    item { bounds 86 20 104 180 kind kItemRadioButton text "Linear" }
    item { bounds 108 20 126 180 kind kItemRadioButton text "Polynomial" }
    item { bounds 108 250 124 310 kind kItemCounter flags 0x10 text "3" }
    item { bounds 130 20 148 180 kind kItemRadioButton text "Exponential" }
    item { bounds 152 20 170 180 kind kItemRadioButton text "Logarithmic" }
    item { bounds 174 20 192 180 kind kItemRadioButton text "Spline" }
    item { bounds 196 20 214 180 kind kItemRadioButton text "Power" }
    item { bounds 110 190 126 246 kind kItemStaticText text "Degree:" }
    item { bounds 66 330 82 400 kind kItemStaticText text "Points:" }
    item { bounds 64 410 80 480 kind kItemCounter flags 0x10 text "25" }
    item { bounds 90 330 106 400 kind kItemStaticText text "Digits:" }
    item { bounds 88 410 104 480 kind kItemCounter flags 0x10 text "6" }
    item { bounds 12 90 32 500 kind kItemPopupMenu res 95 }
    item { bounds 118 330 136 500 kind kItemCheckBox text "Squeeze to the data" }
    item { bounds 146 330 162 500 kind kItemStaticText text "Direction:" }
    item { bounds 166 330 184 500 kind kItemRadioButton text "y as a function of x" }
    item { bounds 188 330 206 500 kind kItemRadioButton text "x as a function of y" }
    item { bounds 14 20 30 86 kind kItemStaticText text "Series:" }
    item { bounds 250 20 340 500 kind kItemEditText flags 0x40 text "" }
    item { bounds 360 20 380 110 kind kItemPushButton text "Copy" }
    item { bounds 216 190 236 290 kind kItemPushButton text "Define..." }
    item { bounds 218 20 236 180 kind kItemRadioButton text "User defined" }
    item { bounds 212 330 230 500 kind kItemCheckBox text "Through zero" }
}

# 3003: the curve definition dialog. 1 OK, 2 Cancel; 3 and 4 report every iteration or the last; 5 the data
# name; 6 the column of weights (menu 94) and 7 using it; 8 Calculate Now; 10 show the partial derivatives
# and 23 with numbers; 12 the formula, 14 the definitions, 16 the parameters with their start values, 18
# the report (read only); 19 the iterations at most, 20 the chi-square to stop below; 21 show the trial
# values too; 22 Reinitialize; 24 Load and 25 Save a template. 9, 11, 13, 15, 17, 26 and 27 are labels.
resource 'DLGI' 3003 {
    size 620 540
    item { bounds 500 530 520 600 kind kItemDefaultButton text "OK" }
    item { bounds 500 446 520 516 kind kItemExitButton text "Cancel" }
    item { bounds 420 430 438 600 kind kItemRadioButton text "Report every iteration" }
    item { bounds 442 430 460 600 kind kItemRadioButton text "Report the last one" }
    item { bounds 14 110 30 300 kind kItemEditText text "x" }
    item { bounds 12 430 32 600 kind kItemPopupMenu res 94 }
    item { bounds 14 320 32 424 kind kItemCheckBox text "Weights:" }
    item { bounds 500 20 520 140 kind kItemPushButton text "Calculate Now" }
    item { bounds 16 20 32 104 kind kItemStaticText text "Data name:" }
    item { bounds 464 430 482 600 kind kItemCheckBox text "Show partials" }
    item { bounds 40 20 56 300 kind kItemStaticText text "Formula:" }
    item { bounds 58 20 118 600 kind kItemEditText flags 0x40 text "" }
    item { bounds 126 20 142 300 kind kItemStaticText text "Definitions:" }
    item { bounds 144 20 194 600 kind kItemEditText flags 0x40 text "" }
    item { bounds 202 20 218 300 kind kItemStaticText text "Parameters:" }
    item { bounds 220 20 280 600 kind kItemEditText flags 0x40 text "" }
    item { bounds 288 20 304 300 kind kItemStaticText text "Report:" }
    item { bounds 306 20 486 410 kind kItemEditText flags 0x40 text "" }
    item { bounds 330 520 346 600 kind kItemCounter flags 0x10 text "5" }
    item { bounds 356 520 372 600 kind kItemCounter flags 0x10 text "0.1" }
    item { bounds 380 430 398 600 kind kItemCheckBox text "Show all" }
    item { bounds 500 150 520 270 kind kItemPushButton text "Reinitialize" }
    item { bounds 484 450 500 600 kind kItemCheckBox text "With numbers" }
    item { bounds 306 430 326 510 kind kItemPushButton text "Load..." }
    item { bounds 306 520 326 600 kind kItemPushButton text "Save..." }
    item { bounds 330 430 346 514 kind kItemStaticText text "Iterations:" }
    item { bounds 356 430 372 514 kind kItemStaticText text "Stop below:" }
}
