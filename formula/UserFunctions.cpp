// UserFunctions.cpp - user functions run as child processes (see the header).
#include "formula/UserFunctions.h"

#include "core/CellBlock.h"
#include "core/ResourceStrings.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "toolbox/appleevents/ExternalEvents.h"
#include "toolbox/appleevents/IACParameters.h"
#include "toolbox/appleevents/ScriptingBus.h"
#include "toolbox/resources/ShareFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

// Finds a user function's executable by name, runs it as a child process and stores what it
// returns as cells of a formula stack entry. GetUserFunctionScript turns the name into a real path
// held in a handle, and ExecuteUserFunction spawns that path and polls until the child ends or its
// time is up. During the wait the child's events reach the handlers at the end, which read
// parameters from pFunctionSpecArray and store rows through pFunctionDest. Printed output is
// stored only after a normal exit with status 0. InstallUserFunctionHandlers has to run before a
// child can get answers to its events.
extern char** environ;

// Owned here and replaced by each run. It holds plain bytes with no length prefix or NUL, and
// stays null when a run leaves no message, as when the child could not be started.
Handle hUserFunctionError = nullptr;
// Set only while ExecuteUserFunction runs a child. StoreCell uses it unchecked, so the entry
// points test it first.
FormulaStackEntry* pFunctionDest = nullptr;
double gUserFunctionSeconds = 10;

namespace {

constexpr AEEventClass kUserFunctionClass = FOUR_CHAR_CODE("QVUF");
constexpr AEKeyword kRowKeyword = FOUR_CHAR_CODE("ROWN");
constexpr AEKeyword kValueKeyword = FOUR_CHAR_CODE("SETO");
constexpr DescType kTypeExtended = FOUR_CHAR_CODE("exte");
constexpr int16_t kUserFunctionTexts = 2200;
// Stays below 32,767, so a row number within this limit survives StoreCell's cast to int16_t.
constexpr int32_t kMostResultRows = 32000;

// When the new handle cannot be made the message is lost, but the caller's status still reports
// the failure.
void SetError(const std::string& text)
{
    DisposeHandle(hUserFunctionError);
    hUserFunctionError = NewHandle(Size(text.size()));
    if (hUserFunctionError && !text.empty())
        std::memcpy(*hUserFunctionError, text.data(), text.size());
}

// A handler's failure e: the text of item e of 'STR#' 2200 as 'errs', and e as its result.
OSErr Fail(AppleEvent* reply, int16_t e)
{
    // e serves as both string index and result code, so the numbers the handlers pass must keep
    // matching the string list.
    Str255 text{};
    QVGetIndString(text, kUserFunctionTexts, e);
    if (text[0] > 0)
        AEPutParamPtr(reply, keyErrorString, FOUR_CHAR_CODE("TEXT"), text + 1, text[0]);
    return e;
}

// Entry 0 of the array is a header whose column field carries the parameter count; the parameters
// themselves are entries 1 to count.
int32_t ParameterCount() { return pFunctionSpecArray ? pFunctionSpecArray[0].column : 0; }

// The last row of a parameter's block: 0 for a scalar, else its rows down to sourceMax.
int32_t LastRow(const FormulaStackEntry& p)
{
    if (p.flags & kValueScalar)
        return 0;
    return sourceMax;
}

// The bound matters for a text that fills its 255 bytes with no NUL among them.
std::string CellText(const CellValueRec& cell) { return std::string(cell.text, strnlen(cell.text, 255)); }

// A cell of a returned value at row of the destination column.
OSErr StoreCell(int32_t row, DescType type, const std::string& bytes)
{
    // Zeroed first, so a shorter text copied in below is followed by a NUL.
    CellValueRec cell{};
    if (type == FOUR_CHAR_CODE("TEXT") || type == FOUR_CHAR_CODE("utf8")) {
        const size_t n = std::min<size_t>(bytes.size(), 255);
        std::memcpy(cell.text, bytes.data(), n);
        cell.flags = kCellText;
    } else if ((type == FOUR_CHAR_CODE("doub") || type == kTypeExtended) && bytes.size() >= 8) {
        // Both number types carry a double in their first 8 bytes; an extended item may be 10
        // bytes long, and the rest is ignored. Copying avoids an unaligned read.
        double v;
        std::memcpy(&v, bytes.data(), 8);
        cell.n.number = v;
        cell.flags = kCellNumber;
    } else if (type == FOUR_CHAR_CODE("long") && bytes.size() == 4) {
        int32_t v;
        std::memcpy(&v, bytes.data(), 4);
        cell.n.number = v;
        cell.flags = kCellNumber;
    } else {
        // An unknown type or a wrong size leaves the row as it was and is no error, so one odd
        // list item does not end the whole result.
        return noErr;   // skipped
    }
    return CellBufferSet(pFunctionDest->block, &cell, int16_t(row), pFunctionDest->column);
}

// A name's path inside folder: a ':' is a subfolder; false for a name that could leave it.
bool NamePath(const std::string& folder, const std::string& name, std::string* path)
{
    // Only ':' may separate folders. "Stats:Mean" becomes folder/Stats/Mean, while a '/' anywhere
    // refuses the name.
    if (name.empty() || name.find('/') != std::string::npos)
        return false;
    std::string relative;
    std::stringstream steps(name);
    std::string step;
    bool first = true;
    // An empty step, as in "a::b", is refused, and so is one starting with a dot, which covers "."
    // and "..".
    while (std::getline(steps, step, ':')) {
        if (step.empty() || step[0] == '.')
            return false;
        relative += (first ? "" : "/") + step;
        first = false;
    }
    // getline yields no empty last step for "Stats:", so the trailing colon needs its own test.
    if (name.back() == ':')
        return false;
    *path = folder + "/" + relative;
    return true;
}

// The returned value the child wrote: lines of numbers or texts.
void StoreOutput(const std::string& out)
{
    std::vector<std::string> lines;
    std::stringstream s(out);
    std::string line;
    while (std::getline(s, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    // Trailing blank lines are dropped, so "5" followed by two line ends still counts as one
    // value. Blank lines further up keep their row and are stored as empty texts.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.empty())
        return;   // the rows stored with 'SRET' are the result
    auto store = [](int32_t row, const std::string& text) {
        char* end = nullptr;
        // A line is a number only when strtod consumes all of it: "12" is one, "12 kg" is a text.
        // Unlike str2ext, strtod also accepts "inf", "nan" and "0x10".
        const double v = std::strtod(text.c_str(), &end);
        if (!text.empty() && end && *end == '\0')
            StoreCell(row, FOUR_CHAR_CODE("doub"), std::string(reinterpret_cast<const char*>(&v), 8));
        else
            StoreCell(row, FOUR_CHAR_CODE("TEXT"), text);
    };
    // A single line becomes a scalar, kept in row 0 and flagged; several lines fill rows 1 upward.
    // Three lines go to rows 1, 2 and 3, and lines past the row limit are dropped.
    if (lines.size() == 1) {
        store(0, lines[0]);
        pFunctionDest->flags |= kValueScalar;
        return;
    }
    for (size_t i = 0; i < lines.size() && int32_t(i) < kMostResultRows; ++i)
        store(int32_t(i + 1), lines[i]);
}

// Makes the 32 hexadecimal digits that identify one run, given both to the scripting bus and to
// the child's environment.
std::string Token()
{
    std::random_device device;
    std::string token;
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i)
        token += kDigits[device() % 16];
    return token;
}

// Reads until nothing is waiting, so the descriptor must be non-blocking; otherwise the wait loop
// would hang here while the child is silent.
void Drain(int fd, std::string* into)
{
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        into->append(buffer, size_t(n));
}

}  // namespace

std::string UserFunctionFolder()
{
    const std::string data = UserDataFolderPath();
    // An empty result means there is no user data folder; GetUserFunctionScript answers that as
    // not found.
    return data.empty() ? std::string() : data + "/User Functions";
}

OSErr GetUserFunctionScript(const char* name, Handle* script)
{
    *script = nullptr;
    const std::string folder = UserFunctionFolder();
    std::string path;
    if (!name || folder.empty() || !NamePath(folder, name, &path))
        return kUserFunctionNotFound;
    char realFolder[PATH_MAX], realFile[PATH_MAX];
    // realpath resolves symbolic links on both sides, so the comparison below is between real
    // locations: a link in the folder that leads outside it is not found.
    if (!realpath(folder.c_str(), realFolder) || !realpath(path.c_str(), realFile))
        return kUserFunctionNotFound;
    // The closing slash keeps a sibling folder whose name merely begins the same from matching.
    const std::string inside = std::string(realFolder) + "/";
    struct stat st{};
    if (std::strncmp(realFile, inside.c_str(), inside.size()) != 0 || stat(realFile, &st) != 0 ||
        !S_ISREG(st.st_mode) || access(realFile, X_OK) != 0)
        return kUserFunctionNotFound;
    // The handle receives the path without a NUL, and ExecuteUserFunction takes its length from
    // the handle size. The caller keeps ownership, as running the script does not dispose it.
    const size_t length = std::strlen(realFile);
    *script = NewHandle(Size(length));
    if (!*script)
        return kFormulaErrMemory;
    std::memcpy(**script, realFile, length);
    return noErr;
}

OSErr ExecuteUserFunction(Handle script, FormulaStackEntry* dest)
{
    // Cleared before anything can fail, so an early return never leaves the message of a previous
    // run.
    DisposeHandle(hUserFunctionError);
    hUserFunctionError = nullptr;
    if (!script || !dest)
        return kUserFunctionFailed;
    const std::string path(*script, size_t(GetHandleSize(script)));
    const std::string token = Token();
    std::vector<std::string> env;
    // Inherited values of the two variables are left out, so the child sees only the ones added
    // below. The lengths 23 and 31 include the '='.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "CORVANTINE_BUS_ADDRESS=", 23) != 0 && std::strncmp(*e, "CORVANTINE_USER_FUNCTION_TOKEN=", 31) != 0)
            env.emplace_back(*e);
    env.push_back("CORVANTINE_BUS_ADDRESS=" + ScriptingBusAddress());
    env.push_back("CORVANTINE_USER_FUNCTION_TOKEN=" + token);
    // These pointers lead into the strings of env, which must not change from here until the
    // spawn.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string argv0 = path;
    char* argv[] = {argv0.data(), nullptr};

    // The -1 values let the failure path close just the descriptors that were opened, as when the
    // first pipe succeeds and the second fails.
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        for (int fd : {out[0], out[1], err[0], err[1]})
            if (fd >= 0)
                close(fd);
        return kUserFunctionFailed;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Both pipes are close-on-exec, but dup2 clears that mark on its copies, so the child keeps
    // only descriptors 1 and 2 of them.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The child starts in the folder of its own file, so relative paths in it are resolved there.
    const std::string folder = path.substr(0, path.rfind('/'));
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Announced before the spawn, since the child can be running before its pid is known here; the
    // call is repeated with the pid afterwards.
    ScriptingBusExpectUserFunction(token, 0);
    pFunctionDest = dest;
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0)
        ScriptingBusExpectUserFunction(token, pid);
    // The child has its own copies of the write ends, so the parent's are closed whether or not
    // the spawn worked.
    close(out[1]);
    close(err[1]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    std::string output, errors;
    OSErr status = noErr;
    if (spawned != 0) {
        status = kUserFunctionFailed;
    } else {
        // The call waits for the child, answering its events meanwhile; nothing else of the loop runs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(gUserFunctionSeconds);
        int wstatus = 0;
        bool ended = false, killed = false;
        while (!ended) {
            // Each round answers events and empties both pipes before testing for the end. A child
            // waiting for a reply or blocked on a full pipe could otherwise never finish.
            const size_t answered = AEProcessExternalEvents(kUserFunctionClass);
            Drain(out[0], &output);
            Drain(err[0], &errors);
            if (waitpid(pid, &wstatus, WNOHANG) == pid) {
                ended = true;
                break;
            }
            // Tested after waitpid, so a child that has just ended counts as finished even when
            // the deadline has passed.
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid, SIGKILL);
                // This wait blocks, but only until the kill takes effect; it collects the child so
                // that no zombie remains.
                waitpid(pid, &wstatus, 0);
                killed = true;
                break;
            }
            // Pauses only when no event was answered, so a child asking for many values is not
            // held up 2 ms for each.
            if (!answered)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Collects what the child wrote between the last read and its end.
        Drain(out[0], &output);
        Drain(err[0], &errors);
        const std::string firstLine = errors.substr(0, errors.find('\n'));
        const std::string name = path.substr(path.rfind('/') + 1);
        // Tested first because the SIGKILL sent above would also show up as a signal. The exit
        // status further down has meaning only once the signal case is ruled out.
        if (killed) {
            status = kUserFunctionScriptError;
            // The message shows whole seconds: a limit of 2.5 reads as 2.
            SetError("The user function " + name + " did not finish within " +
                     std::to_string(int(gUserFunctionSeconds)) + " seconds.");
        } else if (WIFSIGNALED(wstatus)) {
            status = kUserFunctionScriptError;
            SetError("The user function " + name + " was stopped by signal " + std::to_string(WTERMSIG(wstatus)) +
                     "." + (firstLine.empty() ? "" : "\r" + firstLine));
        } else if (WEXITSTATUS(wstatus) != 0) {
            status = kUserFunctionScriptError;
            SetError("The user function " + name + " failed with status " + std::to_string(WEXITSTATUS(wstatus)) +
                     "." + (firstLine.empty() ? "" : "\r" + firstLine));
        } else {
            StoreOutput(output);
        }
    }
    close(out[0]);
    close(err[0]);
    // Reached after a failed spawn as well. With pFunctionDest null again, a later 'SRET' is
    // refused.
    ScriptingBusEndUserFunction();
    pFunctionDest = nullptr;
    return status;
}

OSErr CopyDescToUFResult(const AEDesc* result)
{
    if (!pFunctionDest || !result)
        return kUserFunctionBadResult;
    const std::string bytes = [&] {
        std::string b(size_t(AEGetDescDataSize(result)), '\0');
        AEGetDescData(result, b.data(), Size(b.size()));
        return b;
    }();
    if (result->descriptorType == typeAEList) {
        int32_t count = 0;
        if (AECountItems(result, &count) != noErr)
            return kUserFunctionBadResult;
        // Item i goes to row i. An item that cannot be read is passed over and its row left
        // untouched, without moving the following ones up.
        for (int32_t i = 1; i <= std::min(count, kMostResultRows); ++i) {
            char item[256];
            DescType type = 0;
            Size size = 0;
            if (AEGetNthPtr(result, i, typeWildCard, nullptr, &type, item, sizeof item, &size) != noErr)
                continue;
            // size reports the item's full length, which can exceed the buffer, so the copy is
            // limited to 256 bytes.
            if (OSErr err = StoreCell(i, type, std::string(item, size_t(std::min<Size>(size, 256)))))
                return err;
        }
        return noErr;
    }
    const DescType type = result->descriptorType;
    if (type == FOUR_CHAR_CODE("TEXT") || type == FOUR_CHAR_CODE("doub") || type == kTypeExtended ||
        type == FOUR_CHAR_CODE("long")) {
        if (OSErr err = StoreCell(0, type, bytes))
            return err;
        pFunctionDest->flags |= kValueScalar;
    }
    return noErr;
}

OSErr HandleGetUFParamCount(const AppleEvent*, AppleEvent* reply, SRefCon)
{
    if (!pFunctionSpecArray)
        return Fail(reply, 1);
    const int32_t count = ParameterCount();
    AEPutParamPtr(reply, keyDirectObject, FOUR_CHAR_CODE("long"), &count, 4);
    return noErr;
}

OSErr HandleGetUFParamRows(const AppleEvent*, AppleEvent* reply, SRefCon)
{
    if (!pFunctionSpecArray)
        return Fail(reply, 1);
    const int32_t rows = sourceMax;
    AEPutParamPtr(reply, keyDirectObject, FOUR_CHAR_CODE("long"), &rows, 4);
    return noErr;
}

OSErr HandleGetUFParam(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    if (!pFunctionSpecArray)
        return Fail(reply, 1);
    int32_t k = 0;
    // The result is ignored on purpose of the next test: without the parameter k stays 0 and is
    // refused as out of range.
    AEGetParamPtr(event, keyDirectObject, FOUR_CHAR_CODE("long"), nullptr, &k, 4, nullptr);
    if (k < 1 || k > ParameterCount())
        return Fail(reply, 2);
    const FormulaStackEntry& p = pFunctionSpecArray[k];
    // A scalar's value is its row 0: it answers as row 1 and as the list's one item.
    const bool scalar = (p.flags & kValueScalar) != 0;
    const int32_t last = scalar ? 1 : LastRow(p);
    int32_t row = 0;
    // The row parameter decides the form of the answer: with it a single cell, without it a list
    // of the whole parameter.
    if (AEGetParamPtr(event, kRowKeyword, FOUR_CHAR_CODE("long"), nullptr, &row, 4, nullptr) == noErr) {
        if (row < 1 || row > last)
            return Fail(reply, 4);
        CellValueRec cell{};
        // A cell that cannot be read, or holds neither number nor text, gives a reply without a
        // value and no error.
        if (CellGet(p.block, &cell, int16_t(scalar ? 0 : row), p.column) != noErr)
            return noErr;
        if (cell.flags & kCellNumber) {
            const double v = cell.n.number;
            AEPutParamPtr(reply, keyDirectObject, kTypeExtended, &v, 8);
        } else if (cell.flags & kCellText) {
            const std::string text = CellText(cell);
            AEPutParamPtr(reply, keyDirectObject, FOUR_CHAR_CODE("TEXT"), text.data(), Size(text.size()));
        }
        return noErr;
    }
    AEDescList list{typeNull, nullptr};
    if (AECreateList(nullptr, 0, false, &list) != noErr)
        return Fail(reply, 3);
    // Such cells add no item here, so items are not numbered by row: with only rows 1 and 3 filled
    // the list has two items.
    for (int32_t i = 1; i <= last; ++i) {
        CellValueRec cell{};
        if (CellGet(p.block, &cell, int16_t(scalar ? 0 : i), p.column) != noErr)
            continue;
        OSErr err = noErr;
        if (cell.flags & kCellNumber) {
            // Pads the double with two zero bytes to the 10 bytes of an extended item; StoreCell
            // reads the same layout back.
            char item[10] = {};
            const double v = cell.n.number;
            std::memcpy(item, &v, 8);
            err = AEPutPtr(&list, 0, kTypeExtended, item, 10);
        } else if (cell.flags & kCellText) {
            const std::string text = CellText(cell);
            err = AEPutPtr(&list, 0, FOUR_CHAR_CODE("TEXT"), text.data(), Size(text.size()));
        }
        if (err != noErr) {
            AEDisposeDesc(&list);
            return Fail(reply, 3);
        }
    }
    // The reply receives its own copy, so the list is disposed whether or not this succeeds.
    const OSErr err = AEPutParamDesc(reply, keyDirectObject, &list);
    AEDisposeDesc(&list);
    return err == noErr ? OSErr(noErr) : Fail(reply, 3);
}

OSErr HandleUFReturnOne(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    if (!pFunctionSpecArray || !pFunctionDest)
        return Fail(reply, 1);
    int32_t row = 0;
    char number[10] = {};
    Size size = 0;
    // A missing parameter, a value shorter than a double and a row outside 0 to 32,000 all get the
    // same answer, before anything is stored.
    if (AEGetParamPtr(event, keyDirectObject, FOUR_CHAR_CODE("long"), nullptr, &row, 4, nullptr) != noErr ||
        AEGetParamPtr(event, kValueKeyword, kTypeExtended, nullptr, number, sizeof number, &size) != noErr ||
        size < 8 || row < 0 || row > kMostResultRows)
        return Fail(reply, 3);
    if (StoreCell(row, kTypeExtended, std::string(number, 8)) != noErr)
        return Fail(reply, 3);
    return noErr;
}

OSErr InstallUserFunctionHandlers()
{
    const struct {
        AEEventID id;
        AEEventHandlerProcPtr handler;
    } handlers[] = {{FOUR_CHAR_CODE("GETP"), HandleGetUFParam},
                    {FOUR_CHAR_CODE("PCNT"), HandleGetUFParamCount},
                    {FOUR_CHAR_CODE("PROW"), HandleGetUFParamRows},
                    {FOUR_CHAR_CODE("SRET"), HandleUFReturnOne}};
    // Stops at the first failure and returns its code; handlers installed before it stay
    // installed.
    for (const auto& h : handlers)
        if (OSErr err = AEInstallEventHandler(kUserFunctionClass, h.id, NewAEEventHandlerUPP(h.handler), nullptr, false))
            return err;
    return noErr;
}
