# Slides.r - texts, pictures and cursors of the slide sorter. 'STR#' 6022: 3 the name of a new sorter's
# default slide transition; 5 the name of its sound (none); 11 the list view's heading of its number column,
# 12 of its name column. Items 1, 2, 4 and 6 to 10 are not used.
resource 'STR#' 6022 "Slide texts" purgeable {
    ""
    ""
    "Default"
    ""
    "None"
    ""
    ""
    ""
    ""
    ""
    "Slide"
    "Title"
}

# 'PICT' 6000: the mark of a slide left out of the slide show (a red cross), 12 x 12 pixels; 'PICT' 10501:
# the sorter's two view buttons, 15 x 46 pixels: 16 pixels above the buttons, then the list view's (lines)
# and the slide view's (four pages). PICT version 2 data as stored (big-endian).
resource 'PICT' 6000 "Excluded from the show" purgeable {
    hex 005A 0000 0000 000C 000C 0011 02FF 0C00 FFFE 0000 0048 0000
    hex 0048 0000 0000 0000 000C 000C 0000 0000 001E 0001 000A 0000
    hex 0000 000C 000C 001A CCCC 0000 0000 0007 0002 0002 0020 0001
    hex 0001 0009 0009 0020 0001 0009 0009 0001 00FF
}
resource 'PICT' 10501 "Sorter view buttons" purgeable {
    hex 00B2 0000 0000 002E 000F 0011 02FF 0C00 FFFE 0000 0048 0000
    hex 0048 0000 0000 0000 002E 000F 0000 0000 001E 0001 000A 0000
    hex 0000 002E 000F 001A EEEE EEEE EEEE 0031 0010 0000 002E 000F
    hex 001A 0000 0000 0000 0007 0001 0001 0030 0010 0000 001F 000F
    hex 0030 001E 0000 002E 000F 0020 0014 0003 0014 000B 0020 0017
    hex 0003 0017 000B 0020 001A 0003 001A 000B 0030 0022 0003 0026
    hex 0007 0030 0022 0008 0026 000C 0030 0027 0003 002B 0007 0030
    hex 0027 0008 002B 000C 00FF
}

# The sorter's cursors: over a slide's name, which a click renames (1012, an I-beam); over the list view's
# rows (1013, an arrow with a list); while slides are dragged (1018, a hand holding a page).
resource 'CURS' 1012 "Slide name" {
    image
        "..ooo...ooo....."
        "..o##o.o##o....."
        "...ooo#ooo......"
        ".....o#o........"
        ".....o#o........"
        ".....o#o........"
        ".....o#o........"
        ".....o#o........"
        ".....o#o........"
        ".....o#o........"
        ".....o#o........"
        ".....o#o........"
        "...ooo#ooo......"
        "..o##o.o##o....."
        "..ooo...ooo....."
        "................"
    hotspot 7 6
}
resource 'CURS' 1013 "Slide list" {
    image
        "o..............."
        "oo.............."
        "o#o............."
        "o##o............"
        "o###o..........."
        "o####o.........."
        "o#####o........."
        "o######o........"
        "o###oooo.ooooooo"
        "o#o#o....o#####o"
        "oo.o#o...ooooooo"
        "o..o#o...o#####o"
        "....o#o..ooooooo"
        "....o#o..o#####o"
        ".....oo..ooooooo"
        "................"
    hotspot 0 0
}
resource 'CURS' 1018 "Slides dragged" {
    image
        "....oooooooo...."
        "....o######oo..."
        "....o#ooooo#oo.."
        "....o#o...o###o."
        "....o#o.....o#o."
        "....o#o.....o#o."
        "..ooo#o.....o#o."
        ".o##o#o.....o#o."
        "o#oo##o.....o#o."
        "o#o.o#ooooooo#o."
        "o#o.o#########o."
        "o#o..ooooooooo.."
        "o##o...o#o......"
        ".o##ooo##o......"
        "..o#####o......."
        "...ooooo........"
    hotspot 8 8
}
