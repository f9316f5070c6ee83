// OutputFile.cpp - the output path followed to what it names, temporary files, and their removal on signals.
#include "cellpump/OutputFile.h"

#include "cellpump/SheetText.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cellpump {

namespace {

// Every signal whose default action ends the program, and that a handler can catch: the ones a user
// sends (kill, the terminal, resource limits, timers) and the ones a fault raises. SIGKILL cannot be
// caught. The real-time signals, which end the program too, are taken from SIGRTMIN at run time.
constexpr int kCaughtSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
                                  SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT,
                                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS};

template <class Each>
void ForEachCaughtSignal(Each each)
{
    for (int signal : kCaughtSignals)
        each(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        each(signal);
}

// The kernel's own bound on the links in one path.
constexpr int kMaxLinks = 40;

// The one temporary file a signal handler removes: its path, saved before the file is made, and
// whether it may exist. Written by the thread that makes the file, read by a handler on any thread.
char gTemporaryPath[PATH_MAX + 1];
std::atomic<bool> gTemporaryHeld{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

void RemoveTemporaryAndEnd(int signal)
{
    int savedErrno = errno;
    if (gTemporaryHeld.load(std::memory_order_acquire))
        ::unlink(gTemporaryPath);
    // The action went back to the default on entry (SA_RESETHAND), and the signal is blocked while
    // this runs: raised again, it ends the program the moment the handler returns.
    ::raise(signal);
    errno = savedErrno;
}

// Saves path for the handler; false when it cannot (another temporary file is held, or the path
// is too long for the buffer), and the file then goes without that protection.
bool HoldTemporary(const std::string& path)
{
    if (path.size() >= sizeof gTemporaryPath || gTemporaryHeld.load(std::memory_order_acquire))
        return false;
    std::memcpy(gTemporaryPath, path.c_str(), path.size() + 1);
    gTemporaryHeld.store(true, std::memory_order_release);
    return true;
}

void ReleaseTemporary(bool& held)
{
    if (held)
        gTemporaryHeld.store(false, std::memory_order_release);
    held = false;
}

// Six letters for a file name that nobody else is likely to be using.
std::string RandomLetters()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != ssize_t(sizeof bytes)) {
        static unsigned counter = 0;
        uint64_t mix = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15u ^
                       (uint64_t(::getpid()) << 20) ^ ++counter;
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(mix >> 56);
            mix = mix * 6364136223846793005u + 1442695040888963407u;
        }
    }
    std::string letters;
    for (unsigned char byte : bytes)
        letters.push_back(kLetters[byte % (sizeof kLetters - 1)]);
    return letters;
}

// Makes a new file ".cellpump-XXXXXX" in folder ("" or ending in '/') with mode less the umask,
// saved for the signal handler first (held says whether it was). -1 with errno on failure.
int CreateTemporaryIn(const std::string& folder, mode_t mode, std::string& path, bool& held)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + ".cellpump-" + RandomLetters();
        held = HoldTemporary(path);
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        int openErrno = errno;
        ReleaseTemporary(held);
        if (openErrno != EEXIST) {
            errno = openErrno;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// A file without a name in the temporary folder, gone when closed; -1 with errno on failure.
int OpenScratch()
{
    const char* folder = std::getenv("TMPDIR");
    std::string tmp = folder && *folder ? folder : "/tmp";
    int fd = ::open(tmp.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // A file system without unnamed files: a named one, its name removed at once.
    std::string path;
    bool held = false;
    fd = CreateTemporaryIn(tmp + "/", 0600, path, held);
    if (fd >= 0)
        ::unlink(path.c_str());
    ReleaseTemporary(held);
    return fd;
}

// The target of the link at path: relative targets count from the link's folder.
bool ReadLink(const std::string& path, std::string& next)
{
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0)
        return false;
    if (size_t(n) == buffer.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::string target(buffer.data(), size_t(n));
    size_t slash = path.rfind('/');
    next = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    return true;
}

FileIdentity IdentityOfStat(const struct stat& info)
{
    return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return IdentityOfStat(info);
}

void RemoveTemporaryFilesOnSignals()
{
    struct sigaction action{};
    action.sa_handler = RemoveTemporaryAndEnd;
    action.sa_flags = SA_RESETHAND;
    // Every other signal waits while the handler runs: the first one removes the file and ends the program.
    sigfillset(&action.sa_mask);
    ForEachCaughtSignal([&](int signal) {
        struct sigaction previous{};
        // A signal the process was started ignoring (nohup), or that another handler already takes (a
        // sanitizer's), stays as it is.
        if (::sigaction(signal, nullptr, &previous) == 0 && !(previous.sa_flags & SA_SIGINFO) &&
            previous.sa_handler == SIG_DFL)
            ::sigaction(signal, &action, nullptr);
    });
}

OutputFile::~OutputFile()
{
    Discard();
}

bool OutputFile::Fail(std::string& error, const std::string& reason)
{
    error = "cannot write \"" + path_ + "\": " + reason;
    Discard();
    return false;
}

void OutputFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (deviceFd_ >= 0)
        ::close(deviceFd_);
    deviceFd_ = -1;
    if (!temporaryPath_.empty())
        ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    ReleaseTemporary(held_);
}

bool OutputFile::Open(const std::string& path, const std::optional<FileIdentity>& workbook, std::string& error)
{
    Discard();
    path_ = path;
    if (path.empty() || path.back() == '/')
        return Fail(error, "not a file name");
    // What the kernel reaches through path, to hold the links followed below to.
    std::optional<FileIdentity> reached = IdentityOf(path);
    if (reached && workbook && *reached == *workbook)
        return Fail(error, "it is the workbook being read");

    std::string target = path;
    struct stat info{};
    bool exists = false;
    for (int links = 0;; ++links) {
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno != ENOENT)
                return Fail(error, std::strerror(errno));
            break;
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            break;
        }
        if (links == kMaxLinks)
            return Fail(error, std::strerror(ELOOP));
        if (!ReadLink(target, target))
            return Fail(error, std::strerror(errno));
    }
    if (exists && S_ISDIR(info.st_mode))
        return Fail(error, "it is a folder");
    // A file the user may not write is not replaced, as the shell's ">" would not write it either; one
    // that nobody may write is left alone even by root, for whom the kernel checks no bits.
    if (exists && S_ISREG(info.st_mode) &&
        ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return Fail(error, "it is not writable");

    // A file with a name of its own (the links above lead where the kernel goes): made beside it
    // and renamed over it. A link the kernel follows elsewhere (those under /proc) goes as a device.
    bool named = exists ? S_ISREG(info.st_mode) && reached == IdentityOfStat(info) : !reached;
    if (named) {
        target_ = target;
        keepMode_ = exists;
        mode_ = info.st_mode & 07777;
        size_t slash = target.rfind('/');
        std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
        // A replacement is private until it takes the old file's bits; a new file gets 0666 less
        // the umask from the kernel, as any file a program creates.
        fd_ = CreateTemporaryIn(folder, exists ? 0600 : 0666, temporaryPath_, held_);
        if (fd_ < 0) {
            temporaryPath_.clear();
            return Fail(error, std::strerror(errno));
        }
        return true;
    }

    deviceFd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (deviceFd_ < 0)
        return Fail(error, std::strerror(errno));
    fd_ = OpenScratch();
    if (fd_ < 0)
        return Fail(error, std::string("no scratch file in the temporary folder: ") + std::strerror(errno));
    return true;
}

bool OutputFile::Commit(std::string& error)
{
    if (deviceFd_ >= 0) {
        struct stat info{};
        if (::fstat(deviceFd_, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(deviceFd_, 0) != 0)
            return Fail(error, std::strerror(errno));
        if (::lseek(fd_, 0, SEEK_SET) != 0)
            return Fail(error, std::strerror(errno));
        FdOutput device(deviceFd_, path_);
        std::vector<char> buffer(size_t(1) << 20);
        for (;;) {
            ssize_t n = ::read(fd_, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Fail(error, std::strerror(errno));
            if (n == 0)
                break;
            if (!device.Write(buffer.data(), size_t(n), error)) {
                Discard();
                return false;
            }
        }
        int fd = std::exchange(deviceFd_, -1);
        if (::close(fd) != 0)
            return Fail(error, std::strerror(errno));
        Discard();
        return true;
    }
    if (fd_ < 0)
        return Fail(error, "not open");
    if (keepMode_ && ::fchmod(fd_, mode_) != 0)
        return Fail(error, std::strerror(errno));
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 || ::rename(temporaryPath_.c_str(), target_.c_str()) != 0)
        return Fail(error, std::strerror(errno));
    temporaryPath_.clear();
    ReleaseTemporary(held_);
    return true;
}

}  // namespace cellpump
