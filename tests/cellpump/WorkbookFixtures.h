// WorkbookFixtures.h - workbooks made at test time: SpreadsheetML packages from parts we write out,
// BIFF5/BIFF8 workbook streams from records we assemble, compound files around them, and the
// conversions the tests compare.
#pragma once

#include "cellpump/Workbook.h"
#include "tests/support/ScratchFiles.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cellpump::test {

// A fresh private folder, removed with its files when the object goes.
class TempFolder : public test_support::ScratchFolder {
public:
    TempFolder() : ScratchFolder("cellpump-test") {}
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// A zip package holding these parts (name -> content); folders are made from the names.
void WriteZip(const std::string& path, const std::map<std::string, std::string>& parts);

// The bytes of a zip package written here, entry by entry in this order (a name may come twice): each
// entry stored as it is (method 0), or deflated in stored blocks (method 8 at level 0), so that its
// bytes stand in the file as they are and a test can change them in place.
enum class ZipMethod { kStored, kDeflatedStoredBlocks };
std::string ZipPackage(const std::vector<std::pair<std::string, std::string>>& entries, ZipMethod method);
// Where the local header of the entry with this name starts in package (the first such header).
size_t LocalHeaderOf(const std::string& package, const std::string& name);

// The parts of a minimal XML workbook: one sheet per entry of sheetXml (the sheetData body, or a
// whole part when it starts with "<?xml"), named "Sheet1", "Sheet2", ...; workbookPr holds extra
// attributes of <workbookPr>; styles and sharedStrings are whole parts, left out when empty.
std::map<std::string, std::string> XlsxParts(const std::vector<std::string>& sheetXml,
                                             const std::string& workbookPr = "",
                                             const std::string& styles = "",
                                             const std::string& sharedStrings = "");

// Assembles a BIFF workbook stream: the globals' records, then one substream per sheet, with
// each BOUNDSHEET pointing at its sheet's BOF.
class BiffBuilder {
public:
    explicit BiffBuilder(bool biff8 = true) : biff8_(biff8) {}
    static std::string U16(uint32_t v);
    static std::string U32(uint32_t v);
    static std::string F64(double v);
    static std::string Record(uint16_t type, const std::string& body);
    // A string as BIFF8 stores it (16-bit length, option byte, 8-bit or 16-bit characters) or as
    // BIFF5 does (16-bit length, bytes); Latin-1 or UTF-16 is chosen from the text.
    std::string String(const std::u16string& text) const;
    // A cell record's first six bytes.
    static std::string Cell(uint16_t row, uint16_t col, uint16_t xf = 0);

    void AddGlobal(uint16_t type, const std::string& body) { globals_ += Record(type, body); }
    void AddSheet(const std::string& name, const std::string& records) { sheets_.push_back({name, records}); }
    std::string Build() const;

private:
    struct Sheet {
        std::string name;
        std::string records;
    };
    bool biff8_;
    std::string globals_;
    std::vector<Sheet> sheets_;
};

// A compound file at path holding one stream.
void WriteCompoundFile(const std::string& path, const std::string& streamName, const std::string& bytes);

// Opens a workbook file by its first bytes; fails the test when it cannot.
std::unique_ptr<Workbook> OpenOrFail(const std::string& path);

// The sheet text of one sheet, or "ERROR: reason".
std::string ConvertSheet(Workbook& book, size_t sheet);

}  // namespace cellpump::test
