// PartPrefetch.h - inflates one zip part on a thread of its own, a few chunks ahead of its reader.
//
// The reader (a parser, or the cutter of PieceParse.h) takes the bytes through Read in order, so
// inflating and parsing overlap. At most kQueuedChunks chunks of kChunkBytes wait at a time, and
// chunks are reused, so memory stays at a few chunks however large the part. While it runs, no
// other thread may touch libgsf objects of the same zip: the part shares its zip's source.
#pragma once

#include <gsf/gsf.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace cellpump {

// Inflated bytes of one part: a sheet of a million rows of sixteen thousand columns stays below it.
constexpr uint64_t kMaxPartBytes = uint64_t(1) << 36;

class PartPrefetch {
public:
    // size: the part's inflated size, as libgsf gives it.
    PartPrefetch(GsfInput* part, gsf_off_t size);
    ~PartPrefetch();
    PartPrefetch(const PartPrefetch&) = delete;
    PartPrefetch& operator=(const PartPrefetch&) = delete;

    // Up to length bytes of the part; 0 at its end (and on every read after it), -1 when it cannot be
    // inflated.
    int Read(char* buffer, int length);
    // True once inflating failed (a truncated or damaged zip).
    bool Failed();

    static constexpr size_t kChunkBytes = size_t(1) << 16;
    static constexpr size_t kQueuedChunks = 4;

private:
    void Inflate();

    GsfInput* part_;
    gsf_off_t left_;
    std::thread inflater_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<char>> full_;
    std::vector<std::vector<char>> empty_;
    bool done_ = false, failed_ = false, stop_ = false;
    std::vector<char> current_;   // the reader's side only
    size_t at_ = 0;
};

}  // namespace cellpump
