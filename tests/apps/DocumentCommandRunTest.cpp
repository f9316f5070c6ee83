// DocumentCommandRunTest.cpp - the headless document commands run as a user runs them: a chart's document
// saved, opened and saved again gives the same file, and its page exported from the opened document is the
// chart the chart command draws; saving writes the document's Finder information and version, replaces an
// existing file whole and leaves no temporary file; a damaged, foreign or missing document ends in one line
// and a non-zero status, and the files named stay as they were.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>
#include <poppler.h>

#include <sys/xattr.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using test_support::ReadAll;
using test_support::RunCorvantine;
using test_support::RunResult;
using test_support::ScratchFolder;

// Checks that a chart's document survives being saved, opened and replaced, by running the program
// repeatedly on files in a scratch folder and comparing the bytes, text and pixels left there. The
// fixture writes this table before each of its tests; a --chart run makes the first document from
// it, and later --open runs take that document as their input, so the order of runs within a test
// matters. The helpers read back what a run left: page text, file attributes and folder listings.
constexpr const char* kSheet =
    "\tNorth\tSouth\tWest\n"
    "2001\t10\t12\t5\n"
    "2002\t14\t9\t6\n"
    "2003\t18\t15\t7\n"
    "2004\t11\t20\t8\n";

// Replaces whatever the file held. The stream closes on return, so the bytes are on file before
// the next run of the program.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Gives the text of the first page, or an empty string when the file cannot be opened or has no
// pages. Two failed reads would therefore compare equal, so a caller should first look for a word
// it expects.
std::string PdfText(const std::string& path)
{
    const std::string uri = "file://" + path;
    PopplerDocument* doc = poppler_document_new_from_file(uri.c_str(), nullptr, nullptr);
    if (!doc)
        return {};
    std::string pageText;
    if (poppler_document_get_n_pages(doc) > 0) {
        PopplerPage* page = poppler_document_get_page(doc, 0);
        char* text = poppler_page_get_text(page);
        // A std::string must not be built from a null pointer. The text, the page and the document
        // each belong to the caller and are released here.
        pageText = text ? text : "";
        g_free(text);
        g_object_unref(page);
    }
    g_object_unref(doc);
    return pageText;
}

// The file's Finder information as its type and creator (four characters each), "" without one.
std::string TypeAndCreator(const std::string& path)
{
    unsigned char info[16];
    // Only an attribute of exactly 16 bytes is accepted: a missing or longer one makes getxattr
    // return -1, and a shorter one returns its smaller length.
    if (getxattr(path.c_str(), "user.corvantine.finderinfo", info, sizeof info) != ssize_t(sizeof info))
        return {};
    // The length is given, so a zero byte among the eight characters does not cut the string
    // short.
    return std::string(reinterpret_cast<const char*>(info), 8);
}

// The names in the folder, sorted.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, and the tests compare the result with lists written
    // in sorted order.
    std::sort(names.begin(), names.end());
    return names;
}

int LineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Starts each test with a folder holding only sheet.txt; the tests that compare the whole folder
// listing count on that.
class DocumentCommandRun : public ::testing::Test {
protected:
    void SetUp() override { WriteFile(cells, kSheet); }
    // Must stay declared before cells, whose initializer calls folder.Path: members are
    // initialized in the order of their declaration.
    ScratchFolder folder{"document-command-run"};
    const std::string cells = folder.Path("sheet.txt");
};

TEST_F(DocumentCommandRun, AChartsDocumentSavedOpenedAndSavedAgainIsTheSameFileAndDrawsTheSameChart)
{
    const std::string a = folder.Path("a.qv7"), b = folder.Path("b.qv7"), c = folder.Path("c.qv7");
    RunResult r = RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--save", a, "--out",
                                 folder.Path("direct.pdf")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--out", folder.Path("direct.png")});
    ASSERT_EQ(r.status, 0) << r.err;

    r = RunCorvantine({"--headless", "--open", a, "--save", b, "--out", folder.Path("opened.pdf")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string first = ReadAll(a), second = ReadAll(b);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "a document opened and saved again is the file it was opened from";
    // Starts from b, so the picture comes from a document that has already been opened and saved
    // once, while direct.png came straight from the cells.
    r = RunCorvantine({"--headless", "--open", b, "--save", c, "--out", folder.Path("opened.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(ReadAll(c) == first) << "and again";

    const std::string text = PdfText(folder.Path("direct.pdf"));
    // This comes before the comparison, which two empty texts would also pass.
    EXPECT_NE(text.find("North"), std::string::npos) << text;
    EXPECT_EQ(PdfText(folder.Path("opened.pdf")), text) << "the opened document's page shows the same chart";
    render_support::Picture direct, opened;
    ASSERT_TRUE(render_support::ReadPNG(folder.Path("direct.png"), &direct));
    ASSERT_TRUE(render_support::ReadPNG(folder.Path("opened.png"), &opened));
    EXPECT_EQ(opened.width, direct.width);
    EXPECT_EQ(opened.height, direct.height);
    EXPECT_TRUE(opened.pixels == direct.pixels) << "the same pixels";
}

TEST_F(DocumentCommandRun, SavingWritesTheDocumentsTypeAndVersionAndLeavesOneFile)
{
    const std::string v7 = folder.Path("chart.qv7"), v6 = folder.Path("chart.qv6");
    ASSERT_EQ(RunCorvantine({"--headless", "--chart", "line", "--cells", cells, "--save", v7}).status, 0);
    // The same document is written under both names, and only the extension asks for another
    // version.
    ASSERT_EQ(RunCorvantine({"--headless", "--open", v7, "--save", v6}).status, 0);
    // The volume of the scratch folder may keep no user attributes; the type then comes from the name.
    const std::string seven = TypeAndCreator(v7), six = TypeAndCreator(v6);
    if (!seven.empty()) {
        // The first four characters are the type, which differs between the versions; the last
        // four are the creator, which both share.
        EXPECT_EQ(seven, "QVU7VAZ7");
        EXPECT_EQ(six, "QVU6VAZ7");
    }
    // The version-6 file says so in its header, inside the compound file: the two saves differ.
    EXPECT_FALSE(ReadAll(v7) == ReadAll(v6));
    // A version-6 document opens as well.
    const RunResult r = RunCorvantine({"--headless", "--open", v6, "--out", folder.Path("six.pdf")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(PdfText(folder.Path("six.pdf")).find("North"), std::string::npos);
    // The list is exact, so one extra file of any name fails the test.
    EXPECT_EQ(Names(folder.Path("")),
              (std::vector<std::string>{"chart.qv6", "chart.qv7", "sheet.txt", "six.pdf"}))
        << "no temporary file stays beside the documents";
}

TEST_F(DocumentCommandRun, SavingOverAnExistingFileReplacesItWhole)
{
    const std::string doc = folder.Path("doc.qv7");
    WriteFile(doc, "an older file of that name");
    ASSERT_EQ(RunCorvantine({"--headless", "--chart", "pie", "--cells", cells, "--save", doc}).status, 0);
    const std::string saved = ReadAll(doc);
    EXPECT_EQ(saved.rfind("\xD0\xCF\x11\xE0", 0), 0u) << "a compound document now";
    // Input and output are one path here, so the program must have all it needs from the old file
    // before replacing it.
    const RunResult r = RunCorvantine({"--headless", "--open", doc, "--save", doc});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(ReadAll(doc) == saved) << "a document saved over itself is the same document";
    EXPECT_EQ(Names(folder.Path("")), (std::vector<std::string>{"doc.qv7", "sheet.txt"}));
}

TEST_F(DocumentCommandRun, DamagedForeignAndMissingDocumentsEndInOneLineAndChangeNothing)
{
    const std::string good = folder.Path("good.qv7");
    ASSERT_EQ(RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--save", good}).status, 0);
    const std::string bytes = ReadAll(good);
    const std::string truncated = folder.Path("truncated.qv7"), flipped = folder.Path("flipped.qv7");
    WriteFile(truncated, bytes.substr(0, bytes.size() / 2));
    std::string damaged = bytes;
    // Flips bytes 4096, 8189, 12282 and so on; a nonzero mask changes every byte it meets. The
    // first 4096 bytes stay intact, so the file still begins as a compound document. The bound is
    // written as a sum because the unsigned size less 64 would wrap around for a tiny file.
    for (size_t at = 4096; at + 64 < damaged.size(); at += 4093)
        damaged[at] = char(damaged[at] ^ 0x5A);
    WriteFile(flipped, damaged);
    const std::string text = folder.Path("notes.qv7"), empty = folder.Path("empty.qv7");
    WriteFile(text, "not a document at all\n");
    WriteFile(empty, "");
    const std::string kept = folder.Path("kept.qv7");
    WriteFile(kept, "the user's file");
    struct Case {
        std::string document;
        std::string reason;   // in the line
    };
    // The reasons separate files that never were documents from those that begin like one and fail
    // later: the truncated and flipped files keep their opening bytes.
    const Case cases[] = {
        {text, "not a document"},
        {empty, "not a document"},
        {truncated, "cannot open"},
        {flipped, "cannot open"},
        {folder.Path("missing.qv7"), "no such file"},
        {folder.Path(""), "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const RunResult r = RunCorvantine({"--headless", "--open", c.document, "--save", kept});
        if (c.document == flipped && r.status == 0)
            continue;   // the flips may all lie in bytes a reader skips: then it opened soundly and was saved
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(LineCount(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("corvantine: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(ReadAll(kept), "the user's file");
    }
}

// Status 1 marks a save that was tried and failed, status 2 a command line refused for what it
// asks.
TEST_F(DocumentCommandRun, ASaveThatCannotBeWrittenLeavesTheFileThereAsItWas)
{
    const std::string good = folder.Path("good.qv7");
    ASSERT_EQ(RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--save", good}).status, 0);
    RunResult r = RunCorvantine({"--headless", "--open", good, "--save", folder.Path("no/such/folder.qv7")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("folder"), std::string::npos) << r.err;
    r = RunCorvantine({"--headless", "--open", good, "--save", folder.Path("")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    r = RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--save", cells});
    EXPECT_EQ(r.status, 2) << "the cells file is never saved over";
    EXPECT_EQ(ReadAll(cells), kSheet);
    r = RunCorvantine({"--open", good});
    EXPECT_EQ(r.status, 2) << "--open runs headless";
    EXPECT_NE(r.err.find("--open runs with --headless"), std::string::npos) << r.err;
}

// A save killed at any moment leaves the old document or the new one under its name, never a mix or nothing;
// a temporary file it leaves is never the document.
TEST_F(DocumentCommandRun, ASaveKilledAtAnyMomentLeavesTheOldDocumentOrTheNew)
{
    const std::string oldDoc = folder.Path("old.qv7"), newDoc = folder.Path("new.qv7"), target = folder.Path("doc.qv7");
    ASSERT_EQ(RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--save", oldDoc}).status, 0);
    ASSERT_EQ(RunCorvantine({"--headless", "--chart", "bar", "--cells", cells, "--save", newDoc}).status, 0);
    const std::string oldBytes = ReadAll(oldDoc), newBytes = ReadAll(newDoc);
    // Were the two documents equal, the loop could not tell an old file from a new one.
    ASSERT_NE(oldBytes, newBytes);
    // How long a whole save takes here, to spread the kills over it.
    std::filesystem::copy_file(oldDoc, target);
    // The timed save replaces an existing copy of the old document, just as the killed ones do, so
    // its length fits them.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunCorvantine({"--headless", "--open", newDoc, "--save", target}).status, 0);
    const long whole = long(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
    // A fixed seed repeats the same random numbers, but the delays still vary with the measured
    // time.
    std::mt19937 random(54);
    int replaced = 0;
    for (int run = 0; run < 40; ++run) {
        // copy_file fails when its target exists, so the last round's file goes first; removing a
        // missing file is no error.
        std::filesystem::remove(target);
        std::filesystem::copy_file(oldDoc, target);
        // Gives 0 to whole microseconds, both included: a save of 50000 us is killed after 0 to
        // 50000 us.
        const long after = long(random() % uint32_t(whole + 1));
        // The result is ignored, since a killed run and a finished one are both allowed; only the
        // file left behind counts.
        RunCorvantine({"--headless", "--open", newDoc, "--save", target}, "", after);
        const std::string now = ReadAll(target);
        ASSERT_TRUE(now == oldBytes || now == newBytes) << "killed after " << after << " us of " << whole;
        replaced += now == newBytes;
    }
    // The loop removes only the target, so temporary files from all 40 rounds may have gathered by
    // now.
    for (const std::string& name : Names(folder.Path("")))
        EXPECT_TRUE(name == "old.qv7" || name == "new.qv7" || name == "doc.qv7" || name == "sheet.txt" ||
                    name.rfind("doc.qv7.corvantine-save-", 0) == 0)
            << name << ": only the killed saves' own temporary files stay";
    // Goes into the test report without being checked, because how many saves finish in time
    // depends on the machine.
    RecordProperty("replaced", replaced);
}

// Needs no fixture, as --help takes no cells or document. The usage is matched to the space and
// bracket, so rewording it means changing these strings too.
TEST(DocumentCommandHelp, TheUsageShowsTheDocumentCommands)
{
    const RunResult r = RunCorvantine({"--help"});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--headless --open DOC [--save OUT.qv7] [--out PAGE]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--chart TYPE --cells FILE [--save DOC.qv7] [--out OUT]"), std::string::npos);
    EXPECT_NE(r.out.find("--save DOC.qv7"), std::string::npos);
}

}  // namespace
