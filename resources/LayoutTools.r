# 'PICT' 300: the layout tool palette's strip, twice: the five tools as drawn normally (rows 0-21) and drawn
# selected (rows 22-43); tool n's box lies at the palette's tool rectangle less one point each way. 'CURS' 300:
# the cursor of the placeholder tools. 'STR#' 6300: the help texts of the five tools.
resource 'PICT' 300 "Layout tools" purgeable {
    hex 02EA 0000 0000 002C 0076 0011 02FF 0C00 FFFE 0000 0048 0000
    hex 0048 0000 0000 0000 002C 0076 0000 0000 001E 0001 000A 0000
    hex 0000 002C 0076 001A FFFF FFFF FFFF 0031 0000 0000 002C 0076
    hex 001A 0000 0000 0000 0030 0000 FFFF 0014 0015 0031 0004 0003
    hex 0008 0011 0020 000B 0003 000B 000C 0020 000E 0003 000E 000E
    hex 001A 0000 0000 0000 0030 0000 0016 0014 002C 0020 0005 001A
    hex 0005 0027 0020 0008 001A 0008 0027 0020 000B 001A 000B 0027
    hex 0020 000E 001A 000E 0023 001A 0000 0000 0000 0030 0000 002D
    hex 0014 0043 0020 0010 0030 0010 003F 0031 000A 0032 0010 0035
    hex 0031 0006 0037 0010 003A 0031 0008 003C 0010 003F 001A 0000
    hex 0000 0000 0030 0000 0044 0014 005A 0030 0004 0047 0010 0057
    hex 0020 000E 0048 0009 004D 0020 0009 004D 000E 0052 0020 000C
    hex 0050 000A 0053 0020 000A 0053 000E 0057 0031 0006 0052 0008
    hex 0054 001A 0000 0000 0000 0030 0000 005B 0014 0075 001A 8888
    hex 8888 8888 0031 0005 0062 0010 0071 001A 0000 0000 0000 0030
    hex 0003 005F 000E 006E 001A 0000 0000 0000 0031 0016 FFFF 002A
    hex 0015 001A FFFF FFFF FFFF 0031 001A 0003 001E 0011 0020 0021
    hex 0003 0021 000C 0020 0024 0003 0024 000E 001A 0000 0000 0000
    hex 001A 0000 0000 0000 0031 0016 0016 002A 002C 001A FFFF FFFF
    hex FFFF 0020 001B 001A 001B 0027 0020 001E 001A 001E 0027 0020
    hex 0021 001A 0021 0027 0020 0024 001A 0024 0023 001A 0000 0000
    hex 0000 001A 0000 0000 0000 0031 0016 002D 002A 0043 001A FFFF
    hex FFFF FFFF 0020 0026 0030 0026 003F 0031 0020 0032 0026 0035
    hex 0031 001C 0037 0026 003A 0031 001E 003C 0026 003F 001A 0000
    hex 0000 0000 001A 0000 0000 0000 0031 0016 0044 002A 005A 001A
    hex FFFF FFFF FFFF 0030 001A 0047 0026 0057 0020 0024 0048 001F
    hex 004D 0020 001F 004D 0024 0052 0020 0022 0050 0020 0053 0020
    hex 0020 0053 0024 0057 0031 001C 0052 001E 0054 001A 0000 0000
    hex 0000 001A 0000 0000 0000 0031 0016 005B 002A 0075 001A FFFF
    hex FFFF FFFF 001A BBBB BBBB BBBB 0031 001B 0062 0026 0071 001A
    hex FFFF FFFF FFFF 0030 0019 005F 0024 006E 001A 0000 0000 0000
    hex 00FF
}

resource 'CURS' 300 "Placeholder tool" {
    image
        "................"
        ".##########....."
        ".#oooooooo#....."
        ".#o......o#....."
        ".#o......o#....."
        ".#o......o#....."
        ".#o......o#....."
        ".#oooooooo#....."
        ".##########....."
        "................"
        "........#......."
        "........#......."
        "......#####....."
        "........#......."
        "........#......."
        "................"
    hotspot 12 8
}

resource 'STR#' 6300 "Layout tool help" purgeable {
    "Title: drag out the place of the slides’ title"              # 1
    "Text: drag out the place of a text block or a bulleted list" # 2
    "Chart: drag out the place of a chart"                        # 3
    "Picture: drag out the place of a picture"                    # 4
    "Background: edit the background of this layout"              # 5
}
