// The scripting suite driven as another program drives it: events sent with their parameters, replies read
// back. A chart request leaves no document behind, puts back the preferences byte for byte, and writes a
// file it names through a new file that replaces the old one.
#include "framework/dialogs/DialogLifeCycle.h"
#include "core/CellBlock.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/Notebook.h"
#include "drawing/dialogs/ColorData.h"
#include "shell/FileCommands.h"
#include "tests/support/ScratchFiles.h"
#include "shell/scripting/ScriptedCharts.h"
#include "shell/scripting/ScriptingDefaults.h"
#include "shell/Shell.h"
#include "toolbox/intl/ScriptManager.h"
#include "shell/scripting/ScriptingParameters.h"
#include "shell/scripting/ScriptingSuite.h"
#include "tests/shell/AppCommandsFixture.h"
#include "toolbox/appleevents/IACParameters.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace app_commands;

// Chart requests go out under this class; the 'QVRI' events spell their class out where they are
// sent.
constexpr AEEventClass kChartSuite = FOUR_CHAR_CODE("DAZO");

// One reply unpacked into plain values, so the Apple event descriptors are gone before a test
// looks at it. A field the reply has no parameter for keeps its starting value: directType 0 means
// there was no direct object, and errn 0 means either success or no error number at all.
struct ReplyRec {
    // What AESend itself returned; errn is the number read out of the reply, and the two are
    // checked separately.
    OSErr result = 0;
    int16_t errn = 0;
    std::string errs;
    DescType directType = 0;
    std::string direct;
    // Filled when the direct object is a list, in which case direct stays empty.
    std::vector<std::string> names;   // a list's texts
};

// Reads in binary so that signatures and NUL bytes come through unchanged. A file that cannot be
// opened gives an empty string, so the comparisons of its first bytes fail rather than read past
// the end.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Events leave their settings in the global ScriptData record and a later 'PLOT' reads them, so a
// test is a sequence of sends whose order matters. The fixture blanks that record around each test
// to keep one test's settings out of the next.
class ScriptingSuite : public AppCommands {
protected:
    void SetUp() override
    {
        AppCommands::SetUp();
        ASSERT_NE(ScriptData, nullptr);
        *ScriptData = ScriptDataRec{};
    }
    void TearDown() override
    {
        // A test may end with a 'GDAT' that no 'PLOT' used up, as the settings test does. The
        // handle has to be freed before the blank record overwrites the pointer to it.
        DisposeHandle(ScriptData->data);
        *ScriptData = ScriptDataRec{};
        // Left at 1, this would have the events of the tests that follow refused.
        inOurDialog = 0;
        AppCommands::TearDown();
    }

    // A parameter as its raw bytes and their type. Send takes the length from the string and not
    // from a terminator, so a path with a NUL in the middle arrives whole.
    struct Param {
        AEKeyword key;
        DescType type;
        std::string bytes;
    };
    static Param Text(AEKeyword key, const std::string& s) { return {key, FOUR_CHAR_CODE("utf8"), s}; }
    // The four bytes are copied in the machine's own order, as the Apple Event Manager expects of
    // an 'enum'. On a little-endian machine 'PDF ' (0x50444620) goes out as 20 46 44 50.
    static Param Code(AEKeyword key, OSType code) { return {key, FOUR_CHAR_CODE("enum"), std::string(reinterpret_cast<const char*>(&code), 4)}; }
    // Two bytes in native order: 30 goes out as 1E 00 on a little-endian machine.
    static Param Short(AEKeyword key, int16_t v) { return {key, FOUR_CHAR_CODE("shor"), std::string(reinterpret_cast<const char*>(&v), 2)}; }
    // The path goes out as given, unchecked, which lets tests send relative or malformed ones and
    // see what the handler says.
    static Param File(AEKeyword key, const std::string& path) { return {key, FOUR_CHAR_CODE("file"), path}; }

    // Builds the event, sends it and unpacks the reply. Because it waits for the reply, the
    // handler has finished when this returns, and a test can look at ScriptData, the documents or
    // the output file on the next line.
    static ReplyRec Send(AEEventClass c, AEEventID id, const std::vector<Param>& params = {})
    {
        AppleEvent event{typeNull, nullptr};
        EXPECT_EQ(AECreateAppleEvent(c, id, nullptr, kAutoGenerateReturnID, 0, &event), noErr);
        for (const Param& p : params)
            AEPutParamPtr(&event, p.key, p.type, p.bytes.data(), Size(p.bytes.size()));
        AppleEvent reply{typeNull, nullptr};
        ReplyRec out;
        out.result = AESend(&event, &reply, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
        AEDisposeDesc(&event);
        // The return value is ignored on purpose: when the reply has no error number, errn keeps
        // its 0.
        AEGetParamPtr(&reply, keyErrorNumber, typeSInt16, nullptr, &out.errn, 2, nullptr);
        AEDesc d{typeNull, nullptr};
        // The wildcard type takes the text as it was stored, with no conversion, so the size asked
        // of the descriptor is exactly what is copied.
        if (AEGetParamDesc(&reply, keyErrorString, typeWildCard, &d) == noErr) {
            out.errs.resize(size_t(AEGetDescDataSize(&d)));
            AEGetDescData(&d, out.errs.data(), Size(out.errs.size()));
            AEDisposeDesc(&d);
        }
        if (AEGetParamDesc(&reply, keyDirectObject, typeWildCard, &d) == noErr) {
            out.directType = d.descriptorType;
            // A list goes into names item by item, anything else into direct as one run of bytes;
            // directType tells the test which of the two to read.
            if (d.descriptorType == typeAEList) {
                int32_t n = 0;
                AECountItems(&d, &n);
                // Apple event lists count from 1, so the last item is n itself.
                for (int32_t i = 1; i <= n; ++i) {
                    char buffer[256];
                    Size size = 0;
                    AEGetNthPtr(&d, i, typeWildCard, nullptr, nullptr, buffer, sizeof buffer, &size);
                    // The size reported is the item's full size, even when the buffer took less of
                    // it. An item of 300 bytes reports 300 while 256 were copied, so the length is
                    // held to the buffer's.
                    out.names.emplace_back(buffer, size_t(std::min<Size>(size, 256)));
                }
            } else {
                out.direct.resize(size_t(AEGetDescDataSize(&d)));
                AEGetDescData(&d, out.direct.data(), Size(out.direct.size()));
            }
            AEDisposeDesc(&d);
        }
        AEDisposeDesc(&reply);
        return out;
    }
    // Counts the open documents by walking their indexes: -1 asks for the first, and a negative
    // answer ends the walk.
    static int Documents()
    {
        int n = 0;
        for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i))
            ++n;
        return n;
    }
    // Copies the whole preferences block into a string, so two snapshots compare over their full
    // length, NUL bytes included, and a snapshot does not change when the block does.
    static std::string Prefs() { return std::string(*reinterpret_cast<char**>(&*currentPrefs), size_t(GetHandleSize(currentPrefs))); }
};

// A header row and two data rows of two columns, split by tabs and newlines. It is valid data, so
// a request that carries it and still fails must have failed for another reason.
const std::string kCells = "A\tB\nx\t1\ny\t2";

// Does at run time for a string what FOUR_CHAR_CODE does for a constant: "PLOT" becomes
// 0x504C4F54. The uint8_t casts keep a character above 0x7F from being sign-extended into the
// bytes above it. The string must hold at least four characters.
OSType Code4(const char* s)
{
    return OSType(uint8_t(s[0])) << 24 | OSType(uint8_t(s[1])) << 16 | OSType(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

TEST_F(ScriptingSuite, EverySuiteEventHasItsHandlerAndTheNamesComeSorted)
{
    for (const auto& [c, id] : std::vector<std::pair<const char*, const char*>>{
             {"DAZO", "PLOT"}, {"DAZO", "OLIB"}, {"DAZO", "SAXS"}, {"DAZO", "SOTY"}, {"DAZO", "GDAT"},
             {"DAZO", "S3DI"}, {"DAZO", "CLIB"}, {"DAZO", "SPLT"}, {"DAZO", "GCHL"}, {"DAZO", "OCSM"},
             {"DAZO", "CFIL"}, {"QVRI", "SLCT"}, {"QVRI", "USNG"}, {"QVRI", "NODF"}, {"misc", "past"},
             {"misc", "copy"}})
        EXPECT_TRUE(IAChandlerinstalled(Code4(c), Code4(id), false)) << c << "/" << id;

    const ReplyRec names = Send(kChartSuite, FOUR_CHAR_CODE("GCHL"));
    ASSERT_EQ(names.directType, typeAEList);
    // Without this the order check below would pass on an empty or one-name list, having compared
    // nothing.
    ASSERT_GT(names.names.size(), 10u);
    EXPECT_NE(std::find(names.names.begin(), names.names.end(), "Column"), names.names.end());
    // Compares neighbours, starting from the second name; equal names are allowed. The order is
    // the one CompareText gives, which need not be the order of the bytes.
    for (size_t i = 1; i < names.names.size(); ++i)
        EXPECT_LE(CompareText(names.names[i - 1].data(), names.names[i].data(), int16_t(names.names[i - 1].size()),
                              int16_t(names.names[i].size()), nullptr),
                  0)
            << names.names[i - 1] << " before " << names.names[i];
}

TEST_F(ScriptingSuite, APlotRepliesWithThePagesPdfAndPutsEverythingBack)
{
    CloseEveryDocument();
    // Taken before the first settings event, so the later comparison covers those events as well
    // as the chart request.
    const std::string before = Prefs();
    const uint8_t fillBefore = config.graphicsMode;
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    Send(kChartSuite, FOUR_CHAR_CODE("SOTY"), {Code(keyDirectObject, FOUR_CHAR_CODE("PDF "))});
    Send(kChartSuite, FOUR_CHAR_CODE("SPLT"), {Short(FOUR_CHAR_CODE("SIZE"), 30)});
    // The name is given in lower case, while the template list has "Column": the lookup ignores
    // case. No file was named in the 'SOTY', so the chart comes back in the reply.
    const ReplyRec reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "column")});
    EXPECT_EQ(reply.errn, 0) << reply.errs;
    EXPECT_EQ(reply.directType, FOUR_CHAR_CODE("PDF "));
    EXPECT_EQ(reply.direct.substr(0, 5), "%PDF-");
    EXPECT_EQ(Documents(), 0) << "the request's document is closed";
    EXPECT_EQ(Prefs(), before) << "the preferences are as they were, byte for byte";
    EXPECT_EQ(config.graphicsMode, fillBefore);
    EXPECT_EQ(NoLoadDefault, 0);
    // This is why the tests send a new 'GDAT' before a further 'PLOT'; the output settings, by
    // contrast, stay.
    EXPECT_EQ(ScriptData->data, nullptr) << "each request consumes its data";
}

// With the user's document in front and no data of its own, the request charts that document's selected
// cells; the document stays current, unchanged, showing its sheet.
TEST_F(ScriptingSuite, WithoutDataTheFrontDocumentsSelectionIsChartedAndTheDocumentStaysAsItWas)
{
    const DocWindow window = NewQuarters();
    ASSERT_NE(window, DocWindow(0));
    const int16_t index = (**GlobalDocList).current;
    Handle cellsBefore = WindowSheet(window)->content;
    // HandToHand replaces the variable's handle with one to a copy. Without it cellsBefore would
    // still be the sheet's own block, and the comparison below would hold the cells against
    // themselves.
    ASSERT_EQ(HandToHand(&cellsBefore), noErr);
    const ReplyRec reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")});
    EXPECT_EQ(reply.errn, 0) << reply.errs;
    EXPECT_EQ(reply.directType, FOUR_CHAR_CODE("PDF ")) << "PDF bytes go out typed as PDF, whatever kind was asked";
    EXPECT_EQ(reply.direct.substr(0, 5), "%PDF-");
    // The one left is the user's; the document made for the request is closed again.
    EXPECT_EQ(Documents(), 1);
    EXPECT_EQ((**GlobalDocList).current, index);
    EXPECT_EQ(GetCurrentDocumentWindow(), window);
    EXPECT_FALSE(CheckIfDirty());
    // The handle is fetched again from the sheet, so the check sees what the sheet holds now. The
    // sizes must match first, because memcmp runs over the earlier length and would read past a
    // shorter block.
    Handle cellsAfter = WindowSheet(window)->content;
    ASSERT_EQ(GetHandleSize(cellsAfter), GetHandleSize(cellsBefore));
    EXPECT_EQ(std::memcmp(*cellsAfter, *cellsBefore, size_t(GetHandleSize(cellsBefore))), 0);
    // The copy made by HandToHand belongs to this test.
    DisposeHandle(cellsBefore);
}

TEST_F(ScriptingSuite, RequestsThatCannotBeMadeSayWhyAndLeaveNothingOpen)
{
    CloseEveryDocument();
    const std::string before = Prefs();
    // No template name at all.
    ReplyRec reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"));
    EXPECT_EQ(reply.errs, "The 'PLOT' verb requires a text parameter with a key of '----'");
    // No such template.
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    // Good data was sent just before, so the unknown name is the one thing wrong with this
    // request.
    reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "No Such Chart")});
    EXPECT_EQ(reply.errn, kScriptNoTemplate);
    EXPECT_EQ(reply.errs, "no chart template named No Such Chart");
    // No data: no text, no file, no document to take a selection from.
    reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")});
    // No 'GDAT' came before this request. The failed one above had used up its data all the same,
    // and with every document closed there is no selection to fall back on.
    EXPECT_EQ(reply.errn, kScriptNoData);
    EXPECT_FALSE(reply.errs.empty());
    // A library that cannot be opened.
    Send(kChartSuite, FOUR_CHAR_CODE("OLIB"), {Text(keyDirectObject, "no-such-library.lb7")});
    // With valid data and a known template name, the library is what is left to fail. The test
    // looks for that error in the reply to 'PLOT', not in the reply to 'OLIB'.
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")});
    EXPECT_EQ(reply.errn, kScriptNoLibrary);
    EXPECT_EQ(Documents(), 0);
    EXPECT_EQ(Prefs(), before);
    // A request that fails must put this back to 0 just as a successful one does.
    EXPECT_EQ(NoLoadDefault, 0);
}

TEST_F(ScriptingSuite, AFileNamedByTheScriptIsWrittenOrReplacedWhole)
{
    CloseEveryDocument();
    test_support::ScratchFolder out("corvantine-script-out");
    const std::string path = out.Path("chart.pdf");
    // One 'SOTY' carries both the kind and the file; naming the file is what turns the output away
    // from the reply.
    Send(kChartSuite, FOUR_CHAR_CODE("SOTY"), {Code(keyDirectObject, FOUR_CHAR_CODE("PDF ")),
                                               File(FOUR_CHAR_CODE("TFIL"), path)});
    EXPECT_EQ(ScriptData->outputDestination, kScriptToFile);
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    ReplyRec reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")});
    EXPECT_EQ(reply.errn, 0) << reply.errs;
    EXPECT_EQ(reply.directType, DescType(0)) << "the chart went into the file, not the reply";
    ASSERT_EQ(Slurp(path).substr(0, 5), "%PDF-");
    // Keeps the file's inode number, to tell later whether the path still leads to the same file.
    struct stat first{};
    ASSERT_EQ(stat(path.c_str(), &first), 0);

    // Again over the same file: replaced by a new file, complete.
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    // No second 'SOTY' is needed: kind and file still hold from the first request, and just the
    // data had to be sent again.
    reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")});
    EXPECT_EQ(reply.errn, 0) << reply.errs;
    struct stat second{};
    ASSERT_EQ(stat(path.c_str(), &second), 0);
    // Writing into the existing file would keep its inode. A different number shows that a new
    // file took over the name, so a reader sees either the old chart or the new one and not half
    // of each.
    EXPECT_NE(first.st_ino, second.st_ino);
    const std::string pdf = Slurp(path);
    // %%EOF marks the end of a PDF, so a file cut short would lack it.
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    // Nothing else was left in the folder.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(out.Path("")))
        ++entries;
    // A working file left behind after the replacement would make this 2.
    EXPECT_EQ(entries, 1u);
}

// Every picture kind a script can ask for is written into its file, each in its own format.
TEST_F(ScriptingSuite, EveryPictureKindIsWrittenInItsFormat)
{
    CloseEveryDocument();
    test_support::ScratchFolder out("corvantine-script-kinds");
    const struct {
        OSType kind;
        const char* name;
        // The bytes the file must start with. It is a std::string because some hold NULs: the JPEG
        // 2000 one is given its length of 8, since as a plain literal it would end at its first
        // byte and match anything. A PICT file opens with a 512-byte header, here expected to be
        // all zeros.
        std::string magic;
    } kinds[] = {
        {FOUR_CHAR_CODE("PNGf"), "png", "\x89PNG"},
        {FOUR_CHAR_CODE("JPEG"), "jpg", "\xFF\xD8\xFF"},
        {FOUR_CHAR_CODE("TIFF"), "tif", "II*"},
        {FOUR_CHAR_CODE("BMPf"), "bmp", "BM"},
        {FOUR_CHAR_CODE("8BPS"), "psd", "8BPS"},
        {FOUR_CHAR_CODE("jp2 "), "jp2", std::string("\0\0\0\x0CjP  ", 8)},
        {FOUR_CHAR_CODE("PICT"), "pict", std::string(512, '\0')},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string path = out.Path(std::string("chart.") + k.name);
        // Kind and file are replaced on each pass, so no pass writes over the picture of the one
        // before.
        Send(kChartSuite, FOUR_CHAR_CODE("SOTY"), {Code(keyDirectObject, k.kind),
                                                   File(FOUR_CHAR_CODE("TFIL"), path)});
        Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
        const ReplyRec reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")});
        EXPECT_EQ(reply.errn, 0) << reply.errs;
        const std::string bytes = Slurp(path);
        // A signature alone is not a picture. A PNG must be longer than 104 bytes and a PICT
        // longer than 612, so a file that stops after its header fails.
        EXPECT_GT(bytes.size(), k.magic.size() + 100);
        EXPECT_EQ(bytes.substr(0, k.magic.size()), k.magic);
    }
}

// 'CLPB': the page's PDF on the clipboard; 'EPSF' into the reply: the PostScript text.
TEST_F(ScriptingSuite, TheOutputKindChoosesTheClipboardOrPostScript)
{
    CloseEveryDocument();
    Send(kChartSuite, FOUR_CHAR_CODE("SOTY"), {Code(keyDirectObject, FOUR_CHAR_CODE("CLPB"))});
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    ReplyRec reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")});
    EXPECT_EQ(reply.errn, 0) << reply.errs;
    // The chart went to the clipboard, so the reply has no direct object.
    EXPECT_EQ(reply.directType, DescType(0));
    Handle pdf = NewHandle(0);
    // The returned size must be above zero, which shows that the clipboard holds PDF data and not
    // merely that the request reported success.
    EXPECT_GT(QVGetScrap(pdf, FOUR_CHAR_CODE("PDF "), nullptr), 0);
    DisposeHandle(pdf);

    // A new 'SOTY' replaces the clipboard as the output, with no reset in between.
    Send(kChartSuite, FOUR_CHAR_CODE("SOTY"), {Code(keyDirectObject, FOUR_CHAR_CODE("EPSF"))});
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")});
    EXPECT_EQ(reply.errn, 0) << reply.errs;
    // PostScript goes out typed as text, unlike the PDF replies, which carry their own type.
    EXPECT_EQ(reply.directType, FOUR_CHAR_CODE("TEXT"));
    EXPECT_EQ(reply.direct.substr(0, 4), "%!PS");
}

// A refused path says why, and leaves no output half set: the next chart request fails with the same words
// and makes nothing, until another 'SOTY'.
TEST_F(ScriptingSuite, PathsFromOutsideMustBeAbsoluteAndPlain)
{
    const struct {
        // A std::string and not a char pointer, because one path has a NUL inside: its 12 bytes
        // are "/tmp/a", the NUL and "b.pdf". The colon path has no leading slash and so counts as
        // not absolute, and the last one is well formed but its folder is missing.
        std::string path;
        const char* why;
    } cases[] = {{"relative/chart.pdf", "not an absolute path"},
                 {"/tmp/../etc/chart.pdf", "has a \"..\" step"},
                 {"Macintosh HD:chart.pdf", "not an absolute path"},
                 {std::string("/tmp/a\0b.pdf", 12), "holds a NUL byte"},
                 {"/no-such-folder-here/chart.pdf", "its folder /no-such-folder-here does not exist"}};
    for (const auto& c : cases) {
        // Starts the case with no path, so the check below shows that the refused one was not
        // stored.
        ScriptData->outputFile.clear();
        const ReplyRec reply = Send(kChartSuite, FOUR_CHAR_CODE("SOTY"), {Code(keyDirectObject, FOUR_CHAR_CODE("PDF ")),
                                                                          File(FOUR_CHAR_CODE("TFIL"), c.path)});
        EXPECT_EQ(reply.errn, fnfErr) << c.path;
        EXPECT_NE(reply.errs.find(c.why), std::string::npos) << reply.errs;
        EXPECT_TRUE(ScriptData->outputFile.empty()) << c.path;
        // The data are good, so the refused output is the one reason the next 'PLOT' has to fail.
        Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
        const ReplyRec plot = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")});
        EXPECT_EQ(plot.errn, kScriptExportFailed) << c.path;
        // The script hears the same reason twice, so one that ignores the answer to 'SOTY' still
        // learns why there is no chart.
        EXPECT_EQ(plot.errs, reply.errs);
        EXPECT_EQ(plot.directType, DescType(0)) << "no chart went into the reply instead";
    }
    EXPECT_EQ(Documents(), 0);
    // The next 'SOTY' sets the output whole again.
    Send(kChartSuite, FOUR_CHAR_CODE("SOTY"), {Code(keyDirectObject, FOUR_CHAR_CODE("PDF "))});
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    EXPECT_EQ(Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")}).directType,
              FOUR_CHAR_CODE("PDF "));
}

// The request's data as cells: whole, or refused with the reason when they pass the sheet's 32,000 rows
// or 256 columns (as text or as a file), never cut to what fits.
TEST_F(ScriptingSuite, DataBecomeCellsWholeOrNotAtAll)
{
    // n counts the header line: rows(3) is the header and two data rows. Each line ends in a
    // newline, and the one after the last line must not be counted as a further row, or the
    // 32,000-row case would be refused.
    auto rows = [](int n) {
        std::string text = "A\tB\n";
        for (int i = 1; i < n; ++i)
            text += "x\t1\n";
        return text;
    };
    // Two lines of n cells each: columns(3) gives "A", "c", "c" over "x", "1", "1".
    auto columns = [](int n) {
        std::string text = "A", values = "x";
        for (int i = 1; i < n; ++i)
            text += "\tc", values += "\t1";
        return text + "\n" + values;
    };
    test_support::ScratchFolder folder("corvantine-script-limits");
    const struct {
        const char* what;
        std::string text;
        bool asFile;
        const char* refused;   // null: taken whole, the block's last row and column these
        // Counted from zero, so 32,000 rows end at 31999 and 256 columns at 255. The cases come in
        // pairs on either side of a limit, where an error of one would show.
        int lastRow, lastColumn;
    } cases[] = {{"32,000 rows", rows(32000), false, nullptr, 31999, 1},
                 {"32,001 rows", rows(32001), false, "more than 32,000 rows", 0, 0},
                 {"256 columns", columns(256), false, nullptr, 1, 255},
                 {"257 columns", columns(257), false, "more than 256 columns", 0, 0},
                 {"a file of 32,000 rows", rows(32000), true, nullptr, 31999, 1},
                 {"a file of 32,001 rows", rows(32001), true, "more than 32,000 rows", 0, 0},
                 {"a file of 257 columns", columns(257), true, "more than 256 columns", 0, 0}};
    for (const auto& c : cases) {
        // A record of the test's own, handed straight to GetInputData. Through a 'PLOT' the cells
        // would be used up before they could be measured.
        ScriptDataRec request;
        if (c.asFile) {
            request.inputFile = folder.Path(std::string(c.what) + ".txt");
            // The stream is a temporary, closed at the end of this statement, so the file is
            // complete on disk before it is read back.
            std::ofstream(request.inputFile) << c.text;
        } else {
            // The handle holds the raw text going in. When the data are accepted, the same field
            // holds the cell block afterwards.
            request.data = NewHandle(Size(c.text.size()));
            std::memcpy(*request.data, c.text.data(), c.text.size());
        }
        AppleEvent reply{typeNull, nullptr};
        // No event is being handled here, so the test makes a reply itself and sets it as the
        // current one, giving the import a place to put its error number and text.
        ASSERT_EQ(AECreateAppleEvent(kCoreEventClass, kAEAnswer, nullptr, kAutoGenerateReturnID, 0, &reply), noErr);
        IACglobals.reply = &reply;
        const bool taken = GetInputData(&request, nullptr);
        // The reply is a local that is disposed below; the global must not go on pointing to it.
        IACglobals.reply = nullptr;
        int16_t errn = 0;
        char errs[256] = {};
        AEGetParamPtr(&reply, keyErrorNumber, typeSInt16, nullptr, &errn, 2, nullptr);
        // One byte less than the buffer is offered, so the zeros it was filled with always leave a
        // terminator.
        AEGetParamPtr(&reply, keyErrorString, typeWildCard, nullptr, errs, sizeof errs - 1, nullptr);
        AEDisposeDesc(&reply);
        EXPECT_EQ(taken, c.refused == nullptr) << c.what << ": " << errs;
        if (c.refused) {
            EXPECT_EQ(errn, kScriptImportFailed) << c.what;
            EXPECT_NE(std::string(errs).find(c.refused), std::string::npos) << c.what << ": " << errs;
            EXPECT_EQ(request.data, nullptr) << c.what << ": nothing of the data is kept";
        } else {
            ASSERT_NE(request.data, nullptr) << c.what;
            // The last row is in the low 16 bits and the last column in the high 16. For 32,000
            // rows of two columns the value is 1 * 65536 + 31999 = 97535; for two rows of 256
            // columns it is 255 * 65536 + 1.
            const int32_t extent = CellGetSize(request.data);
            EXPECT_EQ(int(int16_t(extent & 0xFFFF)), c.lastRow) << c.what;
            EXPECT_EQ(int(int16_t(extent >> 16)), c.lastColumn) << c.what;
        }
        DisposeHandle(request.data);
    }
}

// A 'GDAT' whose file is refused leaves no earlier data to stand in for it: the next request fails with the
// same words, until another 'GDAT'.
TEST_F(ScriptingSuite, ARefusedInputFileLeavesNoDataHalfSet)
{
    // Good data are stored first on purpose: if the refused file left them in place, the 'PLOT'
    // below would quietly chart the wrong cells.
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    const ReplyRec refused = Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {File(FOUR_CHAR_CODE("IFYL"), "/tmp/../data.txt")});
    EXPECT_EQ(refused.errn, fnfErr);
    EXPECT_NE(refused.errs.find("\"..\" step"), std::string::npos) << refused.errs;
    const ReplyRec plot = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")});
    EXPECT_EQ(plot.errn, kScriptImportFailed);
    EXPECT_EQ(plot.errs, refused.errs);
    EXPECT_EQ(plot.directType, DescType(0));
    // Fresh text clears the remembered refusal, and the same request then succeeds.
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    EXPECT_EQ(Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")}).errn, 0);
}

TEST_F(ScriptingSuite, SettingsEventsStoreWhatTheyAreGiven)
{
    // 'SOTY' without its direct parameter: output kind 8; an unknown kind too.
    Send(kChartSuite, FOUR_CHAR_CODE("SOTY"));
    EXPECT_EQ(ScriptData->outputKind, kScriptOutputClipboard);
    Send(kChartSuite, FOUR_CHAR_CODE("SOTY"), {Code(keyDirectObject, FOUR_CHAR_CODE("EPSF"))});
    EXPECT_EQ(ScriptData->outputKind, kScriptOutputEPSF);
    // 'SPLT' sizes, clamped.
    for (const auto& [given, stored] : std::vector<std::pair<int16_t, int16_t>>{{200, 127}, {2, 3}, {-5, 3}, {0, 12}}) {
        // Sizes are held to 3 through 127, so 200 becomes 127 and both 2 and -5 become 3. Zero is
        // not treated as too small but as no size given, and becomes 12.
        Send(kChartSuite, FOUR_CHAR_CODE("SPLT"), {Short(FOUR_CHAR_CODE("SIZE"), given)});
        EXPECT_EQ(ScriptData->fontSize, stored) << given;
        EXPECT_TRUE(ScriptData->flags & kScriptSizeGiven);
    }
    // 'SPLT' with only a font: size 12 and black text, both marked given.
    Send(kChartSuite, FOUR_CHAR_CODE("SPLT"), {Text(FOUR_CHAR_CODE("FONT"), "Helvetica")});
    // The mask leaves other flags out of the comparison; these three must all be set.
    EXPECT_EQ(ScriptData->flags & (kScriptFontGiven | kScriptSizeGiven | kScriptColorGiven),
              kScriptFontGiven | kScriptSizeGiven | kScriptColorGiven);
    EXPECT_EQ(ScriptData->fontSize, 12);
    // 'S3DI' with nothing still marks the view given, with the values of earlier events.
    ScriptData->rotation = 30;
    Send(kChartSuite, FOUR_CHAR_CODE("S3DI"));
    EXPECT_TRUE(ScriptData->flags & kScript3DViewGiven);
    EXPECT_EQ(ScriptData->rotation, 30);
    // 'GDAT' text after a file forgets the file; 'IDTY' alone keeps it.
    ScriptData->inputFile = "/tmp/cells.csv";
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Code(FOUR_CHAR_CODE("IDTY"), FOUR_CHAR_CODE("COMD"))});
    EXPECT_EQ(ScriptData->inputFile, "/tmp/cells.csv");
    // The type by itself is a change to the file already named: it is now read as comma-separated.
    EXPECT_EQ(ScriptData->inputType, kScriptInputComma);
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    EXPECT_TRUE(ScriptData->inputFile.empty());
}

TEST_F(ScriptingSuite, WhileADialogRunsEveryEventIsRefused)
{
    inOurDialog = 1;
    // Read before the sends, so that any handler passing its guard shows up as a difference at the
    // end.
    const uint32_t runs = gScriptHandlerRuns;
    EXPECT_EQ(Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "Column")}).result,
              errAEEventNotHandled);
    // An event of the other class, to show that the refusal is not confined to chart requests.
    // Here the reply is checked too: it carries the same error as the send.
    const ReplyRec cells = Send(FOUR_CHAR_CODE("QVRI"), FOUR_CHAR_CODE("USNG"), {Text(FOUR_CHAR_CODE("SHEE"), "S")});
    EXPECT_EQ(cells.result, errAEEventNotHandled);
    EXPECT_EQ(cells.errn, errAEEventNotHandled);
    EXPECT_EQ(gScriptHandlerRuns, runs) << "no handler got past its guard";
    inOurDialog = 0;
}

TEST_F(ScriptingSuite, DefaultsAreSetAndClearedOneByOne)
{
    Send(FOUR_CHAR_CODE("QVRI"), FOUR_CHAR_CODE("USNG"),
         {Text(FOUR_CHAR_CODE("SHEE"), "Sheet 2"), Text(FOUR_CHAR_CODE("CHRT"), "Sales"), Text(FOUR_CHAR_CODE("PAGE"), "P")});
    // Two of the three defaults are named here and the page is not, so the page must survive.
    Send(FOUR_CHAR_CODE("QVRI"), FOUR_CHAR_CODE("NODF"), {Text(FOUR_CHAR_CODE("SHEE"), ""), Text(FOUR_CHAR_CODE("CHRT"), "")});
    Str255 out{};
    // Once cleared, the sheet and the chart answer differently: the sheet with paramErr, the chart
    // with noErr and an empty string. Callers cannot test both in the same way.
    EXPECT_EQ(DefaultSheet(nullptr, out, 255), paramErr);
    EXPECT_EQ(DefaultChart(nullptr, out, 255), noErr);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(DefaultPage(nullptr, out, 255), noErr);
    // A Pascal string: out[0] is the length, here 1, and the text starts at out[1].
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "P");
    // The page default is still set at this point, and the fixture's own cleanup covers ScriptData
    // and the dialog flag, so the test clears it itself.
    ClearPage(nullptr, 0);
}

}  // namespace

// A colour scheme file is a colour palette: read into colours 106 to 121 of the request's document before
// the chart is made; a file that is no palette ends the request with no chart and nothing left open.
TEST_F(ScriptingSuite, AColourSchemeIsAPaletteFileReadIntoTheRequestsDocument)
{
    CloseEveryDocument();
    test_support::ScratchFolder dir("corvantine-scheme");
    ColorEntryRec entries[kPaletteColorCount]{};
    CMColor extended[kPaletteColorCount]{};
    ExtendedPantoneColor spots[kPaletteColorCount]{};
    for (int i = 0; i < kPaletteColorCount; ++i)
        entries[i] = {int16_t(600 * i), 0, 10000, 0, 0, 0, 0, 0};
    uint8_t bytes[kPaletteFileSize];
    PaletteFileBytes(entries, extended, spots, bytes);
    std::ofstream(dir.Path("warm.qpl"), std::ios::binary).write(reinterpret_cast<const char*>(bytes), 256);
    std::ofstream(dir.Path("notes.txt")) << std::string(1696, 'x');

    Send(kChartSuite, FOUR_CHAR_CODE("OCSM"), {File(keyDirectObject, dir.Path("warm.qpl"))});
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    Send(kChartSuite, FOUR_CHAR_CODE("SOTY"), {Code(keyDirectObject, FOUR_CHAR_CODE("PDF "))});
    ReplyRec reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "column")});
    EXPECT_EQ(reply.errn, 0) << reply.errs;
    EXPECT_EQ(reply.direct.substr(0, 5), "%PDF-");

    // This replaces the scheme of the request above; the PDF output set before it still holds.
    Send(kChartSuite, FOUR_CHAR_CODE("OCSM"), {File(keyDirectObject, dir.Path("notes.txt"))});
    Send(kChartSuite, FOUR_CHAR_CODE("GDAT"), {Text(keyDirectObject, kCells)});
    reply = Send(kChartSuite, FOUR_CHAR_CODE("PLOT"), {Text(keyDirectObject, "column")});
    EXPECT_TRUE(reply.direct.empty()) << "no chart";
    EXPECT_EQ(Documents(), 0);
    // The scheme file stays set from one request to the next, so it is cleared before the part
    // that loads schemes directly.
    ScriptData->schemeFile.clear();

    // What the scheme does to a document: its colours 106 to 121, the ones before them untouched.
    ASSERT_TRUE(NewItemDo(FOUR_CHAR_CODE("new ")));
    const auto list = THandle<ColorListRec>(NotebookHeader(GetCurrentNoteBook())->colorList);
    ASSERT_TRUE(list);
    // A copy by value, since the loads below work on the list it comes from.
    const ColorEntryRec before105 = (**list).entries[105];
    EXPECT_FALSE(LoadScheme(dir.Path("notes.txt")));
    // The palette's second colour would land here with red 600. Seeing another value now shows
    // that the refused file wrote none of it, and that the equality checked after the good load
    // comes from that load.
    EXPECT_NE((**list).entries[107].red, 600);
    ASSERT_TRUE(LoadScheme(dir.Path("warm.qpl")));
    // Each colour was given its own red, so a shifted or repeated entry shows: 106 must have 0,
    // 107 has 600, and 121 has 9000.
    for (int i = 0; i < kPaletteColorCount; ++i)
        EXPECT_EQ((**list).entries[106 + i].red, 600 * i) << i;
    // Entry 105 sits just below the first one written, where a start one too low would show.
    EXPECT_EQ(std::memcmp(&(**list).entries[105], &before105, sizeof before105), 0);
    EXPECT_TRUE(NotebookHeader(GetCurrentNoteBook())->colorTable);
    CloseEveryDocument();
}
