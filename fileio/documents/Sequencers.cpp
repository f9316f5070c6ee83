// Sequencers.cpp - the document writer and the three readers.
#include "fileio/documents/Sequencers.h"

#include "fileio/sheetrecords/SheetSets.h"
#include "fileio/sheetrecords/WinBlockDrawSequencer.h"
#include "fileio/streams/FileBlock.h"

#include <set>

namespace QVIO {

namespace {

// One part after the first two, in either direction: in is the source and out the destination, the notebook's
// handle stream and the file (writing) or the file and the handle stream (reading). The notebook translation
// record carries the linked handles that the notebook record's part filled in.
struct PartIO {
    QVStream& in;
    QVStream& out;
    TranslationData& td;
    V4NoteBookData::data& d;
    const QVTagItem& tag;   // reading: the tag as the file lists it; writing: the item being filled in
    bool reading;
    CommonFileHeader* header;   // writing: the header the drawing count goes into
    QVFileInfo* info;           // reading: the file info the drawing count goes into
};

// The bytes a part sized by its source spans: in memory the handle's size (a null handle holds no part, -1), in
// a file the tag's length. The size travels with the source because only the source knows it: the destination's
// handle or tag is made by the translation.
int32_t SourceBytes(const PartIO& p, Handle memory)
{
    if (p.reading)
        return static_cast<int32_t>(p.tag.length);
    return memory ? static_cast<int32_t>(GetHandleSize(memory)) : -1;
}

void GatherList(PartIO& p) { p.d.gatherList.TranslateHandle(p.in, p.out, p.td, kBlockGatherList); }
void ChartList(PartIO& p) { p.d.chartList.TranslateHandle(p.in, p.out, p.td, kBlockChartList); }
void PrintData(PartIO& p) { V4DocumentExtraData::TranslatePrintDataHandles(p.d.extra, p.in, p.out, p.td); }
void Colors(PartIO& p) { p.d.colorList.TranslateHandle(p.in, p.out, p.td, kBlockColorList); }
void CalcList(PartIO& p) { p.d.calcList.TranslateHandle(p.in, p.out, p.td, kBlockCalcList); }
void CarbonPrintInfo(PartIO& p) { V4DocumentExtraData::TranslateCarbonPrintData(p.d.extra, p.in, p.out, p.td); }
void SpotColors(PartIO& p) { p.d.extra.spotColors.TranslateHandle(p.in, p.out, p.td, kBlockSpotColorData); }
void LinkLocations(PartIO& p) { p.d.extra.linkLocations.TranslateHandle(p.in, p.out, p.td, kBlockLinkLocations); }
void LinkData(PartIO& p) { p.d.linkList.TranslateHandle(p.in, p.out, p.td, kBlockLinkList); }

// The drawing count is the notebook's; it goes into the header written or the file info of the file read.
void DrawArray(PartIO& p)
{
    if (p.reading)
        p.info->SetNumberOfDrawings(p.d.drawingCount);
    else
        p.header->SetNumberOfDrawings(p.d.drawingCount);
    WinBlockDrawSequencer().Translate(p.d.windowBlocks, p.d.drawings, p.d.drawingCount, p.in, p.out, p.td);
}

void Fonts(PartIO& p)
{
    if (const int32_t size = SourceBytes(p, p.d.fonts.GetValue()); size >= 0)
        FontsSequencer().Translate(p.d.fonts, size, p.in, p.out, p.td);
}

void ExtendedColors(PartIO& p)
{
    if (const int32_t size = SourceBytes(p, p.d.extra.colors.GetValue()); size >= 0)
        POCEColorSequencer().Translate(p.d.extra.colors, size, p.in, p.out, p.td);
}

enum PartFlags : uint8_t {
    // The part's first block may lack its header in Windows version-5 and common files: the first-block flag is
    // cleared before it. Only reading a block header consults the flag, so writing clears it to no effect.
    kPartFirstBlockBare = 1,
    // Reading: an empty tag means the file holds no such part, and no translator runs.
    kPartOptional = 2,
    // Only common files hold the part: the Windows version-5 reader passes over it.
    kPartCommonOnly = 4,
    // Read when a file holds it, never written: the tag of a written document is empty.
    kPartReadOnly = 8,
};

struct PartRec {
    int32_t type;
    void (*translate)(PartIO& p);
    uint8_t flags;
};

// The parts after the notebook record and the sheets (tags 1 and 2 have a translator for each direction and
// leave marks and counts with their sequencer, which translates them itself). Tags 9 to 11 have no row: they
// are written empty and read past by their length.
constexpr PartRec kParts[] = {
    {kTagGatherList, GatherList, kPartFirstBlockBare},
    {kTagChartList, ChartList, 0},
    {kTagPrintData, PrintData, kPartFirstBlockBare},
    {kTagDrawArray, DrawArray, 0},
    {kTagFonts, Fonts, kPartFirstBlockBare | kPartOptional},
    {kTagColors, Colors, kPartFirstBlockBare},
    {kTagCalcList, CalcList, kPartOptional | kPartReadOnly},
    {kTagMacCarbonPrintInfo, CarbonPrintInfo, kPartOptional | kPartCommonOnly},
    {kTagExtendedColorData, ExtendedColors, kPartOptional | kPartCommonOnly},
    {kTagSpotColorData, SpotColors, kPartOptional | kPartCommonOnly},
    {kTagLinkLocations, LinkLocations, kPartOptional | kPartCommonOnly},
    {kTagLinkData, LinkData, kPartOptional | kPartCommonOnly},
};

// Translates the part of p's tag by its row; commonFile: the file read is a common file.
void TranslatePart(PartIO& p, bool commonFile)
{
    const PartRec* part = nullptr;
    for (const PartRec& row : kParts)
        if (row.type == p.tag.type)
            part = &row;
    if (!part || (p.reading && (part->flags & kPartCommonOnly) && !commonFile) ||
        (!p.reading && (part->flags & kPartReadOnly)))
        return;
    if (part->flags & kPartFirstBlockBare)
        FileBlockClass::ResetFirstBlockProcessed();
    if (p.reading && (part->flags & kPartOptional) && p.tag.length == 0)
        return;
    part->translate(p);
}

}  // namespace

// ---- Writer --------------------------------------------------------------------------------------------------

void MacMemToCommonFSequencer::TranslateOut(QVStream& in, QVStream& out, TranslationData& td,
                                            CommonFileHeader& header, QVTagList& tags)
{
    V4NoteBookData nb;
    V4NoteBookData::data& d = nb.Data();
    for (QVTagItem& tag : tags.getTagList()) {
        const int32_t start = out.GetMarker();
        if (tag.type == kTagNotebook) {
            nb.Translate(in, out, td);
            sheetCountMark_ = nb.SheetCountMark();
            leadingSheetCountMark_ = nb.LeadingSheetCountMark();
        } else if (tag.type == kTagCellData) {
            if (d.sheetCount < 1)
                LException::Throw(kQVErrNoSheets, "Sheet handles less than 1");
            SheetSetWriter writer(out);
            writer.SetNumberOfSheets(d.sheetCount);
            writer.SetCurrentSheetID(static_cast<int16_t>(d.currentSheetID - 1));
            writer.Translate(in, out, td);
            numberOfSheetsWritten_ = writer.GetNumberOfSheets();
        } else {
            PartIO part{in, out, td, d, tag, false, &header, nullptr};
            TranslatePart(part, true);
        }
        tag.offset = static_cast<uint32_t>(start);
        tag.length = static_cast<uint32_t>(out.GetMarker() - start);
    }
}

// ---- Windows version-5 and common readers ----------------------------------------------------------------------

void PFileToMacMemSequencer::ReadHeader(QVStream& in, std::vector<QVTagItem>& tags, QVFileInfo& info)
{
    if (pHeader_.SkipOleData(in) != 0 || pHeader_.InitFromStream(in) != 0)
        LException::Throw(kQVErrFileNotIdentified, "File Type Not Identified");
    pHeader_.ReadTagList(in, tags);
    info.SetNumberOfSheets(pHeader_.GetNumberOfSheets());
}

void CommonFToMacMemSequencer::ReadHeader(QVStream& in, std::vector<QVTagItem>& tags, QVFileInfo& info)
{
    const int32_t status = header_.InitFromStream(in);
    if (status != 0)
        LException::Throw(status, "File Type Not Identified");
    header_.ReadTagList(in, tags);
    info.SetNumberOfSheets(header_.GetNumberOfSheets());
}

void PFileToMacMemSequencer::TranslateIn(QVStream& in, QVStream& out, TranslationData& td, QVFileInfo& info)
{
    std::vector<QVTagItem> tags;
    ReadHeader(in, tags, info);
    FileBlockClass::ResetFirstBlockProcessed();
    WalkTags(tags, in, out, td, info);
}

void PFileToMacMemSequencer::WalkTags(const std::vector<QVTagItem>& tags, QVStream& in, QVStream& out,
                                      TranslationData& td, QVFileInfo& info)
{
    if (tags.size() < 2 || tags[0].type != kTagNotebook || tags[1].type != kTagCellData)
        LException::Throw(kQVErrReadingFile, "the notebook and its sheets do not lead the document");
    V4NoteBookData nb;
    int32_t sheetDataMark = 0;
    std::set<int32_t> seen;
    for (const QVTagItem& tag : tags) {
        if (!seen.insert(tag.type).second)
            LException::Throw(kQVErrReadingFile, "a part given twice");
        const int64_t start = in.GetMarker();
        if (static_cast<int64_t>(tag.offset) != start)
            LException::Throw(kQVErrReadingFile, "a part not where the one before it ended");
        if (start + static_cast<int64_t>(tag.length) > in.GetLength())
            LException::Throw(kQVErrReadingFile, "a part past the end of the document");
        HandleTag(tag, nb, in, out, td, sheetDataMark, info);
        const int64_t moved = static_cast<int64_t>(in.GetMarker()) - start;
        if (moved > static_cast<int64_t>(tag.length) || moved < 0)
            LException::Throw(kQVErrReadingFile, "Error reading file");
        in.SetMarker(static_cast<int32_t>(start + tag.length), kStreamFromStart);
    }
    storedSheets_ = nb.Data().sheetCount;
}

void PFileToMacMemSequencer::HandleTag(const QVTagItem& tag, V4NoteBookData& nb, QVStream& in, QVStream& out,
                                       TranslationData& td, int32_t& sheetDataMark, QVFileInfo& info)
{
    V4NoteBookData::data& d = nb.Data();
    if (tag.type == kTagNotebook) {
        const int32_t start = in.GetMarker();
        nb.Translate(in, out, td);
        if (in.GetMarker() - start > static_cast<int64_t>(tag.length))
            LException::Throw(kQVErrReadingFile, "Error reading file");
        sheetDataMark = in.GetMarker();
        in.SetMarker(static_cast<int32_t>(start + tag.length), kStreamFromStart);
        if (in.GetVPRInfo().IsCommonFile())
            sheetDataMark = in.GetMarker();
        storedSheets_ = d.sheetCount;
    } else if (tag.type == kTagCellData) {
        in.SetMarker(sheetDataMark, kStreamFromStart);
        SheetSetReader reader(out);
        reader.SetNumberOfSheets(static_cast<int16_t>(info.GetNumberOfSheets()));
        reader.Translate(in, out, td);
        sheetsRead_ = reader.GetNumberOfSheets();
        sheetDataMark = 0;
    } else {
        PartIO part{in, out, td, d, tag, true, nullptr, &info};
        TranslatePart(part, ReadsCommonParts());
    }
}

// ---- Old data forks --------------------------------------------------------------------------------------------

void MFileToMacMemSequencer::TranslateIn(QVStream& in, QVStream& out, TranslationData& td, QVFileInfo& info)
{
    V4NoteBookData nb;
    nb.Translate(in, out, td);
    info.SetNumberOfSheets(nb.Data().sheetCount);
    info.SetNumberOfDrawings(nb.Data().drawingCount);
}

}  // namespace QVIO
