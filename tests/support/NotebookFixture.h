// NotebookFixture.h - a document for a test: a new document's notebook, made by NewNoteBook (data sheet 1,
// the outliner 2, the slide sorter 3, no drawings, empty lists), registered in a fresh open-document registry
// as the current document, shown in a WindowFixture window (whose state keeps the document index).
// Further documents may join that registry (without becoming current). Sheets and drawing records can be
// added, and colours on demand (a colour list, its table, extended and spot colour data; a new notebook has
// none until asked). The destructor disposes of the notebook and everything it holds; the fixture that made the
// registry disposes of it too and leaves no current document.
#pragma once

#include "core/DocList.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/color/ColorEntries.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/printing/Printing.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"
#include "tests/support/WindowFixture.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace test_support {

class NotebookFixture {
public:
    enum Registry { kFreshRegistry, kJoinRegistry };

    explicit NotebookFixture(const WindowFixture& shownIn, Registry registry = kFreshRegistry)
        : window(shownIn.window), ownsRegistry(registry == kFreshRegistry)
    {
        if (ownsRegistry)
            InitDocHandles();
        // The notebook a new document window makes. Making it names the window and gives its state the
        // data sheet's class: the window stays as the test made it (its state and title are put back).
        const WStateRec state = shownIn.State();
        CFStringRef title = nullptr;
        CopyWindowTitleAsCFString(window, &title);
        EXPECT_EQ(NewNoteBook(window), 1);
        notebook = shownIn.State().classData;
        shownIn.State() = state;
        if (!title)
            title = CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
        SetWindowTitleWithCFString(window, title);
        CFRelease(title);
        // What the document window sets once the notebook is made, and the chart info list that chart data
        // creation makes.
        NoteBookRec& nb = Book();
        nb.lastDrawingMade = kNoSheet;
        nb.lastPageId = nb.lastDataSheetId = nb.lastTemplateId = -1;
        nb.lastChartId = 0;
        Handle info = NewListHandle(kListKindBS);
        Book().infoList = info;

        docIndex = AddNewDoc(window, notebook);
        shownIn.State().docIndex = docIndex;
        if (ownsRegistry)
            SwitchToDoc(docIndex);
    }
    ~NotebookFixture()
    {
        for (int16_t i = 0; SheetRec* sheet = NotebookSheetAt(notebook, i); ++i) {
            DeleteHandle(sheet->content);
            DeleteHandle(sheet->extra);
            DeleteHandle(sheet->titles);
        }
        NoteBookRec& nb = Book();
        // The print objects and records the notebook was made with, as closing its window lets them go.
        for (PMObject o : {PMObject(nb.dataPrintSettings), PMObject(nb.dataPageFormat), PMObject(nb.drawPrintSettings),
                           PMObject(nb.drawPageFormat)})
            if (o.Id())
                PMRelease(o);
        for (Handle h : {nb.gatherList, nb.chartList, nb.calcList, nb.infoList, nb.links, nb.importLinks,
                         nb.drawings, nb.colorList, nb.colorTable, nb.customColors, nb.spotColors, nb.printHeader,
                         nb.drawPrintRecord, nb.dataPrintRecord})
            DeleteHandle(h);
        DisposeHandle(notebook);
        if (ownsRegistry)
            DisposeDocumentRegistry();
    }
    // Disposes of the open-document registry and forgets the current document and its globals.
    static void DisposeDocumentRegistry()
    {
        DeleteHandle(GlobalDocList);
        DeleteHandle(DocStack);
        GlobalDocList = nullptr;
        DocStack = nullptr;
        DocStackTop = 0;
        global_NoteBook = 0;
        gOut = nullptr;
        gSorterList = nullptr;
    }
    NotebookFixture(const NotebookFixture&) = delete;
    NotebookFixture& operator=(const NotebookFixture&) = delete;

    NoteBookRec& Book() const { return *reinterpret_cast<NoteBookRec*>(*notebook); }
    SheetRec& Sheet(int16_t index) const { return *NotebookSheetAt(notebook, index); }

    // Appends a sheet with these flags (text 0x02, sorter 0x10, outliner 0x20, none: data), made as the
    // notebook makes one of its kind, and answers its id.
    int16_t AddSheet(uint32_t flags)
    {
        int16_t kind = flags & kSheetFlagSorter ? kContentSorter
                       : flags & kSheetFlagOutliner ? kContentOutliner
                       : flags & kSheetFlagText ? kContentText
                                                : kContentData;
        int16_t id = ::AddSheet(window, notebook, kind);
        EXPECT_GT(id, 0);
        if (SheetRec* sheet = SheetToPtr(notebook, id))
            sheet->flags = flags;
        return id;
    }

    // Appends a drawing record (flags: 0x04 background, 0x10 layout template, neither a page) with a new
    // drawing id, belonging to the fixture's window; answers the id.
    int16_t AddDrawing(uint16_t flags, Handle elements = nullptr, Handle windowState = nullptr)
    {
        int16_t index = GetOpenDrawing(notebook);
        EXPECT_GE(index, 0);
        int16_t id = static_cast<int16_t>(Book().lastDrawingId + 1);
        Book().lastDrawingId = id;
        DrawRec& rec = reinterpret_cast<DrawRec*>(*Book().drawings)[index];
        rec.flags = flags;
        rec.id = id;
        rec.window = window;
        rec.elements = elements;
        rec.windowState = windowState;
        SetIndexTable(notebook);
        return id;
    }

    // ---- Colours --------------------------------------------------------------------------------------
    // A colour list of kDocumentColorCount entries: index i is the grey 80 i / 10000, except 0 white,
    // 1 black and 5 blue (one hue among the greys). No table until BuildColorTable.
    void UseGreyColors()
    {
        UseColors({});
        for (int16_t i = 0; i < kDocumentColorCount; ++i) {
            int16_t v = int16_t(80 * i);
            ColorEntry(i) = {v, v, v, 0, 0, 0, int16_t(10000 - v), 0};
        }
        ColorEntry(0) = {10000, 10000, 10000, 0, 0, 0, 0, 0};
        ColorEntry(1) = {0, 0, 0, 0, 0, 0, 10000, 0};
        ColorEntry(5) = {0, 0, 10000, 10000, 10000, 0, 0, 0};
    }
    // The application's default colour list ('COLL' 1003 of the resource chain: int16 count, then big-endian
    // 16-byte entries), as a new document has it, with its table; false (and grey colours) without the
    // resource.
    bool UseApplicationColors()
    {
        UseGreyColors();
        Handle list = GetResource(FOUR_CHAR_CODE("COLL"), 1003);
        if (!list || GetHandleSize(list) < 2)
            return false;
        auto word = [&](Size at) {
            const auto* p = reinterpret_cast<const uint8_t*>(*list) + at;
            return int16_t(uint16_t(p[0] << 8 | p[1]));
        };
        const int16_t count = std::min<int16_t>(word(0), int16_t((GetHandleSize(list) - 2) / 16));
        for (int16_t i = 0; i < count && i < kDocumentColorCount; ++i) {
            const Size at = 2 + 16 * Size(i);
            ColorEntry(i) = {word(at), word(at + 2), word(at + 4), word(at + 6), word(at + 8), word(at + 10),
                             word(at + 12), uint16_t(word(at + 14))};
        }
        ReleaseResource(list);
        BuildColorTable();
        return true;
    }
    // A colour list of these entries, index 0 first; an empty list stands for kDocumentColorCount zeroed
    // entries (black in no ink).
    void UseColors(std::initializer_list<ColorEntryRec> entries)
    {
        int16_t count = entries.size() ? int16_t(entries.size()) : kDocumentColorCount;
        Handle list = NewHandleClear(Size(2 + sizeof(ColorEntryRec) * count));
        ASSERT_TRUE(list);
        DeleteHandle(Book().colorList);
        Book().colorList = list;
        Colors().count = count;
        int16_t i = 0;
        for (const ColorEntryRec& e : entries)
            Colors().entries[i++] = e;
    }
    ColorListRec& Colors() const { return **THandle<ColorListRec>(Book().colorList); }
    ColorEntryRec& ColorEntry(int16_t index) const { return Colors().entries[index]; }
    // The colour table the document keeps, made from its list (replacing one made before).
    void BuildColorTable()
    {
        CTabHandle table = ColorListToColorTable(THandle<ColorListRec>(Book().colorList));
        ASSERT_TRUE(table);
        DeleteHandle(Book().colorTable);
        Book().colorTable = table;
    }
    CTabHandle ColorTable() const { return CTabHandle(Book().colorTable); }
    // The extended colour value of user colour index (90 to 121); the 32 values are made on first use.
    CMColor& CustomColor(int16_t index)
    {
        if (!Book().customColors)
            Book().customColors = NewHandleClear(32 * sizeof(CMColor));
        return reinterpret_cast<CMColor*>(*Book().customColors)[index - kFirstUserColor];
    }
    // The spot colour record of user colour index (90 to 121); the 32 records are made on first use.
    ExtendedPantoneColor& SpotRecord(int16_t index)
    {
        if (!Book().spotColors)
            Book().spotColors = NewHandleClear(32 * sizeof(ExtendedPantoneColor));
        return reinterpret_cast<ExtendedPantoneColor*>(*Book().spotColors)[index - kFirstUserColor];
    }
    // Writes the spot record at position (0 to 31) byte by byte as a document stores it: the name's first
    // bytes after the given length byte, the book number at 78 and the colour number at 80.
    void PutSpot(int16_t position, const char* name, int16_t book, int16_t number, uint8_t lengthByte)
    {
        char* r = reinterpret_cast<char*>(&SpotRecord(int16_t(kFirstUserColor + position)));
        r[0] = static_cast<char>(lengthByte);
        std::memcpy(r + 1, name, std::min<size_t>(std::strlen(name), 63));
        std::memcpy(r + 78, &book, 2);
        std::memcpy(r + 80, &number, 2);
    }

    DocWindow window;
    bool ownsRegistry;
    Handle notebook;
    int16_t docIndex = -1;
};

}  // namespace test_support
