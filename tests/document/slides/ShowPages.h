// ShowPages.h - what the slide-show route tests put on their pages and how they check a shown slide: a
// bullet box of lines on the page in front, a picture file placed through the import command's reader, and
// a shown slide compared with its page exported as an image through the export command's path.
#pragma once

#include "document/notebook/Notebook.h"
#include "document/slides/Export.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/placed/PlacedImports.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace test_support::show_pages {

// Four paragraphs, the third a level deeper.
inline const std::string kBulletLines = "Revenue up a third\rCosts held\r\tEnergy down\rA new plant";

// A bullet box (points of the page) on the page in front of window, holding lines, one paragraph each.
inline void AddBullets(DocWindow window, int t, int l, int b, int r, const std::string& lines)
{
    constexpr int32_t kPt = 256;
    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.creating = 1;
    tracker.anchor = {t * kPt, l * kPt};
    tracker.startRect = {t * kPt, l * kPt, t * kPt, l * kPt};
    tracker.image.defRect = {t * kPt, l * kPt, b * kPt, r * kPt};
    const int16_t made = TXBulletClass(kMsgCreate, window, &tracker);
    ASSERT_GT(made, 0);
    ElementTableHandle table((**GetWindowState(window)).classData);
    ElementRec* e = ElementAt(table, int16_t(made - 1));
    TXHandle text = ExtractTX(window, e, 1);
    ASSERT_TRUE(text);
    ASSERT_EQ(SetBulletContents(text, lines.c_str(), int32_t(lines.size()), 0), 1);
    LargeRectRec box = e->bounds;
    Handle packed = StuffNDisposeTX(text, &box, 0);
    ASSERT_TRUE(packed);
    e = ElementAt(table, int16_t(made - 1));
    DisposeHandle(e->data);
    e->data = packed;
    e->flags &= ~uint32_t(kElemFlagSelected);
}

inline bool SpecOf(const std::string& path, FSSpec* spec)
{
    if (path.size() > 255)
        return false;
    Str255 full{uint8_t(path.size())};
    std::memcpy(full + 1, path.data(), path.size());
    const OSErr err = FSMakeFSSpec(0, 0, full, spec);
    return err == noErr || err == fnfErr;
}

// A picture file at path (a blue box with an orange disc, 320 x 240) placed on the page in front of window
// through the import command's reader; the file is removed afterwards.
inline void PlacePicture(DocWindow window, const std::string& path)
{
    const Rect frame{0, 0, 240, 320};
    PicHandle pic = OpenPicture(&frame);
    const RGBColor blue = {0x1000, 0x3000, 0xC000}, orange = {0xF000, 0x8000, 0x1000};
    RGBForeColor(&blue);
    PaintRect(&frame);
    const Rect inner{40, 60, 200, 260};
    RGBForeColor(&orange);
    PaintOval(&inner);
    ClosePicture();
    ForeColor(blackColor);
    ASSERT_TRUE(pic);
    std::string bytes(512, '\0');
    bytes.append(reinterpret_cast<const char*>(*Handle(pic)), size_t(GetHandleSize(pic)));
    KillPicture(pic);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    FileParamRec record{};
    ASSERT_TRUE(SpecOf(path, &record.spec));
    EXPECT_EQ(ImportPicture(window, &record), 1);
    std::remove(path.c_str());
}

struct Comparison {
    bool exported = false;
    int differing = 0;   // samples further apart than 24 levels in a channel
    int dark = 0;        // samples shown with red or blue below half
    int darkInArea = 0;  // of them, those inside the area asked about
};

// The slide shown at frame (a point a pixel), read through readShown, against page exported whole as a
// PNG image at path (the export resolution's 72 dots an inch) by the export command's path; every fifth
// pixel each way; dark samples are also counted inside area (points of the page). The image is removed
// afterwards.
inline Comparison CompareWithExport(DocWindow window, int16_t page, const std::string& path, Rect frame,
                                    const std::function<bool(int16_t, int16_t, RGBColor*)>& readShown,
                                    Rect area = Rect{0, 0, 0, 0})
{
    constexpr int32_t kPt = 256;
    Comparison result;
    Handle notebook = GetNoteBookForQVWindow(window);
    DrawRec rec{};
    if (!IDtoDrawHandle(notebook, page, &rec) || !rec.windowState)
        return result;
    const WStateRec& state = **WStateHandle(rec.windowState);
    const int pageH = state.pageHeight / kPt, pageW = state.pageWidth / kPt;
    SheetRef front{};
    GetFrontSheet(window, &front);
    SetFrontSheet(window, notebook, SheetRef{page, kSheetDrawing});
    FileParamRec file{};
    file.fileType = FOUR_CHAR_CODE("PNG ");
    ExportRequest request;
    request.file = &file;
    request.useBounds = 1;
    request.bounds = {0, 0, state.pageHeight, state.pageWidth};
    const std::string pdf = path + ".pdf";
    const bool named = SpecOf(pdf, &file.spec) && SpecOf(path, &request.imageFile);
    const int16_t written = named ? ExportToPDF(window, &request, 1, 1) : 0;
    SetFrontSheet(window, notebook, front);
    std::remove(pdf.c_str());
    if (!written)
        return result;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    std::remove(path.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS || frame.bottom - frame.top != pageH) {
        cairo_surface_destroy(image);
        return result;
    }
    result.exported = true;
    cairo_surface_flush(image);
    // The exported area is the page grown by 2 points a side.
    const int dh = (cairo_image_surface_get_width(image) - pageW) / 2;
    const int dv = (cairo_image_surface_get_height(image) - pageH) / 2;
    const uint8_t* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int v = 0; v < pageH; v += 5)
        for (int h = 0; h < pageW; h += 5) {
            uint32_t argb = 0;
            std::memcpy(&argb, pixels + (v + dv) * stride + (h + dh) * 4, 4);
            // Premultiplied: what is not painted (transparent) is the page's white.
            const int alpha = int(argb >> 24);
            const auto channel = [&](int shift) { return int((argb >> shift) & 0xFF) + (255 - alpha); };
            RGBColor shown{};
            if (!readShown(int16_t(h + frame.left), int16_t(v + frame.top), &shown)) {
                ++result.differing;
                continue;
            }
            result.differing += std::abs(shown.red / 256 - channel(16)) > 24 ||
                                std::abs(shown.green / 256 - channel(8)) > 24 ||
                                std::abs(shown.blue / 256 - channel(0)) > 24;
            const bool dark = shown.red < 0x8000 || shown.blue < 0x8000;
            result.dark += dark;
            result.darkInArea += dark && v >= area.top && v < area.bottom && h >= area.left && h < area.right;
        }
    cairo_surface_destroy(image);
    return result;
}

}  // namespace test_support::show_pages
