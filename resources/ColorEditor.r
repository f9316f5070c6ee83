# ColorEditor.r - the colour editor's texts.
#
# 'STR#' 1876: 1-3 the counter labels of the RGB model, 4-6 of the CMY and CMYK models, 7-9 of the HSL
# model; 11 what the spot name shows for a colour that is no spot colour; 12 the proposed name of a saved
# palette file ("%i" takes the palette counter); 13 and 14 why a palette file was refused.
resource 'STR#' 1876 "Colour editor texts" purgeable {
    "Red:"
    "Green:"
    "Blue:"
    "Cyan:"
    "Magenta:"
    "Yellow:"
    "Hue:"
    "Saturation:"
    "Lightness:"
    ""
    "Not a spot colour"
    "Untitled Color Palette #%i"
    "it is not a colour palette file"
    "it is too short to be a colour palette"
}
