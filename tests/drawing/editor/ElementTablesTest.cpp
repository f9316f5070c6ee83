// ElementTablesTest.cpp - the class procedure of each element type, and the delete message every element
// of a table gets before the table frees what the class left.
#include "drawing/editor/ElementTables.h"

#include "chart/objects/ChartObjects.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementLoop.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/core/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace drawing_test;

namespace {

TEST(ToolToClass, UnlinkedChartsMastersAndPrototypesHaveTheirClasses)
{
    struct Case { int16_t type; ProcPtr want; };
    const ProcPtr unchart = ProcedureID(UnChartClass), master = ProcedureID(MasterClass),
                  proto = ProcedureID(ProtoClass);
    for (Case c : {Case{kDrawingTypeUnChart, unchart}, Case{kDrawingTypeUnChart3D, unchart},
                   Case{kDrawingTypeUnMultiChart, unchart}, Case{100, master}, Case{105, master},
                   Case{120, proto}, Case{125, proto}, Case{kDrawingTypeChart, 0}, Case{kDrawingTypeRect, 0},
                   Case{99, 0}, Case{106, 0}, Case{126, 0}, Case{255, 0}, Case{-1, 0}, Case{300, 0}}) {
        ProcPtr got = 1;
        ToolToClass(c.type, &got);
        EXPECT_EQ(got, c.want) << c.type;
    }
}

// A class that frees its element's data on delete (and clears the field), recording who was deleted.
std::vector<int16_t> gDeleted;
int16_t FreeingClass(int16_t message, DocWindow, void* data)
{
    if (message != kMsgDelete)
        return 0;
    auto* m = static_cast<ElementMsgRec*>(data);
    EXPECT_EQ(m->element, ElementAt(m->table, m->index));
    gDeleted.push_back(int16_t(m->element->typeData[0]));
    DeleteHandle(m->element->data);
    m->element->data = nullptr;
    return 1;
}

TEST(DeleteATableTest, EveryElementGetsTheDeleteMessageOnce)
{
    static ReserveSetUp reserve;
    gDeleted.clear();
    const int32_t before = LiveHandleCount();
    ElementTableHandle t;
    ASSERT_EQ(MakeNewElemTable(&t, 0), 1);
    for (int16_t tag : {1, 2, 3}) {
        int16_t i = MakeNewElement(0, t, kDrawingTypePoly, ProcedureID(FreeingClass));
        ElementAt(t, i)->typeData[0] = tag;
        ElementAt(t, i)->data = NewHandle(8);
    }
    // An element of a class that frees nothing: the table frees its data.
    int16_t plain = MakeNewElement(0, t, kDrawingTypePoly, 0);
    ElementAt(t, plain)->data = NewHandle(8);
    EXPECT_EQ(DeleteATable(0, t, 0), 1);
    EXPECT_EQ(gDeleted, (std::vector<int16_t>{1, 2, 3}));
    EXPECT_EQ(LiveHandleCount(), before) << "each handle freed once, by the class or by the table";
}

}  // namespace
