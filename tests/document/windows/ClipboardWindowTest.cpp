// ClipboardWindowTest.cpp - the clipboard window draws what the clipboard holds: copied cells as a summary
// (and then nothing of the system clipboard), another program's PDF page before its picture, text of any
// length; damaged pictures and PDFs draw nothing; closing only hides the window.
#include "document/windows/DocumentWindows.h"

#include "core/CellBlock.h"
#include "document/notebook/Clipboard.h"
#include "framework/ClassMessages.h"
#include "framework/WindowTable.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Cairo may hand over the PDF in several chunks; closure is the vector given when the surface was
// created, so each chunk is appended in order.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::vector<uint8_t>*>(closure)->insert(static_cast<std::vector<uint8_t>*>(closure)->end(), data,
                                                          data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A one-page PDF of 200 x 100 points, black all over.
std::vector<uint8_t> BlackPDF()
{
    std::vector<uint8_t> bytes;
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, 200, 100);
    cairo_t* cr = cairo_create(s);
    // A new cairo context paints with opaque black, so no source has to be set to fill the page.
    cairo_paint(cr);
    cairo_destroy(cr);
    // Finishing writes the rest of the PDF through AppendBytes, so bytes is a complete document
    // only after this call and must outlive it.
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
    return bytes;
}

class ClipboardWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        // TearDown leaves the window in place, so a later test finds ClipWindow set and uses it
        // again instead of making a second one.
        if (!ClipWindow) {
            ASSERT_EQ(ClipWindClass(kMsgNew, 0, nullptr), 1);
        }
        ASSERT_TRUE(ClipWindow);
        // The window can draw from our own clip or from the system scrap. Both are emptied, since
        // a leftover in either would add dark pixels to the next count.
        SetOurClip(kClipNone, nullptr, nullptr);
        QVClearScrap();
    }
    void TearDown() override
    {
        SetOurClip(kClipNone, nullptr, nullptr);
        QVClearScrap();
    }
    // Dark pixels of the window's content after a full redraw, in rows top..bottom.
    static int DarkPixels(int16_t top = 0, int16_t bottom = 150)
    {
        SetPortWindowPort(ClipWindow);
        Rect all{};
        GetWindowPortBounds(ClipWindow, &all);
        // Tests compare successive counts from the same window, so ink of an earlier call must not
        // be counted again.
        EraseRect(&all);
        EXPECT_EQ(ClipWindClass(kMsgDrawContent, ClipWindow, nullptr), 1);
        int dark = 0;
        // Every second row and column is sampled, so the result is about a quarter of the real
        // dark pixels; the default range can give at most 75 x 150 = 11250.
        for (int16_t v = top; v < bottom; v += 2)
            for (int16_t h = 0; h < 300; h += 2) {
                RGBColor c{};
                if (HeadlessReadPixel(ClipWindow, h, v, &c) && c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000)
                    ++dark;
            }
        return dark;
    }
    // CellSetSize takes the last row and column, not counts: 10 by 3 is passed as 9 and 2. The
    // cells stay empty and the handle is not disposed here. A failing ASSERT_EQ leaves only this
    // helper, and the test then goes on.
    static void PutCells(int16_t rows, int16_t columns)
    {
        Handle cells = CellNewHandle();
        ASSERT_EQ(CellSetSize(cells, int16_t(rows - 1), int16_t(columns - 1)), noErr);
        SetOurClip(kClipCells, cells, nullptr);
    }
};

TEST_F(ClipboardWindow, CopiedCellsShowTheirSummaryAndHideTheSystemClipboard)
{
    EXPECT_EQ(DarkPixels(), 0) << "an empty clipboard draws nothing";
    const std::vector<uint8_t> pdf = BlackPDF();
    QVPutScrap(int32_t(pdf.size()), FOUR_CHAR_CODE("PDF "), pdf.data());
    const int page = DarkPixels();
    // At one pixel per point the page would give 100 x 50 = 5000 samples, so 1000 leaves room for
    // scaling and clipping.
    EXPECT_GT(page, 1000) << "the PDF page is drawn";
    // The test leaves the PDF in the scrap, so a small count afterwards shows that the cells take
    // precedence.
    PutCells(10, 3);
    const int summary = DarkPixels();
    EXPECT_GT(summary, 0) << "the summary text";
    EXPECT_LT(summary, page / 4) << "with cells copied the system clipboard is not looked at";
}

TEST_F(ClipboardWindow, OtherProgramsDataIsCheckedBeforeItIsDrawn)
{
    // A QuickDraw picture begins with a 2-byte size and an 8-byte frame, so five bytes end inside
    // the frame.
    const uint8_t shortPicture[5] = {0, 5, 0, 0, 0};
    QVPutScrap(sizeof shortPicture, FOUR_CHAR_CODE("PICT"), shortPicture);
    EXPECT_EQ(DarkPixels(), 0) << "a picture too short to hold its frame";
    QVClearScrap();
    // The text begins with the PDF signature, so a check of the leading bytes alone would accept
    // it; only parsing turns it down.
    const std::string notPDF = "%PDF-1.4 this is no document";
    QVPutScrap(int32_t(notPDF.size()), FOUR_CHAR_CODE("PDF "), notPDF.data());
    EXPECT_EQ(DarkPixels(), 0) << "a PDF that does not parse";
    QVClearScrap();
    // Text past a 16-bit count: drawn whole, wrapped, far below the first lines.
    std::string text;
    // The sentence is 45 characters, so the loop stops at 889 x 45 = 40005, past 32767, where a
    // signed 16-bit length would turn negative.
    while (text.size() < 40000)
        text += "Clipboard text that wraps across the window. ";
    QVPutScrap(int32_t(text.size()), FOUR_CHAR_CODE("TEXT"), text.data());
    EXPECT_GT(DarkPixels(0, 40), 0);
}

TEST_F(ClipboardWindow, ClosingOnlyHidesTheWindow)
{
    // Copied before closing, so the checks below can tell a kept window from a global that was
    // cleared or replaced.
    const DocWindow window = ClipWindow;
    ShowWindow(window);
    EXPECT_EQ(ClipWindClass(kMsgClose, window, nullptr), 1);
    EXPECT_EQ(ClipWindow, window);
    EXPECT_TRUE(IsValidWindowRef(window));
    EXPECT_FALSE(IsWindowVisible(window));
    // Called while the window is hidden; the test asks only that it returns.
    RefreshClipWindow();
}

}  // namespace
