// ClipboardWindow.cpp - the clipboard window: one scrolling window, made at start-up and only ever hidden,
// that shows a summary of copied cells or the system clipboard's PDF page, text or picture.
//  (1) It has no content of its own: each update reads the clipboard afresh.
//  (2) Data from other programs is checked before it is read: a picture's frame only when the data holds
//      a whole picture header, a PDF only when it parses, text at its whole length.
#include "document/windows/DocumentWindows.h"

#include "core/CellBlock.h"
#include "core/UnicodeText.h"
#include "document/notebook/Clipboard.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/Shell.h"
#include "shell/WindowKinds.h"
#include "shell/WindowPositioning.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/TextBox.h"
#include "toolbox/quartz/CGPDFDocument.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/StringResources.h"

#include <cstdio>
#include <string>

// ClipWindClass answers the window's messages: it creates the window through NewProc, hides it on
// close, paints through DrawProc and passes unlisted messages to ScrollWindClass. DrawProc chooses
// a single form to show, copied cells first, then the scrap's PDF, TEXT or PICT, and hands it to
// the matching helper together with the document origin or a rectangle shifted by it. ClipWindow
// is the shared state: NewProc sets it once creation succeeds, and closing, activation and
// RefreshClipWindow act on it.
DocWindow ClipWindow = 0;

namespace {

constexpr uint32_t kClipWindowFlags = 0x4000;
constexpr int16_t kClipWindowKind = 6;
// In 1/256 point units: 0x6C000 is 442368, and 442368 / 256 = 1728.
constexpr int32_t kClipDocumentSize = 0x6C000;   // 1728 points each way
constexpr int16_t kTitleList = 1299;
constexpr int16_t kTitleIndex = 16;
constexpr int16_t kSummaryList = 4000;
constexpr int16_t kSummaryIndex = 20;
constexpr int16_t kTextBottom = 15000;
constexpr Rect kWideOpen = {-32000, -32000, 32000, 32000};
constexpr size_t kPictureHeader = 10;   // 2 bytes of size, then the frame

int16_t NewProc()
{
    Rect available{};
    QVGetAvailableWindowPositioningBounds(GetMainDevice(), 0, &available);
    WindowCreationRec rec{};
    rec.flags = kClipWindowFlags;
    rec.kind = kClipWindowKind;
    rec.docHeight = kClipDocumentSize;
    rec.docWidth = kClipDocumentSize;
    Str255 title{};
    GetIndString(title, kTitleList, kTitleIndex);
    std::memcpy(rec.title, title, size_t(title[0]) + 1);
    if (!ScrollWindClass(kMsgNew, 0, &rec) || !rec.window)
        return 0;
    ClipWindow = rec.window;
    SetPortWindowPort(ClipWindow);
    SetWindowRect(ClipWindow, int16_t(available.bottom - 120), 10, 10, int16_t(available.right / 2));
    // ScrollWindClass made the window, so its state is made to name ClipWindClass here, the
    // identity callers compare against.
    if (WStateHandle state = GetWindowState(ClipWindow))
        (**state).classProc = ProcedureID(ClipWindClass);
    ScrollWindClass(kMsgSizeStructure, ClipWindow, nullptr);
    return 1;
}

void DrawCells(const Rect& r)
{
    // The last row sits in the low 16 bits and the last column in the high 16, both counted from
    // 0. 0x00020004 means column 2, row 4, and is reported as 3 columns and 5 rows. A half of
    // 0xFFFF reads as -1, and nothing is drawn.
    const int32_t size = CellGetSize(ourClipBoard.data);
    const int16_t lastRow = int16_t(size & 0xFFFF), lastColumn = int16_t(size >> 16);
    if (lastRow < 0 || lastColumn < 0)
        return;
    Str255 format{};
    GetIndString(format, kSummaryList, kSummaryIndex);
    // The copy supplies the terminating zero that a length-prefixed string lacks. The text serves
    // as a printf format, so it must take two ints, columns before rows.
    const std::string pattern(reinterpret_cast<const char*>(format + 1), format[0]);
    char text[256];
    std::snprintf(text, sizeof text, pattern.c_str(), lastColumn + 1, lastRow + 1);
    Str255 summary{};
    summary[0] = uint8_t(std::min<size_t>(std::strlen(text), 255));
    std::memcpy(summary + 1, text, summary[0]);
    TextFont(IntlSmallFont());
    if (Features && Features->scriptFlag)
        TextSize(12);
    TextFace(bold);
    DrawStringWithTNXDrawString(&r, summary, 0, 0, 0, true, nullptr);
    TextFace(normal);
}

// False means only that the data did not parse; a document without a first page still gives true.
bool DrawPDF(Handle data, int32_t length, Point origin, const Rect& active)
{
    CGPDFDocumentRef document = CreatePDFDocument(*data, size_t(length));
    if (!document)
        return false;   // a PDF that does not parse draws nothing
    if (CGPDFPageRef page = CGPDFDocumentGetPage(document, 1)) {
        const CGRect media = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
        const CGFloat height = active.bottom - active.top;
        // Quartz measures y upwards from the bottom, so the vertical position is flipped. With an
        // active height of 400, a page 300 high and origin.v at -50, y is 400 - 300 + 50 = 150;
        // the page's top is then at 450, 50 above the visible area.
        const CGRect box = CGRectMake(origin.h + media.origin.x, height - media.size.height - origin.v,
                                      media.size.width, media.size.height);
        GrafPtr port = nullptr;
        GetPort(&port);
        CGContextRef context = nullptr;
        if (QDBeginCGContext(port, &context) == noErr) {
            CGContextDrawPDFPageInRect(context, box, page);
            QDEndCGContext(port, &context);
        }
    }
    // Releasing the document is enough: the page came from a Get call and is not owned here.
    CGPDFDocumentRelease(document);
    return true;
}

void DrawText(Handle data, int32_t length, Rect r)
{
    // The box reaches far below the window so that its height does not limit long text; the clip
    // set by DrawProc confines what shows.
    r.bottom = kTextBottom;
    CFStringRef text = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(*data), length,
                                               kCFStringEncodingUTF8, false);
    // Bytes that are not valid UTF-8 give no string, and nothing is drawn.
    if (!text)
        return;
    TextFont(IntlSmallFont());
    if (Features && Features->scriptFlag)
        TextSize(12);
    // The whole text, however long: no 16-bit count cuts it.
    TXNTextBoxOptionsData options{0x7u, FlushFactorFromTEAlignment(0), 0, 0, nullptr};
    TXNDrawCFStringTextBox(text, &r, nullptr, &options);
    CFRelease(text);
}

void DrawPict(Handle data, int32_t length, Point origin)
{
    if (length < int32_t(kPictureHeader))
        return;   // no whole frame to read
    const uint8_t* b = reinterpret_cast<const uint8_t*>(*data);
    // Picture data is big-endian, so each value is built byte by byte, whatever the host's order.
    // Bytes 01 2C give 300, and FF F6 give -10.
    auto be16 = [&](int at) { return int16_t(uint16_t(b[at] << 8 | b[at + 1])); };
    Rect frame = {be16(2), be16(4), be16(6), be16(8)};
    if (frame.bottom <= frame.top || frame.right <= frame.left)
        return;
    // Only the frame's size is kept; its own position is replaced by the document origin. A frame
    // from 100 to 300 vertically, with origin.v at -20, is drawn from -20 to 180.
    Rect at = {origin.v, origin.h, int16_t(origin.v + (frame.bottom - frame.top)),
               int16_t(origin.h + (frame.right - frame.left))};
    DrawPicture(PicHandle(data), &at);
}

int16_t DrawProc(DocWindow window)
{
    ScrollWindClass(kMsgDrawContent, window, nullptr);
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 1;
    Point origin{};
    LargeToLocal(window, 0, 0, &origin);
    const Rect active = (**state).activeRect;
    Rect r = active;
    // The clip is set before r is shifted, so it stays on the visible area while r follows the
    // scrolled document.
    ClipRect(&r);
    OffsetRect(&r, origin.h, origin.v);
    if (ourClipBoard.kind == kClipCells && ourClipBoard.data) {
        DrawCells(r);
    } else if (Handle data = NewHandle(0)) {
        int32_t offset = 0;
        int32_t length = 0;
        // A flavor that is absent or yields no bytes lets the next one be tried. Once bytes arrive
        // the choice is final: a PDF that fails to parse does not fall back to text.
        if (QVHasScrapFlavor(FOUR_CHAR_CODE("PDF ")) && (length = QVGetScrap(data, FOUR_CHAR_CODE("PDF "), &offset)) > 0)
            DrawPDF(data, length, origin, active);
        else if (QVHasScrapFlavor(FOUR_CHAR_CODE("TEXT")) &&
                 (length = QVGetScrap(data, FOUR_CHAR_CODE("TEXT"), &offset)) > 0)
            DrawText(data, length, r);
        else if (QVHasScrapFlavor(FOUR_CHAR_CODE("PICT")) &&
                 (length = QVGetScrap(data, FOUR_CHAR_CODE("PICT"), &offset)) > 0)
            DrawPict(data, length, origin);
        // The handle belongs to this function and is reused for each flavor tried, so the drawing
        // helpers must neither dispose of it nor keep it.
        DisposeHandle(data);
    }
    // Reopens the clip narrowed above, so that later drawing in this port is not cut to the active
    // area.
    ClipRect(&kWideOpen);
    return 1;
}

}  // namespace

int16_t ClipWindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        return NewProc();
    case kMsgClose:
        // Hiding leaves ClipWindow set, so the same window can be shown again without another
        // kMsgNew.
        if (ClipWindow)
            HideWindow(ClipWindow);
        return 1;
    case kMsgDrawContent:
        return DrawProc(window ? window : ClipWindow);
    case kMsgActivate:
        ScrollWindClass(kMsgActivate, ClipWindow, nullptr);
        HideToolPalette();
        return 1;
    default:
        return ScrollWindClass(message, window, data);
    }
}

// Only marks the window for redrawing; the clipboard is read when the update is drawn. Does
// nothing while there is no valid window, so it may be called before creation.
void RefreshClipWindow()
{
    if (ClipWindow && IsValidWindowRef(ClipWindow))
        InvalWindowRect(ClipWindow, &kWideOpen);
}
