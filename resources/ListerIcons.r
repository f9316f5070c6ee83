# The check mark of lists drawn in the check-mark style: icon 1 of 'SICN' 1002, drawn exclusive-or at a
# chosen row's top-left corner (16 by 16, '#' black).

resource 'SICN' 1002 "List check mark" purgeable {
    icon
    "................"
    "................"
    "............##.."
    "...........##..."
    "..........##...."
    "..........##...."
    ".........##....."
    "..##.....##....."
    "...##...##......"
    "....##..##......"
    ".....####......."
    "......##........"
    "................"
    "................"
    "................"
    "................"
}
