// EpsPdfListTest.cpp - the document's list of EPS conversions: appending, replacing, emptying, reading
// back, and the check of a list just read from a document.
#include "document/notebook/EpsPdfList.h"

#include "UI_Sources/UIFile/NotebookFile.h"
#include "framework/Utilities.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

// Gives each test a notebook whose conversion list hangs from pdfData. The list is a 16-byte head
// followed by 4-byte slots: calls number the conversions from 1, while the entries array starts at
// 0, so conversion n sits in entries[n - 1].
struct EpsPdfListTest : ::testing::Test {
    WindowFixture window;
    NotebookFixture doc{window};

    // The conversions go first, because their handles are known only through the list's slots. A
    // test that leaves pdfData null or naming no handle has nothing to free.
    void TearDown() override
    {
        // The fixup test points this global at its notebook. Clearing it keeps a later test from
        // finding a notebook that is gone.
        LoadedNoteBook = nullptr;
        const Handle list = doc.Book().pdfData;
        if (!IsValidHdl(list))
            return;
        const uint32_t count = (**THandle<EPSPDFListRec>(list)).count;
        // Slot n ends at byte 16 + 4n, so the walk stops at the count or at the block's end,
        // whichever comes first. With a count of 1000 in a 24-byte block, n = 2 passes (24 <= 24)
        // and n = 3 stops (28 > 24).
        for (uint32_t n = 1; n <= count && 12 + 4 * n + 4 <= uint32_t(GetHandleSize(list)); n++)
            DeleteHandle((**THandle<EPSPDFListRec>(list)).entries[n - 1]);
        DisposeHandle(list);
    }

    // The bytes are stored without their closing zero. A handle given to the list is freed with it
    // in TearDown.
    static Handle Pdf(const char* bytes)
    {
        Handle h = nullptr;
        EXPECT_EQ(PtrToHand(bytes, &h, Size(std::strlen(bytes))), noErr);
        return h;
    }
    // Count and Entry look at the raw list, because GetPDFDataForEPSClass can clear a slot while
    // reading it and would hide what was stored.
    uint32_t Count() { return (**THandle<EPSPDFListRec>(doc.Book().pdfData)).count; }
    Handle Entry(uint32_t n) { return (**THandle<EPSPDFListRec>(doc.Book().pdfData)).entries[n - 1]; }
};

TEST_F(EpsPdfListTest, AppendsAndReadsBackByIndex)
{
    EXPECT_EQ(GetPDFDataForEPSClass(1), nullptr) << "no list yet";
    const Handle a = Pdf("%PDF-a"), b = Pdf("%PDF-b"), c = Pdf("%PDF-c");
    EXPECT_EQ(SetPDFDataForEPSClass(a, kEPSPDFAppend), 1);
    EXPECT_EQ(GetHandleSize(doc.Book().pdfData), 20) << "a new list: count and one slot";
    EXPECT_EQ(SetPDFDataForEPSClass(b, kEPSPDFAppend), 2);
    EXPECT_EQ(SetPDFDataForEPSClass(c, 0), 3) << "index 0 appends";
    EXPECT_EQ(GetHandleSize(doc.Book().pdfData), 16 + 4 * 3);
    EXPECT_EQ(GetPDFDataForEPSClass(1), a);
    EXPECT_EQ(GetPDFDataForEPSClass(3), c);
    // 0 and 4 lie just outside the valid range 1 to 3.
    for (int32_t bad : {0, 4, -1, -2})
        EXPECT_EQ(GetPDFDataForEPSClass(bad), nullptr) << bad;
}

TEST_F(EpsPdfListTest, DeletingIndexThreeEmptiesEntryThreeAndKeepsTheCount)
{
    Handle pdfs[4];
    for (Handle& h : pdfs) {
        h = Pdf("%PDF-1.4");
        SetPDFDataForEPSClass(h, kEPSPDFAppend);
    }
    // A null conversion with an existing index empties that slot without closing the gap, so
    // conversion 4 can still be read as 4.
    EXPECT_EQ(SetPDFDataForEPSClass(nullptr, 3), 3);
    EXPECT_FALSE(IsValidHdl(pdfs[2])) << "the conversion is freed";
    EXPECT_EQ(Count(), 4u);
    EXPECT_EQ(Entry(3), nullptr);
    EXPECT_EQ(GetPDFDataForEPSClass(3), nullptr);
    EXPECT_EQ(GetPDFDataForEPSClass(4), pdfs[3]);

    const Handle again = Pdf("%PDF-again");
    EXPECT_EQ(SetPDFDataForEPSClass(again, 3), 3) << "an emptied entry is filled in place";
    EXPECT_EQ(GetPDFDataForEPSClass(3), again);
    EXPECT_EQ(SetPDFDataForEPSClass(Pdf("%PDF-5"), -7), 5) << "other negative indexes append";
}

TEST_F(EpsPdfListTest, MissingOrEmptyConversionsAreClearedWhenRead)
{
    const Handle empty = NewHandle(0);
    SetPDFDataForEPSClass(empty, kEPSPDFAppend);
    const Handle gone = Pdf("%PDF");
    SetPDFDataForEPSClass(gone, kEPSPDFAppend);
    DisposeHandle(gone);   // the entry now names a freed handle
    // The read itself writes null into the slot, so Entry(1) is looked at only afterwards.
    EXPECT_EQ(GetPDFDataForEPSClass(1), nullptr);
    EXPECT_EQ(Entry(1), nullptr);
    DisposeHandle(empty);
    EXPECT_EQ(GetPDFDataForEPSClass(2), nullptr);
    EXPECT_EQ(Entry(2), nullptr);
}

TEST_F(EpsPdfListTest, ShortOrOverCountedListsAreNotReadPastTheirEnd)
{
    doc.Book().pdfData = NewHandleClear(12);
    EXPECT_EQ(GetPDFDataForEPSClass(1), nullptr);
    EXPECT_EQ(doc.Book().pdfData, nullptr) << "a list under 20 bytes is disposed of";

    doc.Book().pdfData = NewHandleClear(12);
    EXPECT_EQ(SetPDFDataForEPSClass(Pdf("%PDF"), kEPSPDFAppend), 1) << "a short list is made whole";
    EXPECT_EQ(GetHandleSize(doc.Book().pdfData), 20);

    (**THandle<EPSPDFListRec>(doc.Book().pdfData)).count = 1000;   // as a damaged document may say
    // 500 is below the claimed count but past the single slot of a 20-byte block, so the block's
    // size has to bound the read as well.
    EXPECT_EQ(GetPDFDataForEPSClass(500), nullptr);
    // The index lies past the held slots, so the call appends: one slot is held, the new one is 2,
    // and the false count of 1000 is replaced.
    EXPECT_EQ(SetPDFDataForEPSClass(Pdf("%PDF"), 500), 2) << "appended after the entries the block holds";
    EXPECT_EQ(Count(), 2u);
}

TEST_F(EpsPdfListTest, FixupKeepsASoundListAndDiscardsADamagedOne)
{
    // FixupEPSPDFList takes no argument and works on this global, so it has to be set before the
    // first call.
    LoadedNoteBook = doc.notebook;
    EXPECT_EQ(FixupEPSPDFList(), 0) << "no list: nothing to discard";

    const Handle kept = Pdf("%PDF-kept");
    SetPDFDataForEPSClass(kept, kEPSPDFAppend);
    // Leaves a null second slot, which the fixup must accept as an emptied entry and not take for
    // damage.
    SetPDFDataForEPSClass(nullptr, kEPSPDFAppend);
    EXPECT_EQ(FixupEPSPDFList(), 0);
    EXPECT_EQ(GetPDFDataForEPSClass(1), kept);

    struct Damage {
        void (*spoil)(Handle list);
        const char* why;
    } damages[] = {
        {[](Handle list) { (**THandle<EPSPDFListRec>(list)).entries[1] = Handle::FromId(0x00ABCDEF); },
         "an entry that is no handle"},
        {[](Handle list) { (**THandle<EPSPDFListRec>(list)).count = 99; }, "a count past the end"},
        {[](Handle list) { SetHandleSize(list, 8); }, "shorter than 20 bytes"},
    };
    // The first pass adds to the sound list above, so its entries[1] is the null slot. Each fixup
    // leaves pdfData null, so later passes begin with a new two-entry list.
    for (const Damage& d : damages) {
        const Handle first = Pdf("%PDF-1");
        SetPDFDataForEPSClass(first, kEPSPDFAppend);
        SetPDFDataForEPSClass(Pdf("%PDF-2"), kEPSPDFAppend);
        d.spoil(doc.Book().pdfData);
        EXPECT_EQ(FixupEPSPDFList(), 1) << d.why << ": the document changed";
        EXPECT_EQ(doc.Book().pdfData, nullptr) << d.why;
    }

    doc.Book().pdfData = Handle::FromId(0x00ABCDEF);
    EXPECT_EQ(FixupEPSPDFList(), 1) << "a list that is no handle";
    EXPECT_EQ(doc.Book().pdfData, nullptr);
}

}  // namespace
