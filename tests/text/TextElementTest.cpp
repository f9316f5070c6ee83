// TextElementTest.cpp - text boxes on a drawing page shown in a document window (headless): made by the text
// tool's click or drag, typed into through the rich-text editor (scripted), resized, moved and turned, drawn
// from their laid-out rich text, emptied, and damaged texts and rotation records from documents.
#include "text/TextElementClass.h"
#include "text/TextRuler.h"
#include "text/TextRulerWindow.h"
#include "text/BulletText.h"
#include "shell/DocumentCommand.h"
#include "UI_Sources/UIFile/NavServices.h"
#include "shell/FileCommands.h"
#include "shell/printing/Printing.h"
#include "document/slides/ChartCommand.h"
#include "tests/support/ScratchFiles.h"
#include "document/notebook/Notebook.h"

#include "document/notebook/Clipboard.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/dialogs/AttribDialog.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/Shadows.h"
#include "framework/ClassMessages.h"
#include "framework/WindowEvents.h"
#include "framework/WindowScaling.h"
#include "text/richtext/AttributedText.h"
#include "text/richtext/RTFEditor.h"
#include "text/richtext/RichText.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/Events.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
// Page coordinates are fixed point with 256 units to the point, so a box 60 points high spans
// 15360 units. Test values are written in points and multiplied by this before they go into a
// record.
constexpr int32_t kPt = 256;
// Tests store this in the window state's currentTool before a click; once the box is made and the
// edit is over, the current tool reads 0 again.
constexpr int16_t kTextTool = 34;

// A document window showing a new drawing page at 100 %.
struct TextPage : ::testing::Test {
    // Members are initialised in the order they stand, so the resource file is open before the
    // preferences and the document are built. The result is checked in SetUp, because a fatal
    // assertion cannot be used while a fixture is being constructed.
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;

    // The order matters: the page must exist before its id can be read from the notebook header,
    // and it must be the sheet on display before the window state leads to its element table.
    // Input and scraps are cleared last, so events or clipboard contents left by the setup do not
    // reach the test.
    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        SizeWindow(doc.window, 420, 320, true);
        ASSERT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindDrawing), 1);
        const int16_t page = NotebookHeader(doc.Notebook())->lastDrawingMade.id;
        ASSERT_EQ(DisplaySheet(doc.window, page, -1), 1);
        ScaleWindow(doc.window, 0x00010001);
        DataDocumentFixture::Pump();
        HeadlessResetInput();
        KillScraps();
    }
    // The window may be gone by now: the save and open test closes it and sets doc.window to 0. So
    // the window, its state and its table are checked in that order before the boxes are visited,
    // each check relying on the one before.
    void TearDown() override
    {
        // Layouts are kept by their text and width: the boxes of this test leave none behind for the next
        // test (or the next run of this one) to find.
        if (doc.window && GetWindowState(doc.window) && IsElementTable(Table()))
            ForEachLinked(Table(), [&](int16_t i) { TXDropRenderCache(E(i)); });
        HeadlessResetInput();
        KillScraps();
        CloseResFile(resources);
    }

    // The reference leads into the block behind the state handle, so the tests ask for it again at
    // each use, or copy a value such as activeRect out of it, rather than hold on to it.
    WStateRec& State() const { return **GetWindowState(doc.window); }
    // The cast is unchecked: classData is an element table while a drawing page is on display.
    // Where that is not certain, callers ask IsElementTable before walking it.
    ElementTableHandle Table() const { return ElementTableHandle(State().classData); }
    // Counts by class procedure, not by element type. A box that has turned back into a
    // placeholder has ProtoClass as its procedure and so drops out of this count while it is still
    // in the table.
    int CountText() const
    {
        int n = 0;
        ForEachLinked(Table(), [&](int16_t i) { n += IsClassTX(ElementAt(Table(), i)->classProc) ? 1 : 0; });
        return n;
    }

    // A box made as a tool drag from (top, left) to (bottom, right) in points makes it, without opening it.
    int16_t AddBox(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        TrackerRec t{};
        NewTrackerObject(&t);
        t.creating = 1;
        // The drag starts as an empty rectangle at the anchor; the far corner is filled in after
        // the setup message, as it would be once the mouse has moved.
        t.anchor = {top * kPt, left * kPt};
        t.startRect = {top * kPt, left * kPt, top * kPt, left * kPt};
        EXPECT_EQ(TXClass(kMsgSetup, doc.window, &t), 1);
        t.currentRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        t.image.defRect = t.currentRect;
        // The class answers with the new element's index plus one, so that 0 can mean failure: an
        // answer of 1 is element 0. After a failed creation the expectation is recorded, the test
        // goes on and the helper returns -1.
        const int16_t answer = TXClass(kMsgCreate, doc.window, &t);
        EXPECT_GT(answer, 0);
        return int16_t(answer - 1);
    }
    // Tests carry the index from step to step and look the record up again after a message,
    // because an edit can delete the element or give it other data.
    ElementRec* E(int16_t i) const { return ElementAt(Table(), i); }

    // The element's text as UTF-8 (rich text read from its RTF).
    std::string TextOf(int16_t i) const
    {
        // The extracted text belongs to the caller and is disposed of at the end. A failed
        // extraction gives a marker string, so that it cannot be taken for an empty text in a
        // comparison.
        TXHandle text = ExtractTX(doc.window, E(i), 1);
        if (!text)
            return "<none>";
        std::string out;
        if ((**text).flags & kTXFlagRichText) {
            // Each 16-bit unit is narrowed to one char, which keeps ASCII as it is; the strings
            // that the tests compare through this helper are ASCII.
            AttributedText rich;
            if (CreateRTFString(text, &rich))
                for (char16_t c : rich.text)
                    out += char(c);
        } else {
            // For engine text the pointer leads into the text's own storage, so the characters are
            // copied to the string before the record is disposed of.
            const char* chars = nullptr;
            int32_t n = 0;
            TXGetText(text, &chars, &n);
            out.assign(chars, size_t(n));
        }
        TXDispose(text);
        return out;
    }
    // Opens element i in the editor (the text tool's click on it) with the user's script.
    int16_t Edit(int16_t i, const HeadlessModal& script)
    {
        // The script has to be queued first: the select message below runs the modal editor to its
        // end and returns only when the script has closed it. The answer is 1 for an edit that
        // ran, cancelled ones included, and 0 when the text could not be opened.
        HeadlessScriptModal(script);
        ElementMsgRec m{};
        m.window = doc.window;
        m.table = Table();
        m.index = i;
        m.element = E(i);
        m.classProc = m.element->classProc;
        return TXClass(kMsgSelect, doc.window, &m);
    }
    // A code of 100 or more sets an angle, the code less 100: 145 gives 45 degrees and 100 gives
    // 0. The quarter-turn codes add to the present angle instead, and the flip code tried below
    // leaves a text box alone.
    int16_t Rotate(int16_t i, int16_t code)
    {
        ElementMsgRec m{};
        m.window = doc.window;
        m.table = Table();
        m.index = i;
        m.element = E(i);
        m.rotateCommand = code;
        return TXClass(kMsgRotate, doc.window, &m);
    }
    // An element without a usable rotation record fails the expectation here and yields a record
    // of zeros, so a later comparison of angles may fail as well; the first failure is the one to
    // read.
    TxRotationInfo RotationOf(int16_t i) const
    {
        TxRotationInfo r{};
        EXPECT_TRUE(ElementRotation(E(i), &r));
        return r;
    }
    // The whole port is marked invalid first, so the update draws everything again even when
    // nothing on the page has changed. The layout test depends on this to make a second drawing
    // happen.
    void Draw()
    {
        Rect all{};
        GetWindowPortBounds(doc.window, &all);
        InvalWindowRect(doc.window, &all);
        UpdateWindow(doc.window, 0);
    }
    // A click of the current tool at the page point (points).
    void ClickAt(int32_t v, int32_t h)
    {
        Point where{};
        LargeToLocal(doc.window, v * kPt, h * kPt, &where);
        // Three equal positions make a drag that never moves, which is how a plain click is
        // posted.
        std::vector<Point> held(3, where);
        // Older events are dropped first, so that the mouse-down received below is the one posted
        // here.
        FlushEvents(everyEvent, 0);
        HeadlessPostDrag(doc.window, held.data(), held.size());
        const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
        EventRef press = nullptr;
        // Only the press is taken off the queue and handed on as an event record; the rest of the
        // posted drag stays there for whatever tracking the click starts. A failed assertion
        // leaves this helper, not the test that called it.
        ASSERT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &press), noErr);
        ReleaseEvent(press);
        EventRecord event{};
        event.what = mouseDown;
        event.where = where;
        // The drag was posted in window coordinates, but an event record carries its position in
        // global ones.
        WindowLocalToGlobal(doc.window, &event.where);
        event.when = TickCount();
        ClickProc(doc.window, &event);
        DataDocumentFixture::Pump();
    }
};

// ---- Creating and editing ---------------------------------------------------------------------------------

TEST_F(TextPage, AClickOfTheTextToolMakesTheDefaultBoxAndOpensItForTyping)
{
    State().currentTool = kTextTool;
    // The click makes the box and opens the editor in one go, so the typing has to be scripted
    // before the click is sent.
    HeadlessScriptModal(HeadlessModal().Type("Hello").ClickControl(kEditorOK, 0));
    ClickAt(100, 80);
    ASSERT_EQ(CountText(), 1);
    const int16_t i = (**Table()).first;
    const ElementRec& e = *E(i);
    EXPECT_EQ(e.type, kDrawingTypeTX);
    EXPECT_EQ(e.classProc, ProcedureID(TXClass));
    EXPECT_EQ(e.bounds.bottom - e.bounds.top, 60 * kPt);
    EXPECT_EQ(e.bounds.right - e.bounds.left, 375 * kPt);
    // For a box that is not turned, bounds and defRect hold the same rectangle; other tests that
    // set one by hand set both.
    EXPECT_EQ(std::memcmp(&e.bounds, &e.defRect, sizeof e.bounds), 0);
    EXPECT_EQ(e.flags & kTXElemInEditor, 0u) << "closing the editor clears its mark";
    EXPECT_NE(e.flags & kElemFlagSelected, 0u);
    // While a text is open, polyOffset is in use for its live record; 0 means that the packed text
    // in data is the one copy left.
    EXPECT_EQ(e.polyOffset, 0) << "no live record after the edit";
    EXPECT_EQ(TextOf(i), "Hello");
    EXPECT_EQ(State().currentTool, 0) << "back to the selection tool";
    EXPECT_TRUE(CheckIfDirty());
}

TEST_F(TextPage, NarrowAndLowDragsGetTheDefaultWidthAndOneLine)
{
    struct Case {
        int32_t top, left, bottom, right;
        int32_t width;     // points; -1 the dragged width
        bool oneLine;
    };
    // Width and height are judged apart. The first drag is 90 points high but 5 wide, so it keeps
    // its height and gets a width of 300; the second is 5 high and 190 wide, so it keeps its width
    // and gets one line. The third is too small both ways, and the last, 50 by 70, is kept as
    // dragged.
    const Case cases[] = {{10, 10, 100, 15, 300, false}, {10, 10, 15, 200, -1, true}, {10, 10, 12, 12, 300, true},
                          {10, 10, 60, 80, -1, false}};
    for (const Case& c : cases) {
        const int16_t i = AddBox(c.top, c.left, c.bottom, c.right);
        const LargeRectRec b = E(i)->bounds;
        EXPECT_EQ(b.right - b.left, (c.width < 0 ? c.right - c.left : c.width) * kPt) << c.right;
        if (c.oneLine) {
            // The height of one line is checked as a range from 18 to under 40 points, which shows
            // a single line without tying the test to the exact metrics of a font.
            EXPECT_GE(b.bottom - b.top, 18 * kPt);
            EXPECT_LT(b.bottom - b.top, 40 * kPt);
        } else {
            EXPECT_EQ(b.bottom - b.top, (c.bottom - c.top) * kPt);
        }
        EXPECT_TRUE(IsValidPackedTXHandle(E(i)->data));
        EXPECT_EQ(E(i)->attr.graphic.fillPattern, 1);
    }
    EXPECT_EQ(TXClass(kMsgCanFlip, doc.window, nullptr), 0) << "text boxes never flip";
    EXPECT_NE(IsClassTX(ProcedureID(TXClass)), 0);
}

TEST_F(TextPage, ClosingTheEditorUnchangedKeepsThePackedTextAndDropsTheUndo)
{
    const int16_t i = AddBox(20, 20, 80, 200);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), i, "Old"));
    // The handle itself is compared later: the same handle after the edit shows that the text was
    // not packed anew, which equal characters alone would not show.
    const Handle before = E(i)->data;
    const std::string bytes(*before, size_t(GetHandleSize(before)));
    // Making the box and giving it a text change the document, so the mark is cleared here; what
    // CheckIfDirty reports afterwards comes from the edit alone.
    SetDirty(0);
    ASSERT_EQ(Edit(i, HeadlessModal().ClickControl(kEditorOK, 0)), 1);
    EXPECT_EQ(E(i)->data, before);
    EXPECT_EQ(State().undo, Handle()) << "the undo step of an edit that changed nothing is dropped";
    EXPECT_FALSE(CheckIfDirty());

    EXPECT_EQ(TextOf(i), "Old");
    // Key code 0x00 is the A key, so with the command key it selects the whole text and the typing
    // replaces it.
    ASSERT_EQ(Edit(i, HeadlessModal().Key(0x00, cmdKey).Type("Kept").ClickControl(kEditorOK, 0)), 1);
    EXPECT_EQ(TextOf(i), "Kept") << "typing over the selection";
    EXPECT_NE(State().undo, Handle()) << "a change can be undone";
    EXPECT_TRUE(CheckIfDirty());
    // The same command goes back and forth: the first call brings back the old text, the second
    // the new one.
    DoUndo(doc.window);
    EXPECT_EQ(TextOf(i), "Old") << "undone";
    DoUndo(doc.window);
    EXPECT_EQ(TextOf(i), "Kept") << "redone";
    // The typing does reach the editor's copy, but leaving by Escape means it is never packed into
    // the element.
    ASSERT_EQ(Edit(i, HeadlessModal().Type("lost").Escape()), 1);
    EXPECT_EQ(TextOf(i), "Kept") << "a cancelled edit keeps the text";
}

TEST_F(TextPage, AnEmptiedBoxIsDeletedAndAPlaceholdersBoxShowsItsPromptAgain)
{
    const int16_t i = AddBox(20, 20, 80, 200);
    ASSERT_EQ(Edit(i, HeadlessModal().Type("abc").ClickControl(kEditorOK, 0)), 1);
    ASSERT_EQ(CountText(), 1);
    // Command-A selects the text and key code 0x33, the delete key, removes it, so the editor is
    // closed on an empty text.
    ASSERT_EQ(Edit(i, HeadlessModal().Key(0x00, cmdKey).Key(0x33, 0).ClickControl(kEditorOK, 0)), 1);
    EXPECT_EQ(CountText(), 0) << "emptied by the user: deleted";

    const int16_t j = AddBox(20, 20, 80, 200);
    // The mark decides what emptying does: a box without it is deleted, while a marked one goes
    // back to being a placeholder and loses the mark from the low byte of this field.
    E(j)->reserved2 = 100;   // made from the title placeholder
    ASSERT_EQ(Edit(j, HeadlessModal().Type("x").Key(0x33, 0).ClickControl(kEditorOK, 0)), 1);
    // This counts elements of any class, so 1 shows both that the first box has left the table and
    // that the placeholder is still in it.
    ASSERT_EQ(CountTable(Table(), 0), 1);
    EXPECT_EQ(E(j)->type, 120) << "the placeholder again";
    EXPECT_EQ(E(j)->classProc, ProcedureID(ProtoClass));
    EXPECT_EQ(E(j)->reserved2 & 0xFF, 0);
    EXPECT_EQ(TextOf(j), "Click to add a title");

    // A box that was not emptied by the user (never edited) stays.
    AddBox(100, 20, 160, 200);
    // Emptiness alone is not enough for removal. This box has no text either, yet it stays, and
    // the count is 1 because the placeholder beside it is not of the text class.
    TossEmptyTX(doc.window);
    EXPECT_EQ(CountText(), 1);
}

// An attribute change restyles the box's text (no live record is left); the page reports a lone selected
// box's own attributes, and the page's defaults otherwise.
TEST_F(TextPage, AttributeChangesRestyleTheTextAndThePageReportsTheSelectedBoxs)
{
    const int16_t i = AddBox(20, 20, 80, 200);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), i, "Style"));
    AttribChangeRec change{};
    change.window = doc.window;
    change.target = E(i);
    // The mask names the attributes that are to be taken from the record. Bold is set in the style
    // as well as named in the mask; fields not named are no request, whatever they hold.
    change.mask = AttribChangeMask(kAttrIsText | kAttrTextBold);
    change.text.style = 1;
    const Handle before = E(i)->data;
    ASSERT_EQ(TXClass(kMsgSetAttributes, doc.window, &change), 1);
    EXPECT_NE(E(i)->data, before) << "a new packed text";
    EXPECT_EQ(E(i)->polyOffset, 0);
    EXPECT_EQ(TextOf(i), "Style");

    // The record says that it is about text but names no attribute, so there is nothing to apply
    // and the packed handle must stay the very same one.
    AttribChangeRec none{};
    none.target = E(i);
    none.mask = AttribChangeMask(kAttrIsText);
    const Handle bold = E(i)->data;
    ASSERT_EQ(TXClass(kMsgSetAttributes, doc.window, &none), 1);
    EXPECT_EQ(E(i)->data, bold) << "a change that changes nothing keeps the text";
    EXPECT_EQ(E(i)->polyOffset, 0);
    change.target = nullptr;
    EXPECT_EQ(TXClass(kMsgSetAttributes, doc.window, &change), 0) << "no element named";

    // Every element is deselected before this box is selected, since the page reports a box's own
    // attributes only while it is the lone one selected.
    ForEachLinked(Table(), [&](int16_t k) { E(k)->flags &= ~uint32_t(kElemFlagSelected); });
    E(i)->flags |= kElemFlagSelected;
    DrawWindClass(kMsgCalcText, doc.window, nullptr);
    AttribChangeRec reported{};
    DrawWindClass(kMsgGetAttributes, doc.window, &reported);
    EXPECT_EQ(reported.text.style & 1, 1) << "the selected box's bold";
    E(i)->flags &= ~kElemFlagSelected;
    // The page's text attributes are worked out again by this message, so it is sent after each
    // change of the selection and before the attributes are asked for.
    DrawWindClass(kMsgCalcText, doc.window, nullptr);
    DrawWindClass(kMsgGetAttributes, doc.window, &reported);
    EXPECT_EQ(reported.text.style & 1, 0) << "the page's defaults";
}

// ---- Resizing, moving and turning ------------------------------------------------------------------------

TEST_F(TextPage, ResizingBelowEightPointsGivesEightAndTheTextFollowsTheBox)
{
    const int16_t i = AddBox(20, 20, 80, 200);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), i, "Size"));
    TrackerRec t{};
    NewTrackerObject(&t);
    // The new rectangle is 2 points high and 1 wide, below the least size both ways. The top left
    // corner stays where it was dragged and the other two edges move out to 8 points.
    t.currentRect = {30 * kPt, 40 * kPt, 32 * kPt, 41 * kPt};
    ElementTrackRec rec{&t, Table(), i, {30 * kPt, 40 * kPt}};
    ASSERT_EQ(TXClass(kMsgResize, doc.window, &rec), 1);
    const LargeRectRec b = E(i)->bounds;
    EXPECT_EQ(b.top, 30 * kPt);
    EXPECT_EQ(b.left, 40 * kPt);
    EXPECT_EQ(b.bottom - b.top, 8 * kPt);
    EXPECT_EQ(b.right - b.left, 8 * kPt);
    // The size is kept twice, in the element's bounds and in the packed text's destRect. If the
    // second were left behind, the text would go on wrapping to the old width.
    TXHandle text = ExtractTX(doc.window, E(i), 1);
    ASSERT_TRUE(text);
    EXPECT_EQ((**text).destRect.right - (**text).destRect.left, 8 * kPt) << "the text's rectangle took the new size";
    TXDispose(text);
    EXPECT_EQ(TextOf(i), "Size");
}

TEST_F(TextPage, RotationCodesSetAndAddAnglesAndAMoveKeepsTheAngle)
{
    const int16_t i = AddBox(100, 100, 140, 260);
    ASSERT_EQ(Rotate(i, 145), 1);
    EXPECT_EQ(RotationOf(i).angle, 45);
    EXPECT_NE(E(i)->flags & kElemFlagTurned, 0u);
    // A turned box has two rectangles: rect is the upright one, still 40 by 160 points, and bounds
    // is the one the element takes as its own bounds while turned.
    const LargeRectRec turnedBox = RotationOf(i).bounds;
    EXPECT_EQ(std::memcmp(&E(i)->bounds, &turnedBox, sizeof turnedBox), 0)
        << "the bounds are the turned box's";
    ASSERT_EQ(Rotate(i, 145), 1);
    EXPECT_EQ(RotationOf(i).angle, 45) << "a set angle does not add";
    const LargeRectRec unrotated = RotationOf(i).rect;
    EXPECT_EQ(unrotated.bottom - unrotated.top, 40 * kPt);
    EXPECT_EQ(unrotated.right - unrotated.left, 160 * kPt);
    // Angles wrap at 360: 45 plus four times 90 is 405, which must read as 45 again. A left turn
    // from 0 likewise gives 270, not -90.
    for (int k = 0; k < 4; ++k)
        Rotate(i, kRotateRight);
    EXPECT_EQ(RotationOf(i).angle, 45) << "four quarter turns come back";
    Rotate(i, 100);
    for (int k = 0; k < 4; ++k)
        Rotate(i, kRotateRight);
    EXPECT_EQ(RotationOf(i).angle, 0);
    Rotate(i, kRotateLeft);
    EXPECT_EQ(RotationOf(i).angle, 270);
    Rotate(i, 2);
    EXPECT_EQ(RotationOf(i).angle, 270) << "flips do nothing";

    Rotate(i, 130);
    const TxRotationInfo before = RotationOf(i);
    TrackerRec t{};
    // The move is the difference between current and anchor, here 10 points down and 20 to the
    // right. The rotation record has to move with the element: its centre shifts by that much,
    // while the angle and the upright size stay.
    t.anchor = {0, 0};
    t.current = {10 * kPt, 20 * kPt};
    ElementTrackRec rec{&t, Table(), i, {}};
    ASSERT_EQ(TXClass(kMsgOffset, doc.window, &rec), 1);
    const TxRotationInfo after = RotationOf(i);
    EXPECT_EQ(after.angle, 30);
    EXPECT_EQ(after.centre.v, before.centre.v + 10 * kPt);
    EXPECT_EQ(after.centre.h, before.centre.h + 20 * kPt);
    EXPECT_EQ(after.rect.right - after.rect.left, before.rect.right - before.rect.left);
}

TEST(TextRotation, TheNearestCornerWithinFourPointsWinsAndTheFirstOnATie)
{
    const LargePointRec corners[4] = {{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}};
    struct Case {
        LargePointRec p;
        int16_t corner;
    };
    // The reach is 1024 units, 4 points, on each axis by itself with the limit included. The last
    // point is 1024 off corner 1 in both directions and still counts, though in a straight line it
    // is about 1448 away; the second point is 1025 below corner 0 and is out.
    const Case cases[] = {{{100, 100}, 0},    {{1025, 0}, -1},      {{0, 1024}, 0},      {{1000, 9000}, 1},
                          {{9000, 9500}, 2},  {{5000, 5000}, -1},   {{9500, -1024}, 3},  {{-1024, 11024}, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ClosestCorner(c.p, corners, 4), c.corner) << c.p.v << "," << c.p.h;
    // The corners lie 2048 apart, so the middle point is exactly 1024 from all four on both axes
    // and the order of the array decides.
    const LargePointRec close[4] = {{0, 0}, {0, 2048}, {2048, 2048}, {2048, 0}};
    EXPECT_EQ(ClosestCorner({1024, 1024}, close, 4), 0) << "equally near: the lower index";
    // One unit to the right puts corners 0 and 3 at 1025, out of reach. Corners 1 and 2 are then
    // equally near, and the lower index wins again.
    EXPECT_EQ(ClosestCorner({1024, 1025}, close, 4), 1);

    // A point turned about a centre, y up: a quarter turn clockwise takes (v, h + d) to (v + d, h).
    LargePointRec p{1000, 1100};
    // 0 and 1 are the cosine and sine of the 90 degrees given last. The point starts 100 to the
    // right of the centre and ends 100 below it, as v grows downward.
    RotateFirstPointAroundSecond(&p, {1000, 1000}, 0, 1, 90);
    EXPECT_EQ(p.v, 1100);
    EXPECT_EQ(p.h, 1000);
}

TEST_F(TextPage, DraggingACornerOfATurnedBoxToCollapseItLeavesEightByEight)
{
    const int16_t i = AddBox(100, 100, 140, 260);
    ASSERT_EQ(Rotate(i, 130), 1);
    const TxRotationInfo r = RotationOf(i);
    TrackerRec t{};
    NewTrackerObject(&t);
    // The last field is where the mouse went down, here exactly on the third corner; the setup
    // message picks the dragged corner from it.
    ElementTrackRec rec{&t, Table(), i, r.corners[2]};
    ASSERT_EQ(TXClass(kMsgSizeSetup, doc.window, &rec), 1);
    TxRotationInfo tracked{};
    ASSERT_TRUE(TXGetPackedRotation(t.image.data, &tracked));
    EXPECT_EQ(tracked.corner, 2) << "the bottom-right corner is dragged";
    // A corner drag runs in three steps: the setup packs a rotation record with the corner into
    // the tracker, the size message follows the mouse, and the resize message writes the result to
    // the element. With the corner on its opposite, the rectangle has no size until the 8-point
    // minimum is applied.
    t.current = r.corners[0];   // onto the opposite corner
    ASSERT_EQ(TXClass(kMsgSize, doc.window, &t), 1);
    ASSERT_EQ(TXClass(kMsgResize, doc.window, &rec), 1);
    const TxRotationInfo done = RotationOf(i);
    EXPECT_EQ(done.rect.bottom - done.rect.top, 8 * kPt);
    EXPECT_EQ(done.rect.right - done.rect.left, 8 * kPt);
    EXPECT_EQ(done.angle, 30);
    // The element may have taken over the tracker's handle as its own data. It is disposed of only
    // when the two differ, since freeing a shared one would leave the element without its text.
    if (t.image.data != E(i)->data)
        DisposeHandle(t.image.data);

    // Far from every corner: no corner drag.
    TrackerRec far{};
    NewTrackerObject(&far);
    // The box is 40 by 160 points, so its centre is about 82 points from each corner, far beyond
    // the 4-point reach.
    ElementTrackRec away{&far, Table(), i, {r.centre.v, r.centre.h}};
    ASSERT_EQ(TXClass(kMsgSizeSetup, doc.window, &away), 1);
    ASSERT_TRUE(TXGetPackedRotation(far.image.data, &tracked));
    EXPECT_EQ(tracked.corner, -1);
    // No resize message follows this setup, so nothing takes over the tracker's data and the test
    // has to free it.
    DisposeHandle(far.image.data);
}

// Editing a turned box keeps its turn: a free angle, and a quarter turn of the older form (flag bits only).
TEST_F(TextPage, ATurnSurvivesEditing)
{
    const int16_t i = AddBox(100, 100, 140, 260);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), i, "Turn"));
    Rotate(i, 160);
    ASSERT_EQ(Edit(i, HeadlessModal().Key(0x00, cmdKey).Type("Turned").ClickControl(kEditorOK, 0)), 1);
    EXPECT_EQ(RotationOf(i).angle, 60);
    EXPECT_NE(E(i)->flags & kElemFlagTurned, 0u);
    EXPECT_EQ(TextOf(i), "Turned");

    const int16_t j = AddBox(200, 100, 240, 260);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), j, "Quarter"));
    LargeRectRec turned = E(j)->bounds;
    // The older form has no rotation record, only this bit in the flags. The bounds must then be
    // the rectangle as shown, with the sides changed over, which is why the helper below works on
    // a copy that is stored in both rectangles.
    E(j)->flags |= 0x40000;
    UnrotateLR(E(j), &turned);   // the box as shown: 40 wide, 160 high
    E(j)->bounds = E(j)->defRect = turned;
    // The script changes nothing, so both the flag bits and the bounds must come through the
    // opening and closing of the editor exactly as they were.
    ASSERT_EQ(Edit(j, HeadlessModal().ClickControl(kEditorOK, 0)), 1);
    EXPECT_EQ(E(j)->flags & kElemFlagRotationMask, 0x40000u) << "the quarter turn is kept";
    EXPECT_EQ(std::memcmp(&E(j)->bounds, &turned, sizeof turned), 0);
}

// ---- Drawing ---------------------------------------------------------------------------------------------------

TEST_F(TextPage, RichTextIsLaidOutOnceForTwoDrawingsAndAgainAfterAResize)
{
    const int16_t i = AddBox(20, 20, 80, 200);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), i, "Cached layout"));
    E(i)->flags &= ~kElemFlagSelected;   // no handles over the box
    Draw();
    // The counter runs on from whatever was laid out before, so the test compares differences and
    // not absolute values.
    const uint32_t first = TXRenderCount();
    Draw();
    EXPECT_EQ(TXRenderCount(), first) << "drawn again from the kept layout";
    const render_support::Picture drawn = render_support::ReadPort(doc.window);

    TrackerRec t{};
    NewTrackerObject(&t);
    // The height stays at 60 points and the width goes from 180 to 130. Layouts are kept by text
    // and width, so the kept one no longer fits and exactly one more is made.
    t.currentRect = {20 * kPt, 20 * kPt, 80 * kPt, 150 * kPt};
    ElementTrackRec rec{&t, Table(), i, {}};
    ASSERT_EQ(TXClass(kMsgResize, doc.window, &rec), 1);
    Draw();
    EXPECT_EQ(TXRenderCount(), first + 1) << "a new width is laid out again";

    // Open in the editor, the text is not drawn on the page.
    E(i)->flags |= kTXElemInEditor;
    Draw();
    const render_support::Picture editing = render_support::ReadPort(doc.window);
    E(i)->flags &= ~kTXElemInEditor;
    // The box is converted after the resize, so both pictures are scanned over the narrower area;
    // it lies inside the first box, so the earlier picture holds text there too.
    Rect box{};
    LargeRectToRect(doc.window, &E(i)->bounds, &box);
    int inked = 0, inkedWhileEditing = 0;
    for (int16_t v = box.top; v < box.bottom; ++v)
        for (int16_t h = box.left; h < box.right; ++h) {
            // The mask leaves the colour bytes alone, so any pixel that is not pure white counts
            // as ink, soft edges of letters included.
            inked += (drawn.RGB(h, v) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
            inkedWhileEditing += (editing.RGB(h, v) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        }
    EXPECT_GT(inked, 30) << "the text shows";
    EXPECT_EQ(inkedWhileEditing, 0);
}

TEST_F(TextPage, DamagedTextsAndRotationRecordsDrawAPlainBoxAndStayAsTheyWere)
{
    const int16_t i = AddBox(20, 20, 80, 200);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), i, "Sound"));
    // A rotation record whose sine is not a number, and one with an empty rectangle.
    TxRotationInfo bad{};
    // This fills a sound record for 30 degrees. Each pass copies it and spoils one field, so every
    // other field is valid and the refusal can come only from the spoiled one.
    RotateLargeRect(&E(i)->bounds, 30, &bad);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int k = 0; k < 2; ++k) {
        TxRotationInfo r = bad;
        if (k == 0)
            r.sine = nan;
        else
            r.rect.bottom = r.rect.top;
        ASSERT_EQ(TXSetPackedRotation(E(i)->data, &r), noErr);
        // Without this flag the element would not count as turned, and the damaged record might
        // never be looked at.
        E(i)->flags |= kElemFlagTurned;
        // The bytes are copied out before drawing, because the handle stays the same and its
        // contents are what must not change.
        const std::string bytes(*E(i)->data, size_t(GetHandleSize(E(i)->data)));
        TxRotationInfo out;
        EXPECT_FALSE(ElementRotation(E(i), &out));
        EXPECT_EQ(TXDrawElement(doc.window, E(i)), 1);
        Draw();
        EXPECT_EQ(std::string(*E(i)->data, size_t(GetHandleSize(E(i)->data))), bytes) << "never written back";
    }
    // Packed bytes that are not a text: the box is drawn, nothing else, and editing refuses.
    const int16_t j = AddBox(100, 20, 160, 200);
    // The old packed text belongs to the element, so it is freed before the handle is replaced.
    DisposeHandle(E(j)->data);
    E(j)->data = NewHandleClear(200);
    (*E(j)->data)[0] = 3;
    EXPECT_EQ(TXDrawElement(doc.window, E(j)), 1);
    Draw();
    // The editor is refused before it opens, so the queued script is not used up; the reset that
    // follows removes it, or the next modal of the test would get it.
    EXPECT_EQ(Edit(j, HeadlessModal()), 0);
    HeadlessResetInput();
}

TEST_F(TextPage, LayoutItemsAreLeftOutOfPicturesOfThePage)
{
    const int16_t i = AddBox(20, 20, 80, 200);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), i, "Master title"));
    // Only the type is changed and the class procedure stays that of a text box, so it is the type
    // that keeps the element out of a picture.
    E(i)->type = kDrawingTypeMaster;
    const uint32_t before = TXRenderCount();
    // This is a global, so it has to be put back before the second drawing, and before anything
    // else draws. The answer is 1 either way; only the layout count shows whether the text was
    // drawn.
    MakingPicture = -1;
    EXPECT_EQ(TXDrawElement(doc.window, E(i)), 1);
    MakingPicture = 0;
    EXPECT_EQ(TXRenderCount(), before) << "not drawn while a picture is made";
    EXPECT_EQ(TXDrawElement(doc.window, E(i)), 1);
    EXPECT_EQ(TXRenderCount(), before + 1);
}

// ---- Pasting text ----------------------------------------------------------------------------------------------

TEST_F(TextPage, TextPastedWithNoBoxInEditMakesOneNearTheViewsTopLeft)
{
    ClearCurrentScrap();
    ScrapRef scrap = 0;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    const char16_t pasted[] = u"Pasted";
    // The sizes leave out the terminator: two bytes for the 16-bit string, which leaves 12, and
    // one byte for the other, which leaves 6. With it, the pasted text would end in a null
    // character.
    ASSERT_EQ(PutScrapFlavor(scrap, FOUR_CHAR_CODE("utxt"), 0, sizeof pasted - 2, pasted), noErr);
    const char roman[] = "Pasted";
    ASSERT_EQ(PutScrapFlavor(scrap, FOUR_CHAR_CODE("TEXT"), 0, sizeof roman - 1, roman), noErr);
    // With no box being edited, the paste makes one and opens it, so a script that closes the
    // editor must be waiting.
    HeadlessScriptModal(HeadlessModal().ClickControl(kEditorOK, 0));
    ASSERT_EQ(PasteDraw(doc.window), 1);
    ASSERT_EQ(CountText(), 1);
    const int16_t i = (**Table()).first;
    EXPECT_EQ(TextOf(i), "Pasted");
    Point topLeft{};
    LargeToLocal(doc.window, E(i)->bounds.top, E(i)->bounds.left, &topLeft);
    const Rect view = State().activeRect;
    EXPECT_NEAR(topLeft.v, view.top + 51, 12);
    EXPECT_NEAR(topLeft.h, view.left + 10, 12);
}

// The area a soft shadow is invalidated by covers every pixel it draws.
TEST_F(TextPage, ASoftShadowsInvalidatedBoundsCoverWhatItDraws)
{
    const int16_t i = AddBox(100, 100, 130, 200);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), i, "Shadow"));
    ElementRec* e = E(i);
    // Selection handles would be drawn around the box and be counted as ink of the shadow.
    e->flags &= ~kElemFlagSelected;
    e->attr.graphic.fillPattern = 3;   // solid
    e->attr.graphic.fillColor = 1;
    e->attr.graphic.shadowKind = kShadowSoft;
    e->attr.graphic.shadowPattern = 103;
    e->attr.graphic.shadowH = 4;
    e->attr.graphic.shadowV = 4;
    Draw();
    const render_support::Picture picture = render_support::ReadPort(doc.window);
    LargeRectRec covered{};
    ASSERT_GE(TableLRect(doc.window, Table(), &covered, 0, nullptr), 0);
    Rect inval{};
    LargeRectToRect(doc.window, &covered, &inval);
    Rect box{};
    LargeRectToRect(doc.window, &E(i)->bounds, &box);
    // The rectangle starts inside out, so the first inked pixel sets all four edges. If none is
    // found, top stays above bottom in value and the assertion below stops the test.
    Rect ink = {32767, 32767, -32767, -32767};
    Rect area = State().activeRect;
    // The page-break lines along the page's top and left edges are not the shadow's.
    Point corner{};
    LargeToLocal(doc.window, 0, 0, &corner);
    // One pixel is added to step past the line itself. When the page's edge is scrolled out of
    // view, the edge of the view is the greater value and is kept.
    area.top = std::max<int16_t>(area.top, int16_t(corner.v + 1));
    area.left = std::max<int16_t>(area.left, int16_t(corner.h + 1));
    for (int16_t v = std::max<int16_t>(area.top, int16_t(box.top - 120)); v < std::min<int16_t>(area.bottom, int16_t(box.bottom + 120)); ++v)
        for (int16_t h = std::max<int16_t>(area.left, int16_t(box.left - 120)); h < std::min<int16_t>(area.right, int16_t(box.right + 120)); ++h)
            if ((picture.RGB(h, v) & 0xFFFFFF) != 0xFFFFFF) {
                ink.top = std::min(ink.top, v);
                ink.left = std::min(ink.left, h);
                // The right and bottom edges of a Rect lie one past the last pixel, so a pixel in
                // row 129 makes the bottom 130, and the result can be compared with the
                // invalidated rectangle directly.
                ink.bottom = std::max(ink.bottom, int16_t(v + 1));
                ink.right = std::max(ink.right, int16_t(h + 1));
            }
    ASSERT_LT(ink.top, ink.bottom) << "something is drawn";
    // Without this, a shadow that was not drawn at all would pass the comparisons that follow,
    // since the box by itself lies inside the invalidated area.
    EXPECT_LT(ink.top, box.top) << "the blur reaches above the box";
    EXPECT_GE(ink.top, inval.top);
    EXPECT_GE(ink.left, inval.left);
    EXPECT_LE(ink.bottom, inval.bottom);
    EXPECT_LE(ink.right, inval.right);
}

// ---- Bullet text -----------------------------------------------------------------------------------------------

struct BulletPage : TextPage {
    // A bullet box made as a tool drag makes it (not opened).
    int16_t AddBullets(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        TrackerRec t{};
        NewTrackerObject(&t);
        t.creating = 1;
        t.anchor = {top * kPt, left * kPt};
        t.startRect = {top * kPt, left * kPt, top * kPt, left * kPt};
        // Unlike the plain box helper, this one sends no setup message and gives the dragged
        // rectangle only in the tracker's image.
        t.image.defRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        const int16_t answer = TXBulletClass(kMsgCreate, doc.window, &t);
        EXPECT_GT(answer, 0);
        return int16_t(answer - 1);
    }
    std::vector<int16_t> Levels(TXHandle text) const
    {
        BulletBlockHead head{};
        // There is room for 255 paragraphs, the most a bullet text takes. If the text has no
        // readable bullet block, the result is an empty list, which no text with a paragraph can
        // give.
        BulletParaRec paragraphs[255];
        std::vector<int16_t> out;
        if (GetBulletBlock(text, &head, paragraphs))
            for (int k = 0; k < head.count; ++k)
                out.push_back(paragraphs[k].level);
        return out;
    }
    std::vector<int16_t> LevelsOf(int16_t i) const
    {
        TXHandle text = ExtractTX(doc.window, E(i), 1);
        std::vector<int16_t> out = text ? Levels(text) : std::vector<int16_t>{};
        TXDispose(text);
        return out;
    }
    void Key(char c, uint32_t code = 0, uint32_t modifiers = 0)
    {
        TXKeyRec key{uint8_t(c), code, modifiers};
        // The key goes to the class procedure of whichever element the window has in edit, not to
        // a given index. With none in edit the index is -1 and the assertion ends the helper
        // before the table is used.
        ElementTableHandle table;
        const int16_t i = TXEditedElement(doc.window, &table);
        ASSERT_GE(i, 0);
        QVSendMessage(ElementAt(table, i)->classProc, kMsgKey, doc.window, &key);
    }
    void Select(TXHandle text, int32_t at) const
    {
        (**text).selStart = (**text).selEnd = at;
    }
};

TEST_F(BulletPage, ANewBulletBoxHasOneLevelZeroParagraphWithTheFirstBullet)
{
    const int16_t i = AddBullets(20, 20, 120, 300);
    EXPECT_EQ(E(i)->type, kDrawingTypeTXBullet);
    EXPECT_EQ(E(i)->classProc, ProcedureID(TXBulletClass));
    TXHandle text = ExtractTX(doc.window, E(i), 1);
    ASSERT_TRUE(text);
    EXPECT_NE((**text).flags & kTXFlagBullet, 0);
    // The two kinds of text are read differently: without the rich-text flag, the characters come
    // straight from the engine's text and not from RTF.
    EXPECT_EQ((**text).flags & kTXFlagRichText, 0) << "bullet text stays engine text";
    BulletBlockHead head{};
    BulletParaRec paragraphs[255];
    ASSERT_TRUE(GetBulletBlock(text, &head, paragraphs));
    EXPECT_EQ(head.count, 1);
    EXPECT_EQ(paragraphs[0].level, 0);
    EXPECT_EQ(paragraphs[0].style.character, 113);
    EXPECT_EQ(head.levels[0].text.size, 12);
    EXPECT_EQ(GetHandleSize((**text).hRuler), kBulletRulerSize);
    TXDispose(text);
}

// The words of a page's text boxes and bullets, exported and printed, read back as typed: their glyphs carry
// their characters into the PDF, accented letters and the Greek of the Mac's character set included, and the
// shadow copy a shadowed face draws stands for no text of its own.
TEST_F(BulletPage, ThePagesPDFsGiveBackTheWordsOfItsBoxes)
{
    const int16_t box = AddBox(20, 20, 80, 380);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), box, "Zürich Straße café"));
    const int16_t bullets = AddBullets(100, 20, 260, 380);
    TXHandle text = ExtractTX(doc.window, E(bullets), 1);
    ASSERT_TRUE(text);
    // The bytes are Mac Roman, where 0xA7 is the sharp s. The literal is split after it because a
    // hex escape runs on through any hex digit, and the e that follows would become part of the
    // number.
    const std::string items = "One Two Three\rZ\x9Frich Stra\xA7" "e\r\xBD \xB9 \xB5 caf\x8E";   // Mac Roman
    ASSERT_EQ(SetBulletContents(text, items.c_str(), int32_t(items.size()), 0), 1);
    // "One" in the shadow face: a run of its own before the rest.
    ASSERT_EQ(TXInsFmtRec(text, 1), 1);
    FmtRecord rest = TXFormatAt(text, 0);
    rest.start = 3;
    TXSetFormatAt(text, 1, rest);
    FmtRecord shadowed = TXFormatAt(text, 0);
    shadowed.face |= 0x10;
    TXSetFormatAt(text, 0, shadowed);
    LargeRectRec bounds = E(bullets)->bounds;
    // Packing also disposes of the live record, so text is not used or freed after this line. The
    // element's old handle is freed only once the packing has succeeded.
    Handle packed = StuffNDisposeTX(text, &bounds, 0);
    ASSERT_TRUE(packed);
    DisposeHandle(E(bullets)->data);
    E(bullets)->data = packed;

    test_support::ScratchFolder folder("text-pdf-words");
    const std::string exported = folder.Path("page.pdf"), printed = folder.Path("printed.pdf");
    ASSERT_EQ(ExportWindowToFile(doc.window, exported, ExportKind::kPDF), "");
    ASSERT_EQ(PrintWindowToFile(doc.window, printed, 1, kPMPrintAllPages), noErr);
    for (const std::string& pdf : {exported, printed}) {
        SCOPED_TRACE(pdf);
        const std::string words = pdf + ".txt";
        // This runs the pdftotext program, which must be installed: if it cannot be run, the exit
        // status is not 0 and the test stops here.
        ASSERT_EQ(std::system(("pdftotext -raw '" + pdf + "' '" + words + "'").c_str()), 0);
        std::ifstream in(words);
        const std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const char* word : {"Zürich Straße café", "One Two Three", "Zürich Straße", "Ω π µ café"})
            EXPECT_NE(found.find(word), std::string::npos) << word << " in:\n" << found;
        // The search starts again one character after the first hit. A shadow copy that carried
        // its letters into the file would give a second "One".
        EXPECT_EQ(found.find("One", found.find("One") + 1), std::string::npos) << "its shadow is no word: " << found;
    }
}

// Tab shifts a paragraph and its sub-items once each, however many lines they wrap onto; a paragraph already a
// level below the one before it refuses another with a beep; Shift-Tab outdents.
TEST_F(BulletPage, TabShiftsAParagraphAndItsSubItemsOnceEach)
{
    const int16_t i = AddBullets(20, 20, 200, 120);   // narrow: the long paragraph wraps
    TXHandle text = ExtractTX(doc.window, E(i), 1);
    ASSERT_TRUE(text);
    const std::string long_ = "bee bee bee bee bee bee bee bee bee bee bee bee bee bee";
    const std::string all = "a\r" + long_ + "\rc\rd";
    ASSERT_EQ(SetBulletContents(text, all.c_str(), int32_t(all.size()), 0), 1);
    ASSERT_GT((**text).lineCount, 5) << "the second paragraph wraps";
    // These are character offsets of the paragraph starts. "a" and its return take 2, the long
    // paragraph is 55 characters and has a return of its own, so c is at 58 and d at 60.
    const int32_t b = 2, c = int32_t(2 + long_.size() + 1), d = c + 2;
    Select(text, b);
    // The second argument is the direction, 0 for in and 1 for out. The long paragraph must gain
    // one level although it covers several lines; counting lines would take it further.
    EXPECT_EQ(ShiftBullets(text, 0), 1);
    Select(text, c);
    EXPECT_EQ(ShiftBullets(text, 0), 1);
    EXPECT_EQ(ShiftBullets(text, 0), 1);
    EXPECT_EQ(Levels(text), (std::vector<int16_t>{0, 1, 2, 0}));
    // A paragraph may be at most one level below the one before it. The one before is at level 1,
    // so level 2 is the limit; the answer 0 goes with levels that have not changed.
    EXPECT_EQ(ShiftBullets(text, 0), 0) << "already a level below the paragraph before";
    EXPECT_EQ(Levels(text), (std::vector<int16_t>{0, 1, 2, 0}));
    Select(text, d);
    EXPECT_EQ(ShiftBullets(text, 1), 0) << "level 0 does not outdent";
    // Outdenting the wrapped paragraph takes its sub-item up one level, not one per line.
    Select(text, b + 5);
    EXPECT_EQ(ShiftBullets(text, 1), 1);
    EXPECT_EQ(Levels(text), (std::vector<int16_t>{0, 0, 1, 0}));
    Select(text, 0);
    EXPECT_EQ(ShiftBullets(text, 0), 1) << "the first paragraph indents without a beep";
    EXPECT_EQ(Levels(text)[0], 1);
    TXDispose(text);
}

TEST_F(BulletPage, TypingInPlaceMakesParagraphsAndTabsGiveLevelsWithoutTabs)
{
    const int16_t i = AddBullets(20, 20, 120, 300);
    ElementMsgRec m{};
    m.table = Table();
    m.index = i;
    m.element = E(i);
    // Bullet text is edited in place on the page and not in a modal editor, so this returns with
    // the edit still open and the keys are sent one by one.
    ASSERT_EQ(TXBulletClass(kMsgSelect, doc.window, &m), 1);
    for (char ch : std::string("a"))
        Key(ch);
    Key(13, 36);
    Key(9, 48);
    Key('b');
    Key(13, 36);
    Key(9, 48);
    // With b at level 1 the limit for c is 2. A tab beyond that must leave neither another level
    // nor a tab character, which the compared text "a\rb\rcz" shows.
    Key(9, 48);
    Key('c');
    Key(9, 48);   // a third time: c is already one level below b
    // The page's Paste goes into the text edited in place.
    ClearCurrentScrap();
    ScrapRef scrap = 0;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, FOUR_CHAR_CODE("TEXT"), 0, 1, "z"), noErr);
    // While a text is edited in place the paste puts its character at the caret, after the c, and
    // makes no new box.
    ASSERT_EQ(PasteDraw(doc.window), 1);
    TXEndInPlaceEdit(doc.window);
    EXPECT_EQ(TXEditedElement(doc.window, nullptr), -1);
    EXPECT_EQ(TextOf(i), "a\rb\rcz");
    EXPECT_EQ(LevelsOf(i), (std::vector<int16_t>{0, 1, 2}));
    EXPECT_TRUE(CheckIfDirty());

    // At 255 paragraphs a Return is refused and nothing changes.
    TXHandle text = ExtractTX(doc.window, E(i), 1);
    ASSERT_TRUE(text);
    std::string many;
    for (int k = 0; k < 255; ++k)
        many += k ? "\rx" : "x";
    // The loop gives 255 paragraphs of one letter with 254 returns between them, 509 characters:
    // exactly the limit, so one more Return would pass it.
    ASSERT_EQ(SetBulletContents(text, many.c_str(), int32_t(many.size()), 0), 1);
    LargeRectRec u = E(i)->bounds;
    Handle packed = StuffNDisposeTX(text, &u, 0);
    ASSERT_TRUE(packed);
    DisposeHandle(E(i)->data);
    E(i)->data = packed;
    // The record for the select message is refreshed, as the element's data was replaced after the
    // message was first filled in.
    m.element = E(i);
    ASSERT_EQ(TXBulletClass(kMsgSelect, doc.window, &m), 1);
    Key(13, 36);
    TXEndInPlaceEdit(doc.window);
    EXPECT_EQ(LevelsOf(i).size(), 255u);
}

// The text ruler shows above the bullet text edited in place; a click on its line-height "up" well raises the
// text's line height a point at once, and the ruler goes when the edit ends, the change kept in the text.
TEST_F(BulletPage, TheRulerShowsAboveTheTextEditedInPlaceAndChangesItsRuler)
{
    const int16_t i = AddBullets(80, 20, 160, 300);
    const int32_t before = [&] {
        TXHandle text = ExtractTX(doc.window, E(i), 1);
        // A failed extraction gives -1, a value that would make the comparisons with the height
        // further down fail.
        const int32_t h = text ? TXRulerOf(text).minLineHeight : -1;
        TXDispose(text);
        return h;
    }();
    EXPECT_FALSE(TextRulerWindow());
    ElementMsgRec m{};
    m.table = Table();
    m.index = i;
    m.element = E(i);
    ASSERT_EQ(TXBulletClass(kMsgSelect, doc.window, &m), 1);
    const WindowRef ruler = TextRulerWindow();
    ASSERT_TRUE(ruler) << "the ruler shows while the text is edited in place";
    Rect box{}, where{};
    LargeRectToRect(doc.window, &E(i)->bounds, &box);
    // The ruler is a window of its own with bounds in global coordinates, so the corner of the box
    // is converted to global before the two are compared.
    Point boxTop = {box.top, box.left};
    WindowLocalToGlobal(doc.window, &boxTop);
    GetWindowBounds(ruler, kWindowContentRgn, &where);
    EXPECT_LE(where.bottom, boxTop.v) << "above the text's box";
    EXPECT_EQ(where.left, boxTop.h - 4);

    Rect up{};
    const Rect strip = {0, 0, kRulerToolsHeight, 300};
    // The position of the well is worked out by the ruler's own layout function, so the click
    // still lands on it if the tools are laid out differently. The click goes 4 pixels inside its
    // corner.
    MakeToolRect(&strip, 9, &up);
    HeadlessPostClick(ruler, Point{int16_t(up.top + 4), int16_t(up.left + 4)}, 1);
    DataDocumentFixture::Pump();
    // The edit is still open, so the change is looked for in the live record; the packed text
    // takes it up only when the edit ends. Line heights use 256 units to the point too, so one
    // point is 256.
    const TXHandle live = TXLiveRecord(E(i));
    ASSERT_TRUE(live);
    EXPECT_EQ(TXRulerOf(live).minLineHeight, before + 256);

    Key('a');   // an empty box would go at the end of the edit
    TXEndInPlaceEdit(doc.window);
    EXPECT_FALSE(TextRulerWindow()) << "the ruler goes with the edit";
    TXHandle text = ExtractTX(doc.window, E(i), 1);
    ASSERT_TRUE(text);
    EXPECT_EQ(TXRulerOf(text).minLineHeight, before + 256) << "kept in the text";
    EXPECT_EQ(LevelsOf(i), (std::vector<int16_t>{0})) << "the bullet block is whole";
    TXDispose(text);
}

// ---- The whole route ---------------------------------------------------------------------------------------------

// The runs of an element's rich text as "characters:bold" pieces.
std::vector<std::string> RunsOf(DocWindow window, const ElementRec* e)
{
    std::vector<std::string> out;
    TXHandle text = ExtractTX(window, e, 1);
    AttributedText rich;
    if (!text || !CreateRTFString(text, &rich)) {
        TXDispose(text);
        return out;
    }
    TXDispose(text);
    for (size_t k = 0; k < rich.runs.size(); ++k) {
        // A run reaches to the start of the next one, and the last to the end of the text. For
        // "Hello Bold Big" with the middle word bold, the starts are 0, 6 and 10 and the text ends
        // at 14.
        const uint32_t end = k + 1 < rich.runs.size() ? rich.runs[k + 1].start : uint32_t(rich.text.size());
        std::string piece;
        for (uint32_t u = rich.runs[k].start; u < end; ++u)
            piece += char(rich.text[u]);
        out.push_back(piece + ":" + ((rich.runs[k].attributes.traits & kRichBold) ? "b" : "-"));
    }
    return out;
}

// The text elements' runs of every drawing page of the document in front, each page shown to be read.
std::vector<std::vector<std::string>> PageTexts(DocWindow window)
{
    std::vector<std::vector<std::string>> texts;
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    for (int16_t k = 0; nb && k < nb->drawingCount; ++k) {
        const DrawRec* d = NotebookDrawingAt(notebook, k);
        // A page's element table can be reached through the window state only while that page is
        // on display, so each is shown in turn. A page that cannot be shown adds nothing to the
        // result.
        if (!d || DisplaySheet(window, d->id, -1) != 1)
            continue;
        const ElementTableHandle table((**GetWindowState(window)).classData);
        if (IsElementTable(table))
            ForEachLinked(table, [&](int16_t i) {
                if (IsClassTX(ElementAt(table, i)->classProc))
                    texts.push_back(RunsOf(window, ElementAt(table, i)));
            });
        // Showing a page may change the notebook, so the header is fetched again before its count
        // of pages is read for the next round.
        nb = NotebookHeader(notebook);
    }
    return texts;
}

// Typed with Ctrl+B around "ell", copied, pasted into a second document, both saved and opened again: the
// same runs; the page exported to PDF holds the text.
// Object Attributes > Size 24 on a box of mixed styles changes the size alone: the bold word stays bold and the
// rest plain; and the box, too low for the larger text, grows down to hold every line of it.
TEST_F(TextPage, TheAttributeDialogsSizeChangesTheSizeAloneAndTheBoxGrowsToItsText)
{
    constexpr uint32_t kKeyB = 0x0B;
    constexpr int16_t kSizePopup = 16, kSize24 = 6;
    // The box is 24 points high and 120 wide: enough for the words at the size they are typed in,
    // but too low once they wrap at size 24.
    const int16_t i = AddBox(20, 20, 44, 140);
    ASSERT_EQ(Edit(i, HeadlessModal()
                          .Type("Hello ")
                          .Key(kKeyB, cmdKey)
                          .Type("Bold")
                          .Key(kKeyB, cmdKey)
                          .Type(" Big")
                          .ClickControl(kEditorOK, 0)),
              1);
    const std::vector<std::string> styled = {"Hello :-", "Bold:b", " Big:-"};
    ASSERT_EQ(RunsOf(doc.window, E(i)), styled);
    // The dialog works on the selection, so this box is made the one selected element first.
    SelectNewOne(doc.window, Table(), i);
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kSizePopup, kSize24).ClickItem(1));
    ASSERT_EQ(AttribDialog(doc.window), 1);
    EXPECT_EQ(RunsOf(doc.window, E(i)), styled) << "the styles as they were";

    TXHandle text = ExtractTX(doc.window, E(i), 1);
    ASSERT_TRUE(text);
    AttributedText rich;
    ASSERT_TRUE(CreateRTFString(text, &rich));
    TXDispose(text);
    for (const RichRun& run : rich.runs)
        EXPECT_EQ(run.attributes.size, 24) << "every run at the new size";
    const double width = double(E(i)->bounds.right - E(i)->bounds.left) / kPt;
    const RichTextLayout layout(rich, width);
    // More than 36 points means more than one line at size 24. If the words still fitted on one
    // line, the check of the box's height would say nothing about growing.
    EXPECT_GT(layout.Height(), 24.0 * 1.5) << "the words no longer fit one line of the box";
    EXPECT_GE(double(E(i)->bounds.bottom - E(i)->bounds.top) / kPt, layout.Height()) << "the box holds them all";
    EXPECT_EQ(std::memcmp(&E(i)->bounds, &E(i)->defRect, sizeof E(i)->bounds), 0);
}

TEST_F(TextPage, TypedStylesSurviveCopyPasteSaveAndOpenAndThePagesPDFHoldsTheText)
{
    constexpr uint32_t kKeyB = 0x0B;
    State().currentTool = kTextTool;
    HeadlessScriptModal(HeadlessModal()
                            .Type("H")
                            .Key(kKeyB, cmdKey)
                            .Type("ell")
                            .Key(kKeyB, cmdKey)
                            .Type("o")
                            .ClickControl(kEditorOK, 0));
    ClickAt(100, 80);
    ASSERT_EQ(CountText(), 1);
    const std::vector<std::string> typed = {"H:-", "ell:b", "o:-"};
    EXPECT_EQ(RunsOf(doc.window, E((**Table()).first)), typed);
    // The copy is taken while the typed box is the only one on the page, so the second document
    // gets one box although the first ends up with two.
    ASSERT_EQ(CopyDraw(doc.window), 1);
    // A second box, turned, on the first page only: its turn is saved with the document.
    const int16_t turned = AddBox(200, 100, 240, 260);
    ASSERT_TRUE(InitATXClassObject(doc.window, Table(), turned, "Turned"));
    ASSERT_EQ(Rotate(turned, 145), 1);
    const TxRotationInfo saved = RotationOf(turned);

    test_support::ScratchFolder folder("text-route");
    const std::string first = folder.Path("first.qv7"), second = folder.Path("second.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(first), "");
    {
        // The save works on the document in front. The first one is saved before this scope opens
        // another, and the fixture closes its own document at the end of the scope.
        DataDocumentFixture other;
        ASSERT_EQ(MakeNewDrawingWindow(other.Notebook(), 0, kPageKindDrawing), 1);
        ASSERT_EQ(DisplaySheet(other.window, NotebookHeader(other.Notebook())->lastDrawingMade.id, -1), 1);
        ASSERT_EQ(PasteDraw(other.window), 1);
        ASSERT_EQ(SaveFrontDocumentTo(second), "");
    }
    DataWindClass(kMsgClose, doc.window, nullptr);
    // The window no longer exists, so it is cleared for TearDown, which would otherwise look for
    // its state.
    doc.window = 0;

    for (const std::string& path : {first, second}) {
        FileParamRec record{};
        Str255 name{};
        // The name is a Pascal string, a length byte followed by the characters, so the path must
        // not be longer than 255 bytes.
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
        ASSERT_EQ(LoadNotebook(&record), 1);
        const DocWindow opened = GetCurrentDocumentWindow();
        const auto texts = PageTexts(opened);
        // The first file holds the typed box and the turned one, the second only the pasted box.
        // The typed text comes first in both, which lets one comparison serve the two files.
        ASSERT_EQ(texts.size(), path == first ? 2u : 1u) << path;
        EXPECT_EQ(texts[0], typed) << path;
        if (path == first) {
            const ElementTableHandle table((**GetWindowState(opened)).classData);
            TxRotationInfo back{};
            ForEachLinked(table, [&](int16_t i) {
                if (ElementAt(table, i)->flags & kElemFlagTurned) {
                    EXPECT_TRUE(ElementRotation(ElementAt(table, i), &back));
                }
            });
            EXPECT_EQ(back.angle, 45);
            // The record must come back bit for bit and not merely close: corners worked out anew
            // from the angle on opening could differ by rounding.
            EXPECT_EQ(std::memcmp(&back.rect, &saved.rect, sizeof back.rect), 0);
            EXPECT_DOUBLE_EQ(back.sine, saved.sine);
            EXPECT_EQ(std::memcmp(&back.corners, &saved.corners, sizeof back.corners), 0);
        }
        // Each document is closed before the next is loaded, so that the window in front is the
        // one just opened.
        DataWindClass(kMsgClose, opened, nullptr);
    }

    OpenCommandRec command;
    command.document = first;
    command.out = folder.Path("page.pdf");
    ASSERT_EQ(RunOpenCommand(command), 0);
    const std::string words = folder.Path("page.txt");
    ASSERT_EQ(std::system(("pdftotext -raw '" + command.out + "' '" + words + "'").c_str()), 0);
    std::ifstream in(words);
    const std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(found.find("Hello"), std::string::npos) << found;
    // The open command may leave its document in front, so windows are closed until there is none
    // and the next test starts without them.
    while (GetCurrentDocumentWindow())
        DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
}

}  // namespace
