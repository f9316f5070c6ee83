// CGPSConverterTest.cpp - PostScript to PDF through the Ghostscript child: a small EPS becomes a page of
// its bounding box, and every failure (no program, a failing or hanging one, input that is no PostScript)
// writes nothing and leaves no temporary file behind.
#include "toolbox/quartz/CGPSConverter.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>
#include <poppler.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using test_support::ScratchFolder;

namespace {

// A 200 x 100 point EPS: a black box over its left half.
constexpr char kSmallEPS[] =
    "%!PS-Adobe-3.0 EPSF-3.0\n"
    "%%BoundingBox: 0 0 200 100\n"
    "%%EndComments\n"
    "0 setgray 0 0 100 100 rectfill\n"
    "showpage\n"
    "%%EOF\n";

// Points TMPDIR at a scratch folder for the test, so that what the converter leaves there can be seen.
struct TempDirScope {
    // Declared first, so the folder exists before the constructor body points TMPDIR at it and is
    // destroyed only after the destructor body has put the variable back.
    ScratchFolder folder{"corvantine-ps-test"};
    std::string before;
    // Tells an unset TMPDIR from one set to an empty string, since before is empty in both cases.
    bool had = false;
    TempDirScope()
    {
        if (const char* t = std::getenv("TMPDIR")) {
            had = true;
            before = t;
        }
        setenv("TMPDIR", folder.Path().c_str(), 1);
    }
    ~TempDirScope() { had ? setenv("TMPDIR", before.c_str(), 1) : unsetenv("TMPDIR"); }
    bool Empty() const { return std::filesystem::is_empty(folder.Path()); }
};

// Consumer callback: info is the vector that Convert hands over as out. Returning the full count
// reports that no byte was refused.
size_t Append(void* info, const void* buffer, size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(info);
    const auto* b = static_cast<const uint8_t*>(buffer);
    out->insert(out->end(), b, b + count);
    return count;
}

// Runs one conversion of text into bytes.
bool Convert(CGPSConverterRef converter, const std::string& text, std::vector<uint8_t>* out)
{
    // No release callback is given for the bytes, so text must outlive the provider; it does, as
    // both objects are released before the return.
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, text.data(), text.size(), nullptr);
    const CGDataConsumerCallbacks callbacks{Append, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(out, &callbacks);
    const bool ok = CGPSConverterConvert(converter, provider, consumer, nullptr);
    CGDataConsumerRelease(consumer);
    CGDataProviderRelease(provider);
    return ok;
}

// Writes body as an executable shell script and returns its path. The temporary stream closes at
// the end of its statement, so the text is in the file before the script can be run; chmod adds
// the execute permission a new file lacks.
std::string Script(const ScratchFolder& folder, const char* name, const char* body)
{
    const std::string path = folder.Path(name);
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0700);
    return path;
}

TEST(CGPSConverter, ConvertsAnEPSToAPageOfItsBoundingBox)
{
    TempDirScope tmp;
    CGPSConverterRef converter = CGPSConverterCreate(nullptr, nullptr, nullptr);
    std::vector<uint8_t> pdf;
    ASSERT_TRUE(Convert(converter, kSmallEPS, &pdf));
    CGPSConverterRelease(converter);
    ASSERT_GT(pdf.size(), 5u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
    EXPECT_TRUE(tmp.Empty()) << "the EPS copy and the PDF are removed";

    GBytes* bytes = g_bytes_new(pdf.data(), pdf.size());
    PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(poppler_document_get_n_pages(doc), 1);
    PopplerPage* page = poppler_document_get_page(doc, 0);
    double w = 0, h = 0;
    poppler_page_get_size(page, &w, &h);
    // The size must match the 200 x 100 bounding box to within a point, so a default paper size
    // would fail.
    EXPECT_NEAR(w, 200, 1);
    EXPECT_NEAR(h, 100, 1);
    g_object_unref(page);
    g_object_unref(doc);
    g_bytes_unref(bytes);
}

TEST(CGPSConverter, FailuresWriteNothingAndLeaveNoFiles)
{
    ScratchFolder programs{"corvantine-ps-programs"};
    // The hanging script uses exec, so sleep replaces the shell instead of running as its child.
    // The not-pdf script strips the option prefix from its output argument, writes junk to that
    // path and ends with success, so only a look at the output can make the conversion fail.
    struct Case {
        std::string program;
        int32_t seconds;
        std::string input;
        const char* why;
    } cases[] = {
        {programs.Path("no-such-program"), 5, kSmallEPS, "the program is missing"},
        {"corvantine-no-such-program-in-path", 5, kSmallEPS, "no such program in PATH"},
        {Script(programs, "fails", "exit 3"), 5, kSmallEPS, "the program fails"},
        {Script(programs, "hangs", "exec sleep 60"), 1, kSmallEPS, "the program runs past its time"},
        {Script(programs, "not-pdf",
                "for a; do case $a in -sOutputFile=*) echo junk > \"${a#-sOutputFile=}\";; esac; done"),
         5, kSmallEPS, "the output is no PDF"},
        {"gs", 10, "this is not PostScript (", "input that is not PostScript"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a leftover counts against the case that made it. The
        // scripts live in programs, outside it, or Empty would see them.
        TempDirScope tmp;
        const PSConverterLimitsRec limits{c.program.c_str(), c.seconds, kPSConverterMemoryLimit};
        CGPSConverterRef converter = CGPSConverterCreateWithLimits(&limits);
        ASSERT_NE(converter, nullptr);
        std::vector<uint8_t> out;
        EXPECT_FALSE(Convert(converter, c.input, &out)) << c.why;
        EXPECT_TRUE(out.empty()) << c.why;
        EXPECT_TRUE(tmp.Empty()) << c.why;
        CGPSConverterRelease(converter);
    }
}

TEST(CGPSConverter, ArgumentsReachTheProgramAsTheyAreWithoutAShell)
{
    // A file name with shell metacharacters in the temporary folder's path stays one argument.
    ScratchFolder programs{"corvantine-ps-args"};
    const std::string log = programs.Path("args.txt");
    // Logs each argument on a line of its own, then exits with 1: the conversion is meant to fail,
    // as only the arguments matter here.
    const std::string body = "for a; do printf '%s\\n' \"$a\" >> '" + log + "'; done; exit 1";
    const std::string program = Script(programs, "record", body.c_str());
    TempDirScope tmp;
    const std::string odd = tmp.folder.Path("a b;$(touch x)");
    std::filesystem::create_directory(odd);
    // Locals are destroyed in reverse order, so this override goes before tmp, whose destructor
    // has the last word on TMPDIR.
    const test_support::ScopedEnv oddTmp("TMPDIR", odd);
    const PSConverterLimitsRec limits{program.c_str(), 5, kPSConverterMemoryLimit};
    CGPSConverterRef converter = CGPSConverterCreateWithLimits(&limits);
    std::vector<uint8_t> out;
    EXPECT_FALSE(Convert(converter, kSmallEPS, &out));
    CGPSConverterRelease(converter);
    std::ifstream in(log);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    // The script's loop skips the program's own name, so args[0] is the first real argument. The
    // assertion also protects the indexes up to 8 below.
    ASSERT_EQ(args.size(), 9u);
    EXPECT_EQ(args[1], "-dSAFER");
    EXPECT_EQ(args[6].rfind("-sOutputFile=" + odd + "/corvantine-ps-", 0), 0u) << args[6];
    EXPECT_EQ(args[7], "-f");
    EXPECT_EQ(args[8].rfind(odd + "/corvantine-ps-", 0), 0u) << args[8];
    EXPECT_FALSE(std::filesystem::exists(tmp.folder.Path("x"))) << "no shell ran the name";
    // Temporary files go into odd here, so the check looks there; tmp.Empty() would be false
    // because of odd itself.
    EXPECT_TRUE(std::filesystem::is_empty(odd));
}

}  // namespace
