// ParallelWork.cpp - the helper threads of a job cut into pieces.
#include "fileio/streams/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <csignal>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <system_error>
#include <thread>

#include <sys/mman.h>
#include <vector>

namespace QVIO {

unsigned ParallelHelpers()
{
    // Worked out once, on the first call, and kept; a later change of the processor mask has no
    // effect.
    static const unsigned helpers = [] {
        unsigned processors = 0;
        cpu_set_t set;
        // The affinity mask counts the processors this thread may use, which can be fewer than the
        // machine has.
        if (sched_getaffinity(0, sizeof set, &set) == 0)
            processors = static_cast<unsigned>(CPU_COUNT(&set));
        if (processors == 0)
            processors = std::max(1u, std::thread::hardware_concurrency());
        // One processor is left for the calling thread, which works too. One processor gives 0
        // helpers, four give 3, and sixteen still give 3.
        return std::min(processors - 1, 3u);
    }();
    return helpers;
}

namespace {

// Blocks every signal but those a fault raises on the calling thread while it lives: a thread started
// meanwhile inherits the mask.
class HelperSignals {
public:
    HelperSignals()
    {
        sigset_t all;
        sigfillset(&all);
        // A fault's signal goes to the thread that caused it, and blocking it there would keep a
        // handler from seeing it.
        for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT})
            sigdelset(&all, fault);
        pthread_sigmask(SIG_BLOCK, &all, &saved_);
    }
    // Restores the mask on the thread it runs on, so the object must live and die on one thread.
    ~HelperSignals() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    HelperSignals(const HelperSignals&) = delete;
    HelperSignals& operator=(const HelperSignals&) = delete;

private:
    sigset_t saved_;
};

}  // namespace

// Calls work once for each index below pieces, on this thread and the helpers, in no fixed order,
// so work must bear being called from several threads at once. A piece that throws does not stop
// the others; the first failure recorded is rethrown at the end.
void RunPieces(size_t pieces, const std::function<void(size_t)>& work)
{
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto run = [&] {
        // fetch_add hands each index to one thread only, and a thread stops when the index it
        // draws is past the end.
        for (size_t i; (i = next.fetch_add(1)) < pieces;) {
            try {
                work(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    // The caller counts as one worker: two pieces ask for one helper at most, and a single piece
    // runs without any.
    const size_t wanted = pieces > 1 ? std::min<size_t>(pieces - 1, ParallelHelpers()) : 0;
    if (wanted > 0) {
        const HelperSignals blocked;   // every signal but a fault's stays with the caller's thread
        // The room is made before a thread starts. If the vector had to grow later and failed,
        // destroying threads not yet joined would end the program.
        helpers.reserve(wanted);
        try {
            for (size_t k = 0; k < wanted; ++k)
                helpers.emplace_back(run);
        } catch (const std::system_error&) {
            // No more threads to be had: those started and this one share the pieces.
        }
    }
    run();
    // The helpers use this call's locals by reference, so they must all end before it returns.
    // After the joins, failure can be read without the lock.
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

BackgroundJob::~BackgroundJob()
{
    {
        std::unique_lock<std::mutex> lock(lock_);
        // A job still running is allowed to finish. A failure that Wait has not collected is
        // dropped here.
        changed_.wait(lock, [this] { return !running_; });
        // Set under the lock, so that Loop cannot test it, miss the change and then sleep through
        // the notification.
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void BackgroundJob::Loop()
{
    std::unique_lock<std::mutex> lock(lock_);
    for (;;) {
        changed_.wait(lock, [this] { return job_ || ending_; });
        if (!job_)
            return;
        std::function<void()> job = std::move(job_);
        // A moved-from function has no specified state, and the wait above relies on job_ being
        // empty.
        job_ = nullptr;
        // The job runs unlocked, so Running can answer and Wait can sleep in the meantime.
        lock.unlock();
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !failure_)
            failure_ = failure;
        // Cleared under the same lock that stores the failure, so a waiter that sees the job ended
        // also sees how it ended.
        running_ = false;
        changed_.notify_all();
    }
}

void BackgroundJob::Start(std::function<void()> job)
{
    // One job at a time: this waits for the previous one. If that one failed, its exception comes
    // out here and the new job is not started.
    Wait();
    if (!thread_.joinable() && !noThread_) {
        if (ParallelHelpers() == 0) {
            noThread_ = true;
        } else {
            const HelperSignals blocked;
            try {
                thread_ = std::thread([this] { Loop(); });
            } catch (const std::system_error&) {
                noThread_ = true;
            }
        }
    }
    // With no thread to be had, the job runs to its end inside Start. Its exception is still held
    // back for the next Wait, so callers handle both cases alike.
    if (noThread_) {
        try {
            job();
        } catch (...) {
            failure_ = std::current_exception();
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lock(lock_);
        job_ = std::move(job);
        // Set here and not in Loop, since a Wait right after Start could otherwise return before
        // the thread had picked up the job.
        running_ = true;
    }
    changed_.notify_all();
}

bool BackgroundJob::Running()
{
    std::lock_guard<std::mutex> lock(lock_);
    return running_;
}

void BackgroundJob::Wait()
{
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> lock(lock_);
        changed_.wait(lock, [this] { return !running_; });
        // The swap empties failure_, so a failure is thrown only once and the object can take
        // further jobs.
        std::swap(failure, failure_);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void PrepareToFill(void* p, size_t size)
{
#ifdef MADV_POPULATE_WRITE
    static constexpr uintptr_t kPage = 4096, kPiece = uintptr_t{16} << 20;
    // Under 64 pages, that is 262144 bytes, nothing is done and the pages come in as they are
    // first written.
    if (size < 64 * kPage)
        return;
    // The range is rounded inwards to whole pages, leaving partial pages at either end to the
    // writer: a start of 0x1001 becomes 0x2000.
    const auto start = (reinterpret_cast<uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<uintptr_t>(p) + size) & ~(kPage - 1);
    if (end <= start)
        return;
    // The pieces are 16 MiB each, the last one shorter: 40 MiB makes three, the third of 8 MiB.
    RunPieces((end - start + kPiece - 1) / kPiece, [start, end](size_t i) {
        const uintptr_t from = start + i * kPiece;
        // The result is not looked at, because this only saves time: pages that were not populated
        // are faulted in by the first write. Populating does not alter bytes already there.
        madvise(reinterpret_cast<void*>(from), std::min(kPiece, end - from), MADV_POPULATE_WRITE);
    });
#else
    (void)p;
    (void)size;
#endif
}

}  // namespace QVIO
