// TemporaryItems.cpp - the table of items held for removal on signals, and the handler (see the header).
#include "toolbox/files/TemporaryItems.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ctime>
#include <unistd.h>

namespace {

// The signals that end a program by default and that a user, a terminal or the system sends to end it. The
// fault signals are not among them: a sanitizer or a debugger takes those.
constexpr int kCaughtSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU};

// A slot: 0 free, 1 being filled (not yet an item: the handler passes it), 2 held.
struct ItemSlot {
    std::atomic<int> state{0};
    TemporaryItemKind kind = TemporaryItemKind::kFile;
    char path[PATH_MAX + 1] = {};
};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");
static_assert(std::atomic<pid_t>::is_always_lock_free, "read in a signal handler");

ItemSlot gItems[kMostTemporaryItems];
std::atomic<pid_t> gChildren[kMostHeldChildren];
std::atomic<int> gChildrenStarting{0};   // ChildStartScope objects alive

sigset_t CaughtSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kCaughtSignals)
        sigaddset(&set, signal);
    return set;
}

// Removes the entries of the folder (one level: the items put there are plain files), then the folder.
void RemoveFolder(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buffer[4096];
        for (;;) {
            const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (long at = 0; at < n;) {
                // struct linux_dirent64: inode 8, offset 8, record length 2, type 1, then the name.
                uint16_t length = 0;
                std::memcpy(&length, buffer + at + 16, sizeof length);
                const char* name = buffer + at + 19;
                if (!(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))))
                    ::unlinkat(fd, name, 0);
                if (length == 0)
                    break;
                at += length;
            }
        }
        ::close(fd);
    }
    ::rmdir(path);
}

void RemoveAndEnd(int signal)
{
    const int savedErrno = errno;
    // A child being started on another thread is held once its start returns.
    for (int wait = 0; wait < 2000 && gChildrenStarting.load(std::memory_order_acquire) > 0; ++wait) {
        const timespec millisecond{0, 1000000};
        ::nanosleep(&millisecond, nullptr);
    }
    for (std::atomic<pid_t>& child : gChildren) {
        const pid_t pid = child.load(std::memory_order_acquire);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    for (ItemSlot& item : gItems) {
        if (item.state.load(std::memory_order_acquire) != 2)
            continue;
        if (item.kind == TemporaryItemKind::kFolder)
            RemoveFolder(item.path);
        else
            ::unlink(item.path);
    }
    // The action went back to the default on entry (SA_RESETHAND) and the signal is blocked while this runs:
    // raised again, it ends the program as soon as the handler returns.
    ::raise(signal);
    errno = savedErrno;
}

// Eight letters and digits nobody else is likely to be using.
std::string RandomLetters()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[8];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != ssize_t(sizeof bytes)) {
        static std::atomic<unsigned> counter{0};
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

}  // namespace

void RemoveTemporaryItemsOnSignals()
{
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigfillset(&action.sa_mask);   // every other signal waits while the first one cleans up
    for (int signal : kCaughtSignals) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) == 0 && !(previous.sa_flags & SA_SIGINFO) &&
            previous.sa_handler == SIG_DFL)
            ::sigaction(signal, &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

TemporaryItemScope::TemporaryItemScope()
{
    const sigset_t caught = CaughtSet();
    pthread_sigmask(SIG_BLOCK, &caught, &saved_);
}

TemporaryItemScope::~TemporaryItemScope()
{
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

int HoldTemporaryItem(const std::string& path, TemporaryItemKind kind)
{
    if (path.empty() || path.size() > PATH_MAX || path.find('\0') != std::string::npos)
        return -1;
    for (int i = 0; i < kMostTemporaryItems; ++i) {
        int free = 0;
        if (!gItems[i].state.compare_exchange_strong(free, 1, std::memory_order_acq_rel))
            continue;
        gItems[i].kind = kind;
        std::memcpy(gItems[i].path, path.c_str(), path.size() + 1);
        gItems[i].state.store(2, std::memory_order_release);
        return i;
    }
    return -1;
}

void ReleaseTemporaryItem(int& slot)
{
    if (slot >= 0 && slot < kMostTemporaryItems)
        gItems[slot].state.store(0, std::memory_order_release);
    slot = -1;
}

std::string HeldTemporaryItem(int slot)
{
    if (slot < 0 || slot >= kMostTemporaryItems || gItems[slot].state.load(std::memory_order_acquire) != 2)
        return {};
    return gItems[slot].path;
}

ChildStartScope::ChildStartScope()
{
    gChildrenStarting.fetch_add(1, std::memory_order_acq_rel);
}

ChildStartScope::~ChildStartScope()
{
    gChildrenStarting.fetch_sub(1, std::memory_order_acq_rel);
}

int HoldChildProcess(pid_t child)
{
    if (child <= 0)
        return -1;
    for (int i = 0; i < kMostHeldChildren; ++i) {
        pid_t free = 0;
        if (gChildren[i].compare_exchange_strong(free, child, std::memory_order_acq_rel))
            return i;
    }
    return -1;
}

void ReleaseChildProcess(int& slot)
{
    if (slot >= 0 && slot < kMostHeldChildren)
        gChildren[slot].store(0, std::memory_order_release);
    slot = -1;
}

std::string CreateTemporaryBeside(const std::string& path, int* slot)
{
    constexpr const char* kTag = ".corvantine-save-";
    constexpr size_t kNameMost = 255, kTagBytes = 17, kRandomBytes = 8;
    *slot = -1;
    const size_t cut = path.rfind('/');
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    std::string leaf = cut == std::string::npos ? path : path.substr(cut + 1);
    if (leaf.empty()) {
        errno = EISDIR;
        return {};
    }
    size_t keep = std::min(leaf.size(), kNameMost - kTagBytes - kRandomBytes);
    while (keep > 0 && keep < leaf.size() && (uint8_t(leaf[keep]) & 0xC0) == 0x80)
        --keep;
    leaf.resize(keep);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string made = folder + leaf + kTag + RandomLetters();
        const TemporaryItemScope blocked;
        int held = HoldTemporaryItem(made, TemporaryItemKind::kFile);
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            *slot = held;
            return made;
        }
        const int openErrno = errno;
        ReleaseTemporaryItem(held);
        if (openErrno != EEXIST) {
            errno = openErrno;
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

std::string DocumentNameOfTemporary(const std::string& leaf)
{
    constexpr size_t kTail = 17 + 8;   // ".corvantine-save-" and the random letters
    if (leaf.size() > kTail && leaf.compare(leaf.size() - kTail, 17, ".corvantine-save-") == 0)
        return leaf.substr(0, leaf.size() - kTail);
    return leaf;
}
