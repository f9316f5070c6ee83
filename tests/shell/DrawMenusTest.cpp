// DrawMenusTest.cpp - the Draw menu on a page: what the selection enables, stacking one step and to the
// ends, grouping, locking, and the page's view toggles and slide-show membership, which mark the document
// changed so that closing asks to keep them.
#include "tests/shell/AppCommandsFixture.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/dialogs/AttribDialog.h"
#include "drawing/editor/ElementTables.h"
#include "shell/DrawMenus.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/TableElements.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/menus/Menus.h"

#include <algorithm>
#include <cstring>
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

    // A rectangle turns, flips and turns by an angle.
    EXPECT_EQ(RotateItemCheck(nullptr, FOUR_CHAR_CODE("ROTR")), 1);
    EXPECT_EQ(RotateItemCheck(nullptr, FOUR_CHAR_CODE("FLPH")), 1);
    EXPECT_EQ(RotateItemCheck(nullptr, FOUR_CHAR_CODE("ROTO")), 1);
    EXPECT_EQ(SpecialPenItemCheck(nullptr, FOUR_CHAR_CODE("DASH")), 1) << "the dash dialog opens for one element";
    EXPECT_EQ(EditObjectCheck(nullptr, FOUR_CHAR_CODE("EDTP")), 0) << "a rectangle has no points to edit";
}

// Rotate by an angle offers the first selected element's present angle and turns the selection by the one
// typed, as one undo step; Cancel turns nothing and leaves the undo as it was. The quarter turns are undone
// the same way.
TEST_F(DrawMenus, TurningByAnAngleOffersThePresentOneAndIsOneUndoStep)
{
    Select({boxes_[0], boxes_[1]});
    ElementRec* first = ElementAt(table_, boxes_[1]);   // the front-most selected element is asked about
    const struct {
        const char* what;
        int16_t rotation;
        uint32_t quarterBits;
        const char* typed;   // null: OK on the angle offered
        int16_t after;
    } cases[] = {
        {"turned by 30, OK alone", 130, 0, nullptr, 130},
        {"a quarter-turn bit of 270 offered", 100, 0x80000, nullptr, 370},
        {"45 typed", 130, 0, "45", 145},
        {"0 typed", 130, 0, "0", 100},
    };
    for (const auto& c : cases) {
        first = ElementAt(table_, boxes_[1]);
        first->rotation = c.rotation;
        first->flags = (first->flags & ~uint32_t(kElemFlagRotationMask)) | c.quarterBits;
        ElementAt(table_, boxes_[0])->rotation = 100;
        CommitUndo(window_);
        HeadlessModal script;
        if (c.typed)
            script.Key(0x00, cmdKey).Type(c.typed);
        HeadlessScriptModal(script.Return());
        EXPECT_EQ(RotateItemDo(FOUR_CHAR_CODE("ROTO")), 1) << c.what;
        EXPECT_EQ(ElementAt(table_, boxes_[1])->rotation % 360, c.after % 360) << c.what;
        EXPECT_EQ(ElementAt(table_, boxes_[0])->rotation, ElementAt(table_, boxes_[1])->rotation)
            << c.what << ": every selected element takes the angle";
        DoUndo(window_);
        EXPECT_EQ(ElementAt(table_, boxes_[1])->rotation, c.rotation) << c.what << ": undone";
        EXPECT_EQ(ElementAt(table_, boxes_[0])->rotation, 100) << c.what << ": undone";
        ElementAt(table_, boxes_[1])->flags &= ~uint32_t(kElemFlagRotationMask);
    }
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);

    // Cancel: nothing turns.
    ElementAt(table_, boxes_[1])->rotation = 130;
    HeadlessScriptModal(HeadlessModal().Key(0x00, cmdKey).Type("90").Escape());
    EXPECT_EQ(RotateItemDo(FOUR_CHAR_CODE("ROTO")), 1);
    EXPECT_EQ(ElementAt(table_, boxes_[1])->rotation, 130);

    // A quarter turn is one undo step too.
    ElementAt(table_, boxes_[0])->rotation = 100;
    EXPECT_EQ(RotateItemDo(FOUR_CHAR_CODE("ROTR")), 1);
    EXPECT_EQ(ElementAt(table_, boxes_[0])->rotation, 190);
    DoUndo(window_);
    EXPECT_EQ(ElementAt(table_, boxes_[0])->rotation, 100);
}

// The dash command's choice reaches the selected box's graphic record (byte 9) and nothing else of it.
TEST_F(DrawMenus, TheDashCommandSendsTheChosenDashToTheSelection)
{
    // The dash menu offers the entries of the dash table, kept for the run whatever a test did before.
    if (!dashData) {
        ASSERT_EQ(InstallDrawingFlippers(), noErr);
        if (LoadDashTable() == noErr)
            DetachResource(dashData);
    }
    ASSERT_TRUE(dashData);
    Select({boxes_[0]});
    ElementRec* box = ElementAt(table_, boxes_[0]);
    GraphicElement before = box->attr.graphic;
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(3, 4).ClickItem(4).ClickItem(6).ClickItem(1));
    EXPECT_EQ(SpecialPenItemDo(FOUR_CHAR_CODE("DASH")), 1);
    before.dashCode = 0x53;
    GraphicElement after = ElementAt(table_, boxes_[0])->attr.graphic;
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << "only the dash byte changes";
    EXPECT_EQ(ElementAt(table_, boxes_[1])->attr.graphic.dashCode, 0) << "the other box is not selected";
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(3, 1).Escape());
    EXPECT_EQ(SpecialPenItemDo(FOUR_CHAR_CODE("DASH")), 0);
    EXPECT_EQ(ElementAt(table_, boxes_[0])->attr.graphic.dashCode, 0x53) << "Cancel";
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

// Align lines the selected boxes up by the edges chosen in its dialog (the boxes stand one above the other);
// with nothing selected it is disabled.
TEST_F(DrawMenus, AlignLinesTheSelectionUpByTheChosenEdges)
{
    Select({});
    EXPECT_EQ(AlignObjectsCheck(nullptr, FOUR_CHAR_CODE("ALGN")), 0);
    Select({boxes_[0], boxes_[1]});
    ASSERT_EQ(AlignObjectsCheck(nullptr, FOUR_CHAR_CODE("ALGN")), 1);
    const int32_t top = ElementAt(table_, boxes_[0])->bounds.top;
    ASSERT_NE(ElementAt(table_, boxes_[1])->bounds.top, top);
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().ClickItem(7).ClickItem(1));   // top edges, OK
    EXPECT_EQ(AlignObjectsDo(FOUR_CHAR_CODE("ALGN")), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(ElementAt(table_, boxes_[0])->bounds.top, top);
    EXPECT_EQ(ElementAt(table_, boxes_[1])->bounds.top, top) << "the second box's top edge joins the first's";
}

// The gradient fill command's blend reaches the selected box: the kind, origin and steps bytes (8, 14, 15),
// a fill pattern below solid raised to solid, nothing else.
TEST_F(DrawMenus, TheGradientFillCommandSendsTheBlendToTheSelection)
{
    Select({boxes_[1]});
    GraphicElement want = ElementAt(table_, boxes_[1])->attr.graphic;
    ASSERT_EQ(want.blendKind & 0x7F, 0) << "the box starts without a blend";
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(3, 5).ClickItem(1));
    ASSERT_EQ(GradFillItemCheck(nullptr, FOUR_CHAR_CODE("BLND")), 1);
    EXPECT_EQ(GradFillItemDo(FOUR_CHAR_CODE("BLND")), 1);
    want.blendKind = 0x84;   // oval, a current kind
    want.blendCentre = 0xEE;
    want.shadeLevels = 40;
    want.fillPattern = std::max<uint8_t>(want.fillPattern, 3);
    GraphicElement after = ElementAt(table_, boxes_[1])->attr.graphic;
    EXPECT_EQ(std::memcmp(&after, &want, sizeof after), 0);
    EXPECT_EQ(ElementAt(table_, boxes_[0])->attr.graphic.blendKind & 0x7F, 0) << "the other box is not selected";
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

// The attribute dialog on the selected box: a fill colour picked, then Show, OK or Cancel. The colour pop-up
// shows colour index + 1; OK and Show apply to the selection as one undo step; Cancel after Show takes the
// shown change back, Cancel alone leaves nothing to undo.
TEST_F(DrawMenus, TheAttributeDialogShowsAppliesAndTakesBackTheFillColour)
{
    constexpr int16_t kShowItem = 3, kFillColour = 5;
    Select({boxes_[0]});
    const GraphicElement before = ElementAt(table_, boxes_[0])->attr.graphic;
    const uint8_t picked = before.fillColor == 6 ? 7 : 6;
    auto Fill = [&] { return ElementAt(table_, boxes_[0])->attr.graphic; };
    auto Same = [](const GraphicElement& a, const GraphicElement& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    HeadlessResetInput();
    ASSERT_EQ(EditorDialogItemCheck(nullptr, FOUR_CHAR_CODE("OBJA")), 1);

    // Picked, then Cancel: nothing applied, nothing to undo.
    (**GetWindowState(window_)).undo = Handle();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kFillColour, MenuItemIndex(picked + 1)).Escape());
    ObjectAttributesDo(FOUR_CHAR_CODE("OBJA"));
    EXPECT_TRUE(Same(Fill(), before));
    EXPECT_FALSE((**GetWindowState(window_)).undo) << "nothing to undo";

    // Picked, Show (applied at once), then Cancel: taken back.
    test_support::DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kFillColour, MenuItemIndex(picked + 1)).ClickItem(kShowItem)
                            .Command(test_support::kSnapCommand).Escape());
    ObjectAttributesDo(FOUR_CHAR_CODE("OBJA"));
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(kFillColour), picked + 1);
    EXPECT_TRUE(Same(Fill(), before)) << "Cancel after Show undoes the shown change";

    // Picked, OK: only the fill colour byte changes (and a fill pattern below solid is raised); Undo restores.
    SetDirty(0);
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kFillColour, MenuItemIndex(picked + 1)).ClickItem(1));
    ObjectAttributesDo(FOUR_CHAR_CODE("OBJA"));
    GraphicElement want = before;
    want.fillColor = picked;
    want.fillPattern = std::max<uint8_t>(want.fillPattern, 3);
    EXPECT_TRUE(Same(Fill(), want));
    EXPECT_EQ(CheckIfDirty(), 1);
    EXPECT_EQ(ElementAt(table_, boxes_[1])->attr.graphic.fillColor, before.fillColor) << "not selected";
    ASSERT_TRUE((**GetWindowState(window_)).undo);
    HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("undo")));
    EXPECT_TRUE(Same(Fill(), before)) << "one undo takes back the dialog's change";
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

// The size pop-up pops its menu with the working size checked (Other for a size it does not list); a size
// chosen is the text's, and the check moves to it. Other cancelled leaves the size and the marks as they were.
TEST_F(DrawMenus, TheAttributeDialogsSizePopupMarksTheSize)
{
    constexpr int16_t kSizeItem = 16, kOther = 11, k24 = 6;
    constexpr uint32_t kMarks = FOUR_CHAR_CODE("mrks");
    Select({boxes_[0]});
    HeadlessResetInput();
    std::vector<std::vector<int>> marks;   // the checked items of the size menu, at each kMarks step
    EventHandlerRef handler = nullptr;
    const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
    InstallApplicationEventHandler(
        [](EventHandlerCallRef, EventRef event, void* out) -> OSStatus {
            HICommand command{};
            GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
            if (command.commandID != kMarks)
                return eventNotHandledErr;
            const DialogDataHandle data = GetDialogData(GetModalLoopWindow());
            const DialogItemRec* item = data ? DialogItem(data, kSizeItem) : nullptr;
            const MenuRef menu = item && item->control ? GetControlPopupMenuHandle(item->control) : MenuRef();
            std::vector<int> checked;
            for (MenuItemIndex n = 1; menu && n <= CountMenuItems(menu); ++n) {
                CharParameter mark = noMark;
                GetItemMark(menu, n, &mark);
                if (mark != noMark)
                    checked.push_back(n);
            }
            static_cast<std::vector<std::vector<int>>*>(out)->push_back(checked);
            return noErr;
        },
        1, &spec, &marks, &handler);
    test_support::DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal()
                            .Command(test_support::kSnapCommand)
                            .ChoosePopupItem(kSizeItem, kOther)
                            .Command(kMarks)
                            .ChoosePopupItem(kSizeItem, k24)
                            .Command(kMarks)
                            .Command(test_support::kSnapCommand)
                            .Escape());
    HeadlessScriptModal(HeadlessModal().Escape());   // Other's value dialog
    ObjectAttributesDo(FOUR_CHAR_CODE("OBJA"));
    RemoveEventHandler(handler);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_EQ(snaps.size(), 2u);
    ASSERT_EQ(marks.size(), 2u);
    const int opened = snaps[0].Value(kSizeItem);
    EXPECT_EQ(marks[0], std::vector<int>{opened}) << "checked before the menu popped; Other cancelled";
    EXPECT_EQ(marks[1], std::vector<int>{k24});
    EXPECT_EQ(snaps[1].Value(kSizeItem), k24);
}

// The style boxes: plain turns the others off, the last style off turns plain on, condensed and extended
// exclude each other; with Quartz drawing outline and shadow cannot change. Mixed fill colours show colour 0.
TEST_F(DrawMenus, TheAttributeDialogsStyleBoxesAndMixedColours)
{
    constexpr int16_t kFillColour = 5, kPlain = 30, kBold = 31, kItalic = 32, kOutline = 34, kShadowBox = 35,
                      kCondensed = 36, kExtended = 37;
    ElementAt(table_, boxes_[0])->attr.graphic.fillColor = 4;
    ElementAt(table_, boxes_[1])->attr.graphic.fillColor = 9;
    Select({boxes_[0], boxes_[1]});
    HeadlessResetInput();
    test_support::DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal()
                            .Command(test_support::kSnapCommand)
                            .ClickItem(kBold).ClickItem(kItalic).ClickItem(kCondensed).ClickItem(kExtended)
                            .Command(test_support::kSnapCommand)
                            .ClickItem(kPlain)
                            .Command(test_support::kSnapCommand)
                            .ClickItem(kBold).ClickItem(kBold)
                            .Command(test_support::kSnapCommand)
                            .Escape());
    ObjectAttributesDo(FOUR_CHAR_CODE("OBJA"));
    ASSERT_EQ(snaps.size(), 4u);
    EXPECT_EQ(snaps[0].Value(kFillColour), 1) << "mixed fill colours show colour 0";
    EXPECT_TRUE(snaps[0].Disabled(kOutline));
    EXPECT_TRUE(snaps[0].Disabled(kShadowBox));
    EXPECT_EQ(snaps[1].Value(kPlain), 0);
    EXPECT_EQ(snaps[1].Value(kBold), 1);
    EXPECT_EQ(snaps[1].Value(kCondensed), 0) << "extended turned condensed off";
    EXPECT_EQ(snaps[1].Value(kExtended), 1);
    EXPECT_EQ(snaps[2].Value(kPlain), 1);
    for (int16_t n = kBold; n <= kExtended; ++n)
        EXPECT_EQ(snaps[2].Value(n), 0) << n;
    EXPECT_EQ(snaps[3].Value(kPlain), 1) << "the last style off turns plain on";
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[0].picture, "tests/shell/golden/attribute-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

// The contextual menu of a page: one element selected pops the object menu, whose first item opens the
// attribute dialog; nothing selected only beeps.
TEST_F(DrawMenus, TheContextualMenuOfOneElementOpensItsCommands)
{
    Select({boxes_[0]});
    HeadlessResetInput();
    HeadlessScriptPopupChoice(1);   // Object Attributes…
    HeadlessScriptModal(HeadlessModal().Escape());
    HandleAttribPopup(window_, Point{100, 100});
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    bool opened = false;
    for (const HeadlessModalOpening& o : HeadlessModalLog())
        opened |= o.title == "Object Attributes";
    EXPECT_TRUE(opened);
    Select({});
    HeadlessResetInput();
    HandleAttribPopup(window_, Point{100, 100});
    EXPECT_TRUE(HeadlessModalLog().empty()) << "no menu, no dialog";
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
