// UndoTest.cpp - a window's pending undo record: undo and redo alternate through the root window class,
// commits free the record once, and the record's data is freed by its dispose procedure or with it.
#include "document/notebook/Undo.h"

#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<int16_t, int> gSent;   // messages the counting class passed on
int gUndos, gRedos, gDisposes;
int16_t gAnswer;                // what the undo and redo procedures answer

int16_t CountingClass(int16_t message, DocWindow window, void* data)
{
    gSent[message]++;
    return WindClass(message, window, data);
}
int16_t UndoIt(UndoHandle) { return ++gUndos, gAnswer; }
int16_t RedoIt(UndoHandle) { return ++gRedos, gAnswer; }
void DisposeIt(UndoHandle record)
{
    ++gDisposes;
    DisposeHandle((**record).data);
}

struct Action {
    int16_t number;
    int32_t cells;   // the maker's own field after the record
};

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSent.clear();
        gUndos = gRedos = gDisposes = 0;
        gAnswer = 1;
    }
    UndoHandle Make(bool withDispose)
    {
        CommitUndo(w.window);
        UndoHandle r = NewUndo(w.window, sizeof(UndoRec) + sizeof(Action));
        EXPECT_TRUE(r);
        if (!r)
            return r;
        (**r).action = 7;
        (**r).undoProc = ProcedureID(UndoIt);
        (**r).redoProc = ProcedureID(RedoIt);
        (**r).disposeProc = withDispose ? ProcedureID(DisposeIt) : 0;
        (**r).data = NewHandle(16);
        return r;
    }
    test_support::WindowFixture w{ProcedureID(CountingClass)};
};

TEST_F(UndoTest, UndoAndRedoAlternateAndAFailedStepChangesNothing)
{
    EXPECT_EQ(DoUndo(w.window), 0);
    EXPECT_TRUE(gSent.empty()) << "nothing pending: nothing is sent";

    UndoHandle r = Make(false);
    EXPECT_EQ((**r).window, w.window);
    EXPECT_EQ(w.State().undo, Handle(r));
    const int16_t signs[] = {-7, 7, -7};
    for (int16_t sign : signs) {
        EXPECT_EQ(DoUndo(w.window), 1);
        EXPECT_EQ((**r).action, sign);
    }
    EXPECT_EQ(gUndos, 2);
    EXPECT_EQ(gRedos, 1);

    gAnswer = 0;
    EXPECT_EQ(DoUndo(w.window), 0);
    EXPECT_EQ(gRedos, 2);
    EXPECT_EQ((**r).action, -7) << "a step that failed keeps the same step offered";

    // A record without procedures: the class answers 1 and the sign still flips.
    (**r).redoProc = 0;
    EXPECT_EQ(DoUndo(w.window), 1);
    EXPECT_EQ((**r).action, 7);
    CommitUndo(w.window);
}

TEST_F(UndoTest, CommitFreesTheRecordOnceAndItsDataByTheRightHand)
{
    for (bool withDispose : {false, true}) {
        gSent.clear();
        gDisposes = 0;
        UndoHandle r = Make(withDispose);
        const Handle data = (**r).data;
        CommitUndo(w.window);
        CommitUndo(w.window);
        EXPECT_EQ(gSent[kMsgCommit], 1) << "the second commit finds nothing pending";
        EXPECT_FALSE(w.State().undo);
        EXPECT_FALSE(IsValidHdl(r));
        EXPECT_FALSE(IsValidHdl(data));
        EXPECT_EQ(gDisposes, withDispose ? 1 : 0);
    }

    // A window whose class does not take the commit still frees its record.
    test_support::WindowFixture bare;
    UndoHandle r = NewUndo(bare.window, sizeof(UndoRec));
    ASSERT_TRUE(r);
    (**r).data = NewHandle(8);
    const Handle data = (**r).data;
    CommitUndo(bare.window);
    EXPECT_FALSE(bare.State().undo);
    EXPECT_FALSE(IsValidHdl(r));
    EXPECT_FALSE(IsValidHdl(data));

    EXPECT_FALSE(NewUndo(0, sizeof(UndoRec)));
    EXPECT_FALSE(NewUndo(w.window, 4)) << "smaller than the record";
    EXPECT_FALSE(w.State().undo);
    CommitUndo(0);
    DisposeComObject(UndoHandle());
}

}   // namespace
