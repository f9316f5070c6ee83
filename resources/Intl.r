# Intl.r - the international records the engine reads at start-up (US English), and the keyword lists of
# the token scanner and the number formats.
#
# 'itl0' 0: separators and time markers (32 bytes: decimal point, thousands and list separators, currency
#   symbol, currency format, date order, short date format, date separator, time cycle, time format,
#   morning and evening strings, time separator, time suffix, metric flag, version word).
# 'itl1' 0: day and month names (16-byte length-prefixed strings) and the long-date fields.
# 'itl4' 0: header (untoken table offset at byte 32, number parts offset at byte 36, untoken table length
#   at byte 58), the number parts (172 bytes) and the untoken table (token code -> canonical text).

resource 'itl0' 0 "US" {
    hex 2E2C3B240000E000802F0080414D0000504D00003A2020202020202020000001
}

resource 'itl1' 0 "US" {
    hex 0653756E646179000000000000000000064D6F6E646179000000000000000000
    hex 07547565736461790000000000000000095765646E6573646179000000000000
    hex 0854687572736461790000000000000006467269646179000000000000000000
    hex 08536174757264617900000000000000074A616E756172790000000000000000
    hex 08466562727561727900000000000000054D6172636800000000000000000000
    hex 05417072696C00000000000000000000034D6179000000000000000000000000
    hex 044A756E650000000000000000000000044A756C790000000000000000000000
    hex 064175677573740000000000000000000953657074656D626572000000000000
    hex 074F63746F6265720000000000000000084E6F76656D62657200000000000000
    hex 08446563656D626572000000000000000000FF03000000000000000000000000
    hex 000000000000000000010000
}

resource 'itl4' 0 "US" {
    hex 0000000000000000000100000000000000000000000000000000000000000000
    hex 000000EC0000004000000000000000000000000000000000000000FC00000000
    hex 00010027002700230030005E00A60025002B002D002C0000003B005C002E0045
    hex 0000000000000000000000000000000000000000000000000000000000000000
    hex 00020045002B0000000000000000000000000000000000020045002D00000000
    hex 0000000000000000000000000001004500000000000000000000000000000000
    hex 0000000000000000000000000000000000000000000000000000000000000000
    hex 00000000000000000000000000FC00460092009300950096009700980099009A
    hex 009B009C009D009E009F00A000A100A200A300A500A700A900AB00AC00AD00AE
    hex 00AF00B100B300B500B600B700B900BB00BD00BF00C100C400C500C800C900CC
    hex 00CD00CE00CF00D200D400D500D700D900DA00DB00DC00DD00DF00E100E300E5
    hex 00E700E900EA00EC00ED00EE00EF00F000F100F200F300F400F500F700F90001
    hex 20000000000000000000000000000001280129015B015D00000000012B012D01
    hex 2A0000012F015C013C013E013D023C3D00023E3D00023D3D00000002213D0121
    hex 00012C012E0000000001220127013B0125015E015F0001400000000000000000
    hex 00013A0123012400
}

# Scanner keywords: keyword 1 is the exponent marker of numbers.
resource 'STR#' 2004 "Scanner keywords" {
    "E"                           # 1
    "e"                           # 2
}

# Number-format keywords: 1 (General) stands alone; 24 to 26 are the morning/evening markers.
resource 'STR#' 2005 "Format keywords" {
    "General"                     # 1
    "d"                           # 2
    "dd"                          # 3
    "ddd"                         # 4
    "dddd"                        # 5
    "m"                           # 6
    "mm"                          # 7
    "mmm"                         # 8
    "mmmm"                        # 9
    "yy"                          # 10
    "yyyy"                        # 11
    "h"                           # 12
    "hh"                          # 13
    "s"                           # 14
    "ss"                          # 15
    "mmmmm"                       # 16
    "ddddd"                       # 17
    "A"                           # 18
    "P"                           # 19
    "E"                           # 20
    "e"                           # 21
    "0"                           # 22
    "#"                           # 23
    "AM"                          # 24
    "PM"                          # 25
    "AMPM"                        # 26
}

# Canonical formats, read at start-up into the canonical format list (keywords of 'STR#' 2005).
resource 'STR#' 2070 "Canonical formats" {
    "General"
    "m/d/yy"
    "d-mmm-yy"
    "d-mmm"
    "mmm-yy"
    "mmmm d, yyyy"
    "dddd, mmmm d, yyyy"
    "h:mm AM/PM"
    "h:mm:ss AM/PM"
    "h:mm"
    "h:mm:ss"
    "m/d/yy h:mm"
    "mm:ss"
}
