// PrintHeaderFooter.cpp - the header or footer of printed pages, from the notebook's print-header record.
//
// Print-header record (356 bytes, host order as held in memory; the document file library converts it):
// OFFSET SIZE FIELD
//    0     4  flags: 0x01-0x08 page number shown, 0x20 number after the text, 0x40 drawn on the first page
//             too, 0x100/0x200 sheet name and document title shown, 0x1000-0x80000 the position (one bit
//             each for 1, 2, 3, 4, 6, 7, 8, 9; none while off), 0x100000/0x400000/0x200000/0x800000 date
//             choice 0/1/2/3 (0: the moment of printing, else the stored date)
//    4   258  a cell value: the stored date (a real, seconds since 1904, at offset 6), its format at 16
//  262    30  text attributes: 262 font, 264 size, 265 style, 266 alignment, 267 colour index
//  292    64  text field, not used here
// Positions are the cells of a 3 x 3 grid over the page, row by row; 5, the centre, is never used. The
// notebook's option bit 0x4 says whether its pages carry the header or footer at all.
#include "shell/Printing.h"

#include "core/CellBlock.h"
#include "core/UnicodeText.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/PageSetup.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/NumberText.h"
#include "framework/Utilities.h"
#include "toolbox/events/Events.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kNotebookShowsHeaderFooter = 0x4;
constexpr uint32_t kPageNumberShown = 0x0F;
constexpr uint32_t kPageNumberAfter = 0x20;
constexpr uint32_t kOnFirstPage = 0x40;
constexpr uint32_t kNamesShown = 0x300;
constexpr uint32_t kDateChoiceStored = 0x400000 | 0x200000 | 0x800000;
constexpr int16_t kPositions[8] = {1, 2, 3, 4, 6, 7, 8, 9};   // of the flag bits 0x1000 << k
constexpr int32_t kDateOffset = 6, kFormatOffset = 16, kTextOffset = 262;

// The record as the drawing reads it.
struct HeaderFooter {
    uint32_t flags = 0;
    double storedDate = 0;
    uint16_t format = 0;
    int16_t font = 0;
    int16_t size = 12;
    uint8_t style = 0;
    uint8_t color = 0;
    int16_t position = 0;   // 0: none
};

Handle NotebookOf(DocWindow window) { return window ? WindowNotebook(window) : Handle(); }

bool ReadRecord(Handle notebook, HeaderFooter* out)
{
    const NoteBookRec* nb = notebook ? NotebookHeader(notebook) : nullptr;
    if (!nb || !IsValidHdl(nb->printHeader) || GetHandleSize(nb->printHeader) < kPrintHeaderSize)
        return false;
    const char* p = *nb->printHeader;
    std::memcpy(&out->flags, p, 4);
    std::memcpy(&out->storedDate, p + kDateOffset, 8);
    std::memcpy(&out->format, p + kFormatOffset, 2);
    std::memcpy(&out->font, p + kTextOffset, 2);
    out->size = int8_t(p[kTextOffset + 2]);
    out->style = uint8_t(p[kTextOffset + 3]);
    out->color = uint8_t(p[kTextOffset + 5]);
    if (out->size <= 0)
        out->size = 12;
    out->position = 0;
    for (int k = 0; k < 8; ++k)
        if (out->flags & (0x1000u << k)) {
            out->position = kPositions[k];
            break;
        }
    return true;
}

// The header or footer the window's pages carry: false when the notebook shows none or has no position.
bool Shown(DocWindow window, HeaderFooter* out)
{
    const Handle notebook = NotebookOf(window);
    if (!notebook || !(NotebookHeader(notebook)->options & kNotebookShowsHeaderFooter))
        return false;
    return ReadRecord(notebook, out) && out->position != 0;
}

// The date text: the moment of printing, or the stored date, in the record's date and time styles; empty
// when it names neither style.
std::string DateText(const HeaderFooter& h)
{
    const uint8_t styles = uint8_t(h.format >> 8);
    if (!(styles & 0x7F))
        return {};
    CellValueRec value{};
    value.flags = kCellNumber | kCellDate | kCellFormatted;
    if (h.flags & kDateChoiceStored) {
        value.n.number = h.storedDate;
    } else {
        uint32_t now = 0;
        GetDateTime(&now);
        value.n.number = double(now);
    }
    value.n.format = int16_t(uint16_t(styles) << 8);
    FormatNumber(&value);
    return value.text;
}

// The composed text: with names, "name:title   date"; with the page number, the number and three blanks
// before it (or three blanks and the number after it). At most 255 bytes, cut on a character.
std::string ComposedText(Handle notebook, const HeaderFooter& h, int16_t pageNumber, const unsigned char* name)
{
    std::string text;
    if (h.flags & kNamesShown) {
        if (name && name[0])
            text.append(reinterpret_cast<const char*>(name + 1), name[0]).push_back(':');
        const unsigned char* title = NotebookHeader(notebook)->title;
        text.append(reinterpret_cast<const char*>(title + 1), title[0]);
        text.append("   ").append(DateText(h));
    }
    if (h.flags & kPageNumberShown) {
        const std::string number = std::to_string(pageNumber);
        text = (h.flags & kPageNumberAfter) ? text + "   " + number : number + "   " + text;
    }
    if (text.size() > 255) {
        size_t cut = 255;
        while (cut > 0 && (uint8_t(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return text;
}

}  // namespace

// Until the dialog exists nothing is asked and the record stays as it is.
Boolean UserSignatureDialog(DocWindow) { return false; }

Boolean ShouldShowHeaderFooter(DocWindow window)
{
    const Handle notebook = NotebookOf(window);
    return notebook && (NotebookHeader(notebook)->options & kNotebookShowsHeaderFooter) ? true : false;
}

int16_t GetHeaderFooterLocation(DocWindow window)
{
    HeaderFooter h;
    return Shown(window, &h) ? h.position : int16_t(-1);
}

int16_t GetHeaderFooterHeight(DocWindow window)
{
    HeaderFooter h;
    return Shown(window, &h) ? int16_t(h.size + 5) : int16_t(0);
}

void DrawUserSignature(DocWindow window, const Rect* page, int16_t, int16_t pageNumber, Boolean firstPage,
                       const void* sheet)
{
    HeaderFooter h;
    if (!page || !Shown(window, &h) || (firstPage && !(h.flags & kOnFirstPage)))
        return;
    const auto* name = sheet ? static_cast<const SheetRec*>(sheet)->name : nullptr;
    const std::string text = ComposedText(NotebookOf(window), h, pageNumber, name);
    Str255 pascal{};
    pascal[0] = uint8_t(text.size());
    std::memcpy(pascal + 1, text.data(), text.size());

    TextFont(h.font);
    TextSize(h.size);
    TextFace(h.style);
    SetForeColor(h.color, 1.0f, 1.0f, nullptr);
    FontInfo info{};
    GetFontInfo(&info);
    const int16_t lineHeight = int16_t(info.ascent + info.descent + info.leading);
    const int16_t width = UTF8StringWidth(pascal);
    const int16_t row = int16_t((h.position - 1) / 3), column = int16_t((h.position - 1) % 3);
    Rect box{};
    if (row == 0) {
        box.top = int16_t(page->top + 5);
    } else if (row == 1) {
        box.top = int16_t(page->top + (page->bottom - page->top - lineHeight) / 2);
    } else {
        box.top = int16_t(page->bottom - lineHeight);
    }
    box.bottom = int16_t(box.top + lineHeight);
    if (column == 0)
        box.left = page->left;
    else if (column == 1)
        box.left = int16_t((page->left + page->right) / 2 - width / 2);
    else
        box.left = int16_t(page->right - width - width / 10);
    box.right = int16_t(box.left + width);
    InsetRect(&box, -1, 0);
    DrawUTF8PStringInQDRect(pascal, &box, 0, 0, false, nullptr);

    static constexpr RGBColor kBlack = {0, 0, 0};
    TextMode(srcOr);
    TextFont(0);
    TextSize(0);
    TextFace(0);
    RGBForeColor(&kBlack);
}
