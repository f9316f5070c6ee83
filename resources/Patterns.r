# Fill, line and shadow patterns of elements, numbered from 1.

resource 'PAT#' 130 "Patterns" {
    pattern 0000000000000000   # 1  none
    pattern 0000000000000000   # 2  background
    pattern FFFFFFFFFFFFFFFF   # 3  foreground
    pattern 7FFFF7FF7FFFF7FF
    pattern 77DD77DD77DD77DD
    pattern AA55AA55AA55AA55
    pattern 8822882288228822
    pattern 8800220088002200
    pattern 8000080080000800
    pattern FF000000FF000000
    pattern FF00FF00FF00FF00
    pattern 8888888888888888
    pattern AAAAAAAAAAAAAAAA
    pattern 0102040810204080
    pattern 03060C183060C081
    pattern 8040201008040201
    pattern C06030180C060381
    pattern FF888888FF888888
    pattern FF808080FF080808
    pattern 8142241818244281
    pattern 8244281028448201
    pattern F0F0F0F00F0F0F0F
    pattern CCCC3333CCCC3333
    pattern 1038FEFE7C381000
    pattern 8000000000000000
    pattern 0808FF0808080808
    pattern 1010FE1010101010
    pattern 55FF55FF55FF55FF
    pattern 1824428181422418
    pattern 0F0F0F0FF0F0F0F0
    pattern 8142241800000000
    pattern B130031BD8C00C8D
}

# The grey ramp: pattern 1 is not used; patterns 2 to 33 run from black to white.
resource 'PAT#' 129 "Grey ramp" {
    pattern 0000000000000000
    pattern FFFFFFFFFFFFFFFF
    pattern FFFFFFFFFFFFFF7F
    pattern FFF7FFFFFFFFFF7F
    pattern FFF7FFFFFF7FFF77
    pattern FF77FF77FF77FF77
    pattern FF77FFDDFF77FFDD
    pattern FF55FFDDFF55FFDD
    pattern FF55FF55FF55FF55
    pattern FF55BF55FF55FB55
    pattern BF55FB55BF55FB55
    pattern BF55FF55FB55BF55
    pattern BB55EE55BB55EE55
    pattern BB55EE55BB55AE55
    pattern AB55AE55BB55EA55
    pattern AA55EA55AA55AE55
    pattern AA55AA55AA55AA55
    pattern AA55AA54AA55AA45
    pattern AA45AA54AA45AA54
    pattern AA44AA55AA44AA11
    pattern AA44AA11AA44AA11
    pattern AA44AA10AA44AA01
    pattern AA00AA11AA00AA44
    pattern AA00AA01AA00AA10
    pattern AA00AA00AA00AA00
    pattern AA00A800AA008A00
    pattern 8800220088002200
    pattern 8800200088000200
    pattern 8000080080000800
    pattern 8000000008000000
    pattern 8000000000000000
    pattern 0000000000000100
    pattern 0000000000000000
}
