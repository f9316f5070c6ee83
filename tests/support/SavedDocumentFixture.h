// SavedDocumentFixture.h - a document that holds something of every kind a document file stores, built into a
// NotebookFixture's new notebook through the landed code: three data sheets (numbers in every number and date
// style, text, NaN and both infinities, a sparse far cell), the outliner and the sorter a new notebook has, a
// text sheet, two drawing pages and a background (each with its element table), a font list, the colour list,
// the extended and spot colour tables, a data link and its placement, the print header, a title and the
// document's counters.
// Scale: rows per data sheet and extra data sheets, for benchmarks.
#pragma once

#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/PageSetup.h"
#include "drawing/core/ElementTable.h"
#include "tests/support/NotebookFixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace test_support {

struct SavedDocumentOptions {
    int16_t rows = 24;            // rows of each data sheet
    int16_t columns = 6;
    int16_t extraDataSheets = 2;  // beside the new notebook's data sheet
    bool farCell = true;          // one cell at (900, 40)
};

// A memory element table of count displayed shapes of one type.
inline Handle FixtureShapeTable(int16_t type, int32_t top, int16_t count)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(kElementTableHeaderSize + kElementSlotSize * count), 0);
    auto& header = *reinterpret_cast<ElementTableRec*>(bytes.data());
    header.first = 0;
    header.last = static_cast<int16_t>(count - 1);
    header.freeHead = -1;
    header.capacity = header.count = count;
    header.platform = 1;
    for (int16_t i = 0; i < count; ++i) {
        auto& e = *reinterpret_cast<ElementRec*>(bytes.data() + kElementTableHeaderSize + kElementSlotSize * i);
        const LargeRectRec rect{(top + 20 * i) * 256, 10 * 256, (top + 20 * i + 15) * 256, 90 * 256};
        e.type = type;
        e.next = i + 1 < count ? static_cast<int16_t>(i + 1) : int16_t(-1);
        e.previous = static_cast<int16_t>(i - 1);
        e.bounds = e.defRect = rect;
        e.attr.graphic.fillPattern = static_cast<int16_t>(1 + i);
        e.attr.graphic.penWidth = 256;
        e.typeData[1] = rect.left;
        e.typeData[2] = rect.top;
        e.typeData[3] = rect.right;
        e.typeData[4] = rect.bottom;
        std::memset(reinterpret_cast<uint8_t*>(&e) + 78, 0xCC, 2);
    }
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// Cells of data sheet k: row 0 text labels; below, numbers in every number style and date style, with
// NaN and the infinities among them.
inline Handle FixtureCells(int16_t k, const SavedDocumentOptions& o)
{
    Handle block = CellNewHandle();
    for (int16_t c = 0; c < o.columns; ++c) {
        CellValueRec t{};
        t.flags = kCellText | kCellJustSet | static_cast<uint8_t>(c % 3);
        std::snprintf(t.text, sizeof t.text, "Series %d.%d", k, c);
        CellBufferSet(block, &t, 0, c);
    }
    for (int16_t r = 1; r < o.rows; ++r)
        for (int16_t c = 0; c < o.columns; ++c) {
            CellValueRec v{};
            const int kind = (r * o.columns + c) % 29;
            if (kind < 16) {
                v.flags = kCellNumber | kCellFormatted;
                v.n.format = static_cast<int16_t>((kind << 8) | (r % 7) | (kind & 1 ? 0x1000 : 0) |
                                                  (kind & 2 ? 0x4000 : 0));
                v.n.formatExtra = kind == 1 ? 0x0407 : 0;
                v.n.number = (r - 3.5) * 1234.0625 + c * 0.001;
            } else if (kind < 26) {
                v.flags = kCellDate | kCellFormatted;
                v.n.format = static_cast<int16_t>(0x8000 | ((kind - 16) << 8) | (r & 3));
                v.n.number = 2.0e9 + r * 86400.0 + c;
            } else {
                v.flags = kCellNumber;
                v.n.number = kind == 26   ? std::numeric_limits<double>::quiet_NaN()
                             : kind == 27 ? std::numeric_limits<double>::infinity()
                                          : -std::numeric_limits<double>::infinity();
            }
            CellBufferSet(block, &v, r, c);
        }
    if (o.farCell) {
        CellValueRec far{};
        far.flags = kCellNumber;
        far.n.number = 6.02214076e23;
        CellBufferSet(block, &far, 900, 40);
    }
    CellTrim(block);
    CellCompact(block);
    return block;
}

inline void BuildSavedDocument(NotebookFixture& f, const SavedDocumentOptions& o = {})
{
    for (int16_t i = 0; i < o.extraDataSheets; ++i)
        f.AddSheet(kSheetFlagSeriesInColumns);
    f.AddSheet(kSheetFlagText);
    int16_t dataSheet = 0;
    for (int16_t i = 0; SheetRec* s = NotebookSheetAt(f.notebook, i); ++i) {
        s = NotebookSheetAt(f.notebook, i);
        if ((s->flags & kSheetFlagsNotData) != 0)
            continue;
        Handle cells = FixtureCells(dataSheet++, o);
        s = NotebookSheetAt(f.notebook, i);
        DeleteHandle(s->content);
        s->content = cells;
        s->rowHeight = 18 * 256;
        s->colEdge[3] += 512;
    }
    f.AddDrawing(0, FixtureShapeTable(kDrawingTypeRect, 10, 3));
    f.AddDrawing(0, FixtureShapeTable(kDrawingTypeOval, 40, 2));
    f.AddDrawing(0x04, FixtureShapeTable(kDrawingTypeRRect, 5, 1));
    for (int16_t i = 0; i < f.Book().drawingCount; ++i) {
        DrawRec& d = reinterpret_cast<DrawRec*>(*f.Book().drawings)[i];
        const char* name = i == 2 ? "Backdrop" : i == 0 ? "Page one" : "Page two";
        d.name[0] = static_cast<uint8_t>(std::strlen(name));
        std::memcpy(d.name + 1, name, d.name[0]);
        d.bounds = Rect{static_cast<int16_t>(20 + i), 30, 400, 500};
        d.window = DocWindow{};   // closed pages: a saved page's window block comes from its record
        d.windowState = Handle::FromId(kNoWindowMarker);
    }

    f.UseGreyColors();
    for (int16_t k = 0; k < 32; ++k)
        f.PutSpot(k, k % 2 ? "Spot orange" : "Spot teal", static_cast<int16_t>(k + 1), static_cast<int16_t>(3 * k), 11);
    NoteBookRec& nb = f.Book();
    if (!nb.customColors)
        nb.customColors = NewHandleClear(256);
    for (int16_t k = 0; k < 128; ++k)
        reinterpret_cast<uint16_t*>(*nb.customColors)[k] = static_cast<uint16_t>(k * 509);

    Handle fonts = NewHandleClear(2 * 68);
    std::memcpy(*fonts, "\x09Helvetica", 10);
    std::memcpy(*fonts + 68, "\x05Times", 6);
    reinterpret_cast<int16_t*>(*fonts + 64)[0] = 21;
    reinterpret_cast<int16_t*>(*fonts + 68 + 64)[1] = 20;
    NotebookHeader(f.notebook)->fontList = fonts;

    Handle header = NewHandleClear(kPrintHeaderSize);
    (*header)[0] = 4;
    CellValueRec value{};
    value.flags = kCellNumber | kCellFormatted;
    value.n.number = 2026.5;
    value.n.format = 0x0202;
    std::memcpy(*header + 4, &value, 2 + 16);
    std::memcpy(*header + 4 + 258 + 30, "Page header text", 16);
    NotebookHeader(f.notebook)->printHeader = header;

    // A data link (an alias record of the toolbox's form, then the 544-byte link record) keyed by sheet id
    // + 1, and where the imported range was placed.
    {
        std::vector<uint8_t> item = {'a', 'l', 'i', 's', 0, 1, 0, 24, 0, 0};
        item.resize(10 + 24, 'p');
        std::vector<uint8_t> link(544, 0);
        const uint16_t flags = 3;
        const int16_t bottom = 32767;
        const int32_t type = 0x584C5358;   // 'XLSX'
        std::memcpy(link.data(), &flags, 2);
        std::memcpy(link.data() + 6, &bottom, 2);
        std::memcpy(link.data() + 14, "/home/u/data.xlsx", 18);
        std::memcpy(link.data() + 270, "Sheet 2", 8);
        std::memcpy(link.data() + 526, &type, 4);
        link[543] = 0xBB;   // the record's closing pad byte, as the library's memory form holds it
        item.insert(item.end(), link.begin(), link.end());
        Handle links = NewListHandle(kListKindBS);
        SetListItem(links, 0, 2, item.data(), static_cast<int32_t>(item.size()));
        NotebookHeader(f.notebook)->links = links;
        uint8_t place[38] = {};
        place[0] = 4;
        std::memcpy(place + 6, "B3:F20", 7);
        Handle locations = NewListHandle(kListKindBS);
        SetListItem(locations, 0, 2, place, sizeof place);
        NotebookHeader(f.notebook)->importLinks = locations;
    }

    NoteBookRec& b = f.Book();
    const char title[] = "Fixture notebook";
    b.title[0] = static_cast<uint8_t>(sizeof title - 1);
    std::memcpy(b.title + 1, title, sizeof title - 1);
    b.docStamp[0] = 0xC0FFEE01;
    b.docStamp[1] = 0x00ABCDEF;
    b.pageSetup.pageHeight = 792 * 256;
    b.pageSetup.pageWidth = 612 * 256;
    b.pageSetup.pageScale = 0x00030002;
    b.pageSetup.pageOptions = 1;
    b.reserved4[7] = 9;
    b.chartIdCounter = 3;
}

}  // namespace test_support
