# ChartStrings.r - texts of the chart engine.
#
# 'STR#' 3100: chart texts. 1: the start of a new fitted curve's formula text (the first 5 bytes are kept).
# 18: the word a spider category without a label is named by, followed by a blank and its number.

resource 'STR#' 3100 "Chart texts" purgeable {
    "y = f(x)"
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    "Category"
}

# 'STR#' 3105: spider chart texts. 1: the category separator: a category label "Group::Name" names the
# category Name and starts the category group Group.
resource 'STR#' 3105 "Spider chart texts" purgeable {
    "::"
}

# 'STR#' 4021: texts of the chart dialogs. 3: the word a default series name starts with, followed at once
# by the series number ("Series 2"); 1 and 2 are not used yet.
resource 'STR#' 4021 "Chart dialog texts" purgeable {
    ""
    ""
    "Series "
}

# 'STR#' 2081: texts of the formula functions. 9: the word that stands for the value in bin labels of the
# form "10 <= x < 20"; 1 to 8 are not used yet.
resource 'STR#' 2081 "Formula function texts" purgeable {
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    ""
    "x"
}

# 'STR#' 8007: the names of the five limit lines of a quality-control chart, in the order of the options:
# upper line 1, upper line 2, centre line, lower line 1, lower line 2. They name the lines' series and so
# their labels beside the plot frame.
resource 'STR#' 8007 "Quality-control line names" purgeable {
    "UCL"
    "Upper 2/3"
    "Centre"
    "Lower 2/3"
    "LCL"
}
