# The overlay dialog and the option dialogs of the statistical charts: histogram, pareto, ogive, their
# binning and the quality-control charts.

# 4020: the overlay dialog. 1 OK, 2 Cancel, 3 Show; 4 the example of the overlay's template; 5 the caption
# of the overlay type, 6 its class pop-up (menu 46, each class opening the menu of its templates), 7 no
# overlay and 8 the overlay of the chosen type; 9 the caption of the division, 10 the first overlay series
# and 11 its automatic choice; 12 the caption of the added axes, 13 the added axis on the value side and
# 14 on the other side; 15 a legend of the overlay's own.
resource 'DLGI' 4020 {
    size 470 300
    item { bounds 260 380 280 450 kind kItemDefaultButton text "OK" }
    item { bounds 260 296 280 366 kind kItemExitButton text "Cancel" }
    item { bounds 260 212 280 282 kind kItemPushButton text "Show" }
    item { bounds 32 16 214 220 kind kItemUserPane }
    item { bounds 12 236 28 450 kind kItemStaticText text "Overlay type:" }
    item { bounds 56 256 76 450 kind kItemPopupMenu res 46 }
    item { bounds 32 236 50 450 kind kItemRadioButton text "No overlay" }
    item { bounds 80 236 98 450 kind kItemRadioButton text "Overlay of the chosen type" }
    item { bounds 110 236 126 410 kind kItemStaticText text "First overlay series:" }
    item { bounds 130 256 146 316 kind kItemCounter flags 0x10 text "2" }
    item { bounds 129 326 147 450 kind kItemCheckBox text "Automatic" }
    item { bounds 158 236 174 450 kind kItemStaticText text "Added axes:" }
    item { bounds 178 256 196 450 kind kItemCheckBox text "Added value axis" }
    item { bounds 200 256 218 450 kind kItemCheckBox text "Added category axis" }
    item { bounds 226 236 244 450 kind kItemCheckBox text "Separate overlay legend" }
}

# 4035: the histogram options. 1 OK, 2 Cancel, 3 Show; 4 a caption; 5 counts as shares of the total,
# 6 data only, 7 frame, 8 Placement, 9 clip data, 10 Binning, 11 switched axes, 12 the ogive line, 13 and
# 14 which way its running sum counts (13 while the axes are not switched, 14 while they are), 15 and 16
# the overlay's own horizontal and vertical axes, 17 the grid in front of the data.
resource 'DLGI' 4035 {
    size 440 280
    item { bounds 240 350 260 420 kind kItemDefaultButton text "OK" }
    item { bounds 240 266 260 336 kind kItemExitButton text "Cancel" }
    item { bounds 240 182 260 252 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 166 20 184 210 kind kItemCheckBox text "Percent of the total" }
    item { bounds 56 20 74 210 kind kItemCheckBox text "Data only" }
    item { bounds 78 20 96 210 kind kItemCheckBox text "Frame" }
    item { bounds 240 20 260 110 kind kItemPushButton text "Placement…" }
    item { bounds 100 20 118 210 kind kItemCheckBox text "Clip data" }
    item { bounds 200 20 220 110 kind kItemPushButton text "Binning…" }
    item { bounds 34 20 52 210 kind kItemCheckBox text "Switch axes" }
    item { bounds 34 230 52 420 kind kItemCheckBox text "Show ogive" }
    item { bounds 56 250 76 420 kind kItemPopup res 4035 }
    item { bounds 56 250 76 420 kind kItemPopup res 4035 }
    item { bounds 100 230 118 420 kind kItemCheckBox text "Overlay X axis" }
    item { bounds 122 230 140 420 kind kItemCheckBox text "Overlay Y axis" }
    item { bounds 144 230 162 420 kind kItemCheckBox text "Grid in front of data" }
}

# 4039: the pareto options. Items 1-10 as the histogram's; 11 and 16 the sort order (11 while the axes are
# not switched, 16 while they are), 12 switched axes, 13 the ogive line, 14 and 15 which way its running
# sum counts, 17 and 18 the overlay's own horizontal and vertical axes, 19 the grid in front of the data,
# 20 legend.
resource 'DLGI' 4039 {
    size 440 300
    item { bounds 260 350 280 420 kind kItemDefaultButton text "OK" }
    item { bounds 260 266 280 336 kind kItemExitButton text "Cancel" }
    item { bounds 260 182 280 252 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 166 20 184 210 kind kItemCheckBox text "Percent of the total" }
    item { bounds 56 20 74 210 kind kItemCheckBox text "Data only" }
    item { bounds 78 20 96 210 kind kItemCheckBox text "Frame" }
    item { bounds 260 20 280 110 kind kItemPushButton text "Placement…" }
    item { bounds 100 20 118 210 kind kItemCheckBox text "Clip data" }
    item { bounds 220 20 240 110 kind kItemPushButton text "Binning…" }
    item { bounds 190 20 210 210 kind kItemPopup res 4039 }
    item { bounds 34 20 52 210 kind kItemCheckBox text "Switch axes" }
    item { bounds 34 230 52 420 kind kItemCheckBox text "Show ogive" }
    item { bounds 56 250 76 420 kind kItemPopup res 4035 }
    item { bounds 56 250 76 420 kind kItemPopup res 4035 }
    item { bounds 190 20 210 210 kind kItemPopup res 4039 }
    item { bounds 100 230 118 420 kind kItemCheckBox text "Overlay X axis" }
    item { bounds 122 230 140 420 kind kItemCheckBox text "Overlay Y axis" }
    item { bounds 144 230 162 420 kind kItemCheckBox text "Grid in front of data" }
    item { bounds 166 230 184 420 kind kItemCheckBox text "Legend" }
}

# 4029: the ogive options. 1 OK, 2 Cancel, 3 Show; 4 a caption; 5 switched axes, 6 data only, 7 frame,
# 8 clip data, 9 connect points, 10 depth placement, 11 Binning, 12 and 13 which way the running sums
# count (12 while the axes are not switched, 13 while they are), 14 shares of the total, 15 and 16 the
# overlay's own horizontal and vertical axes, 17 the grid in front of the data, 18 legend.
resource 'DLGI' 4029 {
    size 440 280
    item { bounds 240 350 260 420 kind kItemDefaultButton text "OK" }
    item { bounds 240 266 260 336 kind kItemExitButton text "Cancel" }
    item { bounds 240 182 260 252 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 52 210 kind kItemCheckBox text "Switch axes" }
    item { bounds 56 20 74 210 kind kItemCheckBox text "Data only" }
    item { bounds 78 20 96 210 kind kItemCheckBox text "Frame" }
    item { bounds 100 20 118 210 kind kItemCheckBox text "Clip data" }
    item { bounds 122 20 140 210 kind kItemCheckBox text "Connect points" }
    item { bounds 240 20 260 110 kind kItemPushButton text "Depth…" }
    item { bounds 200 20 220 110 kind kItemPushButton text "Binning…" }
    item { bounds 34 230 54 420 kind kItemPopup res 4035 }
    item { bounds 34 230 54 420 kind kItemPopup res 4035 }
    item { bounds 144 20 162 210 kind kItemCheckBox text "Percent of the total" }
    item { bounds 78 230 96 420 kind kItemCheckBox text "Overlay X axis" }
    item { bounds 100 230 118 420 kind kItemCheckBox text "Overlay Y axis" }
    item { bounds 122 230 140 420 kind kItemCheckBox text "Grid in front of data" }
    item { bounds 144 230 162 420 kind kItemCheckBox text "Legend" }
}

# Which way the running sums of an ogive count: item 1 from the highest bin down, item 2 from the lowest up.
resource 'MENU' 4035 "Ogive sums" {
    id 4035
    title "Sum"
    item "Count down from the top"
    item "Count up from the bottom"
}

# The order of a pareto chart's bins: item 1 largest first, item 2 smallest first.
resource 'MENU' 4039 "Pareto order" {
    id 4039
    title "Order"
    item "Largest first"
    item "Smallest first"
}

# 4040: the binning. 1 OK, 2 Cancel; 4 a caption; 5, 6 and 7 the lowest and highest bin edge and the bin
# width, 9, 10 and 11 each of them automatic; 8 and 13 captions; 12 the method (menu 4040); 14 a caption;
# 15 end bins; 16 a caption, 17 and 18 the bin a value on an edge goes to; 19 a caption, 20 and 21 the
# labels on the bin edges or centred on the bins; 22 a caption, 23 and 24 whether the bins' scale takes in
# zero; 25 and 26 what the labels show (menu 4041; 25 while 17 is on, 26 while 18 is).
resource 'DLGI' 4040 {
    size 460 330
    item { bounds 290 370 310 440 kind kItemDefaultButton text "OK" }
    item { bounds 290 286 310 356 kind kItemExitButton text "Cancel" }
    item { bounds 290 202 310 272 kind kItemPushButton flags 0x01 text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Binning" }
    item { bounds 66 120 82 200 kind kItemCounter flags 0x10 text "0" }
    item { bounds 90 120 106 200 kind kItemCounter flags 0x10 text "0" }
    item { bounds 114 120 130 200 kind kItemCounter flags 0x10 text "1" }
    item { bounds 66 20 82 110 kind kItemStaticText text "Lowest edge:" }
    item { bounds 65 210 83 300 kind kItemCheckBox text "Automatic" }
    item { bounds 89 210 107 300 kind kItemCheckBox text "Automatic" }
    item { bounds 113 210 131 300 kind kItemCheckBox text "Automatic" }
    item { bounds 34 20 54 300 kind kItemPopup res 4040 }
    item { bounds 90 20 106 110 kind kItemStaticText text "Highest edge:" }
    item { bounds 114 20 130 110 kind kItemStaticText text "Bin width:" }
    item { bounds 144 20 162 300 kind kItemCheckBox text "End bins" }
    item { bounds 174 20 190 300 kind kItemStaticText text "A value on an edge goes to:" }
    item { bounds 194 30 212 200 kind kItemRadioButton text "The lower bin" }
    item { bounds 216 30 234 200 kind kItemRadioButton text "The upper bin" }
    item { bounds 34 320 50 440 kind kItemStaticText text "Labels:" }
    item { bounds 54 330 72 440 kind kItemRadioButton text "On the edges" }
    item { bounds 76 330 94 440 kind kItemRadioButton text "On the bins" }
    item { bounds 108 320 124 440 kind kItemStaticText text "Scale:" }
    item { bounds 128 330 146 440 kind kItemRadioButton text "With zero" }
    item { bounds 150 330 168 440 kind kItemRadioButton text "Free of zero" }
    item { bounds 244 30 264 300 kind kItemPopup res 4041 }
    item { bounds 244 30 264 300 kind kItemPopup res 4041 }
}

# The binning methods: item 1 bins chosen from the data alone, item 2 bins over the range given.
resource 'MENU' 4040 "Binning methods" {
    id 4040
    title "Method"
    item "Automatic bins"
    item "Bins over a range"
}

# What the bin labels show.
resource 'MENU' 4041 "Bin labels" {
    id 4041
    title "Labels"
    item "Lower edge"
    item "Upper edge"
    item "Both edges"
}

# 8009: the quality-control options. 1 OK, 2 Cancel, 3 Show; 4 a caption; 5 the statistic plotted (menu
# 143, filled for charts that plot one of two); 6 symbols, 7 data only, 8 frame, 9 clip data, 10 switched
# axes; 11 a caption, 12, 13 and 14 the lines labelled on the chart, in the legend or not at all, 15 the
# labels showing the values; 16 the centre line; 17 a caption, 18 the outer lines, 19 and 20 as a multiple
# (21) or as values (22 the upper, 23 the lower); 24 a caption, 25 the inner lines, 26 and 27, 28, 29 and 30
# the same; 31 negative values allowed for the lower lines.
resource 'DLGI' 8009 {
    size 520 400
    item { bounds 360 430 380 500 kind kItemDefaultButton text "OK" }
    item { bounds 360 346 380 416 kind kItemExitButton text "Cancel" }
    item { bounds 360 262 380 332 kind kItemPushButton text "Show" }
    item { bounds 12 20 28 200 kind kItemStaticText text "Options" }
    item { bounds 34 20 54 240 kind kItemPopupMenu res 143 }
    item { bounds 62 20 80 240 kind kItemCheckBox text "Symbols" }
    item { bounds 84 20 102 240 kind kItemCheckBox text "Data only" }
    item { bounds 106 20 124 240 kind kItemCheckBox text "Frame" }
    item { bounds 128 20 146 240 kind kItemCheckBox text "Clip data" }
    item { bounds 150 20 168 240 kind kItemCheckBox text "Switch axes" }
    item { bounds 180 20 196 240 kind kItemStaticText text "Line labels:" }
    item { bounds 200 30 218 240 kind kItemRadioButton text "On the chart" }
    item { bounds 222 30 240 240 kind kItemRadioButton text "In the legend" }
    item { bounds 244 30 262 240 kind kItemRadioButton text "None" }
    item { bounds 266 50 284 240 kind kItemCheckBox text "With their values" }
    item { bounds 34 270 52 500 kind kItemCheckBox text "Centre line" }
    item { bounds 62 270 78 500 kind kItemStaticText text "Outer limits" }
    item { bounds 80 270 98 500 kind kItemCheckBox text "Outer lines" }
    item { bounds 102 290 120 400 kind kItemRadioButton text "Multiple:" }
    item { bounds 124 290 142 400 kind kItemRadioButton text "Values:" }
    item { bounds 102 410 118 490 kind kItemCounter flags 0x10 text "3" }
    item { bounds 146 300 162 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 146 400 162 490 kind kItemCounter flags 0x10 text "0" }
    item { bounds 176 270 192 500 kind kItemStaticText text "Inner limits" }
    item { bounds 194 270 212 500 kind kItemCheckBox text "Inner lines" }
    item { bounds 216 290 234 400 kind kItemRadioButton text "Multiple:" }
    item { bounds 238 290 256 400 kind kItemRadioButton text "Values:" }
    item { bounds 216 410 232 490 kind kItemCounter flags 0x10 text "2" }
    item { bounds 260 300 276 390 kind kItemCounter flags 0x10 text "0" }
    item { bounds 260 400 276 490 kind kItemCounter flags 0x10 text "0" }
    item { bounds 290 270 308 500 kind kItemCheckBox text "Negative lower values" }
}

# The statistic a quality-control chart plots; filled from 'STR#' 8009 for the charts that plot one of two.
resource 'MENU' 143 "Control statistics" {
    id 143
    title "Plot"
    item "Subgroup means"
}

# 'STR#' 8009: the two statistics a quality-control chart of type t may plot are items 2t - 115 and
# 2t - 114: ranges or standard deviations (58), proportions or counts (59), rates or counts (60).
resource 'STR#' 8009 "Control statistics" purgeable {
    "Subgroup ranges"
    "Subgroup standard deviations"
    "Proportions defective"
    "Numbers defective"
    "Defects per unit"
    "Numbers of defects"
}
