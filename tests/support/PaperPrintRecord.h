// PaperPrintRecord.h - a print record for tests: a new session on a paper of the given size in points
// without margins, the pages first to last, writing a PDF file at path.
#pragma once

#include "shell/printing/Printing.h"
#include "toolbox/cf/CFURL.h"

#include <gtest/gtest.h>

#include <string>

namespace test_support {

// Releases what the record held first.
inline void OpenPaperRecord(QVPrintInfo* info, int16_t width, int16_t height, uint32_t first, uint32_t last,
                            const std::string& path)
{
    ReleasePrintInfo(info);
    EXPECT_EQ(OpenPrinter(info), noErr);
    PMPrinter printer;
    PMSessionGetCurrentPrinter(info->session, &printer);
    const PMPaperMargins none{};
    PMPaper paper;
    EXPECT_EQ(PMPaperCreateCustom(printer, CFSTR("test"), CFSTR("Test"), width, height, &none, &paper), noErr);
    PMPageFormat format;
    PMCreatePageFormatWithPMPaper(&format, paper);
    PMCopyPageFormat(format, info->pageFormat);
    PMRelease(format);
    PMRelease(paper);
    PMSetFirstPage(info->printSettings, first, false);
    PMSetLastPage(info->printSettings, last, false);
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                           CFIndex(path.size()), false);
    PMSessionSetDestination(info->session, info->printSettings, kPMDestinationFile, CFSTR("application/pdf"), url);
    CFRelease(url);
}

}  // namespace test_support
