# Slides.r - texts of the slide sorter. 'STR#' 6022: 3 the name of a new sorter's default slide
# transition; 5 the name of its sound (none). Items 1, 2 and 4 are not used.
resource 'STR#' 6022 "Slide texts" purgeable {
    ""
    ""
    "Default"
    ""
    "None"
}
