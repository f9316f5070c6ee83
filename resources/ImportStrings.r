# Texts of imported data.

# 'STR#' 2080: the error values of workbook cells, as the cells show them: 1 null intersection, 2 division
# by zero, 3 wrong value type, 4 bad reference, 5 unknown name, 6 bad number, 7 no value available.
resource 'STR#' 2080 "Workbook error values" purgeable {
    "#NULL!"
    "#DIV/0!"
    "#VALUE!"
    "#REF!"
    "#NAME?"
    "#NUM!"
    "#N/A"
}

# 'STR#' 2101: texts of the import's progress; 17 titles the progress window of a file being read.
resource 'STR#' 2101 "Import progress" purgeable {
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "Importing data…"
}
