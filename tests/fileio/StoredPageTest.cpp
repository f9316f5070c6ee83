// StoredPageTest.cpp - a drawing page of every element class the drawing code builds here, saved to a common
// file and read back: its element dump and its picture are the same, and a second save of the page read back
// writes the same bytes as the first.
#include "FileioTestSupport.h"
#include "PackedTexts.h"

#include "drawing/core/Bezier.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/elements/ArcClass.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/GroupClass.h"
#include "fileio/drawingrecords/ElementTables.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/text/TextConverter.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/ElementDump.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

using namespace QVIO;
using namespace fileio_test;

namespace {

// Builds one page in the fixture's table, writes it through Save, reads it through Reopen and
// leaves the comparing to the test. The page is an element table held in memory, so each direction
// pairs a handle stream with a file stream and lets the same Translate call carry the elements
// across.
class StoredPage : public test_support::SceneFixture {
protected:
    // A polygon or Bezier curve through (v, h) points.
    void Points(int16_t type, const std::vector<std::array<int, 2>>& points)
    {
        // The handle ends up as the element's data, so it is not disposed of here.
        Handle data = NewHandle(Size(points.size() * sizeof(LargePointRec)));
        for (size_t i = 0; i < points.size(); ++i) {
            const LargePointRec p{points[i][0] * kPt, points[i][1] * kPt};
            // Dereferences the handle afresh for each point, and point i lands at i times the
            // record size.
            std::memcpy(*data + i * sizeof p, &p, sizeof p);
        }
        // The points must be attached before the bounds are set, since the bounds calls get only
        // the table and index and have to reach the points through the element.
        Add(type, 2)->data = data;
        const int16_t index = (*table)->last;
        if (type == kDrawingTypeBezier)
            SetBezierBounds(window.window, table, index);
        else
            SetPolyBounds(table, index);
    }

    // Returns void because the ASSERT_ macros leave the function with a plain return.
    void BuildPage()
    {
        AddShape(kDrawingTypeRect, 5, 5, 30, 40, 2)->attr.graphic.fillPattern = 3;
        AddShape(kDrawingTypeRRect, 5, 50, 30, 90, 1)->attr.graphic.secondShapeSize = 6 * kPt;
        AddShape(kDrawingTypeOval, 5, 95, 30, 115, 1);
        AddLine(kDrawingTypeLine, 35, 5, 45, 60, 2);
        AddLine(kDrawingTypeLineArrow, 35, 65, 45, 115, 1);
        AddPolyLine(50, 5, {{0, 0, 10, 10}, {10, 10, 0, 20}}, 1);
        // The first point is repeated at the end, which closes the outline.
        Points(kDrawingTypePoly, {{50, 40}, {70, 60}, {50, 80}, {50, 40}});
        // Both end points are given twice, so the six pairs hold four distinct positions.
        Points(kDrawingTypeBezier, {{60, 85}, {60, 85}, {50, 100}, {80, 110}, {70, 115}, {70, 115}});
        ElementRec* arc = Add(kDrawingTypeArc, 1);
        arc->origin = {75 * kPt, 20 * kPt};
        arc->typeData[kArcHRadius] = 12 * kPt;
        arc->typeData[kArcVRadius] = 8 * kPt;
        // Angles are stored in 256ths: 30 becomes 7680 and 200 becomes 51200.
        arc->typeData[kArcStartAngle] = 30 * 256;
        arc->typeData[kArcEndAngle] = 200 * 256;
        // Comes after origin, radii and angles, because the bounds are worked out from them.
        SetArcBounds(table, (*table)->last);
        // Two shapes grouped: a nested table in the group's data.
        AddShape(kDrawingTypeRect, 72, 45, 85, 60, 1);
        // The rectangle and this oval are now the last two in the list, which is how the loop
        // below finds them: the last slot and the one its previous index names.
        AddShape(kDrawingTypeOval, 72, 62, 85, 78, 1);
        for (int16_t i : {(*table)->last, ElementAt(table, (*table)->last)->previous})
            ElementAt(table, i)->flags |= kElemFlagSelected;
        // The call names no elements, so the selected flags set above tell it which two to group.
        ASSERT_EQ(GroupClass(kMsgCreate, window.window, nullptr), 1);
        // A label: its text lies in the table's label list.
        ProcPtr labelClass = 0;
        ToolToClass(kDrawingTypeLabel, &labelClass);
        // Made directly rather than through Add, as the slot index is needed to tie the label text
        // to its element. A negative index means no element was made.
        const int16_t label = MakeNewElement(window.window, table, kDrawingTypeLabel, labelClass);
        ASSERT_GE(label, 0);
        ElementAt(table, label)->attr.text = TextElement{};
        ElementAt(table, label)->attr.text.size = 10;
        ElementAt(table, label)->attr.text.color = 1;
        ElementAt(table, label)->attr.text.option2 = 1;   // no box
        // The text is filed under the label's slot, so the element has to exist first.
        ASSERT_EQ(AddChartLabel(table, "Stored", label, 0), noErr);
        OffsetLabel(ElementAt(table, label), 90 * kPt, 40 * kPt);
        // Packed texts: a text object as the text engine packs it, a bulleted text with a pictograph bullet,
        // a master and a prototype item.
        const LargeRectRec rects[2] = {{10 * kPt, 120 * kPt, 20 * kPt, 150 * kPt}, {10 * kPt, 120 * kPt, 20 * kPt, 150 * kPt}};
        TXHandle record = TXNew(0, rects, nullptr, nullptr);
        // The length 11 counts the characters without the closing null.
        ASSERT_TRUE(record && TXSet(record, "Stored text", 11));
        // The packed handle goes to the element, while the record it was packed from is disposed
        // of separately.
        AddText(kDrawingTypeTX, TXPack(record), 10);
        TXDispose(record);
        // Set before the Build calls that use it, because the bulleted text and the prototype item
        // are both built from this one object.
        bullets.tables = {fileio_test::ShapeTable(kDrawingTypeOval, {0, 0, 4 * kPt, 4 * kPt})};
        AddText(kDrawingTypeTXBullet, BytesHandle(bullets.Build()), 25);
        AddText(kDrawingTypeMaster + 1, BytesHandle(fileio_test::BulletedText{-1, -1, {}}.Build()), 40);
        AddText(kDrawingTypeProto + 2, BytesHandle(bullets.Build()), 55);
    }

    // The bullet shape tables belong to this fixture and not to the page, so they are released
    // here, ahead of the base class's own cleanup.
    void TearDown() override
    {
        for (Handle h : bullets.tables)
            DisposeHandle(h);
        SceneFixture::TearDown();
    }

    // Hands the packed handle over to a new text element. A null handle stops it before an element
    // is added.
    void AddText(int16_t type, Handle packed, int top)
    {
        ASSERT_TRUE(packed);
        ElementRec* e = Add(type, 1);
        e->flags |= kElemFlagText;
        e->attr.text = TextElement{};
        e->attr.text.size = 12;
        // Each text is 10 high in the same column, so tops of 10, 25, 40 and 55 leave a gap of 5
        // between neighbours.
        SetLRect(&e->defRect, top * kPt, 120 * kPt, (top + 10) * kPt, 150 * kPt);
        e->bounds = e->defRect;
        e->data = packed;
    }

    // Copies the bytes, so the vector may be a temporary.
    static Handle BytesHandle(const std::vector<uint8_t>& bytes)
    {
        Handle h = NewHandle(static_cast<Size>(bytes.size()));
        std::memcpy(*h, bytes.data(), bytes.size());
        return h;
    }

    // A member rather than a local, so that its tables outlive BuildPage and TearDown can reach
    // them.
    fileio_test::BulletedText bullets{0, -1, {}};

    // Runs the table through an input stream in the memory layout and out to a file in the common
    // format.
    std::vector<uint8_t> Save(ElementTableHandle source, const std::string& path)
    {
        // Creates the file empty, so that there is one to open and no older bytes remain in it.
        WriteFileBytes(path, {});
        QVHandleStream in(source, TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput),
                          MemVPR());
        QVMTypeFileStream out(FileRef{path}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        TranslationData td;
        ElementHeadClass().Translate(in, out, td);
        out.CloseDataFork();
        // Takes the table back from the stream, since the page still belongs to the caller.
        in.DetachDataHandle();
        return ReadFileBytes(path);
    }

    // The reverse of Save: the file is the input, and the handle the output stream has filled
    // becomes the new table.
    ElementTableHandle Reopen(const std::string& path)
    {
        QVMTypeFileStream in(FileRef{path}, CommonParams(kStreamUsageInput), CommonVPR());
        in.OpenDataFork(1);
        QVHandleStream out(MemParams(), MemVPR());
        TranslationData td;
        ElementHeadClass().Translate(in, out, td);
        in.CloseDataFork();
        ElementTableHandle back(out.DetachDataHandle());
        InstallClasses(back);
        return back;
    }

    // Class procedures and a label's owner table are not stored: every slot gets its type's class again and a
    // label its table, as the document's linking does.
    static void InstallClasses(ElementTableHandle t)
    {
        // Goes by slot up to the capacity, not along the list, so free slots are visited too and
        // get a class of 0.
        for (int16_t i = 0; i < (*t)->capacity; ++i) {
            ElementRec* e = ElementAt(t, i);
            ProcPtr proc = 0;
            if (e->type != kDrawingTypeFree)
                ToolToClass(e->type, &proc);
            ElementAt(t, i)->classProc = proc;
            if (ElementAt(t, i)->type == kDrawingTypeLabel)
                ElementAt(t, i)->attr.text.labelTable = t;
            // A group's data is itself an element table, so its members need the same treatment,
            // and a label inside one gets the nested table as its owner.
            if (ElementAt(t, i)->flags & kElemFlagGroupTable)
                InstallClasses(ElementTableHandle(ElementAt(t, i)->data));
        }
    }
};

}  // namespace

TEST_F(StoredPage, SavedAndReopenedPageIsTheSame)
{
    InstallTextConversionForCommonFiles();
    BuildPage();
    // The dump, packed texts and picture are all taken before saving, as the built page is deleted
    // before the comparison.
    const std::string before = test_support::DumpElements(table);
    std::vector<std::pair<int16_t, std::vector<uint8_t>>> texts;   // slot, packed text
    // Follows the next links from the first slot until -1. The last condition takes in the master
    // and prototype items.
    for (int16_t i = (*table)->first; i != -1; i = ElementAt(table, i)->next)
        if (const int16_t type = ElementAt(table, i)->type;
            type == kDrawingTypeTX || type == kDrawingTypeTXBullet || type >= kDrawingTypeMaster)
            texts.emplace_back(i, HandleBytes(ElementAt(table, i)->data));
    // One for each AddText call, so a page that was only partly built stops here.
    ASSERT_EQ(texts.size(), 4u);
    const render_support::Picture picture = Render();

    test_support::ScratchFile first("fileio-page"), second("fileio-page");
    const std::vector<uint8_t> saved = Save(table, first.Path());
    ElementTableHandle back = Reopen(first.Path());
    // The window must refer to the page read back before the built one is deleted.
    window.State().classData = back;
    std::swap(table, back);   // the fixture disposes of the page read back; the built one goes here
    DeleteATable(window.window, back, 0);

    EXPECT_EQ(test_support::DumpElements(table), before);
    // Looks up each text by its old slot number, so this also requires that elements keep their
    // slots.
    for (size_t k = 0; k < texts.size(); ++k)
        EXPECT_EQ(HandleBytes(ElementAt(table, texts[k].first)->data), texts[k].second) << "packed text " << k;
    const render_support::Picture again = Render();
    size_t differing = 0, firstAt = 0;
    // The count goes up only for unequal pixels, and firstAt is set while it is still 0. With a
    // width of 100, index 250 would be reported as x 50, y 2.
    for (size_t k = 0; k < picture.pixels.size(); ++k)
        if (again.pixels[k] != picture.pixels[k] && differing++ == 0)
            firstAt = k;
    EXPECT_EQ(differing, 0u) << "the page draws the same; first at x " << firstAt % picture.width << " y " << firstAt / picture.width;
    const std::vector<uint8_t> resaved = Save(table, second.Path());
    // Equal sizes must be certain before the loop indexes both vectors.
    ASSERT_EQ(resaved.size(), saved.size());
    for (size_t k = 0; k < saved.size(); ++k)
        ASSERT_EQ(resaved[k], saved[k]) << "a second save writes what the first wrote; first difference at " << k;
}
