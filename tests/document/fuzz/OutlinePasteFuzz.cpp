// OutlinePasteFuzz.cpp - any bytes as tabbed outline text: imported from a file, pasted from the clipboard
// with any 'FLAG' kinds beside it, pasted at the top level, or pasted into an open item. Nothing may crash
// or overrun, and the outline stays sound: its handle holds its items, every item has an id below the next
// one with a text in the list, no item is deeper than 16 or more than one below the item before, and the
// starts are the running sum of the heights.
//
// Input: byte 0 bits 0-1 pick the route (0 a file import, 1 the clipboard with 'FLAG', 2 the top-level
// paste, 3 a paste into the item that byte 1 picks); for the clipboard, byte 1 says how many of the bytes
// after it (times 2) are 'FLAG' words, the rest being the text.
#include "chart/objects/ChartObjects.h"
#include "core/DocList.h"
#include "core/SparseList.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/WindowTable.h"
#include "shell/Startup.h"
#include "tests/support/FuzzApplication.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/files/Files.h"
#include "toolbox/scrap/Scrap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

using test_support::FuzzCheck;

void CheckOutline()
{
    const int16_t count = OutlineItemCount(gOut);
    FuzzCheck(count >= 0 && GetOutlineHandleVersion(gOut) == 2);
    Handle texts = OutlineTextList(gOut);
    const int16_t next = OutlineGet<int16_t>(gOut, kOutlineNextIdAt);
    int32_t top = 0;
    for (int16_t i = 0; i < count; ++i) {
        const OutlineItemRec item = *OutlineItemPtr(gOut, i);
        FuzzCheck(item.itemId >= 1 && item.itemId < next && GetItemOffset(texts, 0, item.itemId) > 0);
        FuzzCheck(item.level >= 0 && item.level <= 16);
        FuzzCheck(i == 0 ? item.level == 0 : item.level <= OutlineItemPtr(gOut, int16_t(i - 1))->level + 1);
        FuzzCheck(item.start == top);
        if (!(item.flags & kOutlineItemHidden))
            top += item.height;
    }
    FuzzCheck(OutlineGet<int32_t>(gOut, kOutlineTotalHeightAt) == top);
}

Handle BytesHandle(const uint8_t* data, size_t size)
{
    Handle h = NewHandle(Size(size));
    FuzzCheck(bool(h));
    if (size)
        std::memcpy(*h, data, size);
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (1u << 16))
        return 0;
    const test_support::ScratchFolder& scratch = test_support::StartFuzzApplication("outline-paste-fuzz", 240, 320);
    // One document for a run of inputs; its outline is cut back to its first page now and then, so that what
    // earlier inputs left stays bounded.
    static DocWindow window = 0;
    static int uses = 0;
    if (!window || !GetWindowState(window)) {
        window = test_support::NewFuzzDocument();
        uses = 0;
    }
    SwitchToDoc(GetDocumentIndexForQVDocWindow(window));
    Handle notebook = GetCurrentNoteBook();
    gOut = GetOutlineHandleV2(notebook, GetOutlinerIndex(notebook));
    FuzzCheck(bool(gOut));
    if (++uses % 50 == 0 || OutlineItemCount(gOut) > 2000) {
        DeSelectOutlineItem();
        DeleteOutlineItems(gOut, 1, INT16_MAX);
        FixupOutlineStarts(gOut);
    }
    if (OutlineItemCount(gOut) == 0)
        FuzzCheck(MakeAnotherItem(0, gOut, -1, "Page", 4, 0) == 1);

    const uint8_t route = data[0] & 3;
    const uint8_t* body = data + 2;
    const size_t length = size - 2;
    switch (route) {
    case 0: {
        const std::string path = scratch.Path("import.txt");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(body), std::streamsize(length));
        FileParamRec record;
        Str255 name{};
        name[0] = uint8_t(std::min<size_t>(path.size(), 255));
        std::memcpy(name + 1, path.data(), name[0]);
        FuzzCheck(FSMakeFSSpec(0, 0, name, &record.spec) == noErr);
        ImportIntoOutline(0, &record);
        break;
    }
    case 1: {
        const size_t flags = std::min<size_t>(size_t(data[1]) * 2 + (data[0] >> 7), length);
        KillScraps();
        ScrapRef scrap = 0;
        FuzzCheck(GetCurrentScrap(&scrap) == noErr);
        FuzzCheck(PutScrapFlavor(scrap, FOUR_CHAR_CODE("TEXT"), 0, Size(length - flags), body + flags) == noErr);
        FuzzCheck(PutScrapFlavor(scrap, FOUR_CHAR_CODE("FLAG"), 0, Size(flags), body) == noErr);
        PasteClip(0);
        KillScraps();
        break;
    }
    default: {
        if (route == 3)
            SelectOutlineItem(gOut, int16_t(data[1] % std::max<int16_t>(OutlineItemCount(gOut), 1)), 0);
        Handle text = BytesHandle(body, length);
        PasteSomeText(0, text, 1, route == 2 ? kPasteFromClipboardToTop : kPasteFromClipboard);
        DisposeHandle(text);
        break;
    }
    }
    // The rules every edit ends with hold after any paste.
    CleanOutlineLevels(0, gOut);
    InitOutlineLeafFlags(gOut);
    FixupOutlineStarts(gOut);
    CheckOutline();
    return 0;
}
