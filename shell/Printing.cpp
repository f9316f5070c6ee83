// Printing.cpp - the printing context, until printing sessions exist.
#include "shell/Printing.h"

OSStatus OpenPrinter(PrinterRec*) { return -1; }

void ClosePrinter(PrinterRec*) {}

void PageFromPrintInfo(Handle, Rect* out)
{
    if (out)
        *out = Rect{};
}

int16_t PrintItemDo(uint32_t) { return 0; }
