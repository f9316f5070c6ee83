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

// Menu commands not built yet (see the header).
int16_t ExportItemCheck(MenuRef, uint32_t) { return 0; }
int16_t NSExportItemDo(uint32_t) { return 0; }
int16_t PageSetupItemCheck(MenuRef, uint32_t) { return 0; }
int16_t PageSetupItemDo(uint32_t) { return 0; }
int16_t PrintItemCheck(MenuRef, uint32_t) { return 0; }
