// FileCommandsTest.cpp - what the File menu's document commands do first: a pending append-data window
// ends before a document is made, opened or closed.
#include "shell/FileCommands.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/objects/ChartAppend.h"
#include "framework/AppendWindow.h"
#include "framework/ClassMessages.h"
#include "tests/support/DataDocumentFixture.h"

#include <gtest/gtest.h>

namespace {

// An append-data window open over the sheet, as a chart whose data are being revised leaves it.
class PendingAppend : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppendingType = 1;
        AppendingNew = 0;
        AppendingChartID = 7;
        theGeneral.chartType = 2;
        ASSERT_EQ(AppDataWindClass(kMsgNew, 0, nullptr), 1);
        ASSERT_TRUE(AppDataWindow);
    }
    void TearDown() override
    {
        CancelAppendWind();
        AppendingChartID = -1;
        AppendingType = 0;
        theGeneral = generalWas_;
    }
    GeneralRec generalWas_ = theGeneral;
};

TEST_F(PendingAppend, CloseEndsTheAppendWindowFirstThenClosesTheDocument)
{
    test_support::DataDocumentFixture doc;
    const DocWindow window = doc.window;
    EXPECT_EQ(CloseNotebookDo(0), 1);
    EXPECT_FALSE(AppDataWindow) << "the append-data window was cancelled";
    EXPECT_EQ(AppendingChartID, -1) << "and its request reset";
    EXPECT_FALSE(GetWindowState(window)) << "the document closed";
    doc.window = 0;
}

TEST_F(PendingAppend, OpeningEndsTheAppendWindowFirst)
{
    FileParamRec record{};
    OpenItemDoEnd(&record);
    EXPECT_FALSE(AppDataWindow);
}

}  // namespace

#include "UI_Sources/UIFile/NavServices.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "shell/scripting/ScriptingDefaults.h"

namespace {

// The scripting defaults are process-wide: each test leaves them empty.
struct ScriptingDefaultsTest : ::testing::Test {
    void TearDown() override
    {
        const FSSpec none{};
        DefaultDocument(&none, nullptr);
        DefaultSheet(reinterpret_cast<const unsigned char*>(""), nullptr, 0);
        DefaultPage(reinterpret_cast<const unsigned char*>(""), nullptr, 0);
    }
};

TEST_F(ScriptingDefaultsTest, TheDefaultsKeepTheirNamesAndSayWhenTheyHaveNone)
{
    Str255 out = {3, 'o', 'l', 'd'};
    EXPECT_EQ(DefaultSheet(nullptr, out, 255), paramErr) << "no default sheet: out stays as it was";
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(DefaultPage(nullptr, out, 255), noErr) << "the page's name is given even when empty";
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(DefaultSheet(reinterpret_cast<const unsigned char*>("\x06Sheet2"), nullptr, 0), noErr);
    EXPECT_EQ(DefaultSheet(nullptr, out, 3), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "She") << "cut to the capacity";
    EXPECT_EQ(DefaultDocument(nullptr, nullptr), paramErr);
}

TEST_F(ScriptingDefaultsTest, ScriptedCellsGoToTheDefaultSheetOrElseTheCurrentOne)
{
    test_support::DataDocumentFixture doc;
    doc.SetCells(0, 0, {{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}});
    FSSpec notOpen{};
    notOpen.name[0] = 5;
    std::memcpy(notOpen.name + 1, "a.qv7", 5);
    DefaultDocument(&notOpen, nullptr);
    EXPECT_EQ(SelectDefaultDocument(nullptr), 0u) << "a default document that is not open is not opened";
    const FSSpec none{};
    DefaultDocument(&none, nullptr);

    // No default document: a new document is made and becomes current.
    const DocWindow before = GetCurrentDocumentWindow();
    Handle notebook;
    const DocWindow made = SelectDefaultDocument(&notebook);
    ASSERT_TRUE(made);
    EXPECT_NE(made, before);
    EXPECT_EQ(notebook, GetNoteBookForQVWindow(made));
    EXPECT_EQ(GetCurrentDocumentWindow(), made);

    // A default sheet name that matches no sheet: -1, and the cells fall back to the current sheet.
    DefaultSheet(reinterpret_cast<const unsigned char*>("\x07Nowhere"), nullptr, 0);
    DocWindow window = 1;
    EXPECT_EQ(SelectDefaultDataSheet(&window, &notebook), -1);
    EXPECT_EQ(window, 0u);
    EXPECT_FALSE(notebook);
    EXPECT_EQ(SelectDefaultCells(0, 0, 1, 1), 0);
    const CellRect selected = CurrentSheet(GetCurrentNoteBook())->selection;
    EXPECT_EQ(selected.top, 0);
    EXPECT_EQ(selected.left, 0);
    // The documents the selections made go with the test.
    std::vector<WindowRef> others;
    for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
        if (w != doc.window && IsDataWindow(w))
            others.push_back(w);
    for (WindowRef w : others)
        DataWindClass(kMsgClose, w, nullptr);
}

}  // namespace

#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryWindows.h"
#include "document/windows/library/LibraryRecords.h"
#include "fileio/library/LibraryFiles.h"
#include "framework/WindowClasses.h"
#include "framework/FileClass.h"
#include "framework/WindowTable.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/memory/Procedures.h"

#include <dirent.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gFileFailures;
void RecordFileFailure(const std::string& message) { gFileFailures.push_back(message); }

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Descriptors of files: the memory file the process keeps for its worlds' white pixels, made the first time
// a large world is, is no file a command opened.
int OpenDescriptors()
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        n += std::filesystem::read_symlink(entry.path(), error).string().rfind("/memfd:", 0) != 0;
    }
    return n;
}

// The File menu's library and curve-fit commands, answered by scripted dialogs in a scratch folder.
class FileMenuFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        gFileFailures.clear();
        HeadlessSetFailureProc(RecordFileFailure);
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        if (libraryWindow_) {
            (**GetWindowState(libraryWindow_)).classProc = ProcedureID(WindClass);
            WindClass(kMsgClose, libraryWindow_, nullptr);
        }
        CloseLibraries();
    }
    // Closes every library window the commands opened; how many there were.
    static int CloseLibraries()
    {
        int closed = 0;
        for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
            const DocWindow w = DocWindow((*Windows)[i].window);
            if (w && w != DocWindow(kFreeWindowSlot) && WindowLibrary(w) && CloseALibrary(w))
                ++closed;
        }
        return closed;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every alert and dialog shown since the last look, one text each.
    static std::vector<std::string> Shown()
    {
        std::vector<std::string> texts;
        for (const HeadlessModalOpening& opening : HeadlessModalLog())
            texts.push_back(opening.text);
        return texts;
    }
    static bool ShownText(const std::string& part)
    {
        for (const std::string& text : Shown())
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
    // A window of the chart-library class titled title, as an open library shows itself.
    void OpenLibraryWindow(const char* title)
    {
        WindowCreationRec rec{};
        rec.kind = kWindowKindPlain;
        ASSERT_EQ(WindClass(kMsgNew, 0, &rec), 1);
        libraryWindow_ = rec.window;
        (**GetWindowState(rec.window)).classProc = ProcedureID(LibClass);
        CFStringRef text = CFStringCreateWithCString(nullptr, title, kCFStringEncodingUTF8);
        SetWindowTitleWithCFString(rec.window, text);
        CFRelease(text);
    }

    test_support::ScratchFolder dir{"file-menu-files"};
    WindowRef libraryWindow_ = 0;
};

// Reads the library file at path: its item count, or the reader's error (negative).
int32_t LibraryItems(const std::string& path)
{
    Handle library = NewHandleClear(kLibHeaderSize);
    FSSpec spec{};
    Str255 name{};
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    EXPECT_EQ(FSMakeFSSpec(0, 0, name, &spec), noErr);
    std::memcpy(*library + 14, &spec, sizeof spec);
    const int32_t err = ReadV7LibraryFile(library);
    int16_t count = 0;
    std::memcpy(&count, *library + 6, 2);
    if (Handle bags = err == 0 ? *reinterpret_cast<Handle*>(*library + kLibHeaderBagsOffset) : Handle())
        DisposeHandle(bags);
    DisposeHandle(library);
    return err != 0 ? (err < 0 ? err : -err) : count;
}

TEST_F(FileMenuFiles, ANewLibraryIsAnEmptyVersion7FileThatReplacesAnOldOneOnlyOnceWritten)
{
    const std::string path = dir.Path("Charts.lb7");
    // The file is made and opened in a library window, which keeps it open until it closes.
    HeadlessScriptModal(HeadlessModal().Reply({path}));
    const int before = OpenDescriptors();
    EXPECT_EQ(OpenLibraryDo(FOUR_CHAR_CODE("NWLB")), 1);
    EXPECT_TRUE(gFileFailures.empty()) << gFileFailures.front();
    EXPECT_EQ(LibraryItems(path), 0) << "an empty version-7 library";
    EXPECT_FALSE(ShownText("could not be opened"));
    EXPECT_EQ(CloseLibraries(), 1);
    EXPECT_EQ(OpenDescriptors(), before) << "the library's file is closed with its window";
    EXPECT_EQ(Names(), std::vector<std::string>{"Charts.lb7"}) << "no temporary file stays";

    // Over a file of that name (the save dialog asks first): replaced by a library.
    std::ofstream(dir.Path("Old.lb7")) << "not a library";
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("Old.lb7")}));
    HeadlessScriptModal(HeadlessModal().Return());   // replace it
    EXPECT_EQ(OpenLibraryDo(FOUR_CHAR_CODE("NWLB")), 1);
    EXPECT_EQ(LibraryItems(dir.Path("Old.lb7")), 0);
    EXPECT_EQ(CloseLibraries(), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Charts.lb7", "Old.lb7"}));

    // Cancelled: nothing made, nothing shown.
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Cancel());
    EXPECT_EQ(OpenLibraryDo(FOUR_CHAR_CODE("NWLB")), 0);
    EXPECT_EQ(Shown().size(), 1u) << "only the dialog";
    EXPECT_EQ(Names().size(), 2u);
    EXPECT_TRUE(gFileFailures.empty()) << gFileFailures.front();
}

TEST_F(FileMenuFiles, OpeningALibraryWhoseNameIsOpenOnlyTellsSo)
{
    const std::string path = dir.Path("Charts.lb7");
    FileParamRec made{};
    HeadlessScriptModal(HeadlessModal().Reply({path}));
    LibClass(kMsgGetFilingInfo, 0, &made);
    ASSERT_EQ(FileClass(kMsgPutFile, 0, &made), 1);
    ASSERT_TRUE(MakeNewV7Library(&made));
    const std::string bytes = ReadAll(path);

    // Not open yet: opened in its window, and closed with it.
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Reply({path}));
    const int before = OpenDescriptors();
    EXPECT_EQ(OpenLibraryDo(FOUR_CHAR_CODE("OPLB")), 1);
    EXPECT_FALSE(ShownText("could not be opened"));
    EXPECT_EQ(CloseLibraries(), 1);
    EXPECT_EQ(OpenDescriptors(), before);

    OpenLibraryWindow("charts.LB7");
    struct Case {
        const char* name;
        bool open;
    } cases[] = {
        {"Charts.lb7", true},
        {"CHARTS.lb7", true},                      // case does not count
        {"Disk:Libraries:Charts.lb7", true},       // the last path component
        {"Ch\xC3\xA4rts.lb7", false},              // diacritical marks do
        {"Charts", false},
        {"Disk:", false},
        {"", false},
    };
    for (const Case& c : cases) {
        Str255 name{};
        name[0] = uint8_t(std::strlen(c.name));
        std::memcpy(name + 1, c.name, name[0]);
        EXPECT_EQ(IsLibraryOpen(name), c.open) << c.name;
    }

    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Reply({path}));
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(OpenLibraryDo(FOUR_CHAR_CODE("OPLB")), 0);
    EXPECT_TRUE(ShownText("open already")) << "alert 76";
    EXPECT_FALSE(ShownText("could not be opened")) << "nothing was opened";
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Reply({path}));
    HeadlessScriptModal(HeadlessModal().Return());   // replace it
    HeadlessScriptModal(HeadlessModal().Return());   // alert 76
    EXPECT_EQ(OpenLibraryDo(FOUR_CHAR_CODE("NWLB")), 0) << "nor made over the open one";
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_TRUE(gFileFailures.empty()) << gFileFailures.front();
}

TEST_F(FileMenuFiles, CurveFitFilesAreWrittenWholeAndNumberedOnlyWhenSaved)
{
    Str255 name{};
    SuggestedCurveFileName(name, 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Untitled Curve Fit #2.qcf");

    const std::string bytes("QCRV\0\x01\x02 definition", 19);
    Handle data = NewHandle(Size(bytes.size()));
    std::memcpy(*data, bytes.data(), bytes.size());
    const int32_t first = fileNum;
    for (int i = 1; i <= 3; ++i) {
        HeadlessScriptModal(HeadlessModal().Reply({dir.Path("fit" + std::to_string(i) + ".qcf")}));
        SaveCurve(data);
        EXPECT_EQ(fileNum, first + i) << "each saved file takes the next number";
    }
    HeadlessScriptModal(HeadlessModal().Cancel());
    SaveCurve(data);
    EXPECT_EQ(fileNum, first + 3) << "a cancelled save takes none";
    EXPECT_EQ(ReadAll(dir.Path("fit2.qcf")), bytes);

    // Over an existing, longer file: the new bytes alone, and no temporary file left.
    std::ofstream(dir.Path("fit1.qcf")) << std::string(100, 'x');
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("fit1.qcf")}));
    HeadlessScriptModal(HeadlessModal().Return());   // replace it
    SaveCurve(data);
    EXPECT_EQ(ReadAll(dir.Path("fit1.qcf")), bytes);
    EXPECT_EQ(Names(), (std::vector<std::string>{"fit1.qcf", "fit2.qcf", "fit3.qcf"}));
    EXPECT_TRUE(gFileFailures.empty()) << gFileFailures.front();

    // A write that fails part way leaves the file that was there, and nothing beside it.
    FileParamRec target{};
    target.fileType = FOUR_CHAR_CODE("QCRV");
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("fit2.qcf")}));
    HeadlessScriptModal(HeadlessModal().Return());   // replace it
    ASSERT_EQ(FileClass(kMsgPutFile, 0, &target), 1);
    EXPECT_FALSE(WriteFileBeside(&target, [this](FileParamRec* temp) {
        std::ofstream(dir.Path(std::string(reinterpret_cast<char*>(temp->utf8Name + 1), temp->utf8Name[0]))) << "half";
        return false;
    }));
    EXPECT_EQ(ReadAll(dir.Path("fit2.qcf")), bytes);
    EXPECT_EQ(Names(), (std::vector<std::string>{"fit1.qcf", "fit2.qcf", "fit3.qcf"}));

    // Loading: the boxes start from the flags and come back as the user left them.
    int32_t flags = 0x5;   // formula and definitions
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(FOUR_CHAR_CODE("cust"), 3)    // data name on
                            .ClickControl(FOUR_CHAR_CODE("cust"), 4)    // definitions off
                            .ClickControl(FOUR_CHAR_CODE("cust"), 1)    // the label: nothing
                            .Reply({dir.Path("fit3.qcf")}));
    Handle loaded = LoadCurve(&flags);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(std::string(*loaded, size_t(GetHandleSize(loaded))), bytes);
    EXPECT_EQ(flags, 0x3);
    DisposeHandle(loaded);
    EXPECT_TRUE(gFileFailures.empty()) << gFileFailures.front();

    // Cancelled: no handle; the boxes' changes still come back.
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("cust"), 5).Cancel());
    EXPECT_FALSE(LoadCurve(&flags));
    EXPECT_EQ(flags, 0xB);
    DisposeHandle(data);
}

}  // namespace
