# Fonts.r - fonts whose characters are taken as plain ASCII codes when symbols are drawn (the symbol and
# dingbat faces, whose glyphs sit at the ASCII code points rather than at their script's characters).
#
# 'STR#' 20000: one font family name per string, read from string 1 up to the first empty string.

resource 'STR#' 20000 "Special-case ASCII fonts" purgeable {
    "Symbol"
    "Zapf Dingbats"
    "Dingbats"
    "Wingdings"
    "Webdings"
    "CorvaSymbol"
    "Corvantine Symbols"
}
