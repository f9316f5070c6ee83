// FontInfoDialogTest.cpp - the list of the fonts a document's drawings use, and its dialog.
#include "text/FontInfoDialog.h"

#include "drawing/core/FontNumbers.h"
#include "framework/MultiLineText.h"
#include "tests/support/FixedAdvanceFont.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The number of records is carried by the handle's size alone, so an empty list becomes a handle
// of size 0. The copy is skipped then, since an empty vector's data pointer may be null. The
// caller disposes of the handle.
Handle Usage(const std::vector<FontScanItemRec>& items)
{
    Handle h = NewHandle(Size(items.size() * sizeof(FontScanItemRec)));
    if (!items.empty())
        std::memcpy(*h, items.data(), items.size() * sizeof(FontScanItemRec));
    return h;
}

// A Str255 keeps its length in byte 0 and its characters from byte 1 on.
std::string PostScriptName(int16_t family, int16_t style)
{
    Str255 name{};
    return GetPSFntName(family, style, name) ? std::string(reinterpret_cast<char*>(name + 1), name[0]) : "";
}

TEST(FontInfoDialog, OneLinePerFontWithStandInsAndMissingFontsMarked)
{
    const int16_t fixed = UseFixedAdvanceTestFont();
    ASSERT_NE(fixed, 0);
    const std::string name = PostScriptName(fixed, 0);
    ASSERT_FALSE(name.empty());
    // The expected lines are put together from names looked up at run time, so they follow the
    // fonts that are there. Lines are parted by a return, with none after the last.
    struct Case {
        const char* what;
        std::vector<FontScanItemRec> items;
        std::string expected;
    } cases[] = {
        {"nothing", {}, ""},
        // A family with one face: plain and bold name the same face, listed twice.
        {"plain and bold", {{fixed, 0, 12, -1}, {fixed, 1, 12, -1}}, name + "\r" + name},
        {"a number no font has", {{fixed, 0, 12, -1}, {7, 0, 12, -1}}, name + "\rFont 7 (not installed)"},
        {"a stand-in", {{kFontFamilyHelvetica, 0, 12, -1}},
         PostScriptName(kFontFamilyHelvetica, 0) + " (substituted by " + FontFamilyDrawingName(kFontFamilyHelvetica) +
             ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Handle usage = Usage(c.items);
        EXPECT_EQ(CollectFontNames(usage), c.expected);
        DisposeHandle(usage);
    }
    EXPECT_EQ(CollectFontNames(nullptr), "");
}

TEST(FontInfoDialog, TheListCannotBeTypedIntoAndOKCloses)
{
    HeadlessResetInput();
    CFontInfoShower shower;
    ASSERT_NE(shower.Window(), 0u);
    ASSERT_NE(shower.TextField(), 0u);
    // The script has to be queued before ShowFontInfo, which doesn't return until the dialog is
    // closed by the scripted click on OK.
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("7000"), 3).Type("abc").ClickControl(
        FOUR_CHAR_CODE("ok  "), 0));
    shower.ShowFontInfo();
    EXPECT_FALSE(IsWindowVisible(shower.Window()));
    Handle text = nullptr;
    // The text comes back in a new handle that the caller disposes of.
    ASSERT_EQ(mUPGetAsciiText(shower.TextField(), &text), noErr);
    EXPECT_EQ(GetHandleSize(text), 0) << "no document: an empty list, and typing changes nothing";
    DisposeHandle(text);
    // Leaves no scripted input behind for the next test.
    HeadlessResetInput();
}

}  // namespace
