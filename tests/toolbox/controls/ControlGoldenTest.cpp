// ControlGoldenTest.cpp - each kind of control drawn active (left) and dimmed (right) in a small window,
// compared with the committed picture golden/<kind>.png. A picture that does not match (or is missing)
// is written to <build>/golden-actual/controls-<kind>.png for review; the test never writes a golden.
//
// Text is drawn with the machine's fonts, so a pixel counts as different only when a channel is off by
// more than kChannelSlack, and a few such pixels (kPixelSlack of them) are let through; a dimmed control
// drawn active, a missing part or a moved thumb changes far more.
#include "tests/toolbox/controls/ControlsTestSupport.h"

#include "toolbox/cf/CFString.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each row of kCases supplies a size and a function that makes one kind of control. The test makes
// the control twice in a new window, deactivates the right-hand one, draws both and has
// DifferentPixels count the pixels that are off from the stored picture. Too many, or a picture
// that cannot be used, writes the drawing to the build folder and records a failure. The loop then
// goes on, so one run reports every kind that is off.
constexpr int kChannelSlack = 40;   // of 255
constexpr double kPixelSlack = 0.004;   // of the picture's pixels

// The name labels failures and also forms the picture's file name, so a new row needs a golden of
// the same name and renaming one means renaming its file.
struct GoldenCase {
    const char* name;
    int16_t width, height;   // the control's size
    // Called twice for each case with only the rectangle changed, so the two controls differ in
    // nothing but place and active state.
    std::function<OSStatus(WindowRef, const Rect*, ControlRef*)> create;
};

// The tabs row passes the count 2 by hand, and it must follow the length of this array.
const ControlTabInfoRecV1 kTabs[] = {{1, 0, CFSTR("One")}, {1, 0, CFSTR("Two")}};

const GoldenCase kCases[] = {
    {"push", 80, 20, [](WindowRef w, const Rect* r, ControlRef* c) { return CreatePushButtonControl(w, r, CFSTR("OK"), c); }},
    {"check", 90, 18, [](WindowRef w, const Rect* r, ControlRef* c) {
         return CreateCheckBoxControl(w, r, CFSTR("Check"), 1, true, c);
     }},
    {"radio", 90, 18, [](WindowRef w, const Rect* r, ControlRef* c) {
         return CreateRadioButtonControl(w, r, CFSTR("Radio"), 1, true, c);
     }},
    {"bevel", 40, 40, [](WindowRef w, const Rect* r, ControlRef* c) {
         return CreateBevelButtonControl(w, r, CFSTR("B"), 1, kControlBehaviorPushbutton, nullptr, 0, 0, 0, c);
     }},
    {"popup", 110, 20, [](WindowRef w, const Rect* r, ControlRef* c) {
         const OSStatus status = CreatePopupButtonControl(w, r, nullptr, c);
         if (status == noErr) {
             // Item and value are set only once creation has succeeded, as c holds no control
             // otherwise. The maximum goes up before the value so that 1 is in range when it is
             // set.
             AppendMenuItemTextWithCFString(GetControlPopupMenuRef(*c), CFSTR("One"), 0, 0, nullptr);
             SetControl32BitMaximum(*c, 1);
             SetControl32BitValue(*c, 1);
         }
         return status;
     }},
    {"static-text", 90, 16, [](WindowRef w, const Rect* r, ControlRef* c) {
         return CreateStaticTextControl(w, r, CFSTR("Static"), c);
     }},
    {"edit-text", 90, 22, [](WindowRef w, const Rect* r, ControlRef* c) {
         return CreateEditUnicodeTextControl(w, r, CFSTR("Edit"), false, nullptr, c);
     }},
    {"scroll-bar", 120, 16, [](WindowRef w, const Rect* r, ControlRef* c) {
         // Value 30 in a range of 0 to 100 with a view size of 20, so the thumb stands away from
         // both ends and a shift either way shows.
         return CreateScrollBarControl(w, r, 30, 0, 100, 20, false, nullptr, c);
     }},
    {"slider", 120, 22, [](WindowRef w, const Rect* r, ControlRef* c) {
         return CreateSliderControl(w, r, 50, 0, 100, kControlSliderPointsDownOrRight, 5, true, nullptr, c);
     }},
    {"little-arrows", 13, 22, [](WindowRef w, const Rect* r, ControlRef* c) {
         return CreateLittleArrowsControl(w, r, 0, -10, 10, 1, c);
     }},
    {"progress-bar", 100, 12, [](WindowRef w, const Rect* r, ControlRef* c) {
         return CreateProgressBarControl(w, r, 40, 0, 100, false, c);
     }},
    {"tabs", 140, 60, [](WindowRef w, const Rect* r, ControlRef* c) { return CreateTabsControl(w, r, 0, 0, 2, kTabs, c); }},
    {"group-box", 100, 50, [](WindowRef w, const Rect* r, ControlRef* c) {
         return CreateGroupBoxControl(w, r, CFSTR("Group"), true, c);
     }},
    {"placard", 80, 20, [](WindowRef w, const Rect* r, ControlRef* c) { return CreatePlacardControl(w, r, c); }},
    {"separator", 80, 2, [](WindowRef w, const Rect* r, ControlRef* c) { return CreateSeparatorControl(w, r, c); }},
};

// How many pixels of window differ from the picture at path; -1 when it cannot be read or its size differs.
long DifferentPixels(WindowRef window, int width, int height, const std::string& path)
{
    // Cairo returns a surface object even when the file cannot be read, with the error in its
    // status, so the destroy at the end is right on both paths.
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    long different = -1;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(png) == width &&
        cairo_image_surface_get_height(png) == height) {
        // Cairo asks for a flush before the pixels are read directly.
        cairo_surface_flush(png);
        different = 0;
        const unsigned char* data = cairo_image_surface_get_data(png);
        // Rows can be padded, so the next row is found by the stride and not by four times the
        // width.
        const int stride = cairo_image_surface_get_stride(png);
        for (int v = 0; v < height; ++v) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + v * stride);
            for (int h = 0; h < width; ++h) {
                RGBColor got{};
                HeadlessReadPixel(window, int16_t(h), int16_t(v), &got);
                // Cairo keeps a pixel as one 32-bit number with red in bits 16 to 23, green in 8
                // to 15 and blue in 0 to 7, whatever the machine's byte order.
                const int want[3] = {int(row[h] >> 16 & 0xFF), int(row[h] >> 8 & 0xFF), int(row[h] & 0xFF)};
                // RGBColor has 16 bits a channel; the high byte brings it to the picture's scale,
                // 65535 becoming 255.
                const int have[3] = {got.red >> 8, got.green >> 8, got.blue >> 8};
                for (int k = 0; k < 3; ++k)
                    if (std::abs(want[k] - have[k]) > kChannelSlack) {
                        ++different;
                        // A pixel counts once, even when all three channels are off. An error of
                        // exactly 40 still passes; 41 counts.
                        break;
                    }
            }
        }
    }
    cairo_surface_destroy(png);
    return different;
}

TEST(ControlGoldens, EachKindActiveAndDimmedMatchesItsPicture)
{
    HeadlessResetInput();
    const fs::path goldens = fs::path(CORVANTINE_SOURCE_DIR) / "tests/toolbox/controls/golden";
    const fs::path actual = fs::path(CORVANTINE_BINARY_DIR) / "golden-actual";
    for (const GoldenCase& k : kCases) {
        SCOPED_TRACE(k.name);
        // Margins of 8 go left, between and right of the two controls, and above and below. For
        // the push button, 80 by 20, the window is 24 + 160 = 184 wide and 16 + 20 = 36 high.
        const int16_t width = int16_t(3 * 8 + 2 * k.width), height = int16_t(2 * 8 + k.height);
        const Rect content = {100, 100, int16_t(100 + height), int16_t(100 + width)};
        WindowRef window = 0;
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &window), noErr);
        ShowWindow(window);
        const Rect left = {8, 8, int16_t(8 + k.height), int16_t(8 + k.width)};
        // A Rect runs top, left, bottom, right. The push button's pair is {8, 8, 28, 88} and {8,
        // 96, 28, 176}, which leaves 8 free at the right edge of 184.
        const Rect right = {8, int16_t(16 + k.width), int16_t(8 + k.height), int16_t(16 + 2 * k.width)};
        ControlRef active = 0, dimmed = 0;
        ASSERT_EQ(k.create(window, &left, &active), noErr);
        ASSERT_EQ(k.create(window, &right, &dimmed), noErr);
        // Must come before DrawControls, or both halves would be drawn active.
        DeactivateControl(dimmed);
        DrawControls(window);

        const fs::path golden = goldens / (std::string(k.name) + ".png");
        const long different = DifferentPixels(window, width, height, golden.string());
        // The -1 for an unusable picture has to be ruled out first, as it would pass the upper
        // limit. The limit is rounded down: 184 by 36 is 6624 pixels, 0.004 of that is 26.496, so
        // 26 may differ.
        const bool matches = different >= 0 && different <= long(kPixelSlack * width * height);
        if (!matches) {
            // Made only when there is something to write; a folder that exists already is no
            // error.
            fs::create_directories(actual);
            const fs::path out = actual / ("controls-" + std::string(k.name) + ".png");
            HeadlessWritePNG(window, out.string().c_str());
            ADD_FAILURE() << (different < 0 ? "no readable golden of this size at " + golden.string()
                                            : std::to_string(different) + " pixels differ from " + golden.string())
                          << "; drawn: " << out.string();
        }
        // The controls belong to the window and go with it, so they need no disposal of their own.
        DisposeWindow(window);
    }
}

}  // namespace
