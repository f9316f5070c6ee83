// OutlineFixture.h - a new document's outline made current (gOut) and filled from a table of rows (level,
// kind, text), each item inserted as the outline inserts items; read back as rows with levels, kinds,
// icons and texts. Its window is a text window (TXWindowClass) unless a class is given (OutlinerClass: the
// outline view).
#pragma once

#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_support {

struct OutlineRow {
    int level;
    uint32_t kind;
    std::string text;
    int icon = -1;   // -1: not compared
    bool operator==(const OutlineRow& o) const
    {
        return level == o.level && kind == o.kind && text == o.text && (icon < 0 || o.icon < 0 || icon == o.icon);
    }
};

inline std::ostream& operator<<(std::ostream& out, const OutlineRow& r)
{
    return out << "{" << r.level << ", 0x" << std::hex << r.kind << std::dec << ", \"" << r.text << "\", " << r.icon << "}";
}

// The text of the item at index of the current outline: the open item's from its edit text, another's read
// in place; "?" when there is none.
inline std::string OutlineItemText(int16_t index)
{
    const OutlineItemRec* item = OutlineItemPtr(gOut, index);
    if (!item)
        return "?";
    const char* chars = nullptr;
    int32_t length = 0;
    if (OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt) == index) {
        TXHandle edit(Handle::FromId(OutlineGet<uint32_t>(gOut, kOutlineEditTextAt)));
        if (IsValidHdl(edit) && TXGetText(edit, &chars, &length))
            return std::string(chars, size_t(length));
    }
    JustGetText(gOut, item->itemId, &chars, &length);
    return chars ? std::string(chars, size_t(length)) : "?";
}

class OutlineFixture {
public:
    explicit OutlineFixture(ProcPtr classProc = ProcedureID(TXWindowClass)) : window(classProc), book(window)
    {
        gOut = GetOutlineHandleV2(book.notebook, GetOutlinerIndex(book.notebook));
        EXPECT_TRUE(gOut);
    }
    ~OutlineFixture()
    {
        DisposeOutlineEditText(gOut);
        CommitUndo(window.window);
    }

    SheetRec* Outliner() const { return NotebookSheetAt(book.notebook, GetOutlinerIndex(book.notebook)); }

    // Appends an item of level, kind bits and text (flags: more flag bits).
    void Add(int level, uint32_t kind, const std::string& text, uint32_t flags = 0)
    {
        NewOutlineItemRec request{};
        SetNewItem(&request, Outliner(), -1, OutlineGet<int32_t>(gOut, kOutlineTotalHeightAt), int16_t(level));
        request.text = text.data();
        request.textLength = int32_t(text.size());
        ASSERT_EQ(InsertNewOutlineItem(0, &request), 1);
        OutlineItemRec* item = OutlineItemPtr(gOut, int16_t(OutlineItemCount(gOut) - 1));
        item->flags = kind | flags;
        FixupOutlineStarts(gOut);
        InitOutlineLeafFlags(gOut);
    }
    void Fill(const std::vector<OutlineRow>& rows)
    {
        for (const OutlineRow& r : rows)
            Add(r.level, r.kind, r.text);
    }

    std::string Text(int16_t index) const { return OutlineItemText(index); }
    std::vector<OutlineRow> Rows() const
    {
        std::vector<OutlineRow> out;
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
            const OutlineItemRec* item = OutlineItemPtr(gOut, i);
            out.push_back({item->level, item->flags & kOutlineItemKindMask, Text(i), item->icon});
        }
        return out;
    }
    int16_t Current() const { return OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt); }

    WindowFixture window;
    NotebookFixture book;
};

}  // namespace test_support
