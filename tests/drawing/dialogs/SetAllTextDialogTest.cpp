// SetAllTextDialogTest.cpp - the set-all-text dialog as a user works it: the size pop-up and its Other item,
// the style boxes, the alignment pop-up with one direction at a time, the colour pop-up switched off, the
// font's name as the font panel's face calls itself, a text object's drop shadow, and the bytes of the text
// attributes OK gives back.
#include "drawing/dialogs/SetAllTextDialog.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ShapeClasses.h"
#include "shell/MenuBar.h"
#include "text/FontPanel.h"
#include "toolbox/events/CarbonEvents.h"
#include "tests/support/DialogSnapshots.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/fonts/FontDescriptors.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::DialogSnapshots;
using test_support::kSnapCommand;

enum : int16_t {
    kFontName = 8, kSize = 4, kColor = 5, kAlign = 6, kShadowButton = 7, kPlain = 9, kBold = 10, kOutline = 13, kCondense = 15,
    kExtend = 16,
};
constexpr int16_t kOtherSize = 11;

struct SetAllTextTest : ::testing::Test {
    void SetUp() override
    {
        if (!gColorMenu)
            CreateSpecialMenus();   // the colour menu the colour pop-up shows, as the application makes it
        HeadlessResetInput();
        change.text.font = 0;
        change.text.size = 12;
        change.text.color = 3;
        change.mask = kAttrIsText | kAttrTextBasic;
    }
    void TearDown() override
    {
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        HeadlessResetInput();
    }
    int16_t Run(const HeadlessModal& script, int32_t alignments = 0x87, int16_t flags = 0)
    {
        HeadlessScriptModal(script);
        return SetAllTextDialog(0, &change, alignments, flags);
    }
    AttribChangeRec change{};
    DialogSnapshots snaps;
};

TEST_F(SetAllTextTest, TheSizePopupShowsTheSizeOrOther)
{
    const struct { int8_t size; int16_t item; } cases[] = {{14, 4}, {9, 1}, {72, 10}, {13, kOtherSize}};
    for (const auto& c : cases) {
        change.text.size = c.size;
        EXPECT_EQ(Run(HeadlessModal().Command(kSnapCommand).Escape()), 0);
        ASSERT_FALSE(snaps.States().empty());
        EXPECT_EQ(snaps.States().back().Value(kSize), c.item) << int(c.size);
    }
    EXPECT_EQ(change.text.size, 13) << "Cancel leaves the record";
}

// Other asks for a size between 3 and 127: 200 is refused by the value dialog's range, 24 is taken.
TEST_F(SetAllTextTest, OtherTakesASizeWithinThreeTo127)
{
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kSize, kOtherSize).Return());
    HeadlessScriptModal(HeadlessModal().Type("200").Return().Escape());   // the value dialog
    HeadlessScriptModal(HeadlessModal().Answer(1));                       // its range alert
    EXPECT_EQ(SetAllTextDialog(0, &change, 0x87, 0), 1);
    EXPECT_EQ(change.text.size, 12) << "the refused size is not taken";

    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kSize, kOtherSize).Command(kSnapCommand).Return());
    HeadlessScriptModal(HeadlessModal().Type("24").Return());
    EXPECT_EQ(SetAllTextDialog(0, &change, 0x87, 0), 1);
    EXPECT_EQ(change.text.size, 24);
    EXPECT_EQ(snaps.States().back().Value(kSize), 6) << "24 has its own item";
}

TEST_F(SetAllTextTest, StyleBoxes)
{
    change.text.style = 0x40;   // extend
    EXPECT_EQ(Run(HeadlessModal().Command(kSnapCommand).ClickItem(kCondense).ClickItem(kBold).Command(kSnapCommand).Return()), 1);
    EXPECT_EQ(change.text.style, 0x21) << "condense turns extend off";
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_TRUE(snaps[0].Disabled(kOutline));
    EXPECT_EQ(snaps[0].Value(kExtend), 1);
    EXPECT_EQ(snaps[1].Value(kExtend), 0);
    EXPECT_EQ(snaps[1].Value(kPlain), 0);
    EXPECT_EQ(Run(HeadlessModal().ClickItem(kPlain).Return()), 1);
    EXPECT_EQ(change.text.style, 0);
}

TEST_F(SetAllTextTest, AlignmentOneDirectionAtATime)
{
    change.text.alignment = 0x02;   // centred
    EXPECT_EQ(Run(HeadlessModal().Command(kSnapCommand).ChoosePopupItem(kAlign, 7).Return(), 0x40FF), 1);
    EXPECT_EQ(snaps[0].Value(kAlign), 3);
    EXPECT_EQ(change.text.alignment, 0x0A) << "top added, centred kept";
    EXPECT_EQ(Run(HeadlessModal().ChoosePopupItem(kAlign, 4).Return(), 0x40FF), 1);
    EXPECT_EQ(change.text.alignment, 0x0C) << "right in place of centred, top kept";
    EXPECT_EQ(Run(HeadlessModal().ChoosePopupItem(kAlign, 2).Return(), 0x87), 1);
    EXPECT_EQ(change.text.alignment, 0x01) << "without 0x4000 the choice is the whole alignment";
}

// Flags 0x2: no colour choice and colour 1; 0x1: no drop shadow. The whole record after OK, byte for byte.
TEST_F(SetAllTextTest, FlagsAndTheRecordOKGivesBack)
{
    change.text.dropShadow[0] = 7;
    TextElement want = change.text;
    want.color = 1;
    want.style = 0x01;
    EXPECT_EQ(Run(HeadlessModal().Command(kSnapCommand).ClickItem(kBold).Return(), 0x87, 0x3), 1);
    EXPECT_TRUE(snaps[0].Disabled(kColor));
    EXPECT_TRUE(snaps[0].Disabled(kShadowButton));
    EXPECT_EQ(std::memcmp(&change.text, &want, sizeof want), 0);
    EXPECT_EQ(change.mask, AttribChangeMask(kAttrIsText | kAttrTextBasic)) << "no shadow change asked";
    const render_support::GoldenResult golden =
        render_support::CompareWithGolden(snaps[0].picture, "tests/drawing/dialogs/golden/set-all-text-dialog.png");
    EXPECT_TRUE(golden.matches) << golden.message;
}

// A choice in the font panel while the dialog runs becomes the text's family, style and size; the chosen
// font's descriptor comes back to the caller, who keeps it.
TEST_F(SetAllTextTest, TheFontPanelsChoiceIsTaken)
{
    const std::vector<FontChooserFamily> families = FontChooserFamilies();
    ASSERT_FALSE(families.empty());
    const FMFontFamily family = families.back().family;
    constexpr uint32_t kChoose = FOUR_CHAR_CODE("pick");
    EventHandlerRef handler = nullptr;
    const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
    InstallApplicationEventHandler(
        [](EventHandlerCallRef, EventRef event, void* data) -> OSStatus {
            HICommand command{};
            GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
            if (command.commandID != kChoose)
                return eventNotHandledErr;
            QVFontPanelChoose(*static_cast<const FMFontFamily*>(data), 0x02, 18);
            return noErr;
        },
        1, &spec, const_cast<FMFontFamily*>(&family), &handler);
    EXPECT_EQ(Run(HeadlessModal().Command(kChoose).Command(kSnapCommand).Return()), 1);
    RemoveEventHandler(handler);
    EXPECT_EQ(change.text.font, family);
    EXPECT_EQ(change.text.style, 0x02);
    EXPECT_EQ(change.text.size, 18);
    ASSERT_FALSE(snaps.States().empty());
    EXPECT_EQ(snaps.States().back().Value(kSize), 5) << "18 points has its own item";
    // The name shown is the chosen face's own full name, as fontconfig knows the face of that PostScript name.
    ASSERT_TRUE(change.fontDescriptor);
    std::string postScript;
    if (CFTypeRef name = CTFontDescriptorCopyAttribute(static_cast<CTFontDescriptorRef>(change.fontDescriptor),
                                                       kCTFontNameAttribute)) {
        char text[256] = {};
        CFStringGetCString(static_cast<CFStringRef>(name), text, sizeof text, kCFStringEncodingUTF8);
        postScript = text;
        CFRelease(name);
    }
    std::string fullName;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(postScript.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FULLNAME, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        FcChar8* s = nullptr;
        if (set->nfont > 0 && FcPatternGetString(set->fonts[0], FC_FULLNAME, 0, &s) == FcResultMatch && s)
            fullName = reinterpret_cast<const char*>(s);
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!fullName.empty()) {
        EXPECT_EQ(snaps.States().back().Text(kFontName), fullName) << postScript;
    }
    if (change.fontDescriptor)
        CFRelease(static_cast<CFTypeRef>(change.fontDescriptor));
    FontSelectionQDStyle told{};
    EXPECT_FALSE(QVFontPanelSelection(&told)) << "the dialog cleared the panel's selection as it closed";
}

// A text object on a drawing page is drawn as PDF: its drop shadow is the graphic shadow. Editing it and
// pressing OK hands back the edited shadow in the graphic attributes and asks for it with kAttrShadow;
// Cancel in the shadow dialog asks for nothing.
TEST_F(SetAllTextTest, TheDropShadowOfATextObjectComesBackAsItsGraphicShadow)
{
    test_support::WindowFixture page{ProcedureID(DrawWindClass)};
    page.State().activeRect = Rect{0, 0, 300, 400};
    InitOtherInfo(page.window, 1);
    ElementTableHandle table;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    page.State().classData = table;
    const int16_t text = MakeNewElement(page.window, table, kDrawingTypeTX, ProcedureID(RectClass));
    ASSERT_GE(text, 0);
    OtherInfoRec& info = **WindowOtherInfo(page.window);
    info.selElement = text;
    info.graphicDefaults.shadowColor = 4;
    info.graphicDefaults.shadowKind = 0;
    constexpr int16_t kShadowNone = 8, kShadowOK = 1;

    // The shadow dialog: none off (a drop shadow 5 right and 5 down), OK; then OK here.
    HeadlessScriptModal(HeadlessModal().ClickItem(kShadowButton).Return());
    HeadlessScriptModal(HeadlessModal().ClickItem(kShadowNone).ClickItem(kShadowOK));
    EXPECT_EQ(SetAllTextDialog(page.window, &change, 0x87, 0), 1);
    EXPECT_EQ(change.mask, AttribChangeMask(kAttrIsText | kAttrTextBasic | kAttrShadow));
    EXPECT_EQ(change.graphic.shadowKind, 1) << "a drop shadow";
    EXPECT_EQ(change.graphic.shadowH, 5);
    EXPECT_EQ(change.graphic.shadowV, 5);
    EXPECT_EQ(change.graphic.shadowColor, 4);
    EXPECT_EQ(change.text.dropShadow[3], 0) << "PDF text keeps its shadow in the graphic attributes only";

    change.mask = kAttrIsText | kAttrTextBasic;
    HeadlessScriptModal(HeadlessModal().ClickItem(kShadowButton).Return());
    HeadlessScriptModal(HeadlessModal().ClickItem(kShadowNone).Escape());
    EXPECT_EQ(SetAllTextDialog(page.window, &change, 0x87, 0), 1);
    EXPECT_EQ(change.mask, AttribChangeMask(kAttrIsText | kAttrTextBasic)) << "a cancelled shadow asks for nothing";
    EXPECT_EQ(change.graphic.shadowKind, 0);
    DeleteATable(page.window, table, 0);
    DisposeHandle(page.State().otherInfo);
}

}  // namespace
