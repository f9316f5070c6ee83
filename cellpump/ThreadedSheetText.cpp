// ThreadedSheetText.cpp - the batch queue between the reader's thread and the writer thread.
#include "cellpump/ThreadedSheetText.h"

#include <new>

namespace cellpump {

// Moves a sheet's cells off the reader's thread onto one writer thread, which feeds them to a
// StreamingSheetText. Sink calls record cells in filling_ through Add, Send queues that batch in
// full_, and Work replays it into stream_ and hands it back through empty_. mutex_ guards full_,
// empty_ and ended_; filling_ belongs to the reader's thread, and stream_ to the writer until
// Join. Finish must follow the last cell and precede reading the results.
ThreadedSheetText::ThreadedSheetText(const SharedStrings& strings, bool uses1904, TextOutput& out)
    : stream_(strings, uses1904, out), filling_(std::make_unique<Batch>())
{
    filling_->cells.reserve(kBatchCells);
    writer_ = std::thread([this] { Work(); });
}

// A thread still joinable when destroyed would end the process. Cells left in filling_ are dropped
// here, as Finish is what sends them.
ThreadedSheetText::~ThreadedSheetText()
{
    Join();
}

void ThreadedSheetText::Add(Kind kind, uint32_t row, uint32_t col, std::string_view text, double value,
                            uint32_t index)
{
    Batch& b = *filling_;
    // offset starts out as index, so a shared-string index or a column count travels there; a cell
    // with text overwrites it with the text's position.
    CellRec cell{kind, row, col, index, 0, value};
    if (!text.empty()) {
        cell.offset = uint32_t(b.bytes.size());
        cell.size = uint32_t(text.size());
        b.bytes.append(text);
    }
    b.cells.push_back(cell);
    // Sending at 1 MiB of text also keeps every offset well within 32 bits.
    if (b.cells.size() >= kBatchCells || b.bytes.size() >= (size_t(1) << 20))
        Send();
}

void ThreadedSheetText::Send()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // A full queue holds the reader back. Once stopped_ is set the wait ends whatever the length,
    // since the output no longer matters.
    changed_.wait(lock, [this] { return full_.size() < kQueuedBatches || stopped_.load(); });
    full_.push_back(std::move(filling_));
    if (!empty_.empty()) {
        filling_ = std::move(empty_.back());
        empty_.pop_back();
    } else {
        filling_ = std::make_unique<Batch>();
        filling_->cells.reserve(kBatchCells);
    }
    changed_.notify_all();
}

void ThreadedSheetText::Work()
{
    for (;;) {
        std::unique_ptr<Batch> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return !full_.empty() || ended_; });
            // ended_ alone does not end the loop: batches still queued are taken first.
            if (full_.empty())
                return;
            batch = std::move(full_.front());
            full_.pop_front();
            changed_.notify_all();
        }
        try {
            // After a stop, batches are still taken and recycled but not replayed, so the queue
            // keeps draining.
            if (!stopped_.load())
                Replay(*batch);
        } catch (const std::bad_alloc&) {   // nothing may unwind out of the thread
            outOfMemory_ = true;
            stopped_.store(true);
        }
        if (stream_.Overflowed())
            stopped_.store(true);
        batch->cells.clear();
        batch->bytes.clear();
        std::lock_guard<std::mutex> lock(mutex_);
        empty_.push_back(std::move(batch));
        changed_.notify_all();
    }
}

void ThreadedSheetText::Replay(const Batch& batch)
{
    for (const CellRec& c : batch.cells) {
        std::string_view text(batch.bytes.data() + c.offset, c.size);
        switch (c.kind) {
        case Kind::kDimension: stream_.Dimension(c.offset); break;
        case Kind::kNumber: stream_.Number(c.row, c.col, c.value, false); break;
        case Kind::kDate: stream_.Number(c.row, c.col, c.value, true); break;
        case Kind::kNumberText: stream_.NumberText(c.row, c.col, text, false); break;
        case Kind::kDateText: stream_.NumberText(c.row, c.col, text, true); break;
        case Kind::kShared: stream_.SharedText(c.row, c.col, c.offset); break;
        case Kind::kText: stream_.Text(c.row, c.col, text); break;
        case Kind::kNone: stream_.NoText(c.row, c.col); break;
        }
        // The stream can give up in mid-batch; the cells after that point are skipped.
        if (stream_.Overflowed())
            return;
    }
}

void ThreadedSheetText::Join()
{
    if (!writer_.joinable())
        return;
    {
        // Setting ended_ under the mutex keeps the writer from missing the wake-up between testing
        // its condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }
    writer_.join();
}

bool ThreadedSheetText::Finish()
{
    // A second Finish finds no joinable thread and so queues nothing.
    if (writer_.joinable() && !filling_->cells.empty())
        Send();
    Join();
    // Join has made the writer's plain fields visible here. After an allocation failure cells are
    // missing, so the stream is not asked.
    return !outOfMemory_ && stream_.Finish();
}

void ThreadedSheetText::Dimension(uint32_t columns)
{
    Add(Kind::kDimension, 0, 0, {}, 0, columns);
}

void ThreadedSheetText::Number(uint32_t row, uint32_t col, double value, bool isDate)
{
    Add(isDate ? Kind::kDate : Kind::kNumber, row, col, {}, value);
}

void ThreadedSheetText::NumberText(uint32_t row, uint32_t col, std::string_view text, bool isDate)
{
    if (text.empty())   // an empty text stays an empty cell; Add keeps no bytes for it
        return NoText(row, col);
    Add(isDate ? Kind::kDateText : Kind::kNumberText, row, col, text);
}

void ThreadedSheetText::SharedText(uint32_t row, uint32_t col, uint32_t index)
{
    Add(Kind::kShared, row, col, {}, 0, index);
}

void ThreadedSheetText::Text(uint32_t row, uint32_t col, std::string_view utf8)
{
    Add(Kind::kText, row, col, utf8);
}

void ThreadedSheetText::NoText(uint32_t row, uint32_t col)
{
    Add(Kind::kNone, row, col);
}

}  // namespace cellpump
