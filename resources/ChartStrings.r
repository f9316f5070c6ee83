# ChartStrings.r - texts of the chart engine.
#
# 'STR#' 3100: chart texts. 1: the text of a fitted curve without an equation (no fit, a spline, a fit that
# failed); a new chart's curve text starts with its first 5 bytes. 2-17 and 23-36: the words of the fitted
# curves' formula texts; where two items serve one role, the first is used when the curve gives y as a
# function of x and the second (23 and above) when it gives x as a function of y:
#   2/23 the start of an equation; 3/24 a polynomial's power mark; 4 between terms; 5/25 a polynomial's first
#   power; 6/26 a logarithm's "ln" between its slope and intercept; 7/27, 12/30, 15/32 why a logarithmic, an
#   exponential or a power curve cannot be fitted; 8 before R-squared; 9/28 between a line's slope and
#   intercept; 10, 11/29 around an exponential's factor form, 34 its exponent form; 13/31, 14, 35, 36 the
#   three lines of a power curve; 16, 17 around the power numbers of a polynomial's goodness values.
# 18: the word a spider category without a label is named by, followed by a blank and its number.
# 19-21, 33: the iteration report of a user-formula curve: the headings of its trial and better values, the
# labels of chi-square and of R-squared.

resource 'STR#' 3100 "Chart texts" purgeable {
    "None"                                                          # 1
    "y = "                                                          # 2
    " x^"                                                           # 3
    " + "                                                           # 4
    " x"                                                            # 5
    " ln(x) + "                                                     # 6
    "No logarithmic curve: an x value is zero or negative"          # 7
    "R^2 = "                                                        # 8
    " x + "                                                         # 9
    " e^("                                                          # 10
    " x)"                                                           # 11
    "No exponential curve: a y value is zero or negative"           # 12
    "x^b, where b = "                                               # 13
    ""                                                              # 14
    "No power curve: an x or y value is zero or negative"           # 15
    " R^2["                                                         # 16
    "] = "                                                          # 17
    "Category"                                                      # 18
    "Trial values:"                                                 # 19
    "Better values:"                                                # 20
    "Chi^2"                                                         # 21
    ""                                                              # 22
    "x = "                                                          # 23
    " y^"                                                           # 24
    " y"                                                            # 25
    " ln(y) + "                                                     # 26
    "No logarithmic curve: a y value is zero or negative"           # 27
    " y + "                                                         # 28
    " y)"                                                           # 29
    "No exponential curve: an x value is zero or negative"          # 30
    "y^b, where b = "                                               # 31
    "No power curve: an x or y value is zero or negative"           # 32
    "R^2"                                                           # 33
    "e^("                                                           # 34
    "e^a "                                                          # 35
    "and a = "                                                      # 36
}

# 'STR#' 3104: why a user-formula curve cannot be defined or fitted; item k is the message of status 4025 + k.
resource 'STR#' 3104 "Curve definition messages" purgeable {
    "A formula of the curve definition cannot be compiled"                                     # 4026
    "The curve's model cannot be differentiated"                                               # 4027
    "A derivative of the curve's model cannot be made into a formula"                          # 4028
    "A derivative of the curve's model cannot be stored"                                       # 4029
    "A derivative of the curve's model cannot be simplified (a division by zero?)"             # 4030
    "The fit stopped at its maximum number of iterations"                                      # 4031
    "The curve's model uses a fitted name inside a function that cannot be differentiated"      # 4032
    "The curve definition needs a data name and a model that assigns the result"               # 4033
    "There is not enough memory for the curve fit, or a formula it needs is missing"           # 4034
    "The weights of the curve fit cannot be read"                                              # 4035
    "The curve fit cannot go on: its system of equations is singular"                          # 4036
    "The curve fit cannot go on: the step cannot be solved"                                    # 4037
    "The curve's model gives a value that is not a number"                                     # 4038
    "A derivative of the curve's model gives a value that is not a number"                     # 4039
    "The curve's model uses no parameter to fit, or the definition has no start values"        # 4040
    "The R^2 of the curve fit cannot be computed"                                              # 4041
    "The file is not a curve template"                                                         # 4042
    "The curve fit cannot go on: its system is singular where a logarithm or root of x near zero is taken" # 4043
    "The curve definition uses a name before it is given its value"                            # 4044
    "The curve's model is too long to be differentiated"                                       # 4045
}

# 'STR#' 3105: spider chart texts. 1: the category separator: a category label "Group::Name" names the
# category Name and starts the category group Group.
resource 'STR#' 3105 "Spider chart texts" purgeable {
    "::"
}

# 'STR#' 4021: texts of the chart dialogs. 3: the word a default series name starts with, followed at once
# by the series number ("Series 2"); 4 and 5: the minimum and maximum captions of a horizontal value axis,
# 9 and 10 of a three-dimensional one; 6 and 7: the end radios of a vertical axis's crossing; 8: the crossing
# radio when the crossed axis is a value axis, 26 the caption of its axis choice; 11 and 12: the start and
# end sides of a horizontal axis in the label options; 15 and 16: the minor step caption of a time scale and
# of other scales; 17 and 18: the overlay's added axes of a chart of value pairs, 22 of a contour line
# chart; 19 and 20: the error bars' Clear button for one series and for all; 23: the mark of a
# category name cut short in a spider chart's dialog title; 30: the title of 3-D lines whose titles differ;
# 31: the font name of a symbol that has no font; 27-29 the gap captions of the bar placement dialog for
# line-like, whisker and candle charts; the others are not used yet.
resource 'STR#' 4021 "Chart dialog texts" purgeable {
    ""
    ""
    "Series "
    "Left end:"
    "Right end:"
    "Crosses at the bottom end"
    "Crosses at the top end"
    "Crosses at value:"
    "Front end:"
    "Back end:"
    "Below"
    "Above"
    ""
    ""
    "Minor step:"
    "Minor divisions:"
    "Added X axis"
    "Added Y axis"
    "Clear"
    "Clear All"
    ""
    "Added series axis"
    "…"
    ""
    ""
    "Crossing the value axis:"
    "Depth gap (%)"
    "Whisker gap (%)"
    "Candle gap (%)"
    "(different titles)"
    "Not Applicable"
}

# 'STR#' 2081: texts of the formula functions. 5 and 6: the texts of plus and minus infinity in imported
# data files; 9: the word that stands for the value in bin labels of the form "10 <= x < 20"; the others
# are not used yet; 10: the layout applicator's apply-to-all checkbox.
resource 'STR#' 2081 "Formula function texts" purgeable {
    ""
    ""
    ""
    ""
    "+INF"
    "-INF"
    ""
    ""
    "x"
    "Apply to all pages"                       # 10: the layout applicator's checkbox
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

# 'STR#' 5007: the texts of the whisker and candle legends. 1 and 2: the names of the whisker's two ticks
# (the open, then the close); 3 and 4: the names of the candle whose close is above its open and of the one
# whose close is not.
resource 'STR#' 5007 "Whisker legend texts" purgeable {
    "Open"
    "Close"
    "Rising"
    "Falling"
}

# 'STR#' 1600: the names of the built-in charts, string n for chart type n (at most 31 characters; the
# types that are not made have none).
resource 'STR#' 1600 "Chart names" purgeable {
    "Bar"                               # 1
    "Column"                            # 2
    "Line"                              # 3
    "Area"                              # 4
    "3-D Column"                        # 5
    "3-D Line"                          # 6
    "3-D Ribbon"                        # 7
    "3-D Wire Frame"                    # 8
    "Scatter"                           # 9
    "High-Low"                          # 10
    "Pie"                               # 11
    ""                                  # 12
    ""                                  # 13
    "Step"                              # 14
    ""                                  # 15
    "3-D Scatter"                       # 16
    "Stacked Bar"                       # 17
    "Stacked Column"                    # 18
    "Stacked Pie"                       # 19
    "Range"                             # 20
    "Time Line"                         # 21
    "Polar"                             # 22
    "3-D Scatter Line"                  # 23
    "XYZ Contour Line"                  # 24
    "XYZ Surface Line"                  # 25
    "Scatter, One X"                    # 26
    "Scatter Line"                      # 27
    "Scatter Line, One X"               # 28
    "XYZ Surface Fill"                  # 29
    "Ternary"                           # 30
    "Organization"                      # 31
    "XYZ Contour Fill"                  # 32
    "Contour Line"                      # 33
    "Surface Line"                      # 34
    "Surface Fill"                      # 35
    "Contour Fill"                      # 36
    "Bullet"                            # 37
    "Multiple Pie"                      # 38
    "Bubble"                            # 39
    "Table"                             # 40
    "Spider"                            # 41
    "Ternary Percent"                   # 42
    "Grid Vector"                       # 43
    "XY Vector"                         # 44
    "Whisker"                           # 45
    "Candlestick"                       # 46
    "Matrix"                            # 47
    "Multiple Matrix"                   # 48
    "Histogram"                         # 49
    "Radius-Angle Vector"               # 50
    "Probability"                       # 51
    "XY Probability"                    # 52
    "Box"                               # 53
    "Pareto"                            # 54
    "Ogive"                             # 55
    "Control Variable"                  # 56
    "Control X-Bar"                     # 57
    "Control Range"                     # 58
    "Control P"                         # 59
    "Control U"                         # 60
    "Survival"                          # 61
    "XY Column"                         # 62
    "Segmented Column"                  # 63
    "Segmented Bar"                     # 64
    "Stacked Segmented Column"          # 65
    "Stacked Segmented Bar"             # 66
    "Waterfall"                         # 67
    "Cake"                              # 68
    "Stacked Cake"                      # 69
    "Floating Column"                   # 70
    "Floating Bar"                      # 71
    "Floating Stacked Column"           # 72
    "Floating Stacked Bar"              # 73
    "Volume Whisker"                    # 74
    "Intensity Scatter"                 # 75
    "Paired Intensity Scatter"          # 76
}

# The append-data window: item 1 the message (^0: the title of the window holding the chart), 2-4 the perform,
# chart titles and cancel buttons, 9 the titles part's prompt. 1497 revising a chart's data, 1498 data for a
# chart just placed from a library or template, 1499 data for a new chart; 1496 the chart-titles part, whose
# items 5-8 are its title buttons.
resource 'STR#' 1496 "Chart titles window texts" purgeable {
    "Select a cell for each title of the chart in ^0, then click a title button."   # 1
    "Done"                               # 2
    "Titles"                             # 3
    "Cancel"                             # 4
    "Chart Title"                        # 5
    "X Axis Title"                       # 6
    "Y Axis Title"                       # 7
    "Clear Titles"                       # 8
    "Select the title cells."            # 9
}

resource 'STR#' 1497 "Revise chart data texts" purgeable {
    "Select the cells for the chart in ^0, then click Revise."   # 1
    "Revise"                             # 2
    "Titles"                             # 3
    "Cancel"                             # 4
    ""                                   # 5
    ""                                   # 6
    ""                                   # 7
    ""                                   # 8
    "Select the title cells."            # 9
}

resource 'STR#' 1498 "Placed chart data texts" purgeable {
    "Select the cells for the new chart in ^0, then click Chart."   # 1
    "Chart"                              # 2
    "Titles"                             # 3
    "Cancel"                             # 4
    ""                                   # 5
    ""                                   # 6
    ""                                   # 7
    ""                                   # 8
    "Select the title cells."            # 9
}

resource 'STR#' 1499 "New chart data texts" purgeable {
    "Select the cells to chart, then click Chart."   # 1
    "Chart"                              # 2
    "Titles"                             # 3
    "Cancel"                             # 4
    ""                                   # 5
    ""                                   # 6
    ""                                   # 7
    ""                                   # 8
    "Select the title cells."            # 9
}
