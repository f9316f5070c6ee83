// DocumentWindows.cpp - window classes by identity, and the outline data of a sheet.
//
// OutlineDataRec: a 26-byte header, then one item per outline entry.
// OFFSET SIZE FIELD (header)
//   18     4  text list: the sheet's content handle (not stored; attached here)
//   24     2  item count n
// Version 2 items are 22 bytes (handle size 26 + 22 n); version 1 items 12 bytes: item id (2), level (1),
// flags (1), start (4), height (4). A version 2 item: item id (2), level (1), icon (1), flags (4), start
// (4), height (4), page id (2), window-state handle (4).
#include "document/windows/DocumentWindows.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/BackgroundEditing.h"
#include "document/windows/library/LibraryWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowClasses.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstring>

Handle gOut = nullptr;
int16_t ProtoChartToUse = -1;

DocWindow TemplateToolWindow = 0;

Rect ToolBoundN(int16_t n)
{
    // title, text, chart and picture masters, then the background button; pixels below the top inset
    static constexpr Rect kTools[5] = {{0, 0, 20, 21}, {0, 23, 20, 44}, {0, 46, 20, 67}, {0, 69, 20, 90}, {0, 92, 20, 117}};
    if (n < 0 || n > 4)
        return Rect{0, 0, 0, 0};
    Rect r = kTools[n];
    WStateHandle state = TemplateToolWindow ? GetWindowState(TemplateToolWindow) : WStateHandle();
    const int16_t inset = state ? (**state).viewRect.top : int16_t(0);
    r.top = int16_t(r.top + inset);
    r.bottom = int16_t(r.bottom + inset);
    return r;
}

uint8_t HiddenApplicator = 1;   // shown first by the user (the layout view button)
int16_t EditingBackground = 0;
int16_t BackgroundID = 0;
int16_t PageID = 0;
int32_t fromSheet = -1;
uint8_t switchingToSlideShow = 0;
int16_t drawWindDeleted = 0;

DocWindow CurrentWindowDrawn = 0;

namespace {

constexpr Size kOutlineHeader = 26;
constexpr Size kOutlineTextList = 18;
constexpr Size kOutlineCount = 24;
constexpr Size kItemV1 = 12;
constexpr Size kItemV2 = 22;

int16_t ReadInt16(const char* p)
{
    int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

Boolean GetOutlinerPTitle(DocWindow window, int16_t pageId, unsigned char* title)
{
    if (!title)
        return false;
    title[0] = 0;
    Handle notebook = window ? WindowNotebook(window) : Handle();
    if (!notebook)
        notebook = GetCurrentNoteBook();
    DrawRec* drawing = nullptr;
    if (!notebook || !IDtoPDrawHandle(notebook, pageId, &drawing))
        return false;
    std::memcpy(title, drawing->name, size_t(std::min<uint8_t>(drawing->name[0], 63)) + 1);
    title[0] = std::min<uint8_t>(title[0], 63);
    return true;
}

Boolean SetOutlinerPTitle(DocWindow window, int16_t pageId, const unsigned char* title)
{
    Handle notebook = window ? WindowNotebook(window) : Handle();
    if (!notebook)
        notebook = GetCurrentNoteBook();
    DrawRec* drawing = nullptr;
    if (!title || !notebook || !IDtoPDrawHandle(notebook, pageId, &drawing))
        return false;
    const uint8_t length = std::min<uint8_t>(title[0], 63);
    drawing->name[0] = length;
    std::memcpy(drawing->name + 1, title + 1, length);
    return true;
}

int16_t GetOutlineHandleVersion(Handle outline)
{
    if (!outline || !IsValidHdl(outline))
        return 0;
    const Size size = GetHandleSize(outline);
    if (size < kOutlineHeader)
        return 1;
    const int16_t count = ReadInt16(*outline + kOutlineCount);
    if (count >= 0 && size == kOutlineHeader + kItemV2 * count)
        return 2;
    // A count the handle cannot hold even as 12-byte items is cut to the items it holds.
    if (count > 0 && size < kOutlineHeader + kItemV1 * count) {
        const int16_t held = int16_t((size - kOutlineHeader) / kItemV1);
        std::memcpy(*outline + kOutlineCount, &held, sizeof held);
    }
    return 1;
}

Handle GetOutlineHandleV2(Handle notebook, int16_t index)
{
    SheetRec* sheet = NotebookSheetAt(notebook, index);
    if (!sheet || !(sheet->flags & (kSheetFlagText | kSheetFlagOutliner)))
        return nullptr;
    Handle outline = sheet->extra;
    if (!IsValidHdl(outline) || GetHandleSize(outline) < kOutlineHeader)
        return nullptr;
    int16_t count = ReadInt16(*outline + kOutlineCount);
    if (count < 0 || GetHandleSize(outline) != kOutlineHeader + kItemV2 * count) {
        outline = ConvertOutlineDataHandleV1toV2(outline);
        if (!outline)
            return nullptr;
        sheet = NotebookSheetAt(notebook, index);   // the allocation may have moved the notebook
        sheet->extra = outline;
    }
    Handle textList = sheet->content;
    std::memcpy(*outline + kOutlineTextList, &textList, sizeof textList);
    return outline;
}

int16_t GetAnOutliner(DocWindow window, Handle notebook)
{
    int16_t id = GetOutlinerID(notebook);
    if (id < 0)
        id = AddSheet(window, notebook, kContentOutliner);
    if (NoteBookRec* nb = NotebookHeader(notebook); nb && id >= 0)
        nb->outlinerId = id;
    return id;
}

void InitOutline(DocWindow, Handle, SheetRec* sheet)
{
    SetWatch();
    if (!sheet || !IsValidHdl(sheet->extra) || GetHandleSize(sheet->extra) < kOutlineHeader)
        return;
    // Text from 22 to 400 points, no item open, no items, the first item id 1.
    char* header = *sheet->extra;
    std::memset(header, 0, kOutlineHeader);
    const int32_t left = 5632, right = 102400;
    const int16_t noItem = -1, firstId = 1;
    std::memcpy(header, &left, sizeof left);
    std::memcpy(header + 4, &right, sizeof right);
    std::memcpy(header + 12, &noItem, sizeof noItem);
    std::memcpy(header + 22, &firstId, sizeof firstId);
    Handle textList = sheet->content;
    std::memcpy(header + kOutlineTextList, &textList, sizeof textList);
}
