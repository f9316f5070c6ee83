// SheetFontPanelTest.cpp - a choice in the font panel changes the data sheet's font, size and style through
// the window's attribute change, as the panel's selection event reaches the window shown.
#include "document/notebook/DocumentState.h"
#include "tests/support/DataDocumentFixture.h"
#include "drawing/editor/AttributeChanges.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "text/FontPanel.h"
#include "toolbox/fonts/FontDescriptors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

// Sends font choices through the panel and checks what reaches the window: first the sheet's own
// fields, then the attribute message itself. For the second check the window's class is swapped
// for RecordingClass, which logs descriptor names in a global list, so the list is cleared first
// and the sheet's class is put back before the fixture ends.
TEST(SheetFontPanel, AChoiceBecomesTheSheetsFontSizeAndStyleAndLargeSizesStopAtTheLargest)
{
    DataDocumentFixture doc;
    ASSERT_NE(QVFontPanelReceiver(), nullptr) << "the sheet view told the panel where choices go";
    SetDirty(0);
    // One above the current family, so the comparison below cannot pass on an unchanged font.
    const int16_t family = int16_t(doc.Sheet().font + 1);
    const int16_t rowHeight = int16_t(doc.Sheet().rowHeight);
    // The fraction is dropped: 18.5 is stored as 18.
    QVFontPanelChoose(family, 1, 18.5);   // bold, 18 points
    // Unary plus passes a promoted copy, so byte-sized values print as numbers when a check fails.
    EXPECT_EQ(+doc.Sheet().font, family);
    EXPECT_EQ(+doc.Sheet().size, 18);
    EXPECT_EQ(+doc.Sheet().face, 1);
    EXPECT_NE(+doc.Sheet().rowHeight, rowHeight) << "the looks were measured again";
    EXPECT_TRUE(CheckIfDirty());

    struct Case {
        double chosen;
        uint8_t size;
    } const cases[] = {{144, 127}, {300, 127}, {3, 6}, {9, 9}};
    // Sizes are held between 6 and 127: 144 and 300 become 127, 3 becomes 6, and 9 passes
    // unchanged. Style 0 must also clear the bold left by the first choice.
    for (const Case& c : cases) {
        QVFontPanelChoose(family, 0, c.chosen);
        EXPECT_EQ(+doc.Sheet().size, c.size) << c.chosen;
        EXPECT_EQ(+doc.Sheet().face, 0) << "plain";
    }
}

// What the window's class was told of attribute changes: the descriptor's PostScript name, "" for null.
std::vector<std::string> gDescriptorsSeen;

// Answers 1 to every message and logs only attribute changes; the data pointer is read as an
// AttribChangeRec for that message alone.
int16_t RecordingClass(int16_t message, DocWindow, void* data)
{
    if (message == kMsgSetAttributes) {
        std::string name;
        const auto* change = static_cast<const AttribChangeRec*>(data);
        if (change->fontDescriptor) {
            // The Copy call returns an owned reference, so it is released once the name is in the
            // buffer.
            CFTypeRef value = CTFontDescriptorCopyAttribute(CTFontDescriptorRef(change->fontDescriptor),
                                                            kCTFontNameAttribute);
            char buffer[256] = {};
            CFStringGetCString(static_cast<CFStringRef>(value), buffer, sizeof buffer, kCFStringEncodingUTF8);
            CFRelease(value);
            name = buffer;
        }
        // Logged even when the name is empty, so a change arriving without a descriptor would
        // still raise the count checked later.
        gDescriptorsSeen.push_back(name);
    }
    return 1;
}

TEST(SheetFontPanel, TheChangeCarriesTheChosenFacesDescriptorAndAnEventWithoutOneChangesNothing)
{
    DataDocumentFixture doc;
    FMFont font = kInvalidFont;
    FMFontStyle intrinsic = 0;
    std::string face;
    // Looks up the plain system face independently of the panel, giving the PostScript name the
    // recorded descriptor must match.
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(kFontFamilySystem, 0, &font, &intrinsic), noErr);
    ASSERT_TRUE(FontPostScriptName(font, &face));

    // The state is reached through its handle at each use, because the block behind a handle can
    // move between calls.
    WStateHandle state = GetWindowState(doc.window);
    const ProcPtr sheetClass = (**state).classProc;
    (**state).classProc = ProcedureID(RecordingClass);
    gDescriptorsSeen.clear();
    QVFontPanelChoose(kFontFamilySystem, 0, 12);

    // The same event without its descriptor: not the panel's.
    EventRef event = nullptr;
    ASSERT_EQ(CreateEvent(nullptr, FOUR_CHAR_CODE("font"), 2, 0, 0, &event), noErr);
    // Each value is a 16-bit integer, matching the size of 2 passed with it: family, style and
    // size, with the descriptor left out.
    const int16_t values[3] = {kFontFamilySystem, 0, 12};
    const EventParamName names[3] = {FOUR_CHAR_CODE("fmfm"), FOUR_CHAR_CODE("fmst"), FOUR_CHAR_CODE("fmsz")};
    for (int i = 0; i < 3; ++i)
        SetEventParameter(event, names[i], FOUR_CHAR_CODE("shor"), 2, &values[i]);
    SendEventToEventTarget(event, QVFontPanelReceiver());
    ReleaseEvent(event);
    (**state).classProc = sheetClass;

    // Must stop the test on a mismatch, since the next line indexes the first entry.
    ASSERT_EQ(gDescriptorsSeen.size(), 1u) << "only the panel's own event reached the window";
    EXPECT_EQ(gDescriptorsSeen[0], face);
}

}  // namespace
