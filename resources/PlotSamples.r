# Sample data pasted by the New Chart dialog's sample-data box for a chart without data of its own: 'WSTR'
# 1000 serves every chart type but those of their own shape below (high-low 1010, open-high-low-close 1045,
# x-y-z 1024, text 1031). Row 0 and column 0 hold the titles.
resource 'WSTR' 1000 "Chart sample" purgeable {
    row ""      "North" "South" "East"
    row "Q1"    "20.4"  "30.6"  "45.9"
    row "Q2"    "27.4"  "38.6"  "46.9"
    row "Q3"    "90"    "34.6"  "45"
    row "Q4"    "20.4"  "31.6"  "43.9"
}
resource 'WSTR' 1010 "High-low sample" purgeable {
    row ""      "High" "Low" "Close"
    row "Mon"   "52"   "47"  "50"
    row "Tue"   "55"   "49"  "54"
    row "Wed"   "57"   "51"  "52"
    row "Thu"   "54"   "48"  "49"
    row "Fri"   "58"   "50"  "57"
}
resource 'WSTR' 1024 "X-y-z sample" purgeable {
    row "X"  "Y"  "Z"
    row "0" "0" "8"
    row "0" "1" "5"
    row "0" "2" "4"
    row "0" "3" "5"
    row "0" "4" "8"
    row "1" "0" "5"
    row "1" "1" "2"
    row "1" "2" "1"
    row "1" "3" "2"
    row "1" "4" "5"
    row "2" "0" "4"
    row "2" "1" "1"
    row "2" "2" "0"
    row "2" "3" "1"
    row "2" "4" "4"
    row "3" "0" "5"
    row "3" "1" "2"
    row "3" "2" "1"
    row "3" "3" "2"
    row "3" "4" "5"
    row "4" "0" "8"
    row "4" "1" "5"
    row "4" "2" "4"
    row "4" "3" "5"
    row "4" "4" "8"
}
resource 'WSTR' 1031 "Text sample" purgeable {
    row "Company"
    row "Sales"
    row "Research"
    row "Support"
}
resource 'WSTR' 1045 "Open-high-low-close sample" purgeable {
    row ""      "Open" "High" "Low" "Close"
    row "Mon"   "49"   "52"   "47"  "50"
    row "Tue"   "50"   "55"   "49"  "54"
    row "Wed"   "54"   "57"   "51"  "52"
    row "Thu"   "52"   "54"   "48"  "49"
    row "Fri"   "49"   "58"   "50"  "57"
}
