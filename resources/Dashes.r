# Start-up configuration record: 0 int16 (reserved), 2 default-graphics mode of new charts (0 colours
# and patterns), 3 (reserved), 4 default script size of labels in percent, 5 (reserved), 6 int16 (reserved).
resource 'CNFG' 128 "Configuration" {
    int16 0
    byte 0
    byte 0
    byte 75
    byte 0
    int16 0
}

# Dash patterns 1-15, lengths in points: dash, gap, dash ...
resource 'DASH' 128 "Dashes" {
    dash 1 2
    dash 2 2
    dash 6 3
    dash 6 6
    dash 12 4
    dash 12 6
    dash 18 6
    dash 1 3
    dash 6 3 1 3
    dash 12 4 2 4
    dash 12 3 3 3
    dash 18 4 4 4
    dash 12 3 1 3 1 3
    dash 18 4 2 4 2 4
    dash 24 6
}
