// LibraryItemsTest.cpp - the serialised element table: a table with a group, an element's own data and
// the table's lists flattened and rebuilt with the same structure, every element unselected; short,
// damaged and foreign handles answered with null and nothing left behind; chart parts whose poly-list
// offsets name no item of their list refused when read, so that nothing drawn reads outside the list.
#include "document/windows/library/LibraryItems.h"

#include "chart/objects/ChartObjects.h"
#include "core/MemReserve.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/ChartPolys.h"
#include "drawing/elements/placed/MovieClass.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t P = 256;

int16_t AddRect(ElementTableHandle table, int16_t type, int32_t side)
{
    const int16_t i = MakeNewElement(0, table, type, 0);
    EXPECT_GE(i, 0);
    ElementRec* e = ElementAt(table, i);
    SetLRect(&e->defRect, 0, 0, side * P, side * P);
    e->bounds = e->defRect;
    e->flags |= kElemFlagSelected;
    return i;
}

// A table of a polygon (points in its data handle), a group of two ovals and a rectangle, with a poly list.
ElementTableHandle Drawing()
{
    ElementTableHandle table = nullptr;
    EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
    const int16_t poly = AddRect(table, kDrawingTypePoly, 30);
    Handle points = NewHandle(24);
    for (int32_t k = 0; k < 6; ++k) {
        const int32_t v = k * P;
        std::memcpy(*points + 4 * k, &v, 4);
    }
    ElementAt(table, poly)->data = points;
    ElementTableHandle members = nullptr;
    EXPECT_EQ(MakeNewElemTable(&members, 0), 1);
    AddRect(members, kDrawingTypeOval, 5);
    AddRect(members, kDrawingTypeOval, 6);
    const int16_t group = AddRect(table, kDrawingTypeGroup, 6);
    ElementAt(table, group)->flags |= kElemFlagGroupTable;
    ElementAt(table, group)->data = members;
    AddRect(table, kDrawingTypeRect, 10);
    Handle polyList = NewHandle(12);
    std::memset(*polyList, 0x5A, 12);
    (*table)->polyList = polyList;
    return table;
}

Handle Serialise(ElementTableHandle table)
{
    FillHandleRec fill{};
    EXPECT_TRUE(InitFillHandle(&fill, 256));
    EXPECT_TRUE(SaveTableToHandle(table, &fill));
    return EndFillHandle(&fill);
}

TEST(LibraryItems, ATableComesBackWithItsStructureUnselected)
{
    ElementTableHandle table = Drawing();
    Handle flat = Serialise(table);
    ASSERT_TRUE(flat);
    ElementTableHandle back = MakeTableFromHandle(flat, 0, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(GetHandleSize(flat), 0) << "every block consumed";
    EXPECT_EQ((*back)->count, 3);
    ASSERT_TRUE(IsValidHdl((*back)->polyList));
    EXPECT_NE((*back)->polyList, (*table)->polyList) << "a handle of its own";
    EXPECT_EQ(GetHandleSize((*back)->polyList), 12);
    std::vector<int16_t> types;
    ForEachLinked(back, [&](int16_t i) {
        const ElementRec* e = ElementAt(back, i);
        types.push_back(e->type);
        EXPECT_EQ(e->flags & kElemFlagSelected, 0u);
    });
    EXPECT_EQ(types, (std::vector<int16_t>{kDrawingTypePoly, kDrawingTypeGroup, kDrawingTypeRect}));
    const ElementRec* poly = ElementAt(back, 0);
    ASSERT_TRUE(IsValidHdl(poly->data));
    EXPECT_EQ(GetHandleSize(poly->data), 24);
    EXPECT_EQ(std::memcmp(*poly->data, *ElementAt(table, 0)->data, 24), 0);
    ElementTableHandle members(ElementAt(back, 1)->data);
    ASSERT_TRUE(IsElementTable(members));
    EXPECT_EQ((*members)->count, 2);
    EXPECT_EQ(ElementAt(members, 1)->bounds.right, 6 * P);
    DisposeHandle(flat);
    DeleteATable(0, back, 0);
    DeleteATable(0, table, 0);
}

TEST(LibraryItems, ShortDamagedOrForeignHandlesGiveNoTable)
{
    ElementTableHandle table = Drawing();
    Handle flat = Serialise(table);
    const std::vector<uint8_t> bytes(*flat, *flat + GetHandleSize(flat));
    DisposeHandle(flat);
    auto rebuild = [](const std::vector<uint8_t>& b) {
        Handle h = NewHandle(Size(b.size()));
        if (!b.empty())
            std::memcpy(*h, b.data(), b.size());
        ElementTableHandle t = MakeTableFromHandle(h, 0, 0);
        DisposeHandle(h);
        const bool made = bool(t);
        DeleteATable(0, t, 0);
        return made;
    };
    ASSERT_TRUE(rebuild(bytes));
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(rebuild(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)))) << "cut to " << n;
    std::vector<uint8_t> foreign = bytes;
    foreign[8] = 0;   // written in the other byte order
    EXPECT_FALSE(rebuild(foreign));
    std::vector<uint8_t> loop = bytes;   // the first element's next link back to itself
    const size_t next = 4 + kElementTableHeaderSize + offsetof(ElementRec, next);
    loop[next] = 0;
    loop[next + 1] = 0;
    EXPECT_FALSE(rebuild(loop));
    for (size_t at = 0; at < bytes.size(); ++at) {   // any damaged byte: a clean answer
        std::vector<uint8_t> damaged = bytes;
        damaged[at] ^= 0xFF;
        rebuild(damaged);
    }
    EXPECT_EQ(MakeTableFromHandle(nullptr, 0, 0), nullptr);
    DeleteATable(0, table, 0);
}

// A chart label's text lies in its table's text list under the label's key: read back, the label names its
// new table, so its text is still there.
TEST(LibraryItems, AChartLabelReadBackKeepsItsText)
{
    ElementTableHandle table = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    const int16_t label = MakeNewElement(0, table, kDrawingTypeLabel, 0);
    ElementAt(table, label)->attr.text.size = 12;
    ASSERT_EQ(AddChartLabel(table, "Sales 2025", label, 0), noErr);
    ASSERT_NE(ElementAt(table, label)->flags & kElemFlagChartLabel, 0u);
    Handle flat = Serialise(table);
    ElementTableHandle back = MakeTableFromHandle(flat, 0, 0);
    DisposeHandle(flat);
    ASSERT_TRUE(back);
    EXPECT_EQ(ElementAt(back, label)->attr.text.labelTable, Handle(back));
    Handle record = GetLabelRecord(ElementAt(back, label));
    ASSERT_TRUE(record) << "the label's text is lost";
    char text[256];
    RecoverText(record, text, sizeof text);
    EXPECT_STREQ(text, "Sales 2025");
    DisposeHandle(record);
    DeleteATable(0, back, 0);
    DeleteATable(0, table, 0);
}

// A movie's record holds handles of the drawing it belongs to: a copy read back in the same process names
// none of them, so disposing of the copy leaves the original's poster and alias alone.
TEST(LibraryItems, AMovieReadBackNamesNoneOfTheOriginalsHandles)
{
    ElementTableHandle table = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    const int16_t movie = MakeNewElement(0, table, kDrawingTypeMoov, 0);
    MovieHandle record(NewHandleClear(sizeof(MovieRec)));
    Handle poster = NewHandleClear(10), alias = NewHandleClear(8);
    (**record).poster = PicHandle(poster);
    (**record).alias = alias;
    (**record).file.name[0] = 4;   // the file stays with the copy
    ElementAt(table, movie)->data = record;
    Handle flat = Serialise(table);
    ElementTableHandle back = MakeTableFromHandle(flat, 0, 0);
    DisposeHandle(flat);
    ASSERT_TRUE(back);
    const MovieRec copy = **MovieHandle(ElementAt(back, movie)->data);
    EXPECT_EQ(copy.poster, PicHandle());
    EXPECT_EQ(copy.alias, Handle());
    EXPECT_EQ(copy.file.name[0], 4);
    DeleteATable(0, back, 0);
    EXPECT_TRUE(IsValidHdl(poster)) << "the copy disposed of the original's poster";
    EXPECT_TRUE(IsValidHdl(alias));
    DeleteATable(0, table, 0);
}

// A drawing of one chart polygon (type 25) whose square of side 60 points at (40, 40) is the item at
// offset 2 of the table's poly list (an empty item comes first), drawn solid in colour 1.
class ChartPartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MemBoot();
        book.UseGreyColors();   // colour 1 is black
        ASSERT_TRUE(test_support::LoadPatterns());
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        std::vector<char> list(2);   // the empty item at 0
        const uint16_t n = 4;
        list.insert(list.end(), reinterpret_cast<const char*>(&n), reinterpret_cast<const char*>(&n) + 2);
        for (LargePointRec p : {LargePointRec{40 * P, 40 * P}, {40 * P, 100 * P}, {100 * P, 100 * P},
                                {100 * P, 40 * P}})
            list.insert(list.end(), reinterpret_cast<const char*>(&p), reinterpret_cast<const char*>(&p) + 8);
        Handle polyList = NewHandle(Size(list.size()));
        std::memcpy(*polyList, list.data(), list.size());
        (*table)->polyList = polyList;
        part = MakeNewElement(w.window, table, kDrawingTypeCPoly, ProcedureID(CPolyClass));
        ElementRec* e = ElementAt(table, part);
        e->subTable = polyList;
        e->polyOffset = 2;
        e->flags |= kElemFlagPolyList;
        GraphicElement& g = e->attr.graphic;
        g.fillPattern = g.linePattern = 3;
        g.fillColor = g.lineColor = 1;
        g.penWidth = int16_t(P);
        SetLRect(&e->bounds, 40 * P, 40 * P, 100 * P, 100 * P);
        e->defRect = e->bounds;
    }
    void TearDown() override { DeleteATable(0, table, 0); }

    // The table flattened and read back, or null.
    ElementTableHandle RoundTrip()
    {
        Handle flat = Serialise(table);
        ElementTableHandle back = MakeTableFromHandle(flat, w.window, 0);
        DisposeHandle(flat);
        return back;
    }
    // The table drawn on both paths; true when the middle of the square came out black on each.
    bool DrawsTheSquare(ElementTableHandle drawn)
    {
        bool black = true;
        for (auto path : {render_support::DrawPath::Quartz, render_support::DrawPath::QuickDraw}) {
            OSErr status = 1;
            const render_support::Picture picture = render_support::RenderTable(w.window, drawn, path, &status);
            black = black && status == noErr && picture.RGB(70, 70) == 0;
        }
        return black;
    }

    test_support::WindowFixture w;
    test_support::NotebookFixture book{w};
    ElementTableHandle table = nullptr;
    int16_t part = -1;
};

TEST_F(ChartPartsTest, AChartPolygonReadBackDrawsItsItem)
{
    ElementTableHandle back = RoundTrip();
    ASSERT_TRUE(back);
    const ElementRec* e = ElementAt(back, part);
    EXPECT_EQ(e->classProc, ProcedureID(CPolyClass));
    EXPECT_EQ(e->subTable, (*back)->polyList) << "the part draws from its own table's list";
    EXPECT_TRUE(DrawsTheSquare(back));
    EXPECT_EQ(ElementAt(back, part)->data, nullptr) << "the lent points are taken back";
    DeleteATable(0, back, 0);
}

// A stored offset that names no item of the list (past its end, or so near the top of 32 bits that adding
// the item's header wraps) makes the drawing unreadable instead of a draw that reads outside the list; so
// does a chart part that brings a handle of its own.
TEST_F(ChartPartsTest, AChartPartWhoseItemIsNotInItsListIsRefusedWhenRead)
{
    const int32_t listSize = int32_t(GetHandleSize((*table)->polyList));
    struct Case {
        const char* what;
        int16_t type;
        int32_t offset;
    };
    for (const Case& c : {Case{"polygon at the top of 32 bits", kDrawingTypeCPoly, INT32_MAX - 1},
                          Case{"polygon at the very top", kDrawingTypeCPoly, INT32_MAX},
                          Case{"polyline past the end", kDrawingTypeCPolyLine, listSize - 1},
                          Case{"curve at a negative offset", kDrawingTypeCBezier, -2},
                          Case{"multi-polygon at the top of 32 bits", kDrawingTypeCMultiPoly, INT32_MAX - 7},
                          Case{"multi-polygon over the square's points", kDrawingTypeCMultiPoly, 2}}) {
        SCOPED_TRACE(c.what);
        ElementRec* e = ElementAt(table, part);
        e->type = c.type;
        e->polyOffset = c.offset;
        ToolToClass(c.type, &e->classProc);
        ElementTableHandle back = RoundTrip();
        if (back)   // what a reader that lets the offset through would go on to do
            DrawsTheSquare(back);
        EXPECT_EQ(back, nullptr);
        DeleteATable(0, back, 0);
    }
    ElementRec* e = ElementAt(table, part);
    e->type = kDrawingTypeCPoly;
    e->polyOffset = 2;
    e->classProc = ProcedureID(CPolyClass);
    e->data = NewHandleClear(16);
    EXPECT_EQ(RoundTrip(), nullptr) << "a part with a data handle of its own";
}

// A chart part draws from its table's list and holds no table: one that also carries the sub-table flag is
// damaged. Let through, the list became its sub-table, and when a later element made the read fail, the
// list was freed as a table: the handles its point bytes spell were disposed of. Here the second point spells
// a live handle where a table keeps its poly list, and a slot count of -1 where a table keeps its capacity.
TEST_F(ChartPartsTest, AChartPartThatAlsoClaimsASubTableIsRefusedWhenRead)
{
    const Handle bystander = NewHandleClear(8);
    const int32_t spelled = int32_t(bystander.Id());
    std::memcpy(*(*table)->polyList + 12, &spelled, 4);
    std::memset(*(*table)->polyList + 16, 0xFF, 2);
    ElementRec* e = ElementAt(table, part);
    e->flags |= kElemFlagSubTable;
    e->subTable = nullptr;   // the sub-table it claims was never stored
    for (bool failsLater : {false, true}) {
        SCOPED_TRACE(failsLater ? "a later element fails the read" : "alone");
        int16_t later = -1;
        if (failsLater) {
            later = MakeNewElement(w.window, table, kDrawingTypeCPoly, ProcedureID(CPolyClass));
            ElementAt(table, later)->flags |= kElemFlagPolyList;
            ElementAt(table, later)->polyOffset = INT32_MAX;
        }
        ElementTableHandle back = RoundTrip();
        if (back)   // what a reader that let it through would leave to be deleted
            DeleteATable(0, back, 0);
        EXPECT_EQ(back, nullptr);
        EXPECT_TRUE(IsValidHdl(bystander));
        if (later >= 0)
            DeleteAnElement(table, later);
    }
    DisposeHandle(bystander);
    e = ElementAt(table, part);
    e->flags &= ~uint32_t(kElemFlagSubTable);
    e->subTable = (*table)->polyList;
}

}  // namespace

namespace {

// The serialised form of a drawing as the other byte order writes it, mirrored from ours block by block:
// lengths, table headers, slots (attributes and type data zero, so they read alike both ways), a polygon's
// points and a chart part's poly-list item.
class BigEndianMirror {
public:
    explicit BigEndianMirror(const std::vector<uint8_t>& native) : in_(native) {}
    std::vector<uint8_t> Run()
    {
        Table();
        return out_;
    }

private:
    std::vector<uint8_t> Block()
    {
        uint32_t n = 0;
        std::memcpy(&n, in_.data() + at_, 4);
        std::vector<uint8_t> b(in_.begin() + long(at_ + 4), in_.begin() + long(at_ + 4 + n));
        at_ += 4 + n;
        for (int shift = 24; shift >= 0; shift -= 8)
            out_.push_back(uint8_t(n >> shift));
        return b;
    }
    static void Rev(std::vector<uint8_t>& b, size_t at, size_t size) { std::reverse(b.begin() + long(at), b.begin() + long(at + size)); }
    void Emit(const std::vector<uint8_t>& b) { out_.insert(out_.end(), b.begin(), b.end()); }
    void Table()
    {
        std::vector<uint8_t> t = Block();
        ElementTableRec head;
        std::memcpy(&head, t.data(), sizeof head);
        Rev(t, 0, 4);
        t[4] = 0;
        for (size_t at : {6, 8, 10, 16, 18})
            Rev(t, at, 2);
        Rev(t, 12, 4);
        struct Slot {
            uint32_t flags;
            Handle data;
            int16_t next;
        };
        std::vector<Slot> slots(size_t(head.capacity));
        for (int16_t i = 0; i < head.capacity; ++i) {
            const size_t s = 20 + 128 * size_t(i);
            std::memcpy(&slots[size_t(i)].flags, t.data() + s + offsetof(ElementRec, flags), 4);
            std::memcpy(&slots[size_t(i)].data, t.data() + s + offsetof(ElementRec, data), 4);
            std::memcpy(&slots[size_t(i)].next, t.data() + s + offsetof(ElementRec, next), 2);
            Rev(t, s, 2);
            for (size_t at = 8; at < 56; at += 4)
                Rev(t, s + at, 4);
            for (size_t at : {86, 88, 90, 104, 106})
                Rev(t, s + at, 2);
            for (size_t at : {92, 96, 100})
                Rev(t, s + at, 4);
        }
        Emit(t);
        if (head.polyList) {
            std::vector<uint8_t> list = Block();   // one item: a 16-bit count, then int32 points
            Rev(list, 0, 2);
            for (size_t at = 2; at + 4 <= list.size(); at += 4)
                Rev(list, at, 4);
            Emit(list);
        }
        for (int16_t i = head.first; i >= 0; i = slots[size_t(i)].next) {
            const Slot& e = slots[size_t(i)];
            if (!e.data)
                continue;
            if (e.flags & kElemFlagGroupTable) {
                Table();
            } else {
                std::vector<uint8_t> points = Block();   // a polygon's int32 coordinates
                for (size_t at = 0; at + 4 <= points.size(); at += 4)
                    Rev(points, at, 4);
                Emit(points);
            }
        }
    }
    const std::vector<uint8_t>& in_;
    size_t at_ = 0;
    std::vector<uint8_t> out_;
};

Handle HandleOf(const std::vector<uint8_t>& b)
{
    Handle h = NewHandle(Size(b.size()));
    if (!b.empty())
        std::memcpy(*h, b.data(), b.size());
    return h;
}

// A polygon, a group of two ovals, a rectangle and a chart polygon drawing item 0 of the table's poly list.
ElementTableHandle PortableDrawing()
{
    ElementTableHandle table = Drawing();
    DisposeHandle((*table)->polyList);
    const int16_t part = MakeNewElement(0, table, kDrawingTypeCPoly, 0);
    ElementAt(table, part)->polyOffset = 0;
    Handle list = NewHandle(2 + 2 * 8);
    const int16_t count = 2;
    std::memcpy(*list, &count, 2);
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t v = (k + 1) * 1000;
        std::memcpy(*list + 2 + 4 * k, &v, 4);
    }
    (*table)->polyList = list;
    auto plain = [](ElementTableHandle t) {
        for (int16_t i = 0; i < (*t)->capacity; ++i) {
            ElementRec* e = ElementAt(t, i);
            std::memset(static_cast<void*>(&e->attr), 0, sizeof e->attr);   // every byte, as a file holds them
            std::memset(e->typeData, 0, sizeof e->typeData);
            e->rotation = 0;
            e->reserved2 = 0;
        }
    };
    plain(table);
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->flags & kElemFlagGroupTable)
            plain(ElementTableHandle(ElementAt(table, i)->data));
    });
    return table;
}

TEST(LibraryItems, ATableOfTheOtherByteOrderIsConvertedAsItIsRead)
{
    ElementTableHandle table = PortableDrawing();
    Handle flat = Serialise(table);
    const std::vector<uint8_t> native(*flat, *flat + GetHandleSize(flat));
    DisposeHandle(flat);
    DeleteATable(0, table, 0);
    const std::vector<uint8_t> big = BigEndianMirror(native).Run();
    ASSERT_EQ(big.size(), native.size());
    ASSERT_EQ(big[8], 0) << "written big-endian";

    Handle h = HandleOf(native), g = HandleOf(big);
    ElementTableHandle ours = MakeTableFromHandle(h, 0, 0), theirs = MakeTableFromHandle(g, 0, 0);
    DisposeHandle(h);
    DisposeHandle(g);
    ASSERT_TRUE(ours);
    ASSERT_TRUE(theirs);
    EXPECT_EQ((*theirs)->platform, gl_Platform);
    EXPECT_EQ(CountTable(theirs, 0), CountTable(ours, 0));
    EXPECT_EQ(CountTable(theirs, 1), 0) << "nothing selected";
    std::vector<int16_t> a, b;
    ForEachLinked(ours, [&](int16_t i) { a.push_back(i); });
    ForEachLinked(theirs, [&](int16_t i) { b.push_back(i); });
    ASSERT_EQ(a, b) << "the same display order";
    for (int16_t i : a) {
        const ElementRec* x = ElementAt(ours, i);
        const ElementRec* y = ElementAt(theirs, i);
        EXPECT_EQ(y->type, x->type);
        EXPECT_EQ(y->classProc, x->classProc);
        EXPECT_EQ(std::memcmp(&y->bounds, &x->bounds, sizeof x->bounds), 0) << "element " << i;
        EXPECT_EQ(bool(y->data), bool(x->data));
        if (x->data && !(x->flags & kElemFlagGroupTable)) {
            ASSERT_EQ(GetHandleSize(y->data), GetHandleSize(x->data));
            EXPECT_EQ(std::memcmp(*y->data, *x->data, size_t(GetHandleSize(x->data))), 0) << "points converted";
        }
        if (x->flags & kElemFlagGroupTable) {
            EXPECT_EQ(CountTable(ElementTableHandle(y->data), 0), 2) << "the group's members";
        }
    }
    ASSERT_EQ(GetHandleSize((*theirs)->polyList), GetHandleSize((*ours)->polyList));
    EXPECT_EQ(std::memcmp(*(*theirs)->polyList, *(*ours)->polyList, size_t(GetHandleSize((*ours)->polyList))), 0)
        << "the chart polygon's points converted";
    DeleteATable(0, ours, 0);
    DeleteATable(0, theirs, 0);

    // Damaged in the other byte order: cut anywhere, or any byte changed, a clean answer and nothing left
    // (a conversion that fails says so in an alert, here not shown).
    ShowNoWindows = 1;
    auto rebuild = [](const std::vector<uint8_t>& bytes) {
        Handle in = HandleOf(bytes);
        ElementTableHandle t = MakeTableFromHandle(in, 0, 0);
        DisposeHandle(in);
        const bool made = bool(t);
        DeleteATable(0, t, 0);
        return made;
    };
    for (size_t n = 9; n < big.size(); ++n)
        EXPECT_FALSE(rebuild(std::vector<uint8_t>(big.begin(), big.begin() + long(n)))) << "cut to " << n;
    for (size_t at = 0; at < big.size(); ++at) {
        std::vector<uint8_t> damaged = big;
        damaged[at] ^= 0xFF;
        rebuild(damaged);
    }
    ShowNoWindows = 0;
}

}  // namespace
