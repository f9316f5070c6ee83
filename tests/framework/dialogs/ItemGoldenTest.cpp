// ItemGoldenTest.cpp - what the toolkit draws of its items itself, each kind active (left) and disabled
// (right), compared with the committed picture golden/dialog-items.png. A picture that does not match (or
// is missing) is written to <build>/golden-actual/dialog-items.png for review; the test never writes a
// golden. Text comes from the machine's fonts: a pixel counts as different only when a channel is off by
// more than kChannelSlack, and kPixelSlack of them are let through.
#include "tests/framework/dialogs/DialogToolkitFixture.h"

#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/ItemDrawing.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

namespace dialog_toolkit_test {
namespace {

namespace fs = std::filesystem;

constexpr int kChannelSlack = 40;
constexpr double kPixelSlack = 0.004;
constexpr int16_t kGoldenDialog = 7301;
constexpr int16_t kWidth = 300, kHeight = 360;

long DifferentPixels(WindowRef window, const std::string& path, int16_t width = kWidth, int16_t height = kHeight)
{
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    long different = -1;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(png) == width &&
        cairo_image_surface_get_height(png) == height) {
        cairo_surface_flush(png);
        different = 0;
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        for (int v = 0; v < height; ++v) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + v * stride);
            for (int h = 0; h < width; ++h) {
                RGBColor got{};
                HeadlessReadPixel(window, int16_t(h), int16_t(v), &got);
                const int want[3] = {int(row[h] >> 16 & 0xFF), int(row[h] >> 8 & 0xFF), int(row[h] & 0xFF)};
                const int have[3] = {got.red >> 8, got.green >> 8, got.blue >> 8};
                for (int k = 0; k < 3; ++k)
                    if (std::abs(want[k] - have[k]) > kChannelSlack) {
                        ++different;
                        break;
                    }
            }
        }
    }
    cairo_surface_destroy(png);
    return different;
}

// A small-icon list: icon 1 a diagonal, icon 2 a frame (the face of a drawn button).
std::vector<uint8_t> SmallIcons()
{
    std::vector<uint8_t> bits(64, 0);
    for (int row = 0; row < 16; ++row) {
        const uint16_t diagonal = uint16_t(0x8000 >> row);
        bits[size_t(row) * 2] = uint8_t(diagonal >> 8);
        bits[size_t(row) * 2 + 1] = uint8_t(diagonal);
        const uint16_t frame = row == 0 || row == 15 ? 0xFFFF : 0x8001;
        bits[32 + size_t(row) * 2] = uint8_t(frame >> 8);
        bits[32 + size_t(row) * 2 + 1] = uint8_t(frame);
    }
    return bits;
}

// A 32 x 32 icon: a filled square with a hole, its mask the whole square.
std::vector<uint8_t> LargeIcon()
{
    std::vector<uint8_t> bits(256, 0);
    for (int row = 4; row < 28; ++row)
        for (int col = 4; col < 28; ++col) {
            const bool hole = row >= 12 && row < 20 && col >= 12 && col < 20;
            if (!hole)
                bits[size_t(row) * 4 + size_t(col) / 8] |= uint8_t(0x80 >> (col % 8));
            bits[128 + size_t(row) * 4 + size_t(col) / 8] |= uint8_t(0x80 >> (col % 8));
        }
    return bits;
}

TEST_F(DialogToolkitTest, ItemsTheToolkitDrawsMatchTheirPicture)
{
    // One row a kind: active at left 10, disabled at left 160.
    struct Row { uint8_t kind; int16_t height; std::string text; int32_t value; int16_t resID; uint8_t flags;
                 uint8_t swatch[4]; };
    const Row rows[] = {
        {kItemStaticText, 16, "Static text", 0, 0, 0, {}},
        {kItemStaticText, 16, "Centred", 0, 0, kItemFlagCentered, {}},
        {kItemStaticText, 16, "Small font", 0, 0, kItemFlagSmallFont, {}},
        {kItemBorder, 40, "Group", 0, 0, 0, {}},
        {kItemBorder, 3, "", 0, 0, 0, {}},
        {kItemToggle, 22, std::string("On\0Off", 6), 1, 2, 0, {}},
        {kItemColorPopup, 22, "", 1, 0, 0, {1, 0, 1, 0}},
        {kItemColorPopup, 22, "", 1, 0, 0, {1, 0, 3, 3}},
        {kItemColorPopup, 22, "", 1, 0, 0, {1, 0, 3, 0}},
        {kItemCheckBox, 18, "", 253, 0, 0, {}},
        {kItemDefaultButton, 28, "", 0, 0, 0, {}},
        {kItemSmallIcon, 18, "", 0, 600, 0, {}},
        {kItemIcon, 34, "", 0, 601, 0, {}},
    };
    std::vector<DialogItemDesc> items;
    int16_t top = 4;
    for (const Row& r : rows) {
        for (int16_t left : {int16_t(10), int16_t(160)}) {
            DialogItemDesc d = Item({top, left, int16_t(top + r.height), int16_t(left + 130)}, r.kind, r.text, r.value,
                                    uint8_t(r.flags | (left == 160 ? kItemFlagDisabled : 0)), r.resID);
            std::memcpy(d.extra, r.swatch, 4);
            items.push_back(d);
        }
        top = int16_t(top + r.height + 4);
    }
    ASSERT_LE(top, kHeight);
    toolbox_resources::StoredResource sicn{FOUR_CHAR_CODE("SICN"), 600, 0, false, "", SmallIcons()};
    toolbox_resources::StoredResource icon{FOUR_CHAR_CODE("ICN#"), 601, 0, false, "", LargeIcon()};
    AddDescriptions({{kGoldenDialog, Description(int16_t(kWidth - 1), int16_t(kHeight - 1), items)}}, {sicn, icon});

    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kGoldenDialog, &w, 0), 1);
    ShowWindow(w);
    DialogDataHandle data = GetDialogData(w);
    SetPortWindowPort(w);
    Rect all{};
    GetWindowPortBounds(w, &all);
    EraseRect(&all);
    for (int16_t i = 1; i <= (**data).itemCount; ++i) {
        // The default button's ring lies 4 pixels outside its rectangle: draw it where a bound one would be.
        const Rect r = DialogItem(data, i)->rect;
        if (ItemDrawProc* draw = ItemDrawProcOf(DialogItem(data, i)->drawProc))
            draw(data, i, &r);
    }

    const fs::path golden = fs::path(CORVANTINE_SOURCE_DIR) / "tests/framework/dialogs/golden/dialog-items.png";
    const long different = DifferentPixels(w, golden.string());
    if (different < 0 || different > long(kPixelSlack * kWidth * kHeight)) {
        const fs::path actual = fs::path(CORVANTINE_BINARY_DIR) / "golden-actual";
        fs::create_directories(actual);
        const fs::path out = actual / "dialog-items.png";
        HeadlessWritePNG(w, out.string().c_str());
        ADD_FAILURE() << (different < 0 ? "no readable golden of this size at " + golden.string()
                                        : std::to_string(different) + " pixels differ from " + golden.string())
                      << "; drawn: " << out.string();
    }
}

}  // namespace
}  // namespace dialog_toolkit_test

namespace dialog_toolkit_test {
namespace {

TEST_F(DialogToolkitTest, APopupBoxIsAsWideAsItsTextUnlessToldOtherwise)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(1605, &w, 0), 1);
    ShowWindow(w);
    SetPortWindowPort(w);
    const Rect wide = {10, 10, 30, 250}, fixed = {40, 10, 60, 250};
    DrawPopupWithArrow(&wide, reinterpret_cast<const unsigned char*>("\002Hi"), 0);
    DrawPopupWithArrow(&fixed, reinterpret_cast<const unsigned char*>("\002Hi"), 0x100);
    auto dark = [&](int16_t h, int16_t v) {
        RGBColor c{};
        HeadlessReadPixel(w, h, v, &c);
        return c.red < 0x8000;
    };
    EXPECT_FALSE(dark(248, 20)) << "a short text: the box ends well before the rectangle's right";
    EXPECT_TRUE(dark(249, 50)) << "flag 0x100: the box's right edge at the rectangle's right less 1";
    const Rect narrow = {70, 10, 90, 40};
    EXPECT_LE(DrawLeftText(reinterpret_cast<const unsigned char*>("\030A rather long name to fit"), &narrow), 30);
}

}  // namespace
}  // namespace dialog_toolkit_test

namespace dialog_toolkit_test {
namespace {

// Whole dialogs as they show: their nib controls (buttons, check box, radio buttons, pop-up menu, static
// texts; a name field; a counter with its arrows) and what the toolkit draws, then every item disabled.
// Draws shipped dialog number whole and compares it with golden/<stem>.png, then with every item disabled
// with golden/<stem>-disabled.png.
void CheckDialogPicture(int16_t number, const std::string& stem)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(number, &w, 0), 1);
    ShowADialog(w);
    DialogDataHandle data = GetDialogData(w);
    if (number == 1211) {
        SetItemValue(data, 4, 1);
        SetItemValue(data, 6, 1);
    }
    if (number == 1605) {
        CounterRec setup{};
        setup.value = 12;
        setup.minimum = 1;
        setup.maximum = 99;
        setup.increment = 1;
        InitCounter(data, 3, &setup);
    }
    ClearKeyboardFocus(w);   // no caret in the picture
    Rect port{};
    GetWindowPortBounds(w, &port);
    for (const std::string& name : {stem, stem + "-disabled"}) {
        SCOPED_TRACE(name);
        if (name != stem)
            for (int16_t i = 1; i <= (**data).itemCount; ++i)
                EnableAnItem(data, i, 0);
        SetPortWindowPort(w);
        EraseRect(&port);
        DrawControls(w);
        const fs::path golden = fs::path(CORVANTINE_SOURCE_DIR) / "tests/framework/dialogs/golden" / (name + ".png");
        const long different = DifferentPixels(w, golden.string(), port.right, port.bottom);
        if (different < 0 || different > long(kPixelSlack * port.right * port.bottom)) {
            const fs::path actual = fs::path(CORVANTINE_BINARY_DIR) / "golden-actual";
            fs::create_directories(actual);
            const fs::path out = actual / (name + ".png");
            HeadlessWritePNG(w, out.string().c_str());
            ADD_FAILURE() << (different < 0 ? "no readable golden of this size at " + golden.string()
                                            : std::to_string(different) + " pixels differ from " + golden.string())
                          << "; drawn: " << out.string();
        }
    }
    CloseADialog(w);
    EXPECT_TRUE(Failures().empty()) << "nothing unscripted opened: " << Failures().front();
}

TEST_F(DialogToolkitTest, ShippedDialogsMatchTheirPicturesActiveAndDisabled)
{
    struct Shown { int16_t number; const char* name; };
    for (const Shown& d : {Shown{1211, "dash-dialog"}, Shown{1021, "name-dialog"}, Shown{1605, "number-dialog"}})
        CheckDialogPicture(d.number, d.name);
}


}  // namespace
}  // namespace dialog_toolkit_test

namespace dialog_toolkit_test {
namespace {

// A classic dialog's user items (the toolkit's window falls back to one when a dialog has no nib; its
// item 1 is the fallback OK button at 260, 330, 280, 400).
TEST_F(DialogToolkitTest, ClassicUserItemsDrawTheirBoxesAndPictures)
{
    AddDescriptions({{7601, Description(420, 300, {Item({10, 10, 30, 90}, kItemStaticText, "Hi")})}});
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(7601, &w, 0), 1);
    ShowWindow(w);
    SetPortWindowPort(w);
    Rect all{};
    GetWindowPortBounds(w, &all);
    EraseRect(&all);
    auto dark = [&](int16_t h, int16_t v) {
        RGBColor c{};
        HeadlessReadPixel(w, h, v, &c);
        return c.red < 0x8000;
    };
    DrawEmptyPopUpUserItem(w, -1);
    EXPECT_TRUE(dark(329, 270)) << "the box's left edge, grown by 1";
    EXPECT_TRUE(dark(401, 275)) << "its shadow";
    EXPECT_FALSE(dark(329, 262)) << "only the bottom 16 pixels of the item";
    const Rect popup = {100, 10, 120, 200};
    DrawPopUpUserItem(w, &popup, "Lines", 3);
    EXPECT_TRUE(dark(int16_t(200 - 18 + 1 + 3 + 5), int16_t(104 + 1 + 5 + 1))) << "the arrow";
    DrawDialogPICT(w, 1, nullptr, 31999, 1);   // no such picture: nothing
    EXPECT_FALSE(dark(360, 265));
}

}  // namespace
}  // namespace dialog_toolkit_test
