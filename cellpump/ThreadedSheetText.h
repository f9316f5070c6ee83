// ThreadedSheetText.h - StreamingSheetText on a thread of its own, so formatting and writing the text
// overlap with inflating and parsing the sheet.
//
// The reader's thread packs each cell (number texts unparsed) into a batch; full batches go through a
// queue of at most kQueuedBatches to the writer thread, which parses numbers and feeds the
// StreamingSheetText. Batches are reused, so memory stays at a few batches however large the sheet.
// When the stream gives up or a write fails, Overflowed() turns true and the reader stops. Nothing
// but the batches crosses between the threads; the shared strings are complete before the scan.
#pragma once

#include "cellpump/SheetText.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace cellpump {

class ThreadedSheetText final : public CellSink {
public:
    ThreadedSheetText(const SharedStrings& strings, bool uses1904, TextOutput& out);
    ~ThreadedSheetText() override;

    void Dimension(uint32_t columns) override;
    void Number(uint32_t row, uint32_t col, double value, bool isDate) override;
    void NumberText(uint32_t row, uint32_t col, std::string_view text, bool isDate) override;
    void SharedText(uint32_t row, uint32_t col, uint32_t index) override;
    void Text(uint32_t row, uint32_t col, std::string_view utf8) override;
    void NoText(uint32_t row, uint32_t col) override;
    bool Overflowed() const override { return stopped_.load(std::memory_order_relaxed); }

    // Hands over the last batch and waits for the writer thread; then as StreamingSheetText::Finish.
    bool Finish();
    // Valid after Finish.
    bool GaveUp() const { return stream_.GaveUp(); }
    bool Failed() const { return stream_.Failed() || outOfMemory_; }
    std::string Error() const { return outOfMemory_ ? "out of memory" : stream_.Error(); }

private:
    enum class Kind : uint8_t { kDimension, kNumber, kDate, kNumberText, kDateText, kShared, kText, kNone };
    struct CellRec {
        Kind kind;
        uint32_t row, col;
        uint32_t offset, size;   // text in the batch's bytes; or the index; for numbers the value bits
        double value;
    };
    struct Batch {
        std::vector<CellRec> cells;
        std::string bytes;
    };
    static constexpr size_t kBatchCells = 8192;
    static constexpr size_t kQueuedBatches = 4;

    void Add(Kind kind, uint32_t row, uint32_t col, std::string_view text = {}, double value = 0, uint32_t index = 0);
    void Send();
    void Work();
    void Replay(const Batch& batch);
    void Join();

    StreamingSheetText stream_;
    std::unique_ptr<Batch> filling_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Batch>> full_;    // for the writer, in order
    std::vector<std::unique_ptr<Batch>> empty_;  // back for reuse
    bool ended_ = false;
    bool outOfMemory_ = false;   // the writer thread could not allocate; read after Join
    std::atomic<bool> stopped_{false};
    std::thread writer_;
};

}  // namespace cellpump
