// SheetSets.h - a notebook's sheets as one unit between the Macintosh memory form (its SheetRec records and
// the handles they hold) and the Windows and common files (sheet records, then Windows data sheets).
//
// Common and Windows version-5 files, in order: the sheet records (their count is the file header's), an
// int32 count of Windows sheets, the Windows sheets, the int32 current sheet id.
// Every sheet is saved, text, sorter and outliner sheets included, each with a Windows sheet (no cells for
// the three) whose two extra blocks carry, in common-file form: for a data sheet its exact cell block (so
// every cell format survives; other producers' files fall back to the Windows cells); for the sorter its
// transition list and sorter record; for a text sheet or the outliner its packed-text list and outline.
// Read back, a sheet's kind comes from its stored flags; only files of a Windows producer are told apart by
// the names "Sorter..." and "Outliner...". Sheet records of this system's files keep what they stored;
// those of a Windows producer take their column edges, row height and scroll origin from the Windows sheet.
// Records and Windows sheets pair by index and no index passes either of them.
// A data sheet read from a compound file is remembered with its cells' place in it, and one saved whose cells
// are unchanged since has them copied from there (StoredCells.h).
#pragma once

#include "fileio/sheetrecords/MacSheetRecords.h"
#include "fileio/sheetrecords/StoredCells.h"
#include "fileio/sheetrecords/WinDataSheet.h"
#include "fileio/streams/CompoundFileStream.h"

#include <memory>
#include <vector>

namespace QVIO {

struct PFileSheetAdapter {};
struct MMemSheetAdapter {};

struct SheetData {
    SheetData(const VPRInfo& info, const TranslationParams& params) : destinationInfo(info), destinationParams(params) {}
    int16_t numberOfSheets = 0;
    int32_t numberOfWinSheets = 0;
    int32_t currentSheetID = 0;
    VPRInfo destinationInfo;
    TranslationParams destinationParams;
    std::vector<MacDataSheet> macSheets;
    std::vector<WinDataSheet> winSheets;
    std::vector<Handle> scratch;   // handles made only for the translation, released with the set
    std::shared_ptr<StoredContents> source;   // the compound file read, held for later copies of its cells
    bool copyStoredCells = CopyingStoredCells();   // a save may copy unchanged cells from the file read
    std::vector<CellDigest> digests;          // per sheet written: its cell block's digest, when computed
};

template <typename Source, typename Destination>
class SheetDataClass {
public:
    explicit SheetDataClass(QVStream& out) : data_(out.GetVPRInfo(), out.GetTranslationParams()) {}
    virtual ~SheetDataClass();
    SheetDataClass(const SheetDataClass&) = delete;
    SheetDataClass& operator=(const SheetDataClass&) = delete;

    void SetNumberOfSheets(int16_t n) { data_.numberOfSheets = n; }
    void SetCurrentSheetID(int16_t id) { data_.currentSheetID = id; }
    int16_t GetNumberOfSheets() const { return data_.numberOfSheets; }
    int32_t GetCurrentSheetID() const { return data_.currentSheetID; }
    void Translate(QVStream& in, QVStream& out, TranslationData& td);

private:
    SheetData data_;
};

using SheetSetReader = SheetDataClass<PFileSheetAdapter, MMemSheetAdapter>;   // a file's sheets into memory
using SheetSetWriter = SheetDataClass<MMemSheetAdapter, PFileSheetAdapter>;   // memory's sheets into a file

}  // namespace QVIO
