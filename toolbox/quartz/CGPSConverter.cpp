// CGPSConverter.cpp - PostScript to PDF through a Ghostscript child process.
//
// One conversion:
//  (1) a folder from mkdtemp (0700) holds in.eps (0600) and the child's out.pdf; both and the folder are
//      removed on every path out;
//  (2) the child gets an argument vector (never a shell), stdin/stdout/stderr on /dev/null, its own
//      process group, an address-space limit and a CPU limit; the parent kills it at the time limit;
//  (3) only an exit status of 0 and an output that begins with "%PDF-" count as a conversion.
#include "toolbox/quartz/CGPSConverter.h"

#include "toolbox/quartz/QuartzPrivate.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct CGPSConverter {
    std::string program;
    int32_t timeLimitSeconds;
    uint64_t memoryBytes;
};

namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr long kPollNanoseconds = 10 * 1000 * 1000;   // 10 ms between looks at the child

// Removes the conversion's folder and what it holds.
class TempFolder {
public:
    TempFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/corvantine-ps-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back(0);
        if (mkdtemp(buf.data()))
            path_ = buf.data();
    }
    ~TempFolder()
    {
        if (path_.empty())
            return;
        unlink(In().c_str());
        unlink(Out().c_str());
        rmdir(path_.c_str());
    }
    bool Ok() const { return !path_.empty(); }
    std::string In() const { return path_ + "/in.eps"; }
    std::string Out() const { return path_ + "/out.pdf"; }

private:
    std::string path_;
};

bool WriteAll(int fd, const uint8_t* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

bool WritePrivateFile(const std::string& path, const void* data, size_t size)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size);
    return close(fd) == 0 && ok;
}

// The program's path: as given when it holds a slash, else the first executable of that name in PATH.
// Found before the fork, since the child may only make async-signal-safe calls.
std::string ResolveProgram(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

// Runs in the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void ExecChild(const char* program, char* const argv[], int devNull, uint64_t memoryBytes,
                            int32_t seconds)
{
    setpgid(0, 0);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    const rlimit memory{rlim_t(memoryBytes), rlim_t(memoryBytes)};
    setrlimit(RLIMIT_AS, &memory);
    const rlimit cpu{rlim_t(seconds) + 1, rlim_t(seconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    execv(program, argv);
    _exit(127);
}

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Waits for the child until the deadline, killing it (and its group) when it is not done by then. True
// when it exited by itself with status 0.
bool WaitForChild(pid_t pid, int32_t seconds)
{
    const double deadline = Now() + seconds;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR)
            return false;
        if (Now() >= deadline) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        const timespec pause{0, kPollNanoseconds};
        nanosleep(&pause, nullptr);
    }
}

bool RunConverter(const CGPSConverter& c, const TempFolder& folder)
{
    const std::string program = ResolveProgram(c.program);
    if (program.empty())
        return false;
    const std::string output = "-sOutputFile=" + folder.Out();
    const std::string input = folder.In();
    std::vector<std::string> args = {program, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                                     "-sDEVICE=pdfwrite", output, "-f", input};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0)
        ExecChild(program.c_str(), argv.data(), devNull, c.memoryBytes, c.timeLimitSeconds);
    close(devNull);
    if (pid < 0)
        return false;
    return WaitForChild(pid, c.timeLimitSeconds);
}

// Reads the output file whole; empty when it is missing or not a PDF.
std::vector<uint8_t> ReadOutput(const std::string& path)
{
    std::vector<uint8_t> bytes;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return bytes;
    uint8_t buffer[kChunk];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n < 0)
                bytes.clear();
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    close(fd);
    if (bytes.size() < 5 || std::memcmp(bytes.data(), "%PDF-", 5) != 0)
        bytes.clear();
    return bytes;
}

bool Deliver(CGDataConsumerRef consumer, const std::vector<uint8_t>& bytes)
{
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
        const size_t n = std::min(kChunk, bytes.size() - at);
        if (consumer->callbacks.putBytes(consumer->info, bytes.data() + at, n) != n)
            return false;
    }
    return true;
}

}  // namespace

CGPSConverterRef CGPSConverterCreate(void*, const CGPSConverterCallbacks*, const void*)
{
    const PSConverterLimitsRec limits{"gs", kPSConverterTimeLimit, kPSConverterMemoryLimit};
    return CGPSConverterCreateWithLimits(&limits);
}

CGPSConverterRef CGPSConverterCreateWithLimits(const PSConverterLimitsRec* limits)
{
    if (!limits || !limits->program || limits->timeLimitSeconds <= 0)
        return nullptr;
    return new CGPSConverter{limits->program, limits->timeLimitSeconds, limits->memoryBytes};
}

void CGPSConverterRelease(CGPSConverterRef converter)
{
    delete converter;
}

bool CGPSConverterConvert(CGPSConverterRef converter, CGDataProviderRef provider, CGDataConsumerRef consumer,
                          const void*)
{
    if (!converter || !provider || !consumer || !consumer->callbacks.putBytes || !provider->data)
        return false;
    const TempFolder folder;
    if (!folder.Ok() || !WritePrivateFile(folder.In(), provider->data, provider->size))
        return false;
    if (!RunConverter(*converter, folder))
        return false;
    const std::vector<uint8_t> pdf = ReadOutput(folder.Out());
    return !pdf.empty() && Deliver(consumer, pdf);
}
