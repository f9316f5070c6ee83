// DesktopRichTextTest.cpp - the rich-text editor on the desktop: a person double-clicks a word, makes it bold,
// types over it, undoes and redoes the typing and confirms with OK; the RTF handed back reads as those runs,
// and the screen shows the editor as its own window dump does.
#include "tests/desktop/app/AppFixture.h"

#include "text/richtext/RTFEditor.h"
#include "text/richtext/RichText.h"
#include "toolbox/memory/Handles.h"

#include <X11/keysym.h>

#include <string>

namespace {

using namespace desktop_test;
using DesktopRichText = DesktopApp;

// The control is looked up by its signature with id 0. If the window has no such control, the
// rectangle stays zero and the result is (0, 0). Point takes the vertical coordinate first.
Point CentreOfControl(WindowRef window, OSType signature)
{
    const ControlID id{signature, 0};
    ControlRef control = 0;
    Rect r{};
    if (GetControlByID(window, &id, &control) == noErr)
        GetControlBounds(control, &r);
    return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
}

TEST_F(DesktopRichText, AWordMadeBoldTypedOverUndoneAndRedoneComesBackAsRTF)
{
    // The handle made from this is exactly the text's length, with no terminating zero.
    const std::string source = "{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 Hello world}";
    Handle rtf = NewHandle(Size(source.size()));
    std::memcpy(*rtf, source.data(), source.size());

    CRTFTextEditor editor;
    ASSERT_TRUE(editor.Made());
    editor.SetRTFData(rtf, Point{200, 160}, Point{80, 300}, 1.0, false, 0);
    TextViewController& view = editor.Controller();
    const WindowRef window = editor.Window();
    // Where "world" lies: two characters into it, half a line down.
    RichTextLayout layout(view.Text(), editor.ViewWidth());
    double x = 0, top = 0, height = 0;
    // "world" starts at offset 6, so the caret at 8 stands between its "o" and "r". The layout
    // uses the editor's own view width, so that lines break where the view breaks them.
    layout.CaretAt(8, &x, &top, &height);
    const Rect area = editor.TextArea();
    const Point inWorld{int16_t(area.top + top + height / 2), int16_t(area.left + x + 1)};

    auto selection = [&] {
        uint32_t s = 0, e = 0;
        view.SelectedRange(&s, &e);
        return std::make_pair(s, e);
    };
    // Stays -1 unless the last step is reached, so an editing session cut short cannot pass for a
    // matching screen.
    long screenDifference = -1;
    std::string failure;
    // A step the editor does not answer in time ends the test's editing (Cancel) with that failure.
    auto fail = [&](const char* what) {
        failure = what;
        editor.Process(kEditorCancel);
        return true;
    };
    int step = 0, waited = 0;
    // Set up before EditRTF, which holds this function until the editing ends; the steps run from
    // ticks meanwhile. Each case first checks what the previous case's input did, then sends its
    // own. Returning false without a break leaves step as it is, so the same check runs again next
    // tick.
    EveryTick([&](int) {
        // Counts only ticks with the window visible, from zero for each step: a case first runs on
        // the fourth tick, and a check still unmet on the 101st gives up.
        if (!IsWindowVisible(window) || ++waited < 4)
            return false;
        switch (step) {
        case 0:
            ClickAt(window, inWorld);
            ClickAt(window, inWorld);
            XTestSync();
            break;
        case 1:
            if (selection() != std::make_pair(6u, 11u))
                return waited > 100 ? fail("the double click selects the word") : false;
            Chord(XK_Control_L, XK_b);
            break;
        case 2:
            if (!(view.getSelectedTextFormat().style & 0x01))
                return waited > 100 ? fail("Ctrl+B makes it bold") : false;
            XTestType("there");
            XTestSync();
            break;
        case 3:
            if (view.Text().text != u"Hello there")
                return waited > 100 ? fail("typing replaces the word") : false;
            Chord(XK_Control_L, XK_z);
            break;
        case 4:
            if (view.Text().text != u"Hello world")
                return waited > 100 ? fail("Ctrl+Z undoes the typing") : false;
            // Redo needs two modifiers held at once, so the keys are pressed and released one by
            // one.
            XTestKey(XK_Control_L, true);
            XTestKey(XK_Shift_L, true);
            XTestTap(XK_z);
            XTestKey(XK_Shift_L, false);
            XTestKey(XK_Control_L, false);
            XTestSync();
            break;
        case 5:
            if (view.Text().text != u"Hello there")
                return waited > 100 ? fail("Ctrl+Shift+Z redoes it") : false;
            // Compared before OK is clicked, while the editor is still up.
            screenDifference = WaitForScreenToMatch(window);
            ClickAt(window, CentreOfControl(window, kEditorOK));
            return true;
        }
        step++;
        waited = 0;
        return false;
    });
    ASSERT_EQ(editor.EditRTF(0, false, nullptr, false, Point{80, 300}), 1) << failure;
    EXPECT_EQ(failure, "");
    EXPECT_EQ(screenDifference, 0) << "the screen shows the editor as its dump does";

    Handle edited = nullptr;
    Point size{0, 0};
    editor.GetRTFEditted(&edited, &size);
    ASSERT_TRUE(edited);
    // Unlike the source handle, the one handed back ends in a zero byte, counted in its size.
    EXPECT_EQ((*edited)[GetHandleSize(edited) - 1], 0);
    AttributedText back;
    ASSERT_TRUE(ReadRTFHandle(edited, &back));
    EXPECT_EQ(back.text, u"Hello there");
    // "Hello " is plain from 0 and "there" bold from 6: the typed text took the bold of the word
    // it replaced, and redo brought that back too.
    ASSERT_EQ(back.runs.size(), 2u);
    EXPECT_EQ(back.runs[0].attributes.traits, 0);
    EXPECT_EQ(back.runs[1].start, 6u);
    EXPECT_EQ(back.runs[1].attributes.traits, kRichBold);
    // The size given to EditRTF, Point{80, 300}, is 80 high and 300 wide, and comes back
    // unchanged.
    EXPECT_EQ(size.h, 300);
    EXPECT_EQ(size.v, 80);
    DisposeHandle(edited);
    DisposeHandle(rtf);
}

}  // namespace
