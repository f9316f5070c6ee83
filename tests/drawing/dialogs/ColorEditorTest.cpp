// ColorEditorTest.cpp - the colour editor on a document's 32 colours as a user works it: the system colour
// picker on both panels, Cancel and OK, the swatches and the current colour between panels, the models'
// counters, and palette files loaded, refused and saved.
#include "drawing/dialogs/ColorEditor.h"

#include "document/notebook/DocumentState.h"
#include "drawing/dialogs/ColorData.h"
#include "framework/WindowEvents.h"
#include "framework/dialogs/Counters.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr OSType kUpper = FOUR_CHAR_CODE("1901"), kLower = FOUR_CHAR_CODE("1902");
constexpr int16_t kLoad = 1, kSave = 2, kSwatches = 8, kModel = 9, kPicker = 14;
// Points are given as (v, h). Each of the two tabs is 270 wide, so their middles lie at 135 and
// 270 + 135 = 405.
constexpr Point kSecondTab = {10, 405};   // the tab control is 540 wide
constexpr Point kFirstTab = {10, 135};
constexpr uint32_t kPanelSnap = FOUR_CHAR_CODE("psnp");

// What the panel on show held when a script's Command(kPanelSnap) came.
struct PanelState {
    uint8_t current = 0;
    int16_t first = 0;
    double counters[4] = {};
    bool blackEnabled = false;
    DocWindow updateOnly = 0;   // the one window allowed to redraw, 0 for all
    WindowRef window = 0;       // the editor's
    render_support::Picture picture;
};

// The handler is installed with this object's address, so the object must stay in place until the
// destructor removes the handler.
class PanelSnapshots {
public:
    PanelSnapshots()
    {
        const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
        InstallApplicationEventHandler(Handle, 1, &spec, this, &handler_);
    }
    ~PanelSnapshots() { RemoveEventHandler(handler_); }
    // The checked at() throws for a snapshot that was not taken, instead of reading past the end.
    const PanelState& operator[](size_t n) const { return states_.at(n); }
    size_t size() const { return states_.size(); }

private:
    static OSStatus Handle(EventHandlerCallRef, EventRef event, void* self)
    {
        HICommand command{};
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
        // Other commands are passed on, so the editor still receives its own while the handler is
        // installed.
        if (command.commandID != kPanelSnap)
            return eventNotHandledErr;
        const WindowRef window = GetModalLoopWindow();
        const DialogDataHandle data = window ? GetCurrentPanelData(window) : DialogDataHandle();
        // Without a panel nothing is recorded, and the tests notice it by the number of snapshots.
        if (!data)
            return noErr;
        PanelState s;
        s.current = CurColor;
        s.first = FirstColorToEdit;
        // The four counters are items 3 to 6 of the panel; item 6 is the black one, whose enabled
        // state is read below.
        for (int16_t i = 0; i < 4; ++i)
            GetCounterValue(data, int16_t(3 + i), &s.counters[i]);
        s.blackEnabled = !(DialogItem(data, 6)->flags & kItemFlagDisabled);
        s.updateOnly = UpdateOnly;
        s.window = window;
        Rect all{};
        GetWindowPortBounds(window, &all);
        InvalWindowRect(window, &all);
        s.picture = render_support::ReadPort(window);
        static_cast<PanelSnapshots*>(self)->states_.push_back(std::move(s));
        return noErr;
    }
    EventHandlerRef handler_ = nullptr;
    std::vector<PanelState> states_;
};

// Copies 32 entries as raw bytes, 512 in all, relying on their lying one after another in the
// document. Comparing two such strings covers every field, the marker included.
std::string UserColors(const test_support::NotebookFixture& book)
{
    return std::string(reinterpret_cast<const char*>(&book.ColorEntry(kFirstUserColor)), 32 * sizeof(ColorEntryRec));
}

struct ColorEditorTest : ::testing::Test {
    void SetUp() override
    {
        HeadlessResetInput();
        // The model is a global that survives a run of the editor, so each test starts from RGB
        // explicitly.
        ColorEditMode = kModelRGB;
        book.UseGreyColors();
        book.CustomColor(90);
        book.SpotRecord(90);
        // Comes after the colours are set up, so that a dirty document later points to the editor
        // and not to this preparation.
        SetDirty(0);
    }
    void TearDown() override
    {
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        HeadlessResetInput();
    }
    static CMColor RGB(uint16_t r, uint16_t g, uint16_t b)
    {
        // CMColor is a union and rgb fills only six of its eight bytes; the initialiser clears the
        // rest.
        CMColor c{};
        c.rgb = {r, g, b};
        return c;
    }
    // The notebook is built on the window, so page must be declared before book; members are
    // destroyed in the reverse order.
    test_support::WindowFixture page;
    test_support::NotebookFixture book{page};
    PanelSnapshots snaps;
};

// The picker on both panels, then Cancel: all 32 colours as they were. The middle of the swatch area lies
// where four swatches overlap: the lowest, 3, is taken.
TEST_F(ColorEditorTest, CancelAfterEditingBothPanelsRestoresAll32Colours)
{
    const std::string before = UserColors(book);
    // ColorEditor does not return until its dialog closes, so all input is queued beforehand. The
    // first script drives the editor and the next two answer the pickers in the order they open. A
    // Drag that ends where it began is a click on the tab.
    HeadlessScriptModal(HeadlessModal()
                            .Command(kPanelSnap)
                            .ClickControl(kUpper, kSwatches)
                            .ClickControl(kUpper, kPicker)
                            .Command(kPanelSnap)
                            .Drag(3, kSecondTab, kSecondTab)
                            .Command(kPanelSnap)
                            .ClickControl(kLower, kPicker)
                            .Drag(3, kFirstTab, kFirstTab)
                            .Command(kPanelSnap)
                            .Escape());
    HeadlessScriptModal(HeadlessModal().PickColor(RGB(65535, 0, 0)));
    HeadlessScriptModal(HeadlessModal().PickColor(RGB(0, 0, 65535)));
    // Cancel gives 1 just as OK does, so the outcome has to be read from the colours and the dirty
    // flag.
    EXPECT_EQ(ColorEditor(FOUR_CHAR_CODE("ECOL")), 1);
    ASSERT_EQ(snaps.size(), 4u);
    EXPECT_EQ(snaps[0].first, 106);
    EXPECT_EQ(snaps[0].current, 0);
    EXPECT_EQ(snaps[1].current, 3) << "between swatches the lower index";
    // A full 65535 shows as 100 in the counter, which counts in percent.
    EXPECT_DOUBLE_EQ(snaps[1].counters[0], 100) << "red picked";
    EXPECT_DOUBLE_EQ(snaps[1].counters[1], 0);
    EXPECT_EQ(snaps[2].first, 90);
    EXPECT_EQ(snaps[2].current, 3) << "panel 1902 keeps the current swatch";
    EXPECT_EQ(snaps[3].first, 106);
    EXPECT_EQ(snaps[3].current, 0) << "panel 1901 starts at its first colour";
    EXPECT_EQ(UserColors(book), before);
    EXPECT_FALSE(CheckIfDirty());
    const render_support::GoldenResult golden =
        render_support::CompareWithGolden(snaps[1].picture, "tests/drawing/dialogs/golden/color-editor.png");
    EXPECT_TRUE(golden.matches) << golden.message;
}

TEST_F(ColorEditorTest, OKKeepsThePickedColours)
{
    HeadlessScriptModal(HeadlessModal().ClickControl(kUpper, kPicker).Return());
    HeadlessScriptModal(HeadlessModal().PickColor(RGB(65535, 65535, 65535)));
    EXPECT_EQ(ColorEditor(FOUR_CHAR_CODE("ECOL")), 1);
    // No swatch was clicked, so the pick goes to the current colour 0 of the first panel, document
    // colour 106.
    const ColorEntryRec& e = book.ColorEntry(106);
    EXPECT_EQ(e.red, 10000);
    EXPECT_EQ(e.green, 10000);
    EXPECT_EQ(e.marker, kSyncRGBMarker);
    EXPECT_EQ(book.CustomColor(106).rgb.blue, 65535) << "the picked colour is the extended colour";
    EXPECT_TRUE(CheckIfDirty());
}

// The CMY model adds black to each ink; in the CMYK model full black shows as 0, 0, 0, 100.
// On an indexed screen the editor's palette is in force while it runs, so only its own window redraws; once
// it closes every window is drawn again. A direct screen redraws as usual throughout.
TEST_F(ColorEditorTest, OnAnIndexedScreenOnlyTheEditorRedrawsWhileItRuns)
{
    Rect bounds{};
    GetDeviceRect(GetMainDevice(), &bounds);
    // Its destructor puts the screen devices back even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { QDResetScreenDevices(); }
    } restore;
    for (const int16_t d : {int16_t(8), int16_t(32)}) {
        // Keeps the main screen's bounds and changes only the depth; the third field is true for
        // the 8-bit screen alone.
        const ScreenDeviceRec screen = {bounds, d, d == 8, 0};
        ASSERT_EQ(QDSetScreenDevices(&screen, 1), noErr);
        HeadlessScriptModal(HeadlessModal().Command(kPanelSnap).Escape());
        EXPECT_EQ(ColorEditor(FOUR_CHAR_CODE("ECOL")), 1);
        ASSERT_NE(snaps.size(), 0u);
        // Snapshots add up over both passes of the loop, so the last one belongs to this depth.
        const PanelState& during = snaps[snaps.size() - 1];
        ASSERT_NE(during.window, WindowRef(0));
        EXPECT_EQ(during.updateOnly, d == 8 ? DocWindow(during.window) : DocWindow(0)) << "depth " << d;
        EXPECT_EQ(UpdateOnly, DocWindow(0)) << "every window redraws again, depth " << d;
    }
}

TEST_F(ColorEditorTest, TheModelsCounters)
{
    // Cyan is 20 %, magenta 30 % and black 50 %. The CMY model lets black fill what an ink leaves
    // free: 20 + 80 * 0.5 = 60 and 30 + 70 * 0.5 = 65. The CMYK model shows the stored 20 and 50.
    book.ColorEntry(106) = {5000, 5000, 5000, 2000, 3000, 0, 5000, 0};
    HeadlessScriptModal(HeadlessModal()
                            .ChoosePopup(kUpper, kModel, 2).Command(kPanelSnap)
                            .ChoosePopup(kUpper, kModel, 3).Command(kPanelSnap)
                            .Escape());
    EXPECT_EQ(ColorEditor(FOUR_CHAR_CODE("ECOL")), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_DOUBLE_EQ(snaps[0].counters[0], 60);
    EXPECT_DOUBLE_EQ(snaps[0].counters[1], 65);
    EXPECT_FALSE(snaps[0].blackEnabled);
    EXPECT_DOUBLE_EQ(snaps[1].counters[0], 20);
    EXPECT_DOUBLE_EQ(snaps[1].counters[3], 50);
    EXPECT_TRUE(snaps[1].blackEnabled);

    // With black at 100 % the stored inks of 30, 40 and 50 % are shown as 0.
    book.ColorEntry(106) = {0, 0, 0, 3000, 4000, 5000, 10000, 0};
    // No model is chosen this time: CMYK is still set from the run before, although that one was
    // cancelled.
    HeadlessScriptModal(HeadlessModal().Command(kPanelSnap).Escape());
    EXPECT_EQ(ColorEditor(FOUR_CHAR_CODE("ECOL")), 1);
    EXPECT_EQ(ColorEditMode, kModelCMYK) << "the model is kept between runs";
    const double want[4] = {0, 0, 0, 100};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(snaps[2].counters[i], want[i]) << i;
}

// Save writes the panel's 16 colours; Load reads a file into them; a file too short to be a palette is
// refused with an alert and changes nothing.
TEST_F(ColorEditorTest, PaletteFilesFromTheEditor)
{
    test_support::ScratchFolder dir("corvantine-editor");
    // Colour 110 is four after the panel's first, 106, so its red lies at byte 4 * 16 = 64 of the
    // saved file.
    book.ColorEntry(110).red = 1230;
    std::ofstream(dir.Path("cut.qpl")) << std::string(100, 'x');
    // Closing with Return rather than Escape matters: red is still 1230 afterwards because the
    // short file was refused, not because Cancel restored it.
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(kUpper, kSave)
                            .ClickControl(kUpper, kLoad)
                            .Command(kPanelSnap)
                            .Return());
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("mine.qpl")}));
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("cut.qpl")}));
    HeadlessScriptModal(HeadlessModal().Answer(1));   // the alert: too short
    EXPECT_EQ(ColorEditor(FOUR_CHAR_CODE("ECOL")), 1);
    std::ifstream in(dir.Path("mine.qpl"), std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(saved.size(), 1696u);
    EXPECT_EQ(uint8_t(saved[64]), 0x04) << "entry 110 is the file's fifth: red 1230 = 0x04CE";
    EXPECT_EQ(uint8_t(saved[65]), 0xCE);
    bool alerted = false;
    for (const HeadlessModalOpening& o : HeadlessModalLog())
        alerted = alerted || (o.kind == DisplayModalKind::Alert && o.text.find("too short to be a colour palette") != std::string::npos);
    EXPECT_TRUE(alerted);
    EXPECT_EQ(book.ColorEntry(110).red, 1230);

    // A 256-byte file sets only the colour entries.
    std::ofstream(dir.Path("short.qpl"), std::ios::binary) << saved.substr(0, 256);
    // Red is cleared so that only the load can bring 1230 back, and 777 marks an extended colour
    // that a 256-byte file does not reach.
    book.ColorEntry(110).red = 0;
    book.CustomColor(106).rgb.red = 777;
    HeadlessScriptModal(HeadlessModal().ClickControl(kUpper, kLoad).Return());
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("short.qpl")}));
    EXPECT_EQ(ColorEditor(FOUR_CHAR_CODE("ECOL")), 1);
    EXPECT_EQ(book.ColorEntry(110).red, 1230);
    EXPECT_EQ(book.CustomColor(106).rgb.red, 777);
}

}  // namespace
