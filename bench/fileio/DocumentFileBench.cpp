// DocumentFileBench.cpp - whole documents through WriteFile and ReadFile. Limits:
//  - WriteFile + ReadFile of the fixture document scaled to 20 data sheets of 10,000 rows costs at most 5x a
//    plain copy of the same number of bytes through libgsf (one "Contents" stream written, synced and read);
//  - a document holding one full data sheet (32,000 rows x 256 columns) is written and read: MB/s of its
//    "Contents" (reported);
//  - the same at 32,000 rows costs at most 5x at 8,000 rows;
//  - the full sheet written, and read, each within 3x a copy of the written file's bytes (FullSheetBesideCopy).
// The documents are built as the tests' fixture builds them (tests/support/SavedDocumentFixture.h) after the
// application's start-up steps; files go to a scratch folder under the temporary folder.
#include "bench/document/BenchDocuments.h"
#include "fileio/documents/DocumentFile.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/text/TextConverter.h"
#include "tests/support/SavedDocumentFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/WindowFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace QVIO;

const TranslationParams kCompound(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageOutput);
const VPRInfo kCompoundVPR(kVersion7, kPlatformMac, kRepresentationFile);

struct Document {
    test_support::WindowFixture window;
    test_support::NotebookFixture doc{window};
};

int64_t ContentsBytes(const std::string& path)
{
    QVStructuredStorageStream in(FileRef{path}, TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8,
                                                                  kStreamUsageInput), kCompoundVPR);
    in.OpenDataFork(1);
    const int64_t n = in.GetLength();
    in.CloseDataFork();
    return n;
}

// One save and one read of the document; false when either failed.
bool SaveAndRead(Handle notebook, const std::string& path)
{
    InstallTextConversionForCommonFiles();
    NoteBookRec nb;
    std::memcpy(&nb, *notebook, sizeof nb);
    if (WriteFileAt(notebook, 0, FileRef{path}, nb.sheetCount, nb.drawingCount, true, false) != 0)
        return false;
    MFileHeaderStruct summary{};
    Handle back;
    const bool ok = ReadFileAt(&back, &summary, FileRef{path}) == 0;
    QVIOMemManager::Instance().CleanUp();
    return ok;
}

// A data sheet of rows x columns numbers in every number style, as one cell block.
Handle FullSheet(int16_t rows, int16_t columns)
{
    Handle block = CellNewHandle();
    CellExpandSize(block, static_cast<int16_t>(rows - 1), static_cast<int16_t>(columns - 1));
    CellValueRec v{};
    v.flags = kCellNumber | kCellFormatted;
    for (int16_t r = 0; r < rows; ++r)
        for (int16_t c = 0; c < columns; ++c) {
            v.n.number = r * 1.25 + c;
            v.n.format = static_cast<int16_t>(((r + c) % 14) << 8 | 2);
            CellBufferSet(block, &v, r, c);
        }
    return block;
}

int64_t gScaledContentsBytes = 0;   // set by ScaledFixture, which runs first

std::string ScratchPath(const char* name)
{
    static test_support::ScratchFolder folder("fileio-bench");
    return folder.Path(name);
}

void ScaledFixture(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    Document d;
    test_support::SavedDocumentOptions options;
    options.rows = 10000;
    options.columns = 8;
    options.extraDataSheets = 19;
    test_support::BuildSavedDocument(d.doc, options);
    const std::string path = ScratchPath("scaled.qv7");
    for (auto _ : state)
        if (!SaveAndRead(d.doc.notebook, path))
            state.SkipWithError("save or read failed");
    const int64_t bytes = ContentsBytes(path);
    gScaledContentsBytes = bytes;
    state.counters["contents_MB"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The floor: the same number of bytes as the scaled fixture's "Contents", written into a compound file
// (synced and renamed as a save is) and read back.
void GsfCopy(benchmark::State& state)
{
    const int64_t bytes = gScaledContentsBytes;
    if (bytes == 0) {
        state.SkipWithError("run with ScaledFixture first");
        return;
    }
    std::vector<uint8_t> data(static_cast<size_t>(bytes));
    for (size_t k = 0; k < data.size(); ++k)
        data[k] = static_cast<uint8_t>(k * 13);
    std::vector<uint8_t> back(data.size());
    const std::string path = ScratchPath("copy.qv7");
    for (auto _ : state) {
        QVStructuredStorageStream out(FileRef{path}, kCompound, kCompoundVPR);
        out.OpenDataFork(2);
        for (int64_t at = 0; at < bytes; at += 1048576) {
            int32_t n = static_cast<int32_t>(std::min<int64_t>(1048576, bytes - at));
            out.PutBytesNoAlignment(data.data() + at, n);
        }
        out.MarkWriteComplete();
        out.CloseDataFork();
        QVStructuredStorageStream in(FileRef{path}, kCompound, kCompoundVPR);
        in.OpenDataFork(1);
        int32_t n = static_cast<int32_t>(bytes);
        in.GetBytesNoAlignment(back.data(), n);
        in.CloseDataFork();
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void FullDataSheet(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    Document d;
    SheetRec* sheet = NotebookSheetAt(d.doc.notebook, 0);
    Handle cells = FullSheet(static_cast<int16_t>(state.range(0)), 256);
    sheet = NotebookSheetAt(d.doc.notebook, 0);
    DeleteHandle(sheet->content);
    sheet->content = cells;
    const std::string path = ScratchPath("full.qv7");
    for (auto _ : state)
        if (!SaveAndRead(d.doc.notebook, path))
            state.SkipWithError("save or read failed");
    const int64_t bytes = ContentsBytes(path);
    state.counters["contents_MB"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(state.iterations() * bytes);
}

// A full sheet of numbers (rows x 256) written and read, each beside one copy of the written file's bytes (as cp
// copies it, without a sync) made in the same iteration: the counters are seconds and the two ratios to the copy
// (goal: each at most 3). The write syncs its file, as every save does: beside it also the copy synced.
void FullSheetBesideCopy(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    Document d;
    Handle cells = FullSheet(static_cast<int16_t>(state.range(0)), 256);
    SheetRec* sheet = NotebookSheetAt(d.doc.notebook, 0);
    DeleteHandle(sheet->content);
    sheet->content = cells;
    const std::string path = ScratchPath("full-beside.qv7"), copy = ScratchPath("full-copy.qv7");
    double write = 0, read = 0, copied = 0, copiedSynced = 0;
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    for (auto _ : state) {
        InstallTextConversionForCommonFiles();
        NoteBookRec nb;
        std::memcpy(&nb, *d.doc.notebook, sizeof nb);
        const auto t0 = Clock::now();
        if (WriteFileAt(d.doc.notebook, 0, FileRef{path}, nb.sheetCount, nb.drawingCount, true, false) != 0)
            state.SkipWithError("save failed");
        const auto t1 = Clock::now();
        MFileHeaderStruct summary{};
        Handle back;
        if (ReadFileAt(&back, &summary, FileRef{path}) != 0)
            state.SkipWithError("read failed");
        const auto t2 = Clock::now();
        QVIOMemManager::Instance().CleanUp();
        std::filesystem::remove(copy);
        const auto t3 = Clock::now();
        std::filesystem::copy_file(path, copy);
        const auto t4 = Clock::now();
        const int fd = open(copy.c_str(), O_RDONLY | O_CLOEXEC);   // made durable, as the save's file is
        if (fd >= 0) {
            fsync(fd);
            close(fd);
        }
        const auto t5 = Clock::now();
        write += seconds(t0, t1);
        read += seconds(t1, t2);
        copied += seconds(t3, t4);
        copiedSynced += seconds(t3, t5);
        state.SetIterationTime(seconds(t0, t2));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["write_s"] = write / n;
    state.counters["read_s"] = read / n;
    state.counters["copy_s"] = copied / n;
    state.counters["write_x_copy"] = write / copied;
    state.counters["read_x_copy"] = read / copied;
    state.counters["copy_sync_s"] = copiedSynced / n;
    state.counters["write_x_copy_sync"] = write / copiedSynced;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

BENCHMARK(ScaledFixture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GsfCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(FullDataSheet)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FullSheetBesideCopy)->Arg(32000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
