// RTFEditorTest.cpp - the rich-text editor: its text view's editing, styles and one-level undo, and the
// modal window driven by a headless user (keys, clicks, OK and Cancel), with the RTF it hands back.
#include "text/richtext/RTFEditor.h"
#include "text/richtext/RichText.h"
#include "text/richtext/Spelling.h"
#include "text/richtext/SpellingPanel.h"

#include "shell/WindowPositioning.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// These are macOS virtual key codes, which name a key's place on the keyboard and not a character,
// so the scripts pair them with cmdKey to reach the menu shortcuts.
constexpr uint32_t kKeyB = 0x0B, kKeyZ = 0x06, kKeyU = 0x20;

// The result has a single run starting at 0. Apart from the family it keeps the default
// attributes, so Pieces shows it with traits 0 and no underline.
AttributedText Plain(std::u16string_view s, const std::string& family = "Helvetica")
{
    AttributedText t;
    RichAttributes a;
    a.family = family;
    t.Append(s, a);
    return t;
}

// The text's runs as "characters:traits:underline" pieces.
std::vector<std::string> Pieces(const AttributedText& t)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < t.runs.size(); i++) {
        // A run stores only its start, so its end is the next run's start, or the text's length
        // for the last run. Runs at 0 and 6 in "Hello world" give [0, 6) and [6, 11).
        uint32_t end = i + 1 < t.runs.size() ? t.runs[i + 1].start : uint32_t(t.text.size());
        // Each UTF-16 unit is narrowed to one char, so the comparison only suits ASCII texts like
        // those used here.
        std::string s(t.text.begin() + t.runs[i].start, t.text.begin() + end);
        out.push_back(s + ":" + std::to_string(t.runs[i].attributes.traits) + ":" +
                      (t.runs[i].attributes.underline ? "u" : "-"));
    }
    return out;
}

// The steps share one view and each starts from the text, selection and undo state the step before
// left, so their order matters.
TEST(TextViewController, StylesTypingAndOneLevelOfUndo)
{
    TextViewController v;
    v.SetText(Plain(u"Hello world"));
    // Offset 8 lies inside "world", and the double click widens it to the whole word, 6 to 11 with
    // the end exclusive.
    v.Click(8, false, 2);   // a double click in "world"
    uint32_t s = 0, e = 0;
    v.SelectedRange(&s, &e);
    EXPECT_EQ(s, 6u);
    EXPECT_EQ(e, 11u);
    v.bold();
    // Bold splits the single run at 6. The space before the word stays in the plain run, and
    // traits 1 is the bold bit.
    EXPECT_EQ(Pieces(v.Text()), (std::vector<std::string>{"Hello :0:-", "world:1:-"}));
    EXPECT_TRUE(v.getSelectedTextFormat().style & 0x01);
    v.bold();   // the selection is bold: bold comes off
    // With bold gone the two runs have equal attributes and must be joined again, so one piece is
    // expected and not two.
    EXPECT_EQ(Pieces(v.Text()), (std::vector<std::string>{"Hello world:0:-"}));
    v.bold();
    // Typing over the bold word takes its attributes; the typing is one undo step.
    v.InsertText(u"t");
    // The first insertion replaces the selected "world" and this one continues at the caret. Both
    // must fall into the same undo step, or Undo below would bring back only "t".
    v.InsertText(u"here");
    EXPECT_EQ(Pieces(v.Text()), (std::vector<std::string>{"Hello :0:-", "there:1:-"}));
    ASSERT_TRUE(v.CanUndo());
    EXPECT_STREQ(v.UndoTitle(), "Undo Typing");
    v.Undo();
    EXPECT_EQ(Pieces(v.Text()), (std::vector<std::string>{"Hello :0:-", "world:1:-"}));
    // The bold changes made before the typing can't be undone any more, because the typing step
    // took their place.
    EXPECT_FALSE(v.CanUndo()) << "one level";
    ASSERT_TRUE(v.CanRedo());
    v.Redo();
    EXPECT_EQ(Pieces(v.Text()), (std::vector<std::string>{"Hello :0:-", "there:1:-"}));

    // The caret after a bold character reports bold; at the text's start the typing attributes count.
    v.Click(11, false, 1);
    // Offset 11 is the end of "Hello there", so the format comes from the bold "e" before the
    // caret.
    EXPECT_TRUE(v.getSelectedTextFormat().style & 0x01);
    v.Click(0, false, 1);
    EXPECT_FALSE(v.getSelectedTextFormat().style & 0x01);

    // Plain takes everything away, underline too.
    v.SelectAll();
    v.underline();
    v.superscript();
    EXPECT_TRUE(v.getSelectedTextFormat().superscript);
    v.plain();
    EXPECT_EQ(Pieces(v.Text()), (std::vector<std::string>{"Hello there:0:-"}));
    // Pieces doesn't show the script level, so the superscript's removal needs a check of its own.
    EXPECT_EQ(v.Text().runs[0].attributes.scriptLevel, 0);
}

// The fixed-advance family has no italic face, so italic() slants the glyphs through obliqueness
// and leaves the traits alone. A second call has to see that slant as italic to take it off again.
TEST(TextViewController, ItalicWithoutAnItalicFaceTogglesTheLean)
{
    // The font has to be registered before the text names its family, since the choice between a
    // face and a slant depends on the faces found for it.
    ASSERT_NE(UseFixedAdvanceTestFont(), 0);
    TextViewController v;
    v.SetText(Plain(u"abc", fixed_advance_font::kFamilyName));
    v.SelectAll();
    v.italic();
    EXPECT_EQ(v.Text().runs[0].attributes.obliqueness, 0.5);
    EXPECT_EQ(v.Text().runs[0].attributes.traits, 0);
    EXPECT_TRUE(v.getSelectedTextFormat().style & 0x02) << "reported italic above 0.1";
    v.italic();
    EXPECT_EQ(v.Text().runs[0].attributes.obliqueness, 0);
    EXPECT_TRUE(v.canItalic());
}

TEST(TextViewController, EditingKeepsRunsAndPastingKeepsTheTextAfter)
{
    TextViewController v;
    AttributedText t = Plain(u"ab");
    RichAttributes bold;
    bold.traits = kRichBold;
    t.Append(u"cd", bold);
    v.SetText(t);
    // The text is "abcd" with bold from 2, so the range 1 to 3 straddles the run boundary and the
    // copy must carry two runs.
    v.SetSelectedRange(1, 3);
    AttributedText copied = v.SelectedAttributedText();
    EXPECT_EQ(Pieces(copied), (std::vector<std::string>{"b:0:-", "c:1:-"}));
    v.MoveCaret(TextViewController::kTextEnd, false);
    v.Paste(copied);
    // The pasted plain "b" lands after the bold "cd" and keeps its own attributes, so it doesn't
    // merge with the run before it.
    EXPECT_EQ(Pieces(v.Text()), (std::vector<std::string>{"ab:0:-", "cd:1:-", "b:0:-", "c:1:-"}));
    v.SetSelectedRange(1, 1);
    v.Paste(copied);   // in the middle: "cd" after keeps bold
    // The pasted "b" is plain like the "a" before it, so the two join as "ab". The text becomes a
    // + bc + bcdbc.
    EXPECT_EQ(Pieces(v.Text()).front(), "ab:0:-");
    EXPECT_EQ(v.Text().text, u"abcbcdbc");
    v.MoveCaret(TextViewController::kTextStart, false);
    v.DeleteForward();
    // The forward delete took the "a" and left the caret at 0. Nothing stands before it, so this
    // call must change nothing.
    v.DeleteBackward();
    EXPECT_EQ(v.Text().text, u"bcbcdbc");
    // The search ignores case: "BC" matches the "bc" at 0.
    EXPECT_TRUE(v.FindNext(u"BC"));
    uint32_t s = 0, e = 0;
    v.SelectedRange(&s, &e);
    EXPECT_EQ(s, 0u);
    // With the match at 0 still selected, the search goes on after it and finds the next "bc" at
    // 2.
    EXPECT_TRUE(v.FindNext(u"bc"));
    v.SelectedRange(&s, &e);
    EXPECT_EQ(s, 2u);
    EXPECT_FALSE(v.FindNext(u"zz"));
}

// Spelling against a word list of the test's own: words outside it are misspelled, marked while checking
// as one types, and found one after another by the check.
TEST(TextViewController, MisspelledWordsAreMarkedAndFoundInTurn)
{
    test_support::ScratchFolder folder("rich-text-spelling");
    const std::string list = folder.Path() + "/words.txt";
    // The stream is a temporary, closed at the end of this statement, so the list is fully on disk
    // before the checker reads it.
    std::ofstream(list) << "Hello\nworld\nthere\nit's\n";
    // The checker is shared by the whole process. The word list set here stays in force until
    // UseLanguage replaces it at the end of the test.
    SpellChecker& checker = SpellChecker::Shared();
    ASSERT_TRUE(checker.UseWordList(list));
    EXPECT_TRUE(checker.IsCorrect(u"world"));
    EXPECT_FALSE(checker.IsCorrect(u"wrld"));
    EXPECT_TRUE(checker.IsCorrect(u"B52")) << "words with digits are not checked";
    // Ranges are start and exclusive end. The quotes around 'there' are not part of the word, the
    // apostrophe inside "it's" is, and 42 is passed over for its digits.
    EXPECT_EQ(checker.Misspelled(u"Hello wrld, 'there' it's thre 42"),
              (std::vector<std::pair<uint32_t, uint32_t>>{{6, 10}, {25, 29}}));

    TextViewController v;
    v.SetText(Plain(u"Hello wrld there thre"));
    EXPECT_TRUE(v.MisspelledWords().empty()) << "marked only while checking as one types";
    v.toggleCheckSpellingAsYouType();
    EXPECT_TRUE(v.checkSpellingAsYouType());
    EXPECT_EQ(v.MisspelledWords().size(), 2u);
    uint32_t s = 0, e = 0;
    // Each call selects the next misspelled word after the current selection, so the three calls
    // give 6 to 10, 17 to 21, and then 6 again.
    ASSERT_TRUE(v.checkSpelling());
    v.SelectedRange(&s, &e);
    EXPECT_EQ(std::make_pair(s, e), std::make_pair(6u, 10u));
    ASSERT_TRUE(v.checkSpelling());
    v.SelectedRange(&s, &e);
    EXPECT_EQ(std::make_pair(s, e), std::make_pair(17u, 21u));
    ASSERT_TRUE(v.checkSpelling());
    v.SelectedRange(&s, &e);
    EXPECT_EQ(s, 6u) << "from the start again";
    v.SetText(Plain(u"Hello world"));
    // False means a full pass found nothing misspelled.
    EXPECT_FALSE(v.checkSpelling());
    checker.UseLanguage("en_US");
    EXPECT_FALSE(checker.UseWordList(folder.Path() + "/missing.txt"));
}

// Scripts and input are handed over through free functions and not through a window, so the
// fixture clears them on both sides of a test to keep unused steps from reaching the next one.
class RTFEditorTest : public testing::Test {
protected:
    void SetUp() override { HeadlessResetInput(); }
    void TearDown() override { HeadlessResetInput(); }
};

// The handle is one byte longer than the string, for a closing zero, which lets the tests read it
// back as a C string. The caller disposes of it.
Handle HandleOf(const std::string& s)
{
    Handle h = NewHandle(Size(s.size() + 1));
    std::memcpy(*h, s.data(), s.size());
    (*h)[s.size()] = 0;
    return h;
}

AttributedText Read(Handle h)
{
    AttributedText t;
    // An EXPECT is used because the ASSERT macros return without a value and so can't stand in a
    // function that returns one. On failure the caller still gets a text to compare.
    EXPECT_TRUE(ReadRTFHandle(h, &t));
    return t;
}

TEST_F(RTFEditorTest, AConfirmedEditHandsBackTheEditedRTFAndItsPixelSize)
{
    Handle rtf = HandleOf("{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 Hello world}");
    Point size{100, 200};
    // Select all, bold, type, undo the typing, redo it, OK.
    HeadlessScriptModal(HeadlessModal()
                            .Key(0x00, cmdKey)
                            .Key(kKeyB, cmdKey)
                            .Type("Hi")
                            .Key(kKeyZ, cmdKey)
                            .Key(kKeyZ, cmdKey | shiftKey)
                            .Key(0x00, cmdKey)
                            .Key(kKeyU, cmdKey)
                            .ClickControl(kEditorOK, 0));
    // The window is modal, so the whole script must be queued before this call, which returns only
    // once OK or Cancel has ended the session.
    ASSERT_EQ(EditRTF(0, &rtf, Point{200, 200}, &size, 2.0, false, 0x08000100, false, false, false, nullptr), 1);
    EXPECT_EQ((*rtf)[GetHandleSize(rtf) - 1], 0) << "one zero byte after the RTF";
    EXPECT_NE((*rtf)[GetHandleSize(rtf) - 2], 0);
    // "Hi" is bold because it replaced bold text, and the redo brought it back after the undo. The
    // underline came last, over the whole text.
    EXPECT_EQ(Pieces(Read(rtf)), (std::vector<std::string>{"Hi:1:u"}));
    // Point lists v before h, so {100, 200} is 100 high and 200 wide. The scale of 2.0 shrinks the
    // view's own units but not the pixel size handed back.
    EXPECT_EQ(size.h, 200);
    EXPECT_EQ(size.v, 100);
    DisposeHandle(rtf);
}

TEST_F(RTFEditorTest, CancelLeavesTheHandleAndAnEmptyEditKeepsTheOldText)
{
    Handle rtf = HandleOf("{\\rtf1 keep}");
    const Handle before = rtf;
    Point size{50, 80};
    HeadlessScriptModal(HeadlessModal().Type("xyz").Escape());
    EXPECT_EQ(EditRTF(0, &rtf, Point{100, 100}, &size, 1.0, false, 0, false, false, false, nullptr), 0);
    // Both the handle and its contents are checked, since a cancelled edit may neither swap the
    // handle nor write into it.
    EXPECT_EQ(rtf, before);
    EXPECT_EQ(std::string(*rtf), "{\\rtf1 keep}");
    EXPECT_EQ(size.h, 80);

    // An edit that gave no RTF: the caller's text stays and the answer is failure.
    EXPECT_EQ(TakeEditedRTF(&rtf, ""), 0);
    EXPECT_EQ(rtf, before);
    EXPECT_EQ(std::string(*rtf), "{\\rtf1 keep}");
    EXPECT_EQ(TakeEditedRTF(&rtf, "{\\rtf1 new}"), 1);
    EXPECT_EQ(std::string(*rtf), "{\\rtf1 new}");
    DisposeHandle(rtf);
}

TEST_F(RTFEditorTest, TheWindowKeepsTheTextAreaInPlaceAndScalesTheView)
{
    CRTFTextEditor editor;
    ASSERT_TRUE(editor.Made());
    // The text box is placed at top 300, left 100, and is 100 high and 200 wide on screen. At
    // scale 2.0 the view is laid out at half that, 100 wide and 50 high.
    editor.SetRTFData(nullptr, Point{300, 100}, Point{100, 200}, 2.0, false, 0);
    EXPECT_DOUBLE_EQ(editor.ViewWidth(), 100);
    EXPECT_DOUBLE_EQ(editor.ViewHeight(), 50);
    Rect bounds{};
    GetWindowBounds(editor.Window(), kWindowContentRgn, &bounds);
    // The window reaches 55 pixels above and below the box, from 245 to 455. The area's top of 55
    // inside the window then puts the text back at 300 on screen.
    EXPECT_EQ(bounds.top, 300 - 55);
    EXPECT_EQ(bounds.left, 100);
    EXPECT_EQ(bounds.bottom, 300 + 100 + 55);
    const Rect area = editor.TextArea();
    EXPECT_EQ(area.top, 55);
    EXPECT_EQ(area.right - area.left, 200);
    EXPECT_EQ(area.bottom - area.top, 100);

    // While the editor is up: commands outside its table are disabled; the one undo item follows.
    EXPECT_FALSE(editor.StatusOf(FOUR_CHAR_CODE("abcd")).enabled);
    // Checking while typing needs a dictionary, so the expected state is taken from the checker
    // and not fixed for one machine.
    EXPECT_EQ(editor.StatusOf(FOUR_CHAR_CODE("aspc")).enabled, SpellChecker::Shared().Available());
    EXPECT_FALSE(editor.StatusOf(FOUR_CHAR_CODE("aspc")).checked);
    EXPECT_FALSE(editor.StatusOf(FOUR_CHAR_CODE("undo")).enabled);
    editor.Controller().InsertText(u"a");
    EXPECT_EQ(editor.StatusOf(FOUR_CHAR_CODE("undo")).text, "Undo Typing");
    editor.Process(FOUR_CHAR_CODE("undo"));
    EXPECT_EQ(editor.StatusOf(FOUR_CHAR_CODE("redo")).text, "Redo Typing");
    // Colour commands are negative numbers carried in an unsigned command: -255 + 3 is -252, which
    // wraps to 4294967044.
    EXPECT_TRUE(editor.StatusOf(uint32_t(-255 + 3)).enabled) << "a text colour";
    EXPECT_EQ(editor.StatusOf(FOUR_CHAR_CODE("TPLN")).checked, true);
}

TEST_F(RTFEditorTest, AScreenBottomBelowTheUsableAreaIsPulledTwoPixelsAbove)
{
    CRTFTextEditor editor;
    ASSERT_TRUE(editor.Made());
    const Rect place{300, 100, 400, 300};
    Rect screen{};
    // The usable area is asked for rather than assumed, so the test holds for whatever screen size
    // the display reports.
    QVGetAvailableWindowPositioningBoundsForRect(&place, &screen);
    // The box starts 60 pixels above the usable bottom and is 100 high, so it alone would end 40
    // pixels below it, and the window's lower margin further still.
    editor.SetRTFData(nullptr, Point{int16_t(screen.bottom - 60), 100}, Point{100, 200}, 1.0, false, 0);
    Rect seen{};
    HeadlessScriptModal(HeadlessModal().Command(kEditorCancel));
    Point size{100, 200};
    // The window is measured after the modal run has ended. It can still be asked for its bounds
    // because the editor object owns it until the end of the test.
    EXPECT_EQ(editor.EditRTF(0, false, nullptr, false, size), 0);
    GetWindowBounds(editor.Window(), kWindowContentRgn, &seen);
    EXPECT_EQ(seen.bottom, screen.bottom - 2);
}

// Text taller than the box scrolls: typing past the bottom keeps the caret in view, the scroller's track
// pages back up, and the scroller shows where the view is.
TEST_F(RTFEditorTest, TextPastTheBoxScrollsAndTheCaretStaysInView)
{
    CRTFTextEditor editor;
    ASSERT_TRUE(editor.Made());
    // RTF gives \fs in half points, so \fs24 is 12-point text, and the 40-pixel box holds only
    // about three lines of it.
    Handle rtf = HandleOf("{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 top}");
    editor.SetRTFData(rtf, Point{200, 100}, Point{40, 200}, 1.0, false, 0);
    EXPECT_EQ(editor.scrollBarWidth(), kEditorScrollBarWidth);
    Rect bounds{};
    GetWindowBounds(editor.Window(), kWindowContentRgn, &bounds);
    EXPECT_GE(bounds.right - bounds.left, 200 + kEditorScrollBarWidth);
    EXPECT_EQ(editor.ScrollTop(), 0);

    HeadlessModal typing;
    // The caret goes to the end first, so that the new lines follow "top" and push the text past
    // the bottom of the box.
    typing.Key(0x77);   // End
    for (int i = 0; i < 8; i++)
        typing.Key(0x24).Type("line");
    typing.ClickControl(kEditorOK, 0);
    HeadlessScriptModal(typing);
    ASSERT_EQ(editor.EditRTF(0, false, nullptr, false, Point{40, 200}), 1);
    const double scrolled = editor.ScrollTop();
    ASSERT_GT(scrolled, 0) << "the view followed the caret down";
    {
        // A separate layout of the same text and width finds the caret without relying on the
        // editor's own scroll arithmetic.
        RichTextLayout layout(editor.Controller().Text(), editor.ViewWidth());
        double x = 0, top = 0, height = 0;
        layout.CaretAt(uint32_t(editor.Controller().Text().text.size()), &x, &top, &height);
        EXPECT_GE(top, scrolled);
        EXPECT_LE(top + height, scrolled + editor.ViewHeight() + 0.5);
        // The text left below the scroll position fills the view to within a pixel, so the text's
        // end sits at the bottom edge with no blank space under it.
        EXPECT_NEAR(layout.Height() - scrolled, editor.ViewHeight(), 1) << "scrolled no further than the end";
    }
    ControlRef bar = 0;
    ASSERT_EQ(GetControlByID(editor.Window(), &kEditorScrollBarID, &bar), noErr);
    // The control holds whole numbers while the scroll position is a double, so the expected value
    // is rounded the same way.
    EXPECT_EQ(GetControl32BitValue(bar), std::lround(scrolled));
    // Scrolled to the end, the thumb is at its maximum.
    EXPECT_EQ(GetControl32BitMaximum(bar), GetControl32BitValue(bar));

    // The track above the thumb (its middle, where the click lands) pages up.
    HeadlessScriptModal(HeadlessModal().ClickControl(kEditorScrollBarID.signature, kEditorScrollBarID.id)
                            .ClickControl(kEditorOK, 0));
    // The second run uses the same editor, so it starts from the text and the scroll position the
    // first run left.
    ASSERT_EQ(editor.EditRTF(0, false, nullptr, false, Point{40, 200}), 1);
    EXPECT_LT(editor.ScrollTop(), scrolled);
    EXPECT_EQ(GetControl32BitValue(bar), std::lround(editor.ScrollTop()));
    DisposeHandle(rtf);
}

// The guess panel of Check Spelling: the word is shown with the dictionary's guesses; a guess picked and
// Change puts it in the text in the word's own style; Ignore passes over a word for the rest of the text;
// with none left the panel says so.
TEST_F(RTFEditorTest, TheSpellingPanelChangesToAGuessAndIgnoresAWord)
{
    test_support::ScratchFolder folder("rich-text-spelling-panel");
    const std::string list = folder.Path() + "/words.txt";
    std::ofstream(list) << "Hello\nworld\nthere\n";
    SpellChecker& checker = SpellChecker::Shared();
    ASSERT_TRUE(checker.UseWordList(list));
    const std::vector<std::u16string> guesses = checker.Suggestions(u"wrld");
    ASSERT_FALSE(guesses.empty());
    EXPECT_EQ(guesses.front(), u"world");
    EXPECT_TRUE(checker.Suggestions(u"B52").empty());

    CRTFTextEditor editor;
    ASSERT_TRUE(editor.Made());
    Handle rtf = HandleOf("{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 Hello {\\b wrld} there thre}");
    editor.SetRTFData(rtf, Point{200, 100}, Point{60, 300}, 1.0, false, 0);
    // The first script is for the editor and the second for the panel, which opens as a modal
    // inside it on the cksp command. When the panel is done, the editor's script goes on with OK.
    HeadlessScriptModal(HeadlessModal().Command(FOUR_CHAR_CODE("cksp")).ClickControl(kEditorOK, 0));
    // Item 1 of the popup is the first guess, "world". Change puts it in and moves on to "thre",
    // which Ignore passes over, and Done closes the panel.
    HeadlessScriptModal(HeadlessModal()
                            .ChoosePopup(kSpellingGuesses, 0, 1)
                            .ClickControl(kSpellingChange, 0)
                            .ClickControl(kSpellingIgnore, 0)
                            .ClickControl(kSpellingDone, 0));
    ASSERT_EQ(editor.EditRTF(0, false, nullptr, false, Point{60, 300}), 1);
    // The replacement stays a bold run of its own between its plain neighbours, and the ignored
    // "thre" is still in the text.
    EXPECT_EQ(Pieces(editor.Controller().Text()),
              (std::vector<std::string>{"Hello :0:-", "world:1:-", " there thre:0:-"}));
    editor.Controller().toggleCheckSpellingAsYouType();
    EXPECT_TRUE(editor.Controller().MisspelledWords().empty()) << "thre is ignored in this text";

    // A panel of its own: with nothing misspelled it says so and Change does nothing.
    TextViewController text;
    text.SetText(Plain(u"Hello world"));
    CSpellingPanel panel(text, nullptr);
    ASSERT_TRUE(panel.Made());
    // Run returns only when the panel is dismissed, so the click on Change, which has no word to
    // act on, is followed by Escape.
    HeadlessScriptModal(HeadlessModal().ClickControl(kSpellingChange, 0).Escape());
    panel.Run();
    EXPECT_TRUE(panel.Word().empty());
    EXPECT_EQ(panel.Message(), "No misspelled words were found.");
    EXPECT_EQ(text.Text().text, u"Hello world");
    // The shared checker goes back to a language dictionary, so that later tests don't check
    // against this three-word list.
    checker.UseLanguage("en_US");
    DisposeHandle(rtf);
}

}  // namespace
