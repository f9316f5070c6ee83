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
