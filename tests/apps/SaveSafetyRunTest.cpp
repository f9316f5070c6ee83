// SaveSafetyRunTest.cpp - saves and imports run as a user runs them, in real processes: eight saves at once
// into one folder each write their own document, and eight at once onto one new name all succeed; a saved
// document's time is the time it was written; a signal mid-save leaves the old target whole and nothing
// beside it; what a killed save leaves says what it is and never stops the next save; names with any bytes
// save and clean up; a signal mid-import stops the workbook helper and leaves no temporary folder; and a
// failure says why in words, with the file's name.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>
#if CORVANTINE_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using test_support::FinishCorvantine;
using test_support::FinishedRun;
using test_support::ReadAll;
using test_support::RunCorvantine;
using test_support::RunResult;
using test_support::ScratchFolder;
using test_support::StartCorvantine;
using test_support::StartedRun;

constexpr const char* kTempTag = ".corvantine-save-";

void WriteText(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A sheet of rows x columns numbers, different for each seed; the first row and column label it.
std::string Cells(int rows, int columns, int seed)
{
    std::string text;
    for (int c = 0; c <= columns; ++c)
        text += (c ? "\ts" + std::to_string(c) : std::string());
    text += '\n';
    for (int r = 0; r < rows; ++r) {
        text += std::to_string(r + 1);
        for (int c = 0; c < columns; ++c)
            text += '\t' + std::to_string((r * 7919 + c * 104729 + seed * 31) % 1000 / 10.0);
        text += '\n';
    }
    return text;
}

// Waits until a file whose name holds tag is made in folder (through inotify: at once), then sends signal to
// the run. False when the run ended first.
bool SignalWhenMade(const std::string& folder, const char* tag, StartedRun& run, int signal)
{
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0)
        return false;
    alignas(inotify_event) char buffer[4096];
    bool sent = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!sent && std::chrono::steady_clock::now() < deadline) {
        const ssize_t n = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; n > 0 && at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len && std::strstr(event->name, tag) && !sent)
                sent = kill(run.pid, signal) == 0;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        if (!sent) {
            int status = 0;
            if (waitpid(run.pid, &status, WNOHANG | WNOWAIT) == run.pid)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    close(watch);
    return sent;
}

class SaveSafetyRun : public ::testing::Test {
protected:
    // A document big enough that its save takes a while (5 MB: tens of milliseconds, where the signals below
    // come within the first hundred microseconds), made once per test that needs it.
    std::string BigDocument()
    {
        const std::string cells = folder.Path("big.txt"), doc = folder.Path("big.qv7");
        WriteText(cells, Cells(3000, 20, 1));
        const RunResult r = RunCorvantine({"--headless", "--chart", "scatter", "--cells", cells, "--save", doc});
        EXPECT_EQ(r.status, 0) << r.err;
        std::filesystem::remove(cells);
        return doc;
    }
    std::string SmallDocument(const std::string& name, int seed)
    {
        const std::string cells = folder.Path(name + ".txt"), doc = folder.Path(name);
        WriteText(cells, Cells(4, 3, seed));
        const RunResult r = RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--save", doc});
        EXPECT_EQ(r.status, 0) << r.err;
        std::filesystem::remove(cells);
        return doc;
    }
    // Eight different documents, each made and saved alone in its own folder (rows sheet rows for document
    // i): their paths, and their bytes in *bytes.
    static std::vector<std::string> EightDocuments(const ScratchFolder& alone, int (*rows)(int),
                                                   std::vector<std::string>* bytes)
    {
        std::vector<std::string> sources;
        for (int i = 0; i < 8; ++i) {
            const std::string cells = alone.Path("cells" + std::to_string(i) + ".txt");
            WriteText(cells, Cells(rows(i), 2 + i % 3, i));
            sources.push_back(alone.Path("doc" + std::to_string(i) + ".qv7"));
            const RunResult r = RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--save",
                                               sources.back()});
            EXPECT_EQ(r.status, 0) << r.err;
            bytes->push_back(ReadAll(sources.back()));
        }
        return sources;
    }
    ScratchFolder folder{"save-safety-run"};
};

// Eight different documents saved at once into one folder, five times over: every save succeeds and every
// file holds exactly its own document, byte for byte (each document is made and saved alone first, then
// opened and saved again by the eight at once: a document opened and saved is the file it came from).
TEST_F(SaveSafetyRun, EightSavesAtOnceIntoOneFolderEachWriteTheirOwnDocument)
{
    constexpr int kSaves = 8;
    const ScratchFolder alone("save-safety-alone");
    std::vector<std::string> expected;
    const std::vector<std::string> sources = EightDocuments(alone, [](int i) { return 3 + i * 40; }, &expected);
    for (int i = 1; i < kSaves; ++i)
        ASSERT_NE(expected[size_t(i)], expected[0]);
    std::vector<std::string> wanted;
    for (int i = 0; i < kSaves; ++i)
        wanted.push_back("doc" + std::to_string(i) + ".qv7");
    for (int round = 0; round < 5; ++round) {
        std::vector<StartedRun> runs;
        for (int i = 0; i < kSaves; ++i)
            runs.push_back(StartCorvantine({"--headless", "--open", sources[size_t(i)], "--save",
                                            folder.Path(wanted[size_t(i)])}));
        for (int i = 0; i < kSaves; ++i) {
            const FinishedRun r = FinishCorvantine(runs[size_t(i)]);
            EXPECT_EQ(r.status, 0) << "round " << round << ", save " << i << ": " << r.err;
            EXPECT_TRUE(ReadAll(folder.Path(wanted[size_t(i)])) == expected[size_t(i)])
                << "round " << round << ": doc" << i << " holds its own document";
        }
        EXPECT_EQ(Names(folder.Path("")), wanted) << "round " << round << ": nothing beside the documents";
    }
}

// Eight saves at once onto a name that is not there yet, ten times over: every one succeeds (the name that
// another save gave a file meanwhile is replaced as an existing one), and the file is whole, one of the eight
// documents, with nothing beside it.
TEST_F(SaveSafetyRun, EightSavesAtOnceOntoOneNewNameAllSucceed)
{
    constexpr int kSaves = 8;
    const ScratchFolder alone("save-safety-one-name");
    std::vector<std::string> documents;
    const std::vector<std::string> sources = EightDocuments(alone, [](int i) { return 3 + i; }, &documents);
    const std::string target = folder.Path("new.qv7");
    for (int round = 0; round < 10; ++round) {
        std::filesystem::remove(target);
        std::vector<StartedRun> runs;
        for (int i = 0; i < kSaves; ++i)
            runs.push_back(StartCorvantine({"--headless", "--open", sources[size_t(i)], "--save", target}));
        for (int i = 0; i < kSaves; ++i) {
            const FinishedRun r = FinishCorvantine(runs[size_t(i)]);
            EXPECT_EQ(r.status, 0) << "round " << round << ", save " << i << ": " << r.err;
        }
        const std::string bytes = ReadAll(target);
        EXPECT_NE(std::find(documents.begin(), documents.end(), bytes), documents.end())
            << "round " << round << ": one of the documents, whole";
        EXPECT_EQ(Names(folder.Path("")), std::vector<std::string>{"new.qv7"}) << "round " << round;
    }
}

// A saved document's modification time is the time it was written: never rounded up past the present.
TEST_F(SaveSafetyRun, ASavedDocumentsTimeIsTheTimeItWasWritten)
{
    const std::string cells = folder.Path("cells.txt"), doc = folder.Path("timed.qv7"), again = folder.Path("again.qv7");
    WriteText(cells, Cells(4, 2, 9));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--chart", "line", "--cells", cells, "--save", doc},
          std::vector<std::string>{"--headless", "--open", doc, "--save", again},
          std::vector<std::string>{"--headless", "--open", doc, "--save", again}}) {
        // The coarse clock, which the file system stamps writes with, never runs ahead of the fine one.
        timespec before{}, after{};
        clock_gettime(CLOCK_REALTIME_COARSE, &before);
        const RunResult r = RunCorvantine(args);
        clock_gettime(CLOCK_REALTIME, &after);
        ASSERT_EQ(r.status, 0) << r.err;
        struct stat info {};
        ASSERT_EQ(stat(args.back().c_str(), &info), 0);
        auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
        EXPECT_GE(ns(info.st_mtim), ns(before)) << args.back();
        EXPECT_LE(ns(info.st_mtim), ns(after)) << args.back() << ": not in the future";
    }
}

// SIGTERM, SIGINT and SIGHUP the moment a save of a big document over an older one has made its temporary
// file: the program ends by the signal, the old target is whole, byte for byte, and nothing is left beside it.
TEST_F(SaveSafetyRun, ASignalMidSaveLeavesTheOldTargetWholeAndNothingBeside)
{
    const std::string big = BigDocument(), old = SmallDocument("old.qv7", 3), target = folder.Path("target.qv7");
    const std::string oldBytes = ReadAll(old);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        std::filesystem::copy_file(old, target, std::filesystem::copy_options::overwrite_existing);
        StartedRun run = StartCorvantine({"--headless", "--open", big, "--save", target});
        ASSERT_TRUE(SignalWhenMade(folder.Path(""), kTempTag, run, signal)) << "the save began";
        const FinishedRun r = FinishCorvantine(run);
        EXPECT_EQ(r.signal, signal) << "the signal ended the program (status " << r.status << "): " << r.err;
        EXPECT_TRUE(ReadAll(target) == oldBytes) << "the old target is whole";
        EXPECT_EQ(Names(folder.Path("")), (std::vector<std::string>{"big.qv7", "old.qv7", "target.qv7"}));
    }
}

// A save killed outright (SIGKILL: nothing can clean up) leaves its temporary file, named after the document
// and for what it is, and the old target whole. The next save of the same target succeeds, and neither that
// leftover nor a file of the user's named like one is touched.
TEST_F(SaveSafetyRun, AKilledSavesLeftoverSaysWhatItIsAndNeverStopsTheNextSave)
{
    const std::string big = BigDocument(), old = SmallDocument("old.qv7", 4), fresh = SmallDocument("new.qv7", 5);
    const std::string target = folder.Path("target.qv7"), users = folder.Path("target.qv7.corvantine-save-00000000");
    WriteText(users, "the user's own file");
    std::filesystem::copy_file(old, target);
    StartedRun run = StartCorvantine({"--headless", "--open", big, "--save", target});
    ASSERT_TRUE(SignalWhenMade(folder.Path(""), kTempTag, run, SIGKILL));
    EXPECT_EQ(FinishCorvantine(run).signal, SIGKILL);
    EXPECT_TRUE(ReadAll(target) == ReadAll(old));
    std::vector<std::string> leftovers;
    for (const std::string& name : Names(folder.Path("")))
        if (name.rfind("target.qv7.corvantine-save-", 0) == 0 && folder.Path(name) != users)
            leftovers.push_back(name);
    ASSERT_EQ(leftovers.size(), 1u) << "the killed save's own file";
    EXPECT_EQ(leftovers[0].size(), std::string("target.qv7.corvantine-save-").size() + 8);
    const auto leftoverSize = std::filesystem::file_size(folder.Path(leftovers[0]));

    const RunResult next = RunCorvantine({"--headless", "--open", fresh, "--save", target});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(ReadAll(target) == ReadAll(fresh)) << "the next save wrote its document";
    EXPECT_EQ(ReadAll(users), "the user's own file");
    EXPECT_EQ(std::filesystem::file_size(folder.Path(leftovers[0])), leftoverSize);
    EXPECT_EQ(Names(folder.Path("")).size(), 6u) << "big, old, new, target, the leftover and the user's file";
}

// Targets whose names hold spaces, line breaks, bytes that are not UTF-8 or 255 bytes save, open and save
// again as the same file, and leave nothing beside them.
TEST_F(SaveSafetyRun, NamesWithAnyBytesSaveAndLeaveNothingBeside)
{
    const std::string cells = folder.Path("cells.txt");
    WriteText(cells, Cells(5, 2, 7));
    const std::string names[] = {"two words.qv7", "a line\nbreak.qv7", "caf\xC3\xA9 \xE2\x82\xAC.qv7",
                                 std::string(251, 'n') + ".qv7"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size() > 40 ? name.substr(0, 20) + "... (" + std::to_string(name.size()) + ")" : name);
        const std::string doc = folder.Path(name), again = folder.Path("again.qv7");
        RunResult r = RunCorvantine({"--headless", "--chart", "line", "--cells", cells, "--save", doc});
        ASSERT_EQ(r.status, 0) << r.err;
        r = RunCorvantine({"--headless", "--open", doc, "--save", again});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(ReadAll(again) == ReadAll(doc));
        r = RunCorvantine({"--headless", "--open", again, "--save", doc});
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> wanted = {"again.qv7", name, "cells.txt"};
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(Names(folder.Path("")), wanted);
        std::filesystem::remove(doc);
        std::filesystem::remove(again);
    }
}

// A failure says why in words and names the file: a folder, a FIFO or a device where a document is asked,
// a folder the user may not write, a file grown past the size limit. Whatever was at the target stays.
TEST_F(SaveSafetyRun, FailuresSayWhyInWordsWithTheFilesName)
{
    const std::string doc = SmallDocument("doc.qv7", 8), fifo = folder.Path("pipe.qv7");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string tree = folder.Path("tree");
    std::filesystem::create_directory(tree);
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--open", tree}, "cannot open " + tree + ": it is a folder"},
        {{"--open", fifo}, "cannot open " + fifo + ": it is not a regular file"},
        {{"--open", "/dev/null"}, "cannot open /dev/null: it is not a regular file"},
        {{"--import", tree}, "cannot import " + tree + ": it is a folder"},
        {{"--import", fifo}, "cannot import " + fifo + ": it is not a regular file"},
        {{"--open", doc, "--save", tree}, tree + " is a folder"},
        {{"--open", doc, "--save", fifo}, fifo + " is not a regular file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunCorvantine(args);
        EXPECT_EQ(r.status, 1) << c.says;
        EXPECT_EQ(r.err, "corvantine: " + c.says + "\n");
    }
    // A folder the system will not let anyone write into (this also holds for the superuser).
    struct stat sys {};
    if (stat("/sys/kernel", &sys) == 0 && access("/sys/kernel", W_OK) != 0 && creat("/sys/kernel/x", 0600) < 0) {
        const RunResult r = RunCorvantine({"--headless", "--open", doc, "--save", "/sys/kernel/refused.qv7"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("corvantine: “refused.qv7” could not be saved: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.err.find("permission denied (error") != std::string::npos ||
                    r.err.find("read-only file system (error") != std::string::npos)
            << r.err;
    }
    // Past the file-size limit (set for the child alone).
    const std::string big = BigDocument(), target = folder.Path("target.qv7");
    WriteText(target, "the older file");
    rlimit was {};
    getrlimit(RLIMIT_FSIZE, &was);
    const rlimit limit{1 << 20, was.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    StartedRun run = StartCorvantine({"--headless", "--open", big, "--save", target});
    setrlimit(RLIMIT_FSIZE, &was);
    const FinishedRun r = FinishCorvantine(run);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "corvantine: “target.qv7” could not be saved: file too large (error -36).\n");
    EXPECT_EQ(ReadAll(target), "the older file");
    EXPECT_EQ(Names(folder.Path("")), (std::vector<std::string>{"big.qv7", "doc.qv7", "pipe.qv7", "target.qv7",
                                                                  "tree"}));
}

// A save that the file system stops after its first 36 MB, where the pages written so far are
// already being synced while the writes go on: the failure is still reported, the older file stays whole,
// and neither the new file nor anything else is left beside it.
TEST_F(SaveSafetyRun, ASaveStoppedWhileItsPagesAreSyncedKeepsTheOlderFile)
{
    const std::string cells = folder.Path("wide.txt"), wide = folder.Path("wide.qv7");
    WriteText(cells, Cells(2000, 200, 5));
    const RunResult made = RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--save", wide});
    ASSERT_EQ(made.status, 0) << made.err;
    std::filesystem::remove(cells);
    const auto size = std::filesystem::file_size(wide);
    ASSERT_GT(size, 40u << 20) << "the save goes on past the first sync, at 32 MB";
    const std::string target = folder.Path("target.qv7");
    WriteText(target, "the older file");
    rlimit was {};
    getrlimit(RLIMIT_FSIZE, &was);
    const rlimit limit{rlim_t{36} << 20, was.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    StartedRun run = StartCorvantine({"--headless", "--open", wide, "--save", target});
    setrlimit(RLIMIT_FSIZE, &was);
    const FinishedRun r = FinishCorvantine(run);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "corvantine: “target.qv7” could not be saved: file too large (error -36).\n");
    EXPECT_EQ(ReadAll(target), "the older file");
    EXPECT_EQ(Names(folder.Path("")), (std::vector<std::string>{"target.qv7", "wide.qv7"}));
}

#if CORVANTINE_HAVE_XLSXWRITER
// The child processes of pid (from the kernel's lists of each of its threads' children).
std::vector<pid_t> ChildrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "children");
        for (pid_t child; in >> child;)
            children.push_back(child);
    }
    return children;
}

// A signal while the workbook helper writes a big sheet: the helper is stopped, the import's private folder
// and the helper's text are gone, and the program ends by the signal.
TEST_F(SaveSafetyRun, ASignalMidImportStopsTheHelperAndLeavesNoTemporaryFolder)
{
    const std::string book = folder.Path("big.xlsx"), tmp = folder.Path("tmp");
    std::filesystem::create_directory(tmp);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmp.c_str());
    lxw_workbook* workbook = workbook_new_opt(book.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (lxw_row_t r = 0; r < 30000; ++r)
        for (lxw_col_t c = 0; c < 20; ++c)
            worksheet_write_number(sheet, r, c, r * 0.5 + c, nullptr);
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        StartedRun run = StartCorvantine({"--headless", "--import", book, "--chart", "line", "--save",
                                          folder.Path("book.qv7")},
                                         "", {"TMPDIR=" + tmp});
        pid_t helper = 0;
        for (int wait = 0; wait < 20000 && helper == 0; ++wait) {
            const std::vector<pid_t> children = ChildrenOf(run.pid);
            if (!children.empty() && !Names(tmp).empty())
                helper = children.front();
            else
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_NE(helper, 0) << "the helper started";
        kill(run.pid, signal);
        const FinishedRun r = FinishCorvantine(run);
        EXPECT_EQ(r.signal, signal) << r.err;
        EXPECT_EQ(kill(helper, 0), -1) << "the helper is gone";
        EXPECT_EQ(errno, ESRCH);
        EXPECT_TRUE(Names(tmp).empty()) << "no temporary folder or text is left";
        EXPECT_FALSE(std::filesystem::exists(folder.Path("book.qv7")));
    }
}
#endif

}  // namespace
