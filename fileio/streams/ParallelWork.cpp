// ParallelWork.cpp - the helper threads of a job cut into pieces.
#include "fileio/streams/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace QVIO {

unsigned ParallelHelpers()
{
    static const unsigned helpers = [] {
        unsigned processors = 0;
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0)
            processors = static_cast<unsigned>(CPU_COUNT(&set));
        if (processors == 0)
            processors = std::max(1u, std::thread::hardware_concurrency());
        return std::min(processors - 1, 3u);
    }();
    return helpers;
}

void RunPieces(size_t pieces, const std::function<void(size_t)>& work)
{
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto run = [&] {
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
    const size_t wanted = pieces > 1 ? std::min<size_t>(pieces - 1, ParallelHelpers()) : 0;
    if (wanted > 0) {
        // The helpers inherit this mask: every signal but those a fault raises stays with the caller's thread.
        sigset_t all, saved;
        sigfillset(&all);
        for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT})
            sigdelset(&all, fault);
        pthread_sigmask(SIG_BLOCK, &all, &saved);
        helpers.reserve(wanted);
        try {
            for (size_t k = 0; k < wanted; ++k)
                helpers.emplace_back(run);
        } catch (const std::system_error&) {
            // No more threads to be had: those started and this one share the pieces.
        }
        pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    }
    run();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace QVIO
