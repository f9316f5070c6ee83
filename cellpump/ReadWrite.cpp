// ReadWrite.cpp - opening a workbook by its first bytes, the sheet list and writing one sheet.
#include "cellpump/ReadWrite.h"

#include "cellpump/BiffWorkbook.h"
#include "cellpump/CellText.h"
#include "cellpump/GsfSupport.h"
#include "cellpump/Log.h"
#include "cellpump/SheetText.h"
#include "cellpump/ThreadedSheetText.h"
#include "cellpump/XlsxWorkbook.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cellpump {

namespace {

constexpr char kZipSignature[] = "PK\x03\x04";                               // a zip local file header
constexpr char kCompoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";   // a compound file header

// Empties the file being written, to write it again from its start.
bool Rewind(int fd, const std::string& path, std::string& error)
{
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    return true;
}

// The workbook read from a pipe: at most limit bytes, held in memory as libgsf would hold it.
GsfPtr<GsfInput> ReadPipedWorkbook(int fd, const std::string& path, std::string& error)
{
    std::string bytes;
    if (!ReadBounded(fd, kMaxPipedWorkbookBytes, bytes, error)) {
        error = "cannot read \"" + path + "\": " + error;
        return nullptr;
    }
    // The input reads the bytes where they are, and lets them go when it is finalised.
    auto* held = new std::string(std::move(bytes));
    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(held->data()),
                                                gsf_off_t(held->size()), FALSE));
    if (!input) {
        delete held;
        error = "cannot read \"" + path + "\": out of memory";
        return nullptr;
    }
    g_object_set_data_full(G_OBJECT(input.get()), "cellpump-bytes", held,
                           [](gpointer data) { delete static_cast<std::string*>(data); });
    return input;
}

// Why a file of this mode is no workbook to read, or empty for a regular file or a pipe.
std::string RefusedKind(mode_t mode)
{
    if (S_ISREG(mode) || S_ISFIFO(mode))
        return {};
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISSOCK(mode))
        return "it is a socket";
    return "it is a device, not a file";
}

GsfPtr<GsfInput> OpenInput(const std::string& path, std::string& error)
{
    EnsureGsf();
    // The kind of file first, without opening it: opening a device may itself act (a tape rewinds), and
    // libgsf would copy any input it cannot seek whole into memory, however long it runs.
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0) {
        error = "cannot open \"" + path + "\": " + std::strerror(errno);
        return nullptr;
    }
    if (std::string refused = RefusedKind(info.st_mode); !refused.empty()) {
        error = "cannot read \"" + path + "\": " + refused;
        return nullptr;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        error = "cannot open \"" + path + "\": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    if (std::string refused = RefusedKind(info.st_mode); !refused.empty()) {   // replaced since
        ::close(fd);
        error = "cannot read \"" + path + "\": " + refused;
        return nullptr;
    }
    if (S_ISFIFO(info.st_mode)) {
        GsfPtr<GsfInput> input = ReadPipedWorkbook(fd, path, error);
        ::close(fd);
        return input;
    }
    // Read, not mapped: a mapped file's pages would count as the program's own memory, and a file
    // cut short while mapped would end the program with a bus error.
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        error = "cannot open \"" + path + "\": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    GsfPtr<GsfInput> input(gsf_input_stdio_new_FILE(path.c_str(), file, FALSE));
    if (!input) {
        std::fclose(file);
        error = "cannot open \"" + path + "\": unreadable";
    }
    return input;
}

std::unique_ptr<Workbook> OpenInputAs(GsfInput* input, WorkbookKind kind, const std::string& path,
                                      std::string& error)
{
    std::unique_ptr<Workbook> book = kind == WorkbookKind::kXml ? OpenXlsx(input, error) : OpenBiff(input, error);
    if (!book)
        error = "\"" + path + "\": " + error;
    return book;
}

}  // namespace

bool ReadBounded(int fd, uint64_t limit, std::string& out, std::string& error)
{
    out.clear();
    std::vector<char> chunk(size_t(1) << 20);
    for (;;) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (n == 0)
            return true;
        if (uint64_t(n) > limit - out.size()) {
            error = "more than " + std::to_string(limit) + " bytes come through the pipe";
            return false;
        }
        out.append(chunk.data(), size_t(n));
    }
}

WorkbookKind KindForSignature(std::string_view start)
{
    if (start.substr(0, sizeof kZipSignature - 1) == kZipSignature)
        return WorkbookKind::kXml;
    if (start.substr(0, sizeof kCompoundSignature - 1) == kCompoundSignature)
        return WorkbookKind::kBinary;
    return WorkbookKind::kNone;
}

std::unique_ptr<Workbook> OpenWorkbook(const std::string& path, WorkbookKind& kind, std::string& error)
{
    kind = WorkbookKind::kNone;
    GsfPtr<GsfInput> input = OpenInput(path, error);
    if (!input)
        return nullptr;
    char start[kSignatureBytes] = {};
    size_t size = size_t(std::min<gsf_off_t>(gsf_input_size(input.get()), kSignatureBytes));
    if ((size > 0 && !gsf_input_read(input.get(), size, reinterpret_cast<guint8*>(start))) ||
        gsf_input_seek(input.get(), 0, G_SEEK_SET)) {   // the seek answers TRUE on error
        error = "cannot read \"" + path + "\"";
        return nullptr;
    }
    kind = KindForSignature(std::string_view(start, size));
    if (kind == WorkbookKind::kNone) {
        error = "\"" + path + "\" is not a workbook: it is neither a zip package (an XML workbook) nor a "
                "compound file (a binary workbook)";
        return nullptr;
    }
    return OpenInputAs(input.get(), kind, path, error);
}

std::unique_ptr<Workbook> OpenWorkbookFile(const std::string& path, WorkbookKind kind, std::string& error)
{
    GsfPtr<GsfInput> input = OpenInput(path, error);
    return input ? OpenInputAs(input.get(), kind, path, error) : nullptr;
}

bool ReadWrite::Init(const std::string& path, std::string& error)
{
    workbookFile_ = IdentityOf(path);
    WorkbookKind kind;
    book_ = OpenWorkbook(path, kind, error);
    if (kind != WorkbookKind::kNone)
        Log(kind == WorkbookKind::kXml ? "xlsx" : "xls");
    return book_ != nullptr;
}

bool ReadWrite::ListWorksheets(nlohmann::json& list, std::string& error)
{
    list = nlohmann::json::array();
    for (size_t i = 0; i < WorkSheetCount(); ++i) {
        BoundsSink bounds;
        if (!book_->ScanSheet(i, bounds, false, error)) {
            error = "sheet \"" + book_->SheetName(i) + "\": " + error;
            return false;
        }
        const std::string& name = book_->SheetName(i);
        Log("Sheet: " + name + ": " + std::to_string(bounds.bounds.columns) + " x " +
            std::to_string(bounds.bounds.rows));
        list.push_back({{"name", name}, {"width", bounds.bounds.columns}, {"height", bounds.bounds.rows}});
    }
    return true;
}

std::string ReadWrite::DateToString(double value) const
{
    char text[kMaxCellNumberText];
    return std::string(text, FormatDate(value, book_ && book_->Uses1904Dates(), text));
}

bool ReadWrite::WriteWorksheet(int64_t sheet, const std::string& path, std::string& error)
{
    if (!book_ || sheet < 0 || uint64_t(sheet) >= WorkSheetCount()) {
        error = "the workbook has no sheet " + std::to_string(sheet) + " (sheets are numbered from 0; it has " +
                std::to_string(WorkSheetCount()) + ")";
        return false;
    }
    const std::string& name = book_->SheetName(size_t(sheet));
    return WriteOutputFile(
        path, workbookFile_,
        [&](int fd, std::string& writeError) {
            // The usual sheet streams straight into the file, parsed in pieces on several threads or
            // else on one; any other is read again and held.
            FdOutput out(fd, path);
            if (book_->WriteSheetInPieces(size_t(sheet), out))
                return true;
            if (!Rewind(fd, path, writeError))
                return false;
            ThreadedSheetText stream(book_->Strings(), book_->Uses1904Dates(), out);
            std::string scanError;
            bool scanned = book_->ScanSheet(size_t(sheet), stream, true, scanError);
            bool complete = stream.Finish();
            if (stream.Failed()) {
                writeError = stream.Error();
                return false;
            }
            if (scanned && complete)
                return true;
            if (!scanned && !stream.GaveUp()) {
                writeError = "sheet \"" + name + "\": " + scanError;
                return false;
            }
            if (!Rewind(fd, path, writeError))
                return false;
            SheetCells cells;
            if (!book_->ScanSheet(size_t(sheet), cells, true, scanError)) {
                writeError = "sheet \"" + name + "\": " + scanError;
                return false;
            }
            return WriteSheetText(cells, book_->Strings(), book_->Uses1904Dates(), out, writeError);
        },
        error);
}

}  // namespace cellpump
