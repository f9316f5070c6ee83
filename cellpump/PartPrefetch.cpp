// PartPrefetch.cpp - the inflating thread and the chunk queue between it and the reader.
#include "cellpump/PartPrefetch.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace cellpump {

PartPrefetch::PartPrefetch(GsfInput* part, gsf_off_t size) : part_(part), left_(size)
{
    // Started in the body, not the initializer list: inflater_ is declared before the mutex and
    // queues, which Inflate uses at once.
    inflater_ = std::thread([this] { Inflate(); });
}

PartPrefetch::~PartPrefetch()
{
    {
        // Setting stop_ under the lock keeps the inflater from missing the wake-up between its
        // check and its wait; join then lasts at most one chunk's read.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        changed_.notify_all();
    }
    inflater_.join();
}

int PartPrefetch::Read(char* buffer, int length)
{
    if (at_ == current_.size()) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!current_.empty())
            empty_.push_back(std::move(current_));
        // Read again after the end: still the end.
        current_.clear();
        at_ = 0;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !full_.empty() || done_; });
        // Chunks queued before a failure are still handed out; -1 comes only once the queue is
        // empty.
        if (full_.empty())
            return failed_ ? -1 : 0;
        current_ = std::move(full_.front());
        full_.pop_front();
        at_ = 0;
        changed_.notify_all();
    }
    // Never crosses a chunk's end, so a short count does not mean the end of the part. A negative
    // length counts as 0.
    size_t n = std::min(current_.size() - at_, size_t(std::max(length, 0)));
    std::memcpy(buffer, current_.data() + at_, n);
    at_ += n;
    return int(n);
}

bool PartPrefetch::Failed()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

void PartPrefetch::Inflate()
{
    while (left_ > 0) {
        std::vector<char> chunk;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return full_.size() < kQueuedChunks || stop_; });
            if (stop_)
                break;
            if (!empty_.empty()) {
                chunk = std::move(empty_.back());
                empty_.pop_back();
            }
        }
        bool read = false;
        try {
            // The last chunk is cut to what is left: 70000 bytes give chunks of 65536 and 4464.
            chunk.resize(size_t(std::min<gsf_off_t>(left_, gsf_off_t(kChunkBytes))));
            // Read without the lock, so the reader can take queued chunks meanwhile.
            read = gsf_input_read(part_, chunk.size(), reinterpret_cast<guint8*>(chunk.data())) != nullptr;
        } catch (const std::bad_alloc&) {   // nothing may unwind out of the thread
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (!read) {
            failed_ = true;
            break;
        }
        left_ -= gsf_off_t(chunk.size());
        full_.push_back(std::move(chunk));
        changed_.notify_all();
    }
    // The loop's own lock is released by its break, so locking again here cannot deadlock.
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    changed_.notify_all();
}

}  // namespace cellpump
