// DrawMenusTest.cpp - the Draw menu on a page: what the selection enables, stacking one step and to the
// ends, grouping, locking, and the page's view toggles and slide-show membership, which mark the document
// changed so that closing asks to keep them.
#include "tests/shell/AppCommandsFixture.h"

#include "document/notebook/DocumentState.h"
#include "drawing/editor/EditorDialogs.h"
#include "drawing/editor/ElementTables.h"
#include "shell/DrawMenus.h"
#include "tests/support/TableElements.h"

#include <vector>

namespace {

using namespace app_commands;

class DrawMenus : public AppCommands {
protected:
    void SetUp() override
    {
        AppCommands::SetUp();
        window_ = ChartedQuarters();
        ASSERT_TRUE(window_);
        table_ = ElementTableHandle((**GetWindowState(window_)).classData);
        ASSERT_TRUE(IsElementTable(table_));
        for (int n = 0; n < 2; ++n) {
            ProcPtr proc = 0;
            ToolToClass(kDrawingTypeRect, &proc);
            const int16_t i = MakeNewElement(window_, table_, kDrawingTypeRect, proc);
            ASSERT_GE(i, 0);
            ElementRec* e = ElementAt(table_, i);
            SetLRect(&e->defRect, 256 * 20 * (n + 1), 256 * 20, 256 * 20 * (n + 2), 256 * 60);
            e->bounds = e->defRect;
            boxes_.push_back(i);
        }
    }
    // The display list's element indexes, back to front.
    std::vector<int16_t> Pile()
    {
        std::vector<int16_t> out;
        ForEachLinked(table_, [&](int16_t i) { out.push_back(i); });
        return out;
    }
    void Select(std::vector<int16_t> indexes)
    {
        ForEachLinked(table_, [&](int16_t i) { ElementAt(table_, i)->flags &= ~uint32_t(kElemFlagSelected); });
        for (int16_t i : indexes)
            ElementAt(table_, i)->flags |= kElemFlagSelected;
        GetSelectedInfo(window_);
    }
    DocWindow window_ = 0;
    ElementTableHandle table_;
    std::vector<int16_t> boxes_;
};

TEST_F(DrawMenus, StackingMovesTheSelectionOneStepOrToTheEnds)
{
    const std::vector<int16_t> start = Pile();   // chart, box 1, box 2
    ASSERT_EQ(start.size(), 3u);
    const int16_t chart = start[0];
    Select({boxes_[1]});
    EXPECT_EQ(OneItemSelected(nullptr, 0), 1);
    EXPECT_EQ(TwoItemSelected(nullptr, 0), 0) << "one element: nothing to group";
    SendItemDo(FOUR_CHAR_CODE("MVDN"));
    EXPECT_EQ(Pile(), (std::vector<int16_t>{chart, boxes_[1], boxes_[0]}));
    SendItemDo(FOUR_CHAR_CODE("MVDN"));
    EXPECT_EQ(Pile(), (std::vector<int16_t>{boxes_[1], chart, boxes_[0]}));
    SendItemDo(FOUR_CHAR_CODE("MVDN"));
    EXPECT_EQ(Pile(), (std::vector<int16_t>{boxes_[1], chart, boxes_[0]})) << "already at the back";
    SendItemDo(FOUR_CHAR_CODE("MVFT"));
    EXPECT_EQ(Pile(), (std::vector<int16_t>{chart, boxes_[0], boxes_[1]}));
    // Two selected at the front move back together past the one behind them.
    Select({boxes_[0], boxes_[1]});
    EXPECT_EQ(TwoItemSelected(nullptr, 0), 1);
    SendItemDo(FOUR_CHAR_CODE("MVDN"));
    EXPECT_EQ(Pile(), (std::vector<int16_t>{boxes_[0], boxes_[1], chart}));
    SendItemDo(FOUR_CHAR_CODE("MVUP"));
    EXPECT_EQ(Pile(), (std::vector<int16_t>{chart, boxes_[0], boxes_[1]}));
}

TEST_F(DrawMenus, GroupingAndLockingFollowTheSelection)
{
    Select({boxes_[0], boxes_[1]});
    SetDirty(0);
    ASSERT_EQ(GroupItemSelected(nullptr, 0), 0);
    EXPECT_EQ(GroupItemDo(FOUR_CHAR_CODE("GRUP")), 1);
    EXPECT_EQ(CheckIfDirty(), 1);
    EXPECT_EQ(Pile().size(), 2u) << "the two boxes are one group";
    EXPECT_EQ(GroupItemSelected(nullptr, 0), 1);
    EXPECT_EQ(UngroupItemDo(FOUR_CHAR_CODE("UNGP")), 1);
    EXPECT_EQ(Pile().size(), 3u);

    Select({boxes_[0]});
    EXPECT_EQ(LockItemCheck(nullptr, 0), 1);
    EXPECT_EQ(UnlockItemCheck(nullptr, 0), 0);
    LockItemDo(FOUR_CHAR_CODE("LOCK"));
    EXPECT_TRUE(ElementAt(table_, boxes_[0])->flags & kElemFlagLocked);
    EXPECT_EQ(LockItemCheck(nullptr, 0), 0);
    EXPECT_EQ(UnlockItemCheck(nullptr, 0), 1);
    UnlockItemDo(FOUR_CHAR_CODE("UNLK"));
    EXPECT_FALSE(ElementAt(table_, boxes_[0])->flags & kElemFlagLocked);

    // A rectangle turns and flips; the commands that reach an editor dialog not built yet stay disabled.
    EXPECT_EQ(RotateItemCheck(nullptr, FOUR_CHAR_CODE("ROTR")), 1);
    EXPECT_EQ(RotateItemCheck(nullptr, FOUR_CHAR_CODE("FLPH")), 1);
    EXPECT_EQ(RotateItemCheck(nullptr, FOUR_CHAR_CODE("ROTO")), 0);
    EXPECT_EQ(SpecialPenItemCheck(nullptr, FOUR_CHAR_CODE("DASH")), kEditorDialogsOpen ? 1 : 0);
    EXPECT_EQ(EditObjectCheck(nullptr, FOUR_CHAR_CODE("EDTP")), 0) << "a rectangle has no points to edit";
}

// Each view toggle flips its flag, marks its item and the document changed; leaving the page out of the
// slide show the same.
TEST_F(DrawMenus, ViewTogglesAndShowMembershipMarkTheDocumentChanged)
{
    MenuItemIndex item = 0;
    MenuRef menu = 0;
    const struct {
        uint32_t command;
        int16_t (*check)(MenuRef, uint32_t);
        int16_t (*doProc)(uint32_t);
        uint32_t flag;
    } toggles[] = {
        {FOUR_CHAR_CODE("SHWP"), ShowPaperBoundsCheck, ToggleShowPaperBounds, 0x40},
        {FOUR_CHAR_CODE("HSLY"), HideTemplateCheck, HideTemplateDo, 0x20},
        {FOUR_CHAR_CODE("HSBG"), HideBackgroundCheck, HideBackgroundDo, 0x4},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(std::string(1, char(t.command >> 24)) + char(t.command >> 16) + char(t.command >> 8) +
                     char(t.command));
        const uint32_t before = NotebookHeader(GetCurrentNoteBook())->options & t.flag;
        SetDirty(0);
        ASSERT_EQ(t.check(nullptr, t.command), 1);
        EXPECT_EQ(t.doProc(t.command), 1);
        EXPECT_NE(NotebookHeader(GetCurrentNoteBook())->options & t.flag, before);
        EXPECT_EQ(CheckIfDirty(), 1);
        if (GetIndMenuItemWithCommandID(nullptr, t.command, 1, &menu, &item) == noErr && menu) {
            t.check(nullptr, t.command);
            CharParameter mark = 0;
            GetItemMark(menu, item, &mark);
            EXPECT_EQ(mark != noMark, (NotebookHeader(GetCurrentNoteBook())->options & t.flag) != 0);
        }
        t.doProc(t.command);
    }

    const int16_t page = GetWindowID(window_);
    ASSERT_GE(page, 0);
    DrawRec* drawing = nullptr;
    SetDirty(0);
    ASSERT_EQ(IncludeInShowCheck(nullptr, FOUR_CHAR_CODE("EXCP")), 1);
    EXPECT_EQ(IncludeInShowDo(FOUR_CHAR_CODE("EXCP")), 1);
    ASSERT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), page, &drawing) && drawing);
    EXPECT_TRUE(drawing->flags & kDrawRecLeftOutOfShow);
    EXPECT_EQ(CheckIfDirty(), 1);
    IncludeInShowDo(FOUR_CHAR_CODE("INCP"));
    ASSERT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), page, &drawing) && drawing);
    EXPECT_FALSE(drawing->flags & kDrawRecLeftOutOfShow);
}

}  // namespace
