# Keywords.r - the keyword lists of the formula language and of chart requests.
#
# A keyword's number is its position in the list, and callers store and compare those numbers: the
# order below is fixed, only the texts are ours. Lookups are by the whole text of one scanner token,
# case-sensitive, through a sorted index built at load time, so every text must differ from every other.

# Formula keywords. A formula names functions with a following "(", constants after "#", and other
# sheets' columns after the sheet keyword: "ln(A)", "fill(0, 1, 10, #day)", "Data 2:B". A function's
# code is its keyword number. Each named constant has two spellings (singular and plural), except pi.
# Keyword 24 doubles as a function name: "sec(" calls the secant (53).
# 38 and 39 are not used; their texts hold a blank and parentheses, which no name token can.
resource 'STR#' 2091 "Formula keywords" {
    "Data"                        # 1 sheet keyword: Data 2:B, or "sheet name":B
    "Labels"                      # 2 the sheet's first, unlettered column (column 0)
    "fill"                        # 3 fill(start, step, count [, unit])
    "avg"                         # 4 average across a row
    "tavg"                        # 5 average of everything
    "med"                         # 6 median across a row
    "tmed"                        # 7 median of everything
    "std"                         # 8 standard deviation across a row
    "tstd"                        # 9 standard deviation of everything
    "ln"                          # 10 natural logarithm
    "log"                         # 11 common logarithm
    "exp"                         # 12 exponential
    "sin"                         # 13
    "cos"                         # 14
    "sqrt"                        # 15
    "mod"                         # 16 mod(x, y): remainder of x / y
    "runsum"                      # 17 running sum
    "zscore"                      # 18 standard scores
    "diff"                        # 19 differences of neighbouring rows
    "runavg"                      # 20 runavg(column, window): moving average
    "filter"                      # 21 filter(condition, value [, otherwise])
    "freq"                        # 22 frequency counts
    "freqlabel"                   # 23 bin labels of the frequency counts
    "sec"                         # 24 constant 1: seconds (fill unit); also the secant as a function
    "seconds"                     # 25 constant 1
    "minute"                      # 26 constant 2: minutes
    "minutes"                     # 27
    "hour"                        # 28 constant 3: hours
    "hours"                       # 29
    "day"                         # 30 constant 4: days
    "days"                        # 31
    "week"                        # 32 constant 5: weeks
    "weeks"                       # 33
    "month"                       # 34 constant 6: months
    "months"                      # 35
    "year"                        # 36 constant 7: years
    "years"                       # 37
    "(unused 38)"                 # 38
    "(unused 39)"                 # 39
    "col"                         # 40 column keyword: col B
    "tan"                         # 41
    "asin"                        # 42
    "acos"                        # 43
    "atan"                        # 44
    "sinh"                        # 45
    "cosh"                        # 46
    "tanh"                        # 47
    "asinh"                       # 48
    "acosh"                       # 49
    "atanh"                       # 50
    "cot"                         # 51
    "csc"                         # 52
    "secant"                      # 53 (also called as sec)
    "acot"                        # 54
    "acsc"                        # 55
    "asec"                        # 56
    "coth"                        # 57
    "csch"                        # 58
    "sech"                        # 59
    "acoth"                       # 60
    "acsch"                       # 61
    "asech"                       # 62
    "squash"                      # 63 the numbers of a column packed upward
    "random"                      # 64 constant 101: fill unit for random values
    "rand"                        # 65 constant 101
    "pi"                          # 66 constant 3.14159...
    "weekday"                     # 67 constant 8: weekdays (fill unit)
    "weekdays"                    # 68
    "abs"                         # 69 absolute value
    "tmax"                        # 70 largest of everything
    "tmin"                        # 71 smallest of everything
}

# Chart request keywords: the first line of a chart request put on the clipboard by another program,
#   chart; template=Pie; width=300; height=200; font=Helvetica; fontsize=12;
# Keyword 1 opens the line and is followed by a semicolon; then "keyword[=value];" in any order.
# Each is one word of letters, which the request scanner reads as one token.
resource 'STR#' 2060 "Chart request keywords" {
    "chart"                       # 1 introduces the request line
    "template"                    # 2 =name of the chart template
    "height"                      # 3 =chart height in points
    "width"                       # 4 =chart width in points
    "color"                       # 5 series in solid colours (else black-and-white patterns)
    "reserved"                    # 6 kept with the request, no effect
    "hidden"                      # 7 show no window; quit when the request is done
    "note"                        # 8 =text kept with the request, no effect
    "font"                        # 9 =font name
    "fontsize"                    # 10 =font size in points
    "library"                     # 11 =file name of a chart library beside the application
}
