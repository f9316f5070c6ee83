// CMYKModeTest.cpp - the CMYK flag, generic profiles and conversion, the scripted colour picker, spot
// colour names, and CMYK and spot colours reaching a PDF.
#include "drawing/core/color/CMYKMode.h"

#include "drawing/core/color/ColorEntries.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/WindowFixture.h"
#include "tests/toolbox/quartz/PopplerRender.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGImage.h"

#include <gtest/gtest.h>
#include <poppler.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(CMYKFlag, SetAndClearKeepOtherOptionBits)
{
    test_support::PrefsFixture prefs(0x800 | 0x1);
    EXPECT_FALSE(DrawingInCMYK());
    SetDrawingInCMYK(true);
    EXPECT_TRUE(DrawingInCMYK());
    EXPECT_EQ(prefs.OptionFlags(), 0x4000801u);
    SetDrawingInCMYK(false);
    EXPECT_FALSE(DrawingInCMYK());
    EXPECT_EQ(prefs.OptionFlags(), 0x801u);
}

TEST(CMYKFlag, WithoutPreferencesDrawingIsRGB)
{
    ASSERT_FALSE(currentPrefs);
    SetDrawingInCMYK(true);   // nowhere to keep the bit
    EXPECT_FALSE(DrawingInCMYK());
    test_support::PrefsFixture prefs(kPrefsDrawInCMYK);
    EXPECT_TRUE(DrawingInCMYK());
}

// Points the bundle's share folder elsewhere for one scope.
class ShareFolderOverride {
public:
    explicit ShareFolderOverride(const std::string& folder)
    {
        if (const char* old = std::getenv("CORVANTINE_SHARE"))
            old_ = old, had_ = true;
        setenv("CORVANTINE_SHARE", folder.c_str(), 1);
    }
    ~ShareFolderOverride()
    {
        if (had_)
            setenv("CORVANTINE_SHARE", old_.c_str(), 1);
        else
            unsetenv("CORVANTINE_SHARE");
    }

private:
    std::string old_;
    bool had_ = false;
};

// The profile caches live for the process and any test may have filled them: the missing case runs in a
// fresh process, where nothing has opened a profile yet.
TEST(GenericProfiles, MissingFileReportedEachTimeThenOpenedAndConverted)
{
    const CMColor red = {.rgb = {65535, 0, 0}};
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Everything the child makes lives in the lambda, so it is gone before the child exits.
    auto missingAsExpected = [&red] {
        const test_support::ScratchFolder empty("cmyk-no-profiles");
        ShareFolderOverride override(empty.Path());
        bool ok = OpenGenericRGBProfile() == nullptr && OpenGenericRGBProfile() == nullptr;
        CMColor out{};
        ok = ok && GenericRGBtoCMYK(&red, &out) == fnfErr;
        return ok && std::memcmp(&out, &red, sizeof out) == 0;   // the unchanged copy
    };
    // Both attempts try the file again and say so.
    EXPECT_EXIT(std::_Exit(missingAsExpected() ? 0 : 1), testing::ExitedWithCode(0),
                "^couldn't open generic profile due to error -43\n"
                "couldn't open generic profile due to error -43\n");

    CMProfileRef rgb = OpenGenericRGBProfile();
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(OpenGenericRGBProfile(), rgb);   // the cached one
    CMProfileRef cmyk = OpenGenericCMYKProfile();
    ASSERT_NE(cmyk, nullptr);
    OSType space = 0;
    CMGetProfileSpace(cmyk, &space);
    EXPECT_EQ(space, cmCMYKData);
    CMCloseProfile(rgb);
    CMCloseProfile(rgb);
    CMCloseProfile(cmyk);

    CMColor out{};
    ASSERT_EQ(GenericRGBtoCMYK(&red, &out), noErr);
    EXPECT_LT(out.cmyk.cyan, 10000);
    EXPECT_GT(out.cmyk.magenta, 45000);
    EXPECT_GT(out.cmyk.yellow, 45000);
}

// ---- Colour picker --------------------------------------------------------------------------------------

std::vector<std::string> gPickerFailures;

class Picker : public testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        gPickerFailures.clear();
        HeadlessSetFailureProc([](const std::string& message) { gPickerFailures.push_back(message); });
        request_ = ColorPickRequestRec{};
        request_.startColor.rgb = {1000, 2000, 3000};
        request_.pickedColor.rgb = {7, 7, 7};
        request_.prompt[0] = 4;
        std::memcpy(request_.prompt + 1, "Fill", 4);
        request_.pickerType = FOUR_CHAR_CODE("RGB ");
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }

    // The colour space of the profile the picker was given; the profile is the colour-profile layer's,
    // kept for the run.
    static OSType SeenSpace()
    {
        OSType space = 0;
        CMGetProfileSpace(HeadlessLastColorPickRequest().theColor.profile, &space);
        return space;
    }

    ColorPickRequestRec request_;
};

TEST_F(Picker, ChosenColourIsReturnedWithThePickerSetUp)
{
    CMColor answer{};
    answer.rgb = {40000, 30000, 20000};
    HeadlessScriptColorPick(answer);
    ASSERT_TRUE(PickAColorWithColorPicker(&request_));
    EXPECT_EQ(request_.pickedColor.rgb.red, 40000);
    EXPECT_EQ(request_.pickedColor.rgb.blue, 20000);

    const NColorPickerInfo info = HeadlessLastColorPickRequest();
    EXPECT_EQ(info.flags, 0x13u);
    EXPECT_EQ(info.placeWhere, 1);
    EXPECT_EQ(info.pickerType, FOUR_CHAR_CODE("RGB "));
    EXPECT_EQ(info.theColor.color.rgb.green, 2000);
    EXPECT_EQ(info.theColor.profile, info.dstProfile);
    EXPECT_EQ(SeenSpace(), cmRGBData);
    EXPECT_EQ(info.colorProc, GetMyColorChangeUPP());
    EXPECT_EQ(info.mInfo.editMenuID, -1);
    EXPECT_EQ(info.mInfo.undoItem, -1);
    EXPECT_EQ(std::memcmp(info.prompt, "\4Fill", 5), 0);
    EXPECT_EQ(chosenColor.color.rgb.red, 40000);   // the change callback ran
    EXPECT_TRUE(gPickerFailures.empty());
}

TEST_F(Picker, CancelOrNoDialogLeavesThePickedColourUnchanged)
{
    HeadlessScriptColorPickCancel();
    EXPECT_FALSE(PickAColorWithColorPicker(&request_));
    EXPECT_EQ(request_.pickedColor.rgb.red, 7);
    EXPECT_TRUE(gPickerFailures.empty());

    EXPECT_FALSE(PickAColorWithColorPicker(&request_)) << "no picker answer: as cancelled";
    EXPECT_EQ(request_.pickedColor.rgb.red, 7);
    EXPECT_EQ(gPickerFailures.size(), 1u) << "and reported as an unscripted modal";
}

// Without profile files the internal RGB profile falls back to the built-in sRGB, but there is no CMYK
// profile: a CMYK pick answers false before any picker runs, an RGB pick still works. The profile caches
// live for the process, so the case runs in a fresh one.
TEST_F(Picker, ProfileErrorsAnswerFalseWithoutRunningThePicker)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Everything the child makes lives in the lambda, so it is gone before the child exits.
    auto asExpected = [this] {
        const test_support::ScratchFolder empty("cmyk-no-profiles");
        ShareFolderOverride override(empty.Path());
        request_.cmyk = true;
        const bool cmyk = PickAColorWithColorPicker(&request_);
        const bool pickerRan = HeadlessLastColorPickRequest().flags != 0;
        request_.cmyk = false;
        HeadlessScriptColorPick(CMColor{});
        const bool rgb = PickAColorWithColorPicker(&request_);   // RGB needs no CMYK profile
        return !cmyk && !pickerRan && rgb;
    };
    EXPECT_EXIT(std::exit(asExpected() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(Picker, ColourInAnotherProfileIsMatchedBackToCMYK)
{
    request_.cmyk = true;
    request_.pickerType = FOUR_CHAR_CODE("CMYK");
    request_.startColor.cmyk = {0, 0, 0, 65535};
    CMProfileRef srgb = nullptr;
    ASSERT_EQ(CMGetDefaultProfileBySpace(cmSRGBData, &srgb), noErr);
    CMColor red{};
    red.rgb = {65535, 0, 0};
    HeadlessScriptColorPick(red, srgb);   // the picker hands the colour back in a profile of its own
    CMCloseProfile(srgb);
    ASSERT_TRUE(PickAColorWithColorPicker(&request_));
    EXPECT_EQ(SeenSpace(), cmCMYKData);
    EXPECT_EQ(HeadlessLastColorPickRequest().theColor.color.cmyk.black, 65535);
    EXPECT_LT(request_.pickedColor.cmyk.cyan, 10000);
    EXPECT_GT(request_.pickedColor.cmyk.magenta, 45000);
}

// ---- Spot colour names ----------------------------------------------------------------------------------

// The current document whose spot colour data the queries read.
struct SpotDocument {
    test_support::WindowFixture window;
    test_support::NotebookFixture document{window};
};

TEST(SpotNames, OnlyRecordsWithBookAndColourNumbersAreSpotColours)
{
    SpotDocument doc;
    test_support::NotebookFixture& d = doc.document;
    d.PutSpot(0, "Warm Red", 1, 5, 8);
    d.PutSpot(1, "Named only", 0, 5, 10);
    d.PutSpot(2, "No colour", 2, 0, 9);
    std::string longName(70, 'x');
    d.PutSpot(3, longName.c_str(), 3, 1, 200);   // length byte beyond the 63-character field
    Handle spotData = d.Book().spotColors;

    unsigned char name[256] = {};
    EXPECT_TRUE(HaveAPantoneColor(0));
    ASSERT_TRUE(GetPantoneStringEquivalent(0, name));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Warm Red");
    for (int16_t position : {1, 2, 4, 31, -1, 32}) {
        name[0] = 99;
        EXPECT_FALSE(HaveAPantoneColor(position)) << position;
        EXPECT_FALSE(GetPantoneStringEquivalent(position, name)) << position;
        EXPECT_EQ(name[0], 99) << position;
    }
    ASSERT_TRUE(GetPantoneStringEquivalent(3, name));
    EXPECT_EQ(name[0], 63);

    HLock(spotData);   // the caller's lock survives the query
    EXPECT_TRUE(HaveAPantoneColor(0));
    EXPECT_TRUE(HGetState(spotData) & 0x80);
    HUnlock(spotData);

    // Spot data shorter than its 32 records: positions beyond it hold none.
    SetHandleSize(spotData, 3 * kSpotColorRecordSize);
    EXPECT_TRUE(HaveAPantoneColor(0));
    EXPECT_FALSE(HaveAPantoneColor(3));

    DisposeHandle(spotData);
    EXPECT_FALSE(HaveAPantoneColor(0));   // stale data handle
    d.Book().spotColors = nullptr;
    EXPECT_FALSE(HaveAPantoneColor(0));   // no data at all
}

TEST(SpotNames, NoneWithoutACurrentDocument)
{
    unsigned char name[256] = {};
    {
        SpotDocument doc;
        doc.document.PutSpot(1, "Teal", 4, 2, 4);
        ASSERT_TRUE(GetPantoneStringEquivalent(1, name));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Teal");
    }
    ASSERT_EQ(GetCurrentNoteBook(), nullptr);
    EXPECT_FALSE(HaveAPantoneColor(1));
    EXPECT_FALSE(GetPantoneStringEquivalent(1, name));
}

// ---- CMYK and spot colours in a PDF ---------------------------------------------------------------------

size_t Append(void* info, const void* buffer, size_t count)
{
    static_cast<std::string*>(info)->append(static_cast<const char*>(buffer), count);
    return count;
}

void MagentaYellowTint(void*, const CGFloat* in, CGFloat* out)
{
    out[0] = 0; out[1] = in[0]; out[2] = in[0]; out[3] = 0;
}

uint32_t PixelAt(PopplerDocument* doc, int x, int yFromTop)
{
    PopplerPage* page = poppler_document_get_page(doc, 0);
    cairo_surface_t* s = poppler_test::RenderOnWhite(page, 200, 100);
    uint32_t p = poppler_test::PixelOf(s, x, yFromTop);
    cairo_surface_destroy(s);
    g_object_unref(page);
    return p;
}

// In CMYK mode a colour goes out as DeviceCMYK and a named spot colour as a Separation of its name.
TEST(CMYKInPDF, CMYKAndSpotColoursReachTheFileAsSuch)
{
    test_support::PrefsFixture prefs;
    SetDrawingInCMYK(true);
    SpotDocument document;
    document.document.PutSpot(0, "Warm Red", 1, 5, 8);

    std::string pdf;
    CGDataConsumerCallbacks cb = {Append, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&pdf, &cb);
    CGRect box = CGRectMake(0, 0, 200, 100);
    CGContextRef c = CGPDFContextCreate(consumer, &box);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(c, nullptr);
    ASSERT_TRUE(DrawingInCMYK());
    CGColorSpaceRef cmyk = CGColorSpaceCreateDeviceCMYK();
    const CGFloat cyan[] = {1, 0, 0, 0, 1};
    CGContextSetFillColorSpace(c, cmyk);
    CGContextSetFillColor(c, cyan);
    CGContextFillRect(c, CGRectMake(0, 0, 100, 100));

    unsigned char name[256];
    ASSERT_TRUE(GetPantoneStringEquivalent(0, name));
    std::string spotName(reinterpret_cast<char*>(name + 1), name[0]);
    const char* colorant = spotName.c_str();
    const CGFloat domain[] = {0, 1};
    CGFunctionCallbacks tintCallbacks = {0, MagentaYellowTint, nullptr};
    CGFunctionRef tint = CGFunctionCreate(nullptr, 1, domain, 4, nullptr, &tintCallbacks);
    CGColorSpaceRef spot = CGColorSpaceCreateDeviceN(&colorant, 1, cmyk, tint);
    const CGFloat full[] = {1, 1};
    CGContextSetFillColorSpace(c, spot);
    CGContextSetFillColor(c, full);
    CGContextFillRect(c, CGRectMake(100, 0, 100, 100));
    CGContextEndPage(c);
    CGPDFContextClose(c);
    CGContextRelease(c);
    CGColorSpaceRelease(spot);
    CGFunctionRelease(tint);
    CGColorSpaceRelease(cmyk);

    EXPECT_NE(pdf.find("1 0 0 0 k\n"), std::string::npos);
    EXPECT_NE(pdf.find("[/Separation /Warm#20Red /DeviceCMYK"), std::string::npos);

    GBytes* bytes = g_bytes_new(pdf.data(), pdf.size());
    GError* error = nullptr;
    PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, &error);
    g_bytes_unref(bytes);
    ASSERT_NE(doc, nullptr) << (error ? error->message : "");
    uint32_t left = PixelAt(doc, 50, 50);
    uint32_t right = PixelAt(doc, 150, 50);
    g_object_unref(doc);
    EXPECT_LT(left >> 16 & 0xFF, 80u);     // cyan: little red
    EXPECT_GT(left & 0xFF, 180u);          // much blue
    EXPECT_GT(right >> 16 & 0xFF, 180u);   // magenta + yellow: red
    EXPECT_LT(right >> 8 & 0xFF, 80u);
}

}  // namespace
