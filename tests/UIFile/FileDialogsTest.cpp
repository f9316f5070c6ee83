// FileDialogsTest.cpp - the application's file dialogs over the chooser (scripted answers): the version-6
// choice of the save dialogs, name extensions, the open dialogs' filters and custom areas, the save-changes
// question, and the format lists.
#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/ImportTypes.h"
#include "UI_Sources/UIFile/NavDialogs.h"
#include "UI_Sources/UIFile/NavServices.h"
#include "UI_Sources/UIFile/TypeLists.h"

#include "chart/objects/ChartObjects.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "shell/DocumentTypes.h"
#include "toolbox/cf/CFString.h"
#include "shell/Shell.h"
#include "shell/Startup.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/ResourceFlippers.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The first byte holds the length and the text follows it, so this reads no terminator and works
// for a length of zero.
std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// Writes the length byte and then the bytes, with no closing zero. The length has to fit one byte,
// so callers pass at most 255 bytes and a buffer at least one byte longer than the text.
void SetPascal(unsigned char* out, const std::string& text)
{
    out[0] = uint8_t(text.size());
    std::memcpy(out + 1, text.data(), text.size());
}

// Collects what the headless display reports when a script can't be carried out, such as a reply
// naming a file the dialog's filter hides. Tests read its size to tell an accepted reply from a
// refused one.
std::vector<std::string> gFailures;
void RecordFailure(const std::string& message) { gFailures.push_back(message); }

// Gives each test the application's resource file as the current one, an empty input script, its
// own scratch folder and known values in the globals the dialogs read.
class FileDialogs : public ::testing::Test {
protected:
    // Runs once for the suite. The flipper is registered before the resource file is opened, so it
    // is in place when SetUp fetches the first SRVC resource.
    static void SetUpTestSuite()
    {
        RegisterResourceFlipper(FOUR_CHAR_CODE("SRVC"), FlipSRVC);
        // The file number is static and stays valid between tests, so the file is opened once, not
        // once per test.
        if (resFile_ < 0)
            resFile_ = OpenApplicationResFile();
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its resources.
        ASSERT_GE(resFile_, 0) << "application resource file";
        // The type list test leaves another resource file current, so each test has to select this
        // one again.
        UseResFile(resFile_);
        HeadlessResetInput();
        gFailures.clear();
        HeadlessSetFailureProc(RecordFailure);
        // The old handle is saved before the next line replaces it, and TearDown puts it back. The
        // replacement comes from the resource file selected above, so that selection must come
        // first.
        savedDocTypes_ = gQVDocTypesHandle;
        gQVDocTypesHandle = GetResource(FOUR_CHAR_CODE("SRVC"), 255);
        savedQuickTime_ = QuickTimeAvail;
        bLinkImportFile = 0;
        // Sets all three layout part bits. This and the link flag are not restored in TearDown;
        // each test starts from the values set here.
        whatLayoutPartsToLoad = 7;
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        gQVDocTypesHandle = savedDocTypes_;
        QuickTimeAvail = savedQuickTime_;
        // The save-changes test sets this to 1 and leaves it so. Without the reset here, later
        // tests would run as windowless ones.
        ShowNoWindows = 0;
    }
    // Creates the file or overwrites one of the same name. The stream is a temporary, destroyed at
    // the end of its statement, so the contents are on disk before the path is returned.
    std::string Make(const std::string& name, const std::string& contents = "x")
    {
        const std::string path = dir.Path(name);
        std::ofstream(path) << contents;
        return path;
    }

    test_support::ScratchFolder dir{"filedialogs"};
    test_support::PrefsFixture prefs;
    Handle savedDocTypes_;
    uint8_t savedQuickTime_ = 0;
    // A negative value means not yet opened; SetUpTestSuite and SetUp both test for it.
    static inline int16_t resFile_ = -1;
};

// Each row gives one name to both functions. An extension of the function's own kind is recognised
// in any letter case: it is swapped when the version differs and left as typed when it matches.
// Anything else counts as part of the name, so "Report.qv7" becomes "Report.qv6" as a document but
// "Report.qv7.lb6" as a library.
TEST(FileNameExtensions, VersionChoiceSwapsOrKeepsTheExtension)
{
    struct Case {
        const char* name;
        bool version6;
        const char* document;
        const char* library;
    } cases[] = {
        {"Report", false, "Report.qv7", "Report.lb7"},
        {"Report", true, "Report.qv6", "Report.lb6"},
        {"Report.qv7", true, "Report.qv6", "Report.qv7.lb6"},
        {"Report.QV6", true, "Report.QV6", "Report.QV6.lb6"},
        {"Report.Qv6", false, "Report.qv7", "Report.Qv6.lb7"},
        {"Charts.LB6", false, "Charts.LB6.qv7", "Charts.lb7"},
        {"", false, ".qv7", ".lb7"},
    };
    for (const Case& c : cases) {
        // Both functions edit the string in place, so each gets its own copy of the name.
        Str255 doc, lib;
        SetPascal(doc, c.name);
        SetPascal(lib, c.name);
        AddDocumentExtension(doc, c.version6);
        AddLibraryExtension(lib, c.version6);
        EXPECT_EQ(Text(doc), c.document) << c.name;
        EXPECT_EQ(Text(lib), c.library) << c.name;
    }
    Str255 palette;
    SetPascal(palette, "Warm");
    AddColorPaletteExtension(palette);
    EXPECT_EQ(Text(palette), "Warm.qpl");
    AddColorPaletteExtension(palette);
    SetPascal(palette, "Warm.QPL");
    AddColorPaletteExtension(palette);
    EXPECT_EQ(Text(palette), "Warm.QPL");

    // A name that fills the field is cut before the extension, on a character boundary.
    for (const size_t plain : {249, 250}) {
        // The 4-byte extension leaves 251 of the 255 bytes for the name. With 249 plain letters
        // one 2-byte character still fits, 249 + 2 = 251. With 250 only one byte is left, half a
        // character, so both accented characters go and the result is 254 bytes long.
        std::string longName(plain, 'a');
        longName += "\xC3\xA9\xC3\xA9";   // ending in two 2-byte characters
        Str255 cut;
        SetPascal(cut, longName);
        AddDocumentExtension(cut, false);
        const std::string kept = plain == 249 ? std::string(249, 'a') + "\xC3\xA9" : std::string(250, 'a');
        EXPECT_EQ(Text(cut), kept + ".qv7") << "whole characters only, the extension kept";
    }
}

// The document save dialog through the file class: the box starts from the preferences, a click toggles it,
// and its final state sets the type and the version-6 flag; only a completed save stores the choice back.
TEST_F(FileDialogs, DocumentSaveTakesTheVersionChoice)
{
    struct Case {
        uint8_t remembered;
        bool click;
        bool cancel;
        OSType type;
        bool flag;
        uint8_t rememberedAfter;
    } cases[] = {
        {0, false, false, FOUR_CHAR_CODE("QVU7"), false, 0},
        {0, true, false, FOUR_CHAR_CODE("QVU6"), true, 1},
        {1, false, false, FOUR_CHAR_CODE("QVU6"), true, 1},
        {1, true, false, FOUR_CHAR_CODE("QVU7"), false, 0},
        {0, true, true, FOUR_CHAR_CODE("QVU7"), false, 0},   // a cancel keeps the box's state unread
    };
    for (const Case& c : cases) {
        (**prefs.prefs).saveDocumentsAsVersion6 = c.remembered;
        FileParamRec pb{};
        pb.fileType = FOUR_CHAR_CODE("QVU7");
        // The flag starts as the opposite of the remembered choice. In the rows without a click
        // the expected flag is therefore the reverse of this value, which proves that the call
        // wrote it and didn't just leave it alone.
        pb.fileFlags = c.remembered ? 0 : decltype(pb.fileFlags)(kFileSavedVersion6);   // the dialog's answer replaces it
        SetPascal(pb.utf8Name, "Report");
        HeadlessModal script;
        if (c.click)
            script.ClickControl(FOUR_CHAR_CODE("cmpd"), 100);
        if (c.cancel)
            script.Cancel();
        else
            script.Reply({dir.Path("Report.qv")});
        HeadlessScriptModal(script);
        // Through the file class a cancel gives 0. NSPutFile itself returns 1 for a cancel and
        // reports it in the record's good field.
        EXPECT_EQ(FileClass(kMsgPutFile, 0, &pb), c.cancel ? 0 : 1);
        // The streamed message is evaluated only when the check fails, so front() isn't called on
        // an empty list.
        EXPECT_TRUE(gFailures.empty()) << gFailures.front();
        EXPECT_EQ(pb.fileType, c.type) << int(c.remembered) << c.click << c.cancel;
        EXPECT_EQ((pb.fileFlags & kFileSavedVersion6) != 0, c.flag);
        EXPECT_EQ((**prefs.prefs).saveDocumentsAsVersion6, c.rememberedAfter);
        if (!c.cancel) {
            // The name that comes back is the one in the reply, taken as it is: ".qv" gets no
            // version extension although a type was chosen.
            EXPECT_EQ(Text(pb.utf8Name), "Report.qv");
            EXPECT_EQ(pb.chosenType, c.type);
            EXPECT_FALSE(std::filesystem::exists(dir.Path("Report.qv"))) << "the dialog creates nothing";
        }
    }

    // Libraries: the same box, their own preference byte, flag and types.
    (**prefs.prefs).saveLibrariesAsVersion6 = 0;
    // The record is fresh and its flags start at zero, so the library flag checked below can only
    // come from this save.
    FileParamRec lib{};
    lib.fileType = FOUR_CHAR_CODE("LBR7");
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("cmpd"), 100).Reply({dir.Path("Charts.lb6")}));
    EXPECT_EQ(FileClass(kMsgPutFile, 0, &lib), 1);
    EXPECT_EQ(lib.fileType, FOUR_CHAR_CODE("LBR6"));
    EXPECT_NE(lib.fileFlags & kFileLibrarySavedVersion6, 0u);
    EXPECT_EQ((**prefs.prefs).saveLibrariesAsVersion6, 1);
    // The last row above left this byte at 0, so the check shows that a library save doesn't touch
    // the document preference.
    EXPECT_EQ((**prefs.prefs).saveDocumentsAsVersion6, 0);
}

// The proposed name follows the box: each click swaps ".qv7" and ".qv6".
struct NameWatch {
    // The real callback's own data. It sits inside the watch so that one user data pointer serves
    // both the wrapper and the callback it forwards to.
    SaveFormatChoiceRec choice;
    std::vector<std::string> names;   // at Start, then after each click
};

// Stands between the chooser and the real save callback: it passes each message on unchanged and
// records the proposed name.
void WatchNames(NavEventCallbackMessage selector, NavCBRec* parms, void* data)
{
    auto* watch = static_cast<NameWatch*>(data);
    // The real callback must run first, since it is what changes the name. Reading the name before
    // this call would record the state before the click.
    DocumentSaveCallbackProc(selector, parms, &watch->choice);
    if (selector == kNavCBStart || selector == kNavCBEvent)
        watch->names.push_back(CFStringToUTF8(NavDialogGetSaveFileName(parms->context)));
}

TEST_F(FileDialogs, ClickingTheBoxSwapsTheProposedExtension)
{
    NameWatch watch;
    FileParamRec pb{};
    pb.fileType = FOUR_CHAR_CODE("QVU7");
    SetPascal(pb.utf8Name, "Report");
    // The test goes straight to NSPutFile with its own callback, so it puts the first extension on
    // the proposed name itself.
    AddDocumentExtension(pb.utf8Name, false);
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(FOUR_CHAR_CODE("cmpd"), 100)
                            .ClickControl(FOUR_CHAR_CODE("cmpd"), 100)
                            .ClickControl(FOUR_CHAR_CODE("cmpd"), 100)
                            .Reply({dir.Path("Report.qv6")}));
    EXPECT_EQ(NSPutFile(&pb, WatchNames, &watch), 1);
    EXPECT_TRUE(gFailures.empty()) << gFailures.front();
    // The box starts off, and three clicks turn it on, off and on again. It ends at version 6,
    // which is why the stored choice below is 1. The exact list also shows that each click adds
    // one name and no more.
    EXPECT_EQ(watch.names, (std::vector<std::string>{"Report.qv7", "Report.qv6", "Report.qv7", "Report.qv6"}));
    EXPECT_EQ(watch.choice.documentVersion6, 1) << "stored at Accept";
    EXPECT_EQ(watch.choice.nib, nullptr) << "the nib is gone after Start";
}

// Accepting a save over a locked file shows message 1011 with the name and ends without a file.
TEST_F(FileDialogs, SavingOverALockedFileIsRefused)
{
    const std::string path = Make("Locked.qv7");
    // Taking away write permission is what makes the file count as locked.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    FileParamRec pb{};
    pb.fileType = FOUR_CHAR_CODE("QVU7");
    SetPascal(pb.utf8Name, "Locked");
    // Scripts are queued and each modal dialog takes the next one, so their order must match the
    // dialogs: the chooser, the replace question, then the alert.
    HeadlessScriptModal(HeadlessModal().Reply({path}));
    HeadlessScriptModal(HeadlessModal().Return());   // yes, replace it
    HeadlessScriptModal(HeadlessModal().Return());   // the alert's OK
    EXPECT_EQ(FileClass(kMsgPutFile, 0, &pb), 0);
    EXPECT_EQ(pb.good, 0);
    const auto log = HeadlessModalLog();
    // Stops the test here if no dialog was logged, since back() on an empty log is undefined. The
    // last entry is the alert, because it is the last dialog to run.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().text.find("Locked.qv7"), std::string::npos) << log.back().text;
    EXPECT_NE(log.back().text.find("locked"), std::string::npos) << log.back().text;
    ::chmod(path.c_str(), 0644);
}

// Names the user gives are one leaf of the chosen folder; a proposed title's '/' is shown as '-'.
TEST_F(FileDialogs, SaveNamesStayInTheirFolder)
{
    FileParamRec pb{};
    pb.fileType = FOUR_CHAR_CODE("TEXT");
    SetPascal(pb.utf8Name, "Q1/Q2 sales");
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("Q1-Q2 sales")}));
    EXPECT_EQ(NSPutFile(&pb, nullptr, nullptr), 1);
    ASSERT_EQ(pb.good, 1);
    EXPECT_EQ(Text(pb.utf8Name), "Q1-Q2 sales");
    // The name has 11 units, and the twelfth is read too so that the comparison covers the closing
    // zero.
    std::u16string units(pb.unicodeName, pb.unicodeName + 12);
    EXPECT_EQ(units, std::u16string(u"Q1-Q2 sales") + u'\0');
    // The dialog only fills in the record. This second message creates the file from that same
    // record, so the file's place on disk shows that the record held the right folder and name.
    EXPECT_EQ(FileClass(kMsgCreateFile, 0, &pb), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path("Q1-Q2 sales")));

    // The longest name: 255 units, then the closing zero unit.
    FileParamRec longest{};
    // 255 bytes is the most that the length byte of utf8Name can express, and as plain ASCII it
    // also makes 255 UTF-16 units.
    const std::string name(255, 'n');
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path(name)}));
    ASSERT_EQ(NSPutFile(&longest, nullptr, nullptr), 1);
    ASSERT_EQ(longest.good, 1);
    EXPECT_EQ(longest.unicodeName[254], u'n');
    // The units run from index 0 to 254, so the closing zero at 255 needs the field to hold 256
    // units.
    EXPECT_EQ(longest.unicodeName[255], 0);
    EXPECT_EQ(Text(longest.utf8Name), name);
    EXPECT_EQ(FileClass(kMsgCreateFile, 0, &longest), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path(name)));

    // A cancel ran without an error: 1, and no file.
    FileParamRec cancelled{};
    HeadlessScriptModal(HeadlessModal().Cancel());
    // The return value alone doesn't tell a cancel from a save; the caller has to look at good as
    // well.
    EXPECT_EQ(NSPutFile(&cancelled, nullptr, nullptr), 1);
    EXPECT_EQ(cancelled.good, 0);
}

// Filters, each given a file by its FSSpec and what the chooser knows of it.
TEST_F(FileDialogs, FiltersShowByTypeOrExtension)
{
    struct File {
        const char* name;
        bool locked;
        OSType type;
    };
    // The names cover the edge cases: upper and mixed case extensions, a locked file whose
    // extension fits, a file known by its type alone, and "a.qv7x", whose extension merely begins
    // like a known one and which no filter shows.
    const File files[] = {
        {"fit.qcf", false, 0}, {"FIT2.QCF", false, 0}, {"old.qcf", true, 0}, {"typed.bin", false, FOUR_CHAR_CODE("QCRV")},
        {"notes.txt", false, 0}, {"chart.QV7", false, 0}, {"lib.lb2", false, 0}, {"lib.Lb7", false, 0},
        {"layout.qlo", false, 0}, {"warm.qpl", false, 0}, {"a.qv7x", false, 0},
    };
    struct Filter {
        NavObjectFilterProcPtr proc;
        // "typed.bin" appears in every row because its type is in the type list built below,
        // whatever extensions the filter looks for. "old.qcf" is missing from the curve fits
        // because it is locked.
        const char* shown;   // the names shown, in the order above
    } filters[] = {
        {CurveFitFilesFilter, "fit.qcf FIT2.QCF typed.bin"},
        {LibFilesFilesFilter, "typed.bin lib.lb2 lib.Lb7"},
        {LayoutFilesFilter, "typed.bin layout.qlo"},
        {ColorPaletteFilesFilter, "typed.bin warm.qpl"},
        {NSSimpleFileFilter, "typed.bin notes.txt chart.QV7"},   // the document types' extensions
        {NSFileFilter, "typed.bin"},
    };
    FileParamRec pb{};
    pb.typeCount = 1;
    pb.typeList[0] = FOUR_CHAR_CODE("QCRV");
    // One requested type gives a list of three entries, with kNavAnyFileType second, as the checks
    // below show.
    NavTypeListHandle types = NewOpenHandle(&pb, kAppCreator);
    ASSERT_TRUE(types);
    EXPECT_EQ((**types).osTypeCount, 3);
    EXPECT_EQ((**types).osType[1], kNavAnyFileType);
    // The filters receive the type list as a handle number packed into the user data pointer. The
    // handle must therefore stay alive until the last filter call, and is disposed of after the
    // folder check.
    void* userData = reinterpret_cast<void*>(uintptr_t(types.Id()));
    for (const Filter& filter : filters) {
        std::string shown;
        for (const File& file : files) {
            Str255 path;
            SetPascal(path, Make(file.name));
            FSSpec spec{};
            // The specification is made from a file that exists, because Make has just written it;
            // the loop writes the files again for each filter.
            ASSERT_EQ(FSMakeFSSpec(0, 0, path, &spec), noErr);
            NavFileOrFolderInfo info{};
            // The lock state and type are set in the chooser's record alone. The file on disk is
            // neither locked nor typed.
            info.fileInfo.locked = file.locked;
            info.fileInfo.finderInfo.fdType = file.type;
            AEDesc item{};
            ASSERT_EQ(AECreateDesc(typeFSS, &spec, sizeof spec, &item), noErr);
            if (filter.proc(&item, &info, userData, kNavFilteringBrowserList))
                shown += std::string(shown.empty() ? "" : " ") + file.name;
            // AECreateDesc copies the specification into the descriptor, so each descriptor has to
            // be disposed of before the next one is made.
            AEDisposeDesc(&item);
        }
        // Names are joined in table order, so one comparison catches both a missing name and an
        // extra one.
        EXPECT_EQ(shown, filter.shown);
    }
    // Folders are always shown.
    NavFileOrFolderInfo folder{};
    folder.isFolder = true;
    FSSpec here{};
    Str255 path;
    SetPascal(path, dir.Path());
    ASSERT_EQ(FSMakeFSSpec(0, 0, path, &here), noErr);
    AEDesc item{};
    AECreateDesc(typeFSS, &here, sizeof here, &item);
    // The folder carries no type and no matching extension, so isFolder is all that can let it
    // through.
    EXPECT_TRUE(NSFileFilter(&item, &folder, userData, kNavFilteringBrowserList));
    AEDisposeDesc(&item);
    DisposeHandle(types);

    // Through the file class: a curve fit chosen by its extension alone.
    FileParamRec open{};
    open.fileType = FOUR_CHAR_CODE("QCRV");
    open.typeCount = 1;
    open.typeList[0] = FOUR_CHAR_CODE("QCRV");
    // The file is still in the scratch folder from the filter loop, which wrote it without a type.
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("FIT2.QCF")}));
    EXPECT_EQ(FileClass(kMsgGetFile, 0, &open), 1);
    EXPECT_EQ(Text(open.utf8Name), "FIT2.QCF");
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("notes.txt")}));
    EXPECT_EQ(FileClass(kMsgGetFile, 0, &open), 0) << "not offered";
    // The one failure belongs to the refused "notes.txt", so this also confirms that "FIT2.QCF"
    // was accepted without a complaint.
    EXPECT_EQ(gFailures.size(), 1u);
}

// The custom areas of the open dialogs: the link box, the layout parts (one always stays on) and the
// button that cancels the dialog.
TEST_F(FileDialogs, OpenDialogCustomAreas)
{
    const std::string text = Make("data.txt", "1\t2");
    FileParamRec pb{};
    pb.fileType = FOUR_CHAR_CODE("TEXT");
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("cust"), 1).Reply({text}));
    EXPECT_EQ(FileClass(kMsgGetFile, 0, &pb), 1);
    EXPECT_TRUE(gFailures.empty()) << gFailures.front();
    // SetUp cleared the flag, so the value comes from the click on the link box.
    EXPECT_EQ(bLinkImportFile, 1);

    const std::string layout = Make("plain.qlo");
    FileParamRec lay{};
    lay.fileType = FOUR_CHAR_CODE("QTP7");
    lay.typeCount = 1;
    lay.typeList[0] = FOUR_CHAR_CODE("QTP7");
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(FOUR_CHAR_CODE("cust"), 2)    // templates off
                            .ClickControl(FOUR_CHAR_CODE("cust"), 3)    // backgrounds off
                            .ClickControl(FOUR_CHAR_CODE("cust"), 4)    // the colour set stays on
                            .ClickControl(FOUR_CHAR_CODE("cust"), 1)    // the label: nothing
                            .ClickControl(FOUR_CHAR_CODE("cust"), 3)    // backgrounds on again
                            .Reply({layout}));
    EXPECT_EQ(FileClass(kMsgGetFile, 0, &lay), 1);
    EXPECT_TRUE(gFailures.empty()) << gFailures.front();
    // The parts start at 7. Templates off gives 6, and backgrounds off leaves just the colour
    // set's bit, so the click on that one is refused. Backgrounds on again brings the value back
    // to 6.
    EXPECT_EQ(whatLayoutPartsToLoad, 0x6);

    FileParamRec brk{};
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("cust"), 1).Reply({text}));
    // With this item procedure the click on item 1 ends the dialog, so the scripted reply after it
    // chooses nothing and good stays 0.
    EXPECT_EQ(NSGetFile(&brk, nullptr, NSBreakLinkItemProc, nullptr, nullptr), 0);
    EXPECT_EQ(brk.good, 0);

    FileParamRec folder{};
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path()}));
    EXPECT_EQ(NSGetFolder(&folder, nullptr, nullptr), 1);
    FSRef ref{};
    UInt8 path[1024];
    // The folder comes back as a file specification, so it is turned into a path by way of an
    // FSRef before it can be compared with the scratch folder.
    ASSERT_EQ(FSpMakeFSRef(&folder.spec, &ref), noErr);
    ASSERT_EQ(FSRefMakePath(&ref, path, sizeof path), noErr);
    EXPECT_EQ(std::filesystem::path(reinterpret_cast<const char*>(path)), std::filesystem::path(dir.Path()));
}

// Return answers 1, Escape and item 2 both answer 0, and item 3 answers -1, the same value a
// windowless run gives without asking.
TEST_F(FileDialogs, SaveChangesQuestionAnswers)
{
    struct Case {
        HeadlessModal script;
        int16_t quitting;
        int16_t answer;
    } cases[] = {
        {HeadlessModal().Return(), 0, 1},
        {HeadlessModal().Escape(), 0, 0},
        {HeadlessModal().ClickItem(3), 1, -1},
        {HeadlessModal().ClickItem(2), 1, 0},
    };
    for (const Case& c : cases) {
        HeadlessScriptModal(c.script);
        EXPECT_EQ(NSAskSave("Sales 2026", c.quitting), c.answer);
    }
    EXPECT_TRUE(gFailures.empty()) << gFailures.front();
    const auto log = HeadlessModalLog();
    // One entry for each question asked. The same count is checked after the windowless call to
    // show that it opened no dialog.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].title, "save changes question");

    // A windowless run asks nobody and keeps the changes unsaved.
    ShowNoWindows = 1;
    EXPECT_EQ(NSAskSave("Sales 2026", 1), -1);
    EXPECT_EQ(HeadlessModalLog().size(), 4u);
}

// Follows the format lists through their sources in turn: the application's resources, with and
// without the movie toolbox, then the built-in tables, then a resource file made here. The steps
// depend on each other, since each leaves its resource file or toolbox flag set for the next.
TEST_F(FileDialogs, TypeListsFromResourcesOrTables)
{
    QVTypeList* data = GetQVTypeList(kTypeListData);
    ASSERT_NE(data, nullptr);
    // The unary plus gives the macro a copy of the value, not a reference to the field inside the
    // record.
    ASSERT_EQ(+data->count, 9);
    EXPECT_EQ(+data->elements[1].service, 2u);
    EXPECT_EQ(+data->elements[8].service, 11u) << "the XML workbooks, which the import pop-up names";
    EXPECT_EQ(Text(data->elements[1].name), "Comma-delimited Text");
    EXPECT_STREQ(data->elements[4].extension, "xls");
    // Takes the address of the pointer so that it can clear it, which keeps the caller from using
    // the freed list. A null address gives paramErr.
    DisposeQVTypeList(&data);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(DisposeQVTypeList(nullptr), paramErr);

    QVTypeList* docs = GetQVTypeList(kTypeListDocuments);
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(docs->elements[0].fileType, FOUR_CHAR_CODE("QVU7"));
    DisposeQVTypeList(&docs);
    // An unknown list number gives an empty list, not a null pointer, and it still has to be
    // disposed of.
    QVTypeList* other = GetQVTypeList(9);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(+other->count, 0);
    DisposeQVTypeList(&other);

    // With and without the movie toolbox.
    Str255 ext;
    QuickTimeAvail = 1;
    GetExportFileNameExtensionFromFileType(FOUR_CHAR_CODE("PDF "), ext);
    EXPECT_EQ(Text(ext), "pdf");
    QVTypeList* pictures = GetQVTypeList(kTypeListPictures);
    EXPECT_EQ(+pictures->count, 16);
    DisposeQVTypeList(&pictures);
    // Without the movie toolbox PDF has no export extension and the result is an empty string,
    // while "TEXT" still gives "eps".
    QuickTimeAvail = 0;
    GetExportFileNameExtensionFromFileType(FOUR_CHAR_CODE("PDF "), ext);
    EXPECT_EQ(Text(ext), "");
    GetExportFileNameExtensionFromFileType(FOUR_CHAR_CODE("TEXT"), ext);
    EXPECT_EQ(Text(ext), "eps");
    GetDocumentFileNameExtensionFromFileType(FOUR_CHAR_CODE("QVU6"), ext);
    EXPECT_EQ(Text(ext), "qv6");

    // No resources: the built-in tables, and no document types at all.
    UseResFile(kSystemResFile);
    pictures = GetQVTypeList(kTypeListPictures);
    ASSERT_EQ(+pictures->count, 14);
    EXPECT_EQ(+pictures->elements[1].service, 15u);
    EXPECT_EQ(+pictures->elements[4].fileType, FOUR_CHAR_CODE("PNG "));
    DisposeQVTypeList(&pictures);
    // The document list has no built-in table to fall back on, so callers must expect null here,
    // unlike for the pictures above.
    EXPECT_EQ(GetQVTypeList(kTypeListDocuments), nullptr);
    GetDocumentFileNameExtensionFromFileType(FOUR_CHAR_CODE("QVU6"), ext);
    EXPECT_EQ(Text(ext), "");

    // A resource of the wrong size is never read as entries; a sound one replaces the table.
    const std::string path = dir.Path("formats.rsrc");
    CreateResFile(path);
    // Opening a resource file also makes it the current one, so the AddResource call and the
    // lookups below work on this file.
    const int16_t file = OpenResFile(path, fsRdWrPerm);
    ASSERT_GT(file, 0);
    // The resource is a 4-byte count followed directly by entries of a fixed size, here one.
    Handle one = NewHandleClear(4 + sizeof(QVTypeElem));
    const int32_t count = 1;
    std::memcpy(*one, &count, 4);
    QVTypeElem entry{};
    entry.service = 9;
    entry.fileType = FOUR_CHAR_CODE("TEXT");
    // The entry was zeroed when declared, so the bytes after "dat" are already zero.
    std::memcpy(entry.extension, "dat", 3);
    SetPascal(entry.name, "Fixed-width text");
    std::memcpy(*one + 4, &entry, sizeof entry);
    // From here the resource file owns the handle, so the test resizes it but doesn't dispose of
    // it.
    AddResource(one, FOUR_CHAR_CODE("SRVC"), 230, nullptr);
    data = GetQVTypeList(kTypeListData);
    ASSERT_EQ(+data->count, 1);
    EXPECT_EQ(Text(data->elements[0].name), "Fixed-width text");
    DisposeQVTypeList(&data);
    // Three bytes more than a count of 1 calls for, so the size no longer matches and the whole
    // resource is passed over. The 8 entries expected below differ both from the single entry here
    // and from the 9 in the application's resource.
    SetHandleSize(one, 4 + sizeof(QVTypeElem) + 3);
    data = GetQVTypeList(kTypeListData);
    EXPECT_EQ(+data->count, 8) << "the built-in table";
    DisposeQVTypeList(&data);
    CloseResFile(file);
}

// The import dialog: the mask's formats in the show pop-up, the chosen one's filter, its service, and the
// choice remembered for the next time.
struct ImportChoice {
    int16_t good = 0;
    // Starts at -1, which no format uses in these tests, so an unchanged value shows that the
    // dialog left the caller's service alone.
    int16_t service = -1;
    std::vector<std::string> items;
    // Counts from 1, as the pop-up's items do; subtract one to index items.
    int16_t shownFirst = 0;
};

// Runs one import dialog from start to finish. The mask has to be set first because the pop-up is
// built from it, and what the chooser showed is read back afterwards.
ImportChoice RunImport(uint32_t mask, OSType kind, const HeadlessModal& script)
{
    SetImportTypes(mask);
    FileParamRec record{};
    record.fileType = kind;
    SetPascal(record.prompt, "Import");
    HeadlessScriptModal(script);
    ImportChoice choice;
    choice.good = NSImportFile(&record, &choice.service);
    choice.items = HeadlessLastChooserShown().items;
    choice.shownFirst = HeadlessLastChooserShown().chosen;
    EXPECT_EQ(NavMenuHandle, Handle()) << "the items live for one dialog";
    return choice;
}

TEST_F(FileDialogs, TheImportDialogOffersTheMasksTextFormatsAndFiltersByTheChosenOne)
{
    // The remembered choices are globals that outlive a test. A value of -1 stands for nothing
    // remembered, and this slot is the one the text formats use.
    ImportSelections[1] = -1;
    const std::string csv = Make("sales.CSV", "a,b\n"), txt = Make("notes.txt"), book = Make("book.xls"),
                      other = Make("picture.bin");
    // The mask has seven bits set and seven formats are listed. Where the test checks a service,
    // it is the bit's number plus one: comma-delimited is bit 1 and service 2, Excel is bit 4 and
    // service 5.
    ImportChoice choice = RunImport(0x4F3, FOUR_CHAR_CODE("TEXT"),
                                    HeadlessModal().ChooseShowItem("Comma-delimited Text").Reply({csv}));
    EXPECT_EQ(choice.good, 1);
    EXPECT_EQ(choice.service, 2);
    EXPECT_EQ(choice.items, (std::vector<std::string>{"Tab-delimited Text", "Comma-delimited Text", "Excel",
                                                      "Excel Workbook", "Space Delimited Text",
                                                      "Custom Delimited Text", "Multi-space Delimited Text"}));
    EXPECT_EQ(choice.shownFirst, 1) << "nothing remembered yet: the first";
    EXPECT_TRUE(gFailures.empty());

    // The service follows the chosen format, not the file's extension: a ".txt" file read as
    // comma-delimited gives 2 and a ".CSV" file read as tab-delimited gives 1. Text formats accept
    // both extensions, but not ".bin".
    const struct {
        const char* format;
        std::string file;
        int16_t service;   // -1: refused, the caller's value kept
    } cases[] = {
        {"Comma-delimited Text", txt, 2},  {"Tab-delimited Text", csv, 1},  {"Excel", book, 5},
        {"Excel", txt, -1},                {"Comma-delimited Text", other, -1},
        {"Multi-space Delimited Text", txt, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.file);
        // Failures add up over a test, so they are cleared for each row to make the count below
        // belong to that row.
        gFailures.clear();
        choice = RunImport(0x4F3, FOUR_CHAR_CODE("TEXT"), HeadlessModal().ChooseShowItem(c.format).Reply({c.file}));
        EXPECT_EQ(choice.service, c.service);
        EXPECT_EQ(choice.good, c.service > 0 ? 1 : 0);
        EXPECT_EQ(gFailures.size(), c.service > 0 ? 0u : 1u) << "a file the format hides is not offered";
    }
    // The last format chosen in a dialog that chose a file comes first; a cancel leaves the service alone.
    choice = RunImport(0x4F3, FOUR_CHAR_CODE("TEXT"), HeadlessModal().Cancel());
    // The last row above chose the multi-space format, the seventh item, and succeeded. Changing
    // the order of the rows changes this number.
    EXPECT_EQ(choice.shownFirst, 7);
    EXPECT_EQ(choice.good, 0);
    EXPECT_EQ(choice.service, -1);
}

TEST_F(FileDialogs, TheImportDialogsPicturesGiveTheirServiceAndTheFileKindOutranksIt)
{
    QuickTimeAvail = 1;
    // Pictures remember their choice in slot 0 and pictures with movies in slot 2, which starts at
    // the first item here.
    ImportSelections[0] = -1;
    ImportSelections[2] = 0;
    const std::string png = Make("chart.png"), eps = Make("figure.eps"), text = Make("figure.txt"),
                      pdf = Make("page.pdf");
    ImportChoice choice = RunImport(0x1FFED800, FOUR_CHAR_CODE("Grph"), HeadlessModal().ChooseShowItem("PNG").Reply({png}));
    EXPECT_EQ(choice.good, 1);
    // PNG gives 12, the general picture service; only a file kind with its own service, such as
    // EPS or PDF, gives another number.
    EXPECT_EQ(choice.service, 12);
    ASSERT_EQ(choice.items.size(), 17u) << "16 pictures and the all-files item; no divider to choose";
    EXPECT_EQ(choice.items.front(), "PICT");
    EXPECT_EQ(choice.items.back(), "All Files");

    const struct {
        uint32_t mask;
        const char* format;
        std::string file;
        int16_t service;
    } cases[] = {
        {0x1FFED800, "PNG", eps, -1},                        // hidden by the format
        {0x1FFED800, "All Files", text, 13},                 // a text file among pictures is EPS
        {0x1FFED800, "Encapsulated Postscript", eps, 13},
        {0x1FFED800, "All Files", pdf, 12},                  // no PDF in the mask: a picture
        {0x3FFED800, "Adobe PDF", pdf, 30},
    };
    // The file decides over the format when they differ, so "figure.txt" under "All Files" gives
    // 13. A PDF gives 30 only if the mask has bit 29, which is what 0x3FFED800 adds to 0x1FFED800.
    // The last row must succeed with "Adobe PDF", because the check at the end of the test looks
    // for it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.file);
        gFailures.clear();
        choice = RunImport(c.mask, FOUR_CHAR_CODE("Grph"), HeadlessModal().ChooseShowItem(c.format).Reply({c.file}));
        EXPECT_EQ(choice.service, c.service);
        EXPECT_EQ(gFailures.size(), c.service > 0 ? 0u : 1u);
    }
    // Pictures with movies remember their own choice.
    choice = RunImport(0x1FFEF800, FOUR_CHAR_CODE("Grph"), HeadlessModal().Cancel());
    // The extra mask bit adds one item: 16 pictures, then the movie at index 16, then the
    // all-files item.
    EXPECT_EQ(choice.items.size(), 18u);
    EXPECT_EQ(choice.items[16], "Movie");
    EXPECT_EQ(choice.shownFirst, 1) << "the movie pop-up starts from its own remembered choice";
    choice = RunImport(0x1FFED800, FOUR_CHAR_CODE("Grph"), HeadlessModal().Cancel());
    // The cancelled movie dialog in between didn't disturb the picture slot, which still holds the
    // last row's choice.
    EXPECT_EQ(choice.items[size_t(choice.shownFirst - 1)], "Adobe PDF");
}

// Tests the extension first on its own and then through the whole dialog. An extension already
// present is kept as typed, whatever its letter case, so "Page 1.PDF" doesn't become "Page
// 1.PDF.pdf".
TEST_F(FileDialogs, TheExportDialogProposesTheFormatsExtension)
{
    QuickTimeAvail = 1;
    const struct {
        uint32_t mask;
        const char* name;
        const char* proposed;
    } cases[] = {
        {0x2000, "Page 1", "Page 1.pdf"}, {0x20, "Page 1", "Page 1.eps"}, {0x80, "Sheet", "Sheet.txt"},
        {0x2000, "Page 1.PDF", "Page 1.PDF"}, {0x2, "Photo", "Photo.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        // AddExtension takes just the name, so the format has to be set up beforehand: first the
        // mask, then the menu built from it.
        SetExportTypes(c.mask);
        SetExportMenu(ExBits);
        // A full 256 bytes, because the extension is added in place.
        unsigned char name[256];
        SetPascal(name, c.name);
        AddExtension(name);
        EXPECT_EQ(Text(name), c.proposed);
    }
    SetExportTypes(0x2000);
    FileParamRec record{};
    // The export dialog takes its proposed name from the file specification, while the chosen name
    // comes back in utf8Name.
    SetPascal(record.spec.name, "Page 1");
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("Page 1.pdf")}));
    EXPECT_EQ(NSExportFile(&record, nullptr), 1);
    EXPECT_EQ(Text(record.utf8Name), "Page 1.pdf");
    EXPECT_EQ(NavMenuHandle, Handle());
    EXPECT_TRUE(gFailures.empty());
}

TEST(QVTypeLists, GrowAndCut)
{
    QVTypeList list;
    unsigned char name[64];
    std::string longName(60, 'n');
    SetPascal(name, longName);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(list.AddQVTypeElem(i, FOUR_CHAR_CODE("TEXT"), "abcdefghij", name), 0);
    EXPECT_EQ(list.count, 40);
    // Forty entries leave room to spare, so count and capacity differ and code that walks the list
    // must stop at count.
    EXPECT_EQ(list.capacity, 48);
    EXPECT_EQ(+list.elements[39].service, 39u);
    // The ten letters are cut to the field's eight, which leaves no room for a closing zero. The
    // explicit length keeps the string from reading past the field.
    EXPECT_EQ(std::string(list.elements[39].extension, 8), "abcdefgh");
    // The stored name is cut from 60 bytes to 49 and its length byte is adjusted to match.
    EXPECT_EQ(list.elements[39].name[0], 49);
    OSType type = 0;
    char extension[8];
    EXPECT_EQ(GetQVTypeElem(&list, 39, &type, extension), noErr);
    // Indexes start at 0, so 40 is the first one out of range. It is refused even though the
    // capacity of 48 has room for it.
    EXPECT_EQ(GetQVTypeElem(&list, 40, &type, extension), paramErr);
    EXPECT_EQ(GetQVTypeElem(nullptr, 0, nullptr, nullptr), paramErr);

    QVTypeList sized(3);
    EXPECT_EQ(sized.capacity, 3);
    Handle h = MakePStringHandle(name);
    ASSERT_TRUE(h);
    // One length byte, 60 letters and a closing zero make 62. The list cut its own copies, so the
    // name here still has its full length.
    EXPECT_EQ(GetHandleSize(h), 62);
    EXPECT_EQ((*h)[61], 0);
    DisposeHandle(h);
    // A null name gives an empty handle, with nothing to dispose of.
    EXPECT_FALSE(MakePStringHandle(nullptr));
}

}  // namespace
