// PackedFormats.cpp - the formats of packed styled text (see the header's status table).
#include "text/PackedFormats.h"

int16_t TXScanPackedFormats(const ElementRec*, TextElement*)
{
    return 0;
}
