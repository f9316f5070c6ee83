// ParallelWork.h - the pieces of one big job (a large cell block made present, digested or copied) run at
// once on a few helper threads besides the caller's.
//
// The helpers are started for the job and joined before it returns, whatever happens: a piece that throws
// has its exception rethrown on the caller's thread once every piece has ended. They run with the signals
// that end the program blocked, so a handler (TemporaryItems.h) runs on the thread that holds the items. A
// piece touches raw bytes only, never a handle's master pointer (the handle table is the main thread's).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace QVIO {

// The helper threads a job may take besides the caller's: one less than the processors this process may
// run on, at most 3 (0 on a single processor).
unsigned ParallelHelpers();

// Calls work(i) once for each i in [0, pieces), on the caller's thread and up to ParallelHelpers() others,
// and returns when all are done. A helper that cannot be started leaves its pieces to the others.
void RunPieces(size_t pieces, const std::function<void(size_t)>& work);

// Makes the whole pages of a large new block at p (size bytes) present at once, before a read or a
// translation fills it: cheaper than meeting each page as it is first written, and 16 MB pieces of a very
// large block at a time on helper threads. Nothing is written; a block under 64 pages, or a system without
// the request, is left to meet its pages as before.
void PrepareToFill(void* p, size_t size);

// One job at a time on a helper thread of its own, while the caller goes on: the next piece of a copy read
// while the last is written, or a save's pages synced while it writes more. The thread is started
// with the first job (with the signals that end the program blocked, as for RunPieces) and joined by the
// destructor, which first waits for the job.
class BackgroundJob {
public:
    BackgroundJob() = default;
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Waits for the job started before, then starts job; with no helper to be had (a single processor, or
    // no thread to start) the caller's thread runs it before Start returns.
    void Start(std::function<void()> job);
    // Returns once the job started last has ended; rethrows what it threw.
    void Wait();
    // True while the job started last has not ended.
    bool Running();

private:
    void Loop();

    std::mutex lock_;
    std::condition_variable changed_;
    std::function<void()> job_;    // the job to run; empty when there is none
    bool running_ = false;         // a job is taken or running
    bool ending_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
    bool noThread_ = false;        // no helper: jobs run on the caller
};

}  // namespace QVIO
