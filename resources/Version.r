# Version.r - the application's version resources.

resource 'vers' 1 {
    version 0.1.0
    stage development
    prerelease 0
    region 0                      # United States
    short "0.1.0"
    long "0.1.0, Corvantine"
}

# Window titles and labels of the About box and the axis display dialog.
resource 'STR#' 1136 "Version and display labels" purgeable {
    ""                            # 1
    ""                            # 2
    ""                            # 3
    ""                            # 4
    ""                            # 5
    ""                            # 6
    ""                            # 7
    ""                            # 8
    ""                            # 9
    "Axis Display"                # 10: title of the axis, grid and label display dialog
    ""                            # 11
    "Version "                    # 12: put before the version number
}
