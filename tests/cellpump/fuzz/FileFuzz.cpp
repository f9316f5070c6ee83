// FileFuzz.cpp - fuzz target: arbitrary bytes as a workbook file the way the program opens it (by its first
// bytes), lists and converts it to an output file. A conversion either puts the sheet's text at the output
// path, the same text the sheet gives in memory, or fails with a reason and leaves the path as it was; no
// temporary file stays behind either way, and the workbook itself is never written over.
#include "cellpump/ReadWrite.h"
#include "cellpump/SheetText.h"
#include "tests/support/ScratchFiles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only the workbook and the output: no ".cellpump-XXXXXX" left beside them.
void CheckNothingLeft(const std::string& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        Check(name == "book" || name == "out.txt");
    }
}

// The sheet's text as the in-memory conversion gives it; false when that fails.
bool TextInMemory(cellpump::Workbook& book, size_t sheet, std::string& text)
{
    std::string error;
    cellpump::SheetCells cells;
    if (!book.ScanSheet(sheet, cells, true, error))
        return false;
    cellpump::StringOutput out(size_t(64) << 20);
    if (!cellpump::WriteSheetText(cells, book.Strings(), book.Uses1904Dates(), out, error))
        return false;
    text = std::move(out.text);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (4u << 20))
        return 0;
    test_support::ScratchFolder folder("cellpump-file-fuzz");
    const std::string bookPath = folder.Path("book"), outPath = folder.Path("out.txt");
    {
        FILE* file = std::fopen(bookPath.c_str(), "wb");
        Check(file != nullptr && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);
    }
    cellpump::ReadWrite rw;
    std::string error;
    if (!rw.Init(bookPath, error)) {
        Check(!error.empty());
        CheckNothingLeft(folder.Path());
        return 0;
    }
    nlohmann::json list;
    if (!rw.ListWorksheets(list, error))
        Check(!error.empty());
    const std::string before(reinterpret_cast<const char*>(data), size);
    for (size_t i = 0; i < rw.WorkSheetCount() && i < 3 && i < list.size(); ++i) {
        // A crafted sheet may stretch over millions of empty cells; its text would be gigabytes.
        const uint64_t width = list[i].value("width", uint64_t(0)), height = list[i].value("height", uint64_t(0));
        if (width * height > (uint64_t(1) << 20))
            continue;
        const bool hadOutput = std::filesystem::exists(outPath);
        const std::string old = hadOutput ? Contents(outPath) : std::string();
        if (rw.WriteWorksheet(int64_t(i), outPath, error)) {
            std::string text;
            if (TextInMemory(*rw.Book(), i, text))
                Check(Contents(outPath) == text);
        } else {
            Check(!error.empty());
            Check(std::filesystem::exists(outPath) == hadOutput && (!hadOutput || Contents(outPath) == old));
        }
        CheckNothingLeft(folder.Path());
    }
    // The workbook is never the output.
    Check(!rw.WriteWorksheet(0, bookPath, error));
    Check(Contents(bookPath) == before);
    CheckNothingLeft(folder.Path());
    return 0;
}
