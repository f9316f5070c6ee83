# Built-in pictographs: pictures a fill names by number (the 'OBJT' named by the number in decimal; the
# symbol drawings, named by the symbol codes 48-111, are in SymbolPictures.r). Each is made on a 100-point
# grid and drawn scaled into its place.

# ---- Pictographs 1-4 ---------------------------------------------------------------------------------
resource 'OBJT' 1 "1" purgeable {        # house: walls, roof, door
    rect 45 10 100 90
    poly 0 50  45 100  45 0
    rect 65 40 100 60 color 0
}
resource 'OBJT' 2 "2" purgeable {        # person: head and body
    oval 0 30 30 70
    rrect 35 15 100 85 corner 20
}
resource 'OBJT' 3 "3" purgeable {        # tree: crown and trunk
    oval 0 10 70 90
    rect 60 42 100 58
}
resource 'OBJT' 4 "4" purgeable {        # stretchy bar: a shaft that stretches between two rounded ends
    rect 30 20 70 80
    oval 30 80 70 100
    oval 30 0 70 20
}
