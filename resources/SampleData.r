# Sample data pasted into a sheet: 'WSTR' 128 by Control-Shift-Space in the data window. Row 0 holds the
# column titles and column 0 the row titles, so the sample fills the sheet's label cells too.
resource 'WSTR' 128 "Sheet sample" purgeable {
    row ""      "1st Qtr" "2nd Qtr" "3rd Qtr" "4th Qtr"
    row "East"  "20.4"    "27.4"    "90"      "20.4"
    row "West"  "30.6"    "38.6"    "34.6"    "31.6"
    row "North" "45.9"    "46.9"    "45"      "43.9"
}
