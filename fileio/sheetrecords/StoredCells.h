// StoredCells.h - data sheets whose cells are still exactly what a compound file holds, so that a save copies
// those bytes from that file instead of translating the cell block again.
//
// A read of a common file remembers, for each data sheet with an exact cell block, where its cells lie in the
// file's Contents stream (the occupied list, the Windows cells and the exact block, one run of bytes), the
// file held open (StoredContents), and a digest of the memory cell block the read made. A save copies the run
// for a sheet whose cell block still has that size and digest, into a file of the same version and stream
// form, when the file held is unchanged; any other sheet is translated. Whatever edited the block (typing,
// pasting, importing, recalculating, sorting, moving columns) changed its bytes and so its digest: no edit
// route has to report itself. A save that completes makes its new file the source of every data sheet it
// wrote; a failed one changes nothing here.
//
// Entries are keyed by the cell block's handle and dropped as the block is disposed of (its document closed or
// its sheet deleted; an entry whose handle is no longer live any other way goes at the next read or save) or
// as its sheet is read or saved again.
#pragma once

#include "fileio/streams/CompoundFileStream.h"
#include "fileio/streams/TranslationParams.h"
#include "toolbox/memory/Handles.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace QVIO {

// 128 bits over a block's bytes (not for hostile input: a change made by editing is what it tells apart).
struct CellDigest {
    uint64_t a = 0, b = 0;
    friend bool operator==(const CellDigest&, const CellDigest&) = default;
};
CellDigest DigestOfBytes(const void* bytes, size_t count);

struct StoredCellsRec {
    std::shared_ptr<StoredContents> source;
    int64_t offset = 0;   // the run in Contents
    int64_t length = 0;
    int32_t rowCount = 0;     // the sheet record's counts as stored beside the run
    int32_t columnCount = 0;
    EVersion version = kVersion7;
    TranslationParams params{kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageOutput};
    int64_t blockSize = 0;    // the memory cell block the run reads into
    CellDigest digest;
    CellDigest formulaDigest;   // the sheet's column formulas stored in the run (WinDataSheet.h)
};

// The digest of a cell block as it stands; the empty digest for a null or empty handle.
CellDigest DigestOfCells(Handle cells);

// Remembers rec for the cell block cells (replacing what was remembered for it).
void RememberStoredCells(Handle cells, StoredCellsRec rec);
// Forgets what was remembered for cells.
void ForgetStoredCells(Handle cells);
// The run to copy for cells into a file of the version and stream form given: the cell block unchanged since
// it was read or saved, the sheet's column formulas those stored with it (formulas: their digest now), its
// file unchanged. False when it must be translated; digest is then the block's
// digest as computed here (or the empty digest when none was).
bool FindStoredCells(Handle cells, const CellDigest& formulas, EVersion version, const TranslationParams& params,
                     StoredCellsRec& rec);

// A save in progress notes each data sheet's run in its new file; once the file is complete and in place,
// AdoptWrittenCells(path, size) makes the file at path, whose Contents is size bytes long, their source
// (DropWrittenCells forgets the notes of a save that failed).
void NoteWrittenCells(Handle cells, StoredCellsRec rec);
void AdoptWrittenCells(const std::string& path, int64_t size);
void DropWrittenCells();

// How many cell blocks are remembered, how many runs saves have copied so far, and whether saves copy what
// they can (on unless turned off; tests compare the two).
size_t StoredCellsCount();
size_t StoredCellsCopied();
bool CopyingStoredCells();
void SetCopyingStoredCells(bool copy);

}  // namespace QVIO
