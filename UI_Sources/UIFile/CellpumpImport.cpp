// CellpumpImport.cpp - the workbook helper's road of the import.
#include "UI_Sources/UIFile/CellpumpImport.h"

#include "UI_Sources/UIFile/SheetChoiceDialog.h"
#include "framework/Alerts.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/files/TemporaryItems.h"

#include "UI_Sources/UIFile/CellText.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "UI_Sources/UIFile/TextImport.h"
#include "chart/objects/ChartObjects.h"
#include "core/CellBlock.h"
#include "document/notebook/ImportPlacement.h"
#include "framework/Alerts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

std::string gCellpumpPath;
std::string gImportSheetChoice;

namespace {

constexpr size_t kOutputCap = 16u << 20;   // standard output kept
constexpr size_t kErrorCap = 64u << 10;    // the end of standard error kept
constexpr int16_t kMessageHelperFailed = 35;  // "The workbook “^1” could not be imported: ^2"
constexpr int16_t kMessageHelperMissing = 36;
constexpr int16_t kMessageNoSheets = 37;      // "The workbook “^1” has no sheets."
constexpr int16_t kMessageNoSuchSheet = 38;   // "The workbook “^1” has no sheet “^2”."

// A length-prefixed copy of UTF-8 text, at most 255 bytes cut on a character boundary.
void PString(const std::string& text, Str255 out)
{
    size_t n = std::min<size_t>(text.size(), 255);
    while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80)
        --n;
    out[0] = uint8_t(n);
    std::memcpy(out + 1, text.data(), n);
}

void AlertWithFile(int16_t message, const std::string& path, const std::string& detail)
{
    Str255 file, reason;
    PString(std::filesystem::path(path).filename().string(), file);
    PString(detail, reason);
    OK3Alert(message, file, reason, nullptr);
}

// The last non-empty line of the helper's log without its "YYYY-MM-DD HH:MM:SS.mmm cellpump[pid] " prefix.
std::string ReasonOf(const std::string& log)
{
    size_t end = log.size();
    while (end > 0 && (log[end - 1] == '\n' || log[end - 1] == '\r'))
        --end;
    const size_t start = log.rfind('\n', end ? end - 1 : 0);
    std::string line = log.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
    const size_t mark = line.find("] ");
    if (mark != std::string::npos && line.find("cellpump[") != std::string::npos && mark < 64)
        line.erase(0, mark + 2);
    if (line.size() > 255) {
        size_t n = 255;
        while (n > 0 && (uint8_t(line[n]) & 0xC0) == 0x80)
            --n;
        line.resize(n);
    }
    return line;
}

OSErr PathOf(const FSSpec& spec, std::string* path)
{
    FSRef ref;
    if (OSErr err = FSpMakeFSRef(&spec, &ref))
        return err;
    UInt8 buffer[4096];
    if (OSErr err = FSRefMakePath(&ref, buffer, sizeof buffer))
        return err;
    *path = reinterpret_cast<const char*>(buffer);
    return noErr;
}

// Reports a failed helper run; answers its status.
OSErr HelperFailed(OSErr status, const std::string& workbook, const std::string& reason)
{
    if (status == kImportNoReader)
        OKAlert(kMessageHelperMissing);
    else
        AlertWithFile(kMessageHelperFailed, workbook, reason.empty() ? std::string("cellpump failed") : reason);
    return status;
}

// A private folder for one run, removed with what it holds when the owner goes, or when a signal ends the
// program first (TemporaryItems.h).
class PrivateFolder {
public:
    PrivateFolder()
    {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "corvantine-import-XXXXXX").string();
        if (ec)
            pattern = "/tmp/corvantine-import-XXXXXX";
        const TemporaryItemScope blocked;   // made and held in one step
        if (::mkdtemp(pattern.data())) {
            path_ = pattern;
            slot_ = HoldTemporaryItem(path_, TemporaryItemKind::kFolder);
        }
    }
    ~PrivateFolder()
    {
        if (!path_.empty()) {
            std::error_code ignored;
            const TemporaryItemScope blocked;
            std::filesystem::remove_all(path_, ignored);
            ReleaseTemporaryItem(slot_);
        }
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int slot_ = -1;
};

// The chosen sheet (0-based) of the list; -1 for none. A sheet named or numbered in gImportSheetChoice is
// taken as it stands; without one the user chooses (the first sheet where no window is shown), and the
// dialog's answers go to the request (link, new sheet) and the preferences (placement).
int32_t SelectSheetToImport(ImportRec* request, const std::vector<std::string>& names)
{
    if (names.empty())
        return -1;
    const std::string& choice = gImportSheetChoice;
    if (choice.empty()) {
        if (ShowNoWindows)
            return 0;
        SheetChoiceKept& kept = SheetChoiceSettings();
        kept.location = request->newSheet ? 2 : 1;
        if (currentPrefs)
            kept.placement = (**currentPrefs).importPlacement;
        kept.link = 0;
        SheetChoiceDialog dialog(names);
        const int32_t chosen = dialog.Run();
        if (chosen >= 0) {
            request->link = kept.link;
            request->newSheet = kept.location == 2;
            if (currentPrefs)
                (**currentPrefs).importPlacement = kept.placement;
        }
        return chosen;
    }
    if (std::all_of(choice.begin(), choice.end(), [](char c) { return c >= '0' && c <= '9'; }) && choice.size() < 6) {
        const int32_t n = std::stoi(choice);
        return n >= 1 && size_t(n) <= names.size() ? n - 1 : -1;
    }
    const auto at = std::find(names.begin(), names.end(), choice);
    return at == names.end() ? -1 : int32_t(at - names.begin());
}

// The helper's sheet text read while the helper writes it. The helper makes its text in a file of its own
// in the (private, otherwise empty) output folder and renames it to the output name once it is complete;
// it may also empty that file and write it again from the start (a later row turned out wider). So what
// is read while it runs is only taken once the finished output is seen to begin with every byte that was
// read: until then the bytes given are kept, and a mismatch (or anything else out of the ordinary: no file
// to follow, more than kMostKept bytes) gives up, and the caller imports the finished output the usual way.
class FollowedOutput {
public:
    FollowedOutput(std::string folder, std::string output, const std::atomic<bool>& finished)
        : folder_(std::move(folder)), output_(std::move(output)), finished_(finished)
    {
    }
    ~FollowedOutput()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FollowedOutput(const FollowedOutput&) = delete;
    FollowedOutput& operator=(const FollowedOutput&) = delete;

    // The import's source (TextImportSource); waits for the helper while nothing new is written. After
    // giving up it answers ioErr.
    int16_t Read(int32_t& count, uint8_t* into)
    {
        const size_t wanted = size_t(std::max(count, int32_t(0)));
        count = 0;
        for (;;) {
            if (gaveUp_)
                return ioErr;
            if (final_) {
                const ssize_t n = ReadAt(into, wanted);
                if (n < 0)
                    return GiveUp();
                offset_ += size_t(n);
                count = int32_t(n);
                return n == 0 ? int16_t(eofErr) : int16_t(noErr);
            }
            // Looked at before reading: a read after the helper ended sees all it wrote.
            const bool ended = finished_.load(std::memory_order_acquire);
            if (fd_ < 0)
                OpenWritten();
            if (fd_ >= 0) {
                const ssize_t n = ReadAt(into, wanted);
                if (n < 0)
                    return GiveUp();
                if (n > 0) {
                    if (kept_.size() + size_t(n) > kMostKept)
                        return GiveUp();
                    kept_.append(reinterpret_cast<const char*>(into), size_t(n));
                    offset_ += size_t(n);
                    count = int32_t(n);
                    return noErr;
                }
            }
            if (ended) {
                if (!TakeFinished())
                    return GiveUp();
                continue;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    bool GaveUp() const { return gaveUp_; }
    // After the helper ended well: true when every byte given is the finished output's own.
    bool Confirmed() { return !gaveUp_ && (final_ || TakeFinished()); }

private:
    static constexpr size_t kMostKept = size_t(64) << 20;

    int16_t GiveUp()
    {
        gaveUp_ = true;
        std::string().swap(kept_);
        return ioErr;
    }
    ssize_t ReadAt(uint8_t* into, size_t wanted)
    {
        for (;;) {
            const ssize_t n = ::pread(fd_, into, wanted, off_t(offset_));
            if (n >= 0 || errno != EINTR)
                return n;
        }
    }
    // Opens the file the helper writes: the folder's one entry (the finished output, if it is there).
    void OpenWritten()
    {
        DIR* dir = ::opendir(folder_.c_str());
        if (!dir)
            return;
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            const std::string path = folder_ + "/" + entry->d_name;
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            break;
        }
        ::closedir(dir);
    }
    // Goes over to the finished output once its start is the bytes given: false when it is not.
    bool TakeFinished()
    {
        const int fd = ::open(output_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return false;
        std::vector<char> buffer(size_t(1) << 20);
        size_t at = 0;
        while (at < kept_.size()) {
            const ssize_t n = ::pread(fd, buffer.data(), std::min(buffer.size(), kept_.size() - at), off_t(at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || std::memcmp(buffer.data(), kept_.data() + at, size_t(n)) != 0) {
                ::close(fd);
                return false;
            }
            at += size_t(n);
        }
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
        final_ = true;
        std::string().swap(kept_);
        return true;
    }

    std::string folder_, output_;
    const std::atomic<bool>& finished_;
    int fd_ = -1;
    size_t offset_ = 0;    // the next byte to read
    std::string kept_;     // every byte given while the helper wrote
    bool final_ = false;   // reading the finished output, its start confirmed
    bool gaveUp_ = false;
};

// Runs the helper to write sheet index of the workbook to output, importing its text into the request's
// cells while it writes (FollowedOutput); the finished output is imported the usual way where following it
// gave up. While the helper still runs, the cells read are also cleaned up as ImportCleanup cleans a
// successful import up (*cleaned then set, the label room in the request). The helper's failure is
// answered as libxlSaveSheet answers it, *helperFailed then set and the request's cells as they were.
OSErr SaveAndImportSheet(ImportRec* request, const std::string& workbook, int32_t index, const std::string& folder,
                         const std::string& output, std::string* reason, bool* helperFailed, bool* cleaned)
{
    *helperFailed = false;
    *cleaned = false;
    const std::vector<std::string> arguments = {"-f", workbook, "-w", std::to_string(index), "-o", output};
    CellpumpRunRec run;
    std::atomic<bool> finished{false};
    std::thread helper;
    // The helper's thread is waited for however this ends (an exception from the import included).
    struct JoinOnExit {
        std::thread& thread;
        ~JoinOnExit()
        {
            if (thread.joinable())
                thread.join();
        }
    } joinOnExit{helper};
    try {
        helper = std::thread([&run, &finished, &arguments] {
            const TemporaryItemScope blocked;   // a signal goes to the main thread, which holds the items
            run = RunCellpump(arguments);
            finished.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        run = RunCellpump(arguments);   // no thread to spare: the helper runs first
        finished.store(true, std::memory_order_release);
    }
    // The cells as they were, put back if the helper fails (the block is most often empty).
    Handle before = request->cells;
    OSErr status = HandToHand(&before) == noErr && before ? OSErr(noErr) : OSErr(kCellNoMemory);
    if (status != noErr)
        before = nullptr;
    FollowedOutput follower(folder, output, finished);
    if (status == noErr)
        status = TextImportFrom(request, [&follower](int32_t& count, uint8_t* into) { return follower.Read(count, into); });
    // A sound block's cleanup shows no alert: done now, while the helper may still be writing, and so is
    // the cells' text where the caller wants it.
    if (status == noErr && CellSanity(request->cells) == noErr) {
        ImportCleanup(request->cells, noErr, true, &request->labelRoom, &request->leftOut);
        *cleaned = true;
        if (request->cellsText && !CellRangeToUTF8(request->cells, int16_t(request->labelRoom & 1 ? 1 : 0),
                                                   int16_t(request->labelRoom & 2 ? 1 : 0), request->cellsText))
            request->cellsText->clear();
    }
    if (helper.joinable())
        helper.join();
    if (!run.started || run.status != 0) {
        if (before) {
            const Size size = GetHandleSize(before);
            SetHandleSize(request->cells, size);
            if (MemError() == noErr)
                std::memcpy(*request->cells, *before, size_t(size));
            else
                CellSetSize(request->cells, 0, 0);
            DisposeHandle(before);
        }
        *cleaned = false;
        if (request->cellsText)
            request->cellsText->clear();
        *helperFailed = true;
        *reason = run.reason;
        return run.started ? OSErr(kImportMalformed) : OSErr(kImportNoReader);
    }
    if (before)
        DisposeHandle(before);
    if (status == noErr && *cleaned && follower.Confirmed())
        return noErr;
    *cleaned = false;
    request->labelRoom = 0;
    if (request->cellsText)
        request->cellsText->clear();
    return TextImport(request);
}

// Imports sheet index of the workbook: steps shared by the import and the link refresh. A helper that
// fails is reported unless told otherwise (quietly: its status only, nothing changed).
OSErr ImportSheet(ImportRec* request, const std::string& workbook, int32_t index, const std::string& name,
                  bool quietly = false)
{
    PrivateFolder folder;
    if (folder.Path().empty())
        return ioErr;
    // A fixed name inside the private folder: whatever the sheet is called, nothing is written elsewhere.
    const std::string output = (std::filesystem::path(folder.Path()) / "sheet.txt").string();
    std::string reason;
    const FSSpec source = request->source;
    const FInfo info = request->finderInfo;
    Str255 outName;
    PString(output, outName);
    FSSpec text{};
    // The output's spec is made before the output exists (it names a file to be).
    OSErr status = FSMakeFSSpec(0, 0, outName, &text);
    if (status == noErr || status == fnfErr) {
        request->source = text;
        request->textKind = kImportTextTab;
        request->readerClosed = 1;
        request->helperText = 1;
        bool helperFailed = false, cleaned = false;
        status = SaveAndImportSheet(request, workbook, index, folder.Path(), output, &reason, &helperFailed, &cleaned);
        request->helperText = 0;
        if (helperFailed) {
            request->source = source;
            request->finderInfo = info;
            request->textKind = kImportTextExcel;
            return quietly ? status : HelperFailed(status, workbook, reason);
        }
        if (!cleaned)
            ImportCleanup(request->cells, status, true, &request->labelRoom, &request->leftOut);
    }
    request->source = source;
    request->finderInfo = info;
    request->textKind = kImportTextExcel;
    if (status == noErr && request->link) {
        Str255 sheet;
        std::string kept = name.substr(0, 31);
        while (!kept.empty() && kept.size() < name.size() && (uint8_t(name[kept.size()]) & 0xC0) == 0x80)
            kept.pop_back();
        PString(kept, sheet);
        SetXL5Info(1, sheet);
    }
    return status;
}

}  // namespace

std::string getPathToCellpumpExecutable()
{
    if (!gCellpumpPath.empty())
        return gCellpumpPath;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return (self.parent_path() / "cellpump").string();
}

CellpumpRunRec RunCellpump(const std::vector<std::string>& arguments)
{
    CellpumpRunRec run;
    const std::string program = getPathToCellpumpExecutable();
    if (program.empty() || ::access(program.c_str(), X_OK) != 0)
        return run;
    std::vector<char*> argv;
    std::string name = "cellpump";
    argv.push_back(name.data());
    std::vector<std::string> args = arguments;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "LANG=", 5) != 0)
            envStrings.emplace_back(*e);
    envStrings.emplace_back("LANG=en_US.UTF-8");
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    pid_t pid = 0;
    int childSlot = -1;
    int spawned = 0;
    {
        // Started and held in one step: a signal that ends the program stops the helper first.
        const ChildStartScope starting;
        spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        if (spawned == 0)
            childSlot = HoldChildProcess(pid);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        return run;
    }
    run.started = true;
    // Both pipes are drained while the child runs: one that fills would stop it.
    std::string log;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (pollfd& f : fds) {
            if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                ::close(f.fd);
                f.fd = -1;
                --open;
                continue;
            }
            if (f.fd == out[0]) {
                if (run.output.size() < kOutputCap)
                    run.output.append(buffer, std::min(size_t(n), kOutputCap - run.output.size()));
            } else {
                log.append(buffer, size_t(n));
                if (log.size() > kErrorCap)
                    log.erase(0, log.size() - kErrorCap);
            }
        }
    }
    for (pollfd& f : fds)
        if (f.fd >= 0)
            ::close(f.fd);
    // Waited for without reaping it, then reaped and let go in one step: a signal in between never meets a
    // process number that another process may have taken by then.
    siginfo_t ended{};
    while (::waitid(P_PID, id_t(pid), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    int wstatus = 0;
    {
        const TemporaryItemScope blocked;
        while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
        }
        ReleaseChildProcess(childSlot);
    }
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.reason = ReasonOf(log);
    return run;
}

OSErr libxlGetWorksheets(const std::string& path, std::vector<std::string>* names, std::string* reason)
{
    names->clear();
    const CellpumpRunRec run = RunCellpump({"-l", "-f", path});
    if (!run.started)
        return kImportNoReader;
    *reason = run.reason;
    if (run.status != 0)
        return kImportMalformed;
    const nlohmann::json list = nlohmann::json::parse(run.output, nullptr, false);
    if (!list.is_array()) {
        *reason = "cellpump's list of sheets could not be read";
        return kImportMalformed;
    }
    for (const auto& sheet : list) {
        if (!sheet.is_object() || !sheet.contains("name") || !sheet["name"].is_string()) {
            *reason = "cellpump's list of sheets could not be read";
            return kImportMalformed;
        }
        names->push_back(sheet["name"].get<std::string>());
    }
    return noErr;
}

OSErr libxlSaveSheet(const std::string& path, int32_t index, const std::string& output, std::string* reason)
{
    const CellpumpRunRec run = RunCellpump({"-f", path, "-w", std::to_string(index), "-o", output});
    if (!run.started)
        return kImportNoReader;
    *reason = run.reason;
    return run.status == 0 ? OSErr(noErr) : OSErr(kImportMalformed);
}

OSErr libXLImportExcelFile(ImportRec* request)
{
    std::string workbook;
    if (PathOf(request->source, &workbook) != noErr)
        return fnfErr;
    // A sheet taken by its number (or the first, where no one is asked) with no link to record needs no
    // name: the helper then runs once, as listing the sheets reads every one of them and costs more than
    // writing one out. A failure goes the long way, whose list tells what was wrong.
    const std::string& choice = gImportSheetChoice;
    const bool numbered = choice.size() < 6 && std::all_of(choice.begin(), choice.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!request->link && numbered && (choice.empty() ? ShowNoWindows != 0 : std::stoi(choice) >= 1)) {
        const int32_t index = choice.empty() ? 0 : std::stoi(choice) - 1;
        if (ImportSheet(request, workbook, index, std::string(), true) == noErr)
            return noErr;
    }
    std::vector<std::string> names;
    std::string reason;
    if (OSErr err = libxlGetWorksheets(workbook, &names, &reason)) {
        CellSetSize(request->cells, 0, 0);
        return HelperFailed(err, workbook, reason);
    }
    if (names.empty()) {
        // Nothing to import: said, as a silent no-op would read as success.
        AlertWithFile(kMessageNoSheets, workbook, "");
        return noErr;
    }
    const int32_t index = SelectSheetToImport(request, names);
    if (index < 0 && !gImportSheetChoice.empty()) {
        // A sheet asked for by number or name that the workbook lacks: said, not taken for a cancel.
        AlertWithFile(kMessageNoSuchSheet, workbook, gImportSheetChoice);
        return paramErr;
    }
    if (index < 0)
        return noErr;
    return ImportSheet(request, workbook, index, names[size_t(index)]);
}

OSErr libXLUpdateExcelLink(ImportRec* request, const unsigned char* name)
{
    if (!name)
        return fnfErr;
    const std::string wanted(reinterpret_cast<const char*>(name + 1), name[0]);
    std::string workbook;
    if (PathOf(request->source, &workbook) != noErr)
        return fnfErr;
    std::vector<std::string> names;
    std::string reason;
    if (libxlGetWorksheets(workbook, &names, &reason) != noErr)
        return fnfErr;
    const auto at = std::find(names.begin(), names.end(), wanted);   // literal and case-sensitive; the first
    if (at == names.end())
        return fnfErr;
    request->link = 1;
    request->newSheet = 0;
    const OSErr status = ImportSheet(request, workbook, int32_t(at - names.begin()), wanted);
    return status == kImportMalformed || status == kImportNoReader ? OSErr(fnfErr) : status;
}
