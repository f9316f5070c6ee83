# ChartStrings.r - texts of the chart engine.
#
# 'STR#' 3100: chart texts. 1: the start of a new fitted curve's formula text (the first 5 bytes are kept).

resource 'STR#' 3100 "Chart texts" purgeable {
    "y = f(x)"
}
