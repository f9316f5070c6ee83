# Cursors of the application. 'CURS' 1002: the drawing cross shown while the drawing editor tracks the mouse
# to create or resize an element; its hot spot is the crossing.
resource 'CURS' 1002 "Drawing cross" {
    image
        "......o#o......."
        "......o#o......."
        "......o#o......."
        "......o#o......."
        "......o#o......."
        "......o#o......."
        "oooooooooooooooo"
        "########.#######"
        "oooooooooooooooo"
        "......o#o......."
        "......o#o......."
        "......o#o......."
        "......o#o......."
        "......o#o......."
        "......o#o......."
        "................"
    hotspot 7 7
}

# 'CURS' 1001: the column-width cursor shown over a divider of the data sheet's column-label strip; its hot
# spot is on the bar.
resource 'CURS' 1001 "Column width" {
    image
        "......o##o......"
        "......o##o......"
        "......o##o......"
        "......o##o......"
        "...oo.o##o.oo..."
        "..o#o.o##o.o#o.."
        ".o##ooo##ooo##o."
        "o##############o"
        "o##############o"
        ".o##ooo##ooo##o."
        "..o#o.o##o.o#o.."
        "...oo.o##o.oo..."
        "......o##o......"
        "......o##o......"
        "......o##o......"
        "......o##o......"
    hotspot 7 7
}

# The drawing page's cursors by tool, over the page area: the magnifier zooming in (272) and, with option, out
# (273); the frame of a new chart being drawn (276); polygon points being added (1003); the eyedropper, bucket,
# gradient and fill tools (1008 to 1011). The hot spot is the lens's centre, the cross's centre or the tip.
resource 'CURS' 272 "Zoom in" {
    image
        "...ooooooo......"
        "..oo#####oo....."
        ".oo##ooo##oo...."
        "oo#ooooooo#oo..."
        "o##o.o#o.o##o..."
        "o#oooo#oooo#o..."
        "o#oo#####oo#o..."
        "o#oooo#oooo#o..."
        "o##o.o#o.o##o..."
        "oo#ooooooo#oo..."
        ".oo##ooo####oo.."
        "..oo#####o###oo."
        "...oooooooo###oo"
        "..........oo###o"
        "...........oo###"
        "............oo##"
    hotspot 6 6
}

resource 'CURS' 273 "Zoom out" {
    image
        "...ooooooo......"
        "..oo#####oo....."
        ".oo##ooo##oo...."
        "oo#ooo.ooo#oo..."
        "o##o.....o##o..."
        "o#ooooooooo#o..."
        "o#oo#####oo#o..."
        "o#ooooooooo#o..."
        "o##o.....o##o..."
        "oo#ooo.ooo#oo..."
        ".oo##ooo####oo.."
        "..oo#####o###oo."
        "...oooooooo###oo"
        "..........oo###o"
        "...........oo###"
        "............oo##"
    hotspot 6 6
}

resource 'CURS' 276 "New chart frame" {
    image
        "....o#o........."
        "....o#o........."
        "....o#o........."
        "....o#o........."
        "ooooo#oooooo...."
        "###########o...."
        "ooooo#oooooo...."
        "....o#o........."
        "....o#o.oooooooo"
        "....o#o.o######o"
        "....o#o.o#oooo#o"
        "....ooo.o#o..o#o"
        "........o#o..o#o"
        "........o#oooo#o"
        "........o######o"
        "........oooooooo"
    hotspot 5 5
}

resource 'CURS' 1003 "Polygon" {
    image
        "....o#o........."
        "....o#o........."
        "....o#o........."
        "....o#o........."
        "ooooo#oooooo...."
        "###########o...."
        "ooooo#oooooo...."
        "....o#o........."
        "....o#o...oooo.."
        "....o#o...o##ooo"
        "....o#o..oo####o"
        "....ooo..o#ooo##"
        ".........o#o.o##"
        "........oo#ooo#o"
        "........o#ooo##o"
        "........o#####oo"
    hotspot 5 5
}

resource 'CURS' 1008 "Eyedropper" {
    image
        "..........oooooo"
        "..........o####o"
        "..........o####o"
        "..........o####o"
        ".........oo####o"
        "........oo###ooo"
        ".......oo###oo.."
        "....oooo###oo..."
        "....o#o###oo...."
        "....oo###oo....."
        "...oo###oo......"
        "..oo#oooo......."
        ".oo#oo.........."
        "oo#oo..........."
        "o#oo............"
        "#oo............."
    hotspot 15 0
}

resource 'CURS' 1009 "Paint bucket" {
    image
        ".......ooo......"
        "......oo#oo....."
        ".....oo#o#oo...."
        "....oo#ooo#oo..."
        "...oo#oo.oo#oo.."
        "..oo#oo...oo#oo."
        ".oo#oo.....oo#oo"
        ".o###oo.....oo#o"
        "oo#oo#oo...oo#oo"
        "o##ooo#oo.oo#oo."
        "o#oo.oo#ooo#oo.."
        "o#o...oo#o#oo..."
        "o#o....oo#oo...."
        "o#o.....ooo....."
        "o#o............."
        "o#o............."
    hotspot 15 1
}

resource 'CURS' 1010 "Gradient" {
    image
        "....o#o........."
        "....o#o........."
        "....o#o........."
        "....o#o........."
        "ooooo#oooooo...."
        "###########o...."
        "ooooo#oooooo...."
        "....o#o........."
        "....o#oooooooooo"
        "....o#oo########"
        "....o#oo#o######"
        "....oooo#oo#####"
        ".......o#ooo####"
        ".......o#o.oo###"
        ".......o#ooooo##"
        ".......o########"
    hotspot 5 5
}

resource 'CURS' 1011 "Fill" {
    image
        "....o#o........."
        "....o#o........."
        "....o#o........."
        "....o#o........."
        "ooooo#oooooo...."
        "###########o...."
        "ooooo#oooooo...."
        "....o#o........."
        "....o#o.oooooooo"
        "....o#o.o#######"
        "....o#o.o#######"
        "....ooo.o#######"
        "........o#######"
        "........o#######"
        "........o#######"
        "........o#######"
    hotspot 5 5
}

# 'CURS' 1000: the rubber band's cursor, shown while a band is dragged from empty space on a drawing page to
# select what lies inside it: a thin cross over the corner of a dotted band; its hot spot is the crossing.
resource 'CURS' 1000 "Rubber band" {
    image
        "...o#o.........."
        "...o#o.........."
        "...o#o.........."
        "oooo.oooo......."
        "####.####......."
        "oooo.oooo......."
        "...o#o#.#.#.#..."
        "...o#o.........."
        "...o#o#.....#..."
        "................"
        "......#.....#..."
        "................"
        "......#.#.#.#..."
        "................"
        "................"
        "................"
    hotspot 4 4
}
