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
