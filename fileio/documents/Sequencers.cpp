// Sequencers.cpp - the document writer and the three readers.
#include "fileio/documents/Sequencers.h"

#include "fileio/sheetrecords/SheetSets.h"
#include "fileio/sheetrecords/WinBlockDrawSequencer.h"
#include "fileio/streams/FileBlock.h"

#include <set>

namespace QVIO {

namespace {

int32_t HandleBytes(Handle h)
{
    return h ? static_cast<int32_t>(GetHandleSize(h)) : 0;
}

}  // namespace

// ---- Writer --------------------------------------------------------------------------------------------------

void MacMemToCommonFSequencer::TranslateOut(QVStream& in, QVStream& out, TranslationData& td,
                                            CommonFileHeader& header, QVTagList& tags)
{
    V4NoteBookData nb;
    V4NoteBookData::data& d = nb.Data();
    V4DocumentExtraData::data& extra = d.extra;
    for (QVTagItem& tag : tags.getTagList()) {
        const int32_t start = out.GetMarker();
        switch (tag.type) {
        case kTagNotebook:
            nb.Translate(in, out, td);
            sheetCountMark_ = nb.SheetCountMark();
            leadingSheetCountMark_ = nb.LeadingSheetCountMark();
            break;
        case kTagCellData: {
            if (d.sheetCount < 1)
                LException::Throw(kQVErrNoSheets, "Sheet handles less than 1");
            SheetSetWriter writer(out);
            writer.SetNumberOfSheets(d.sheetCount);
            writer.SetCurrentSheetID(static_cast<int16_t>(d.currentSheetID - 1));
            writer.Translate(in, out, td);
            numberOfSheetsWritten_ = writer.GetNumberOfSheets();
            break;
        }
        case kTagGatherList:
            d.gatherList.TranslateHandle(in, out, td, kBlockGatherList);
            break;
        case kTagChartList:
            d.chartList.TranslateHandle(in, out, td, kBlockChartList);
            break;
        case kTagPrintData:
            FileBlockClass::ResetFirstBlockProcessed();
            V4DocumentExtraData::TranslatePrintDataHandles(extra, in, out, td);
            break;
        case kTagDrawArray:
            header.SetNumberOfDrawings(d.drawingCount);
            WinBlockDrawSequencer().Translate(d.windowBlocks, d.drawings, d.drawingCount, in, out, td);
            break;
        case kTagFonts:
            FileBlockClass::ResetFirstBlockProcessed();
            if (d.fonts.GetValue())
                FontsSequencer().Translate(d.fonts, HandleBytes(d.fonts.GetValue()), in, out, td);
            break;
        case kTagColors:
            FileBlockClass::ResetFirstBlockProcessed();
            d.colorList.TranslateHandle(in, out, td, kBlockColorList);
            break;
        case kTagMacCarbonPrintInfo:
            V4DocumentExtraData::TranslateCarbonPrintData(extra, in, out, td);
            break;
        case kTagExtendedColorData:
            if (extra.colors.GetValue())
                POCEColorSequencer().Translate(extra.colors, HandleBytes(extra.colors.GetValue()), in, out, td);
            break;
        case kTagSpotColorData:
            extra.spotColors.TranslateHandle(in, out, td, kBlockSpotColorData);
            break;
        case kTagLinkLocations:
            extra.linkLocations.TranslateHandle(in, out, td, kBlockLinkLocations);
            break;
        case kTagLinkData:
            d.linkList.TranslateHandle(in, out, td, kBlockLinkList);
            break;
        default:
            break;   // 9-12: empty parts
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
    V4DocumentExtraData::data& extra = d.extra;
    switch (tag.type) {
    case kTagNotebook: {
        const int32_t start = in.GetMarker();
        nb.Translate(in, out, td);
        if (in.GetMarker() - start > static_cast<int64_t>(tag.length))
            LException::Throw(kQVErrReadingFile, "Error reading file");
        sheetDataMark = in.GetMarker();
        in.SetMarker(static_cast<int32_t>(start + tag.length), kStreamFromStart);
        if (in.GetVPRInfo().IsCommonFile())
            sheetDataMark = in.GetMarker();
        storedSheets_ = d.sheetCount;
        break;
    }
    case kTagCellData: {
        in.SetMarker(sheetDataMark, kStreamFromStart);
        SheetSetReader reader(out);
        reader.SetNumberOfSheets(static_cast<int16_t>(info.GetNumberOfSheets()));
        reader.Translate(in, out, td);
        sheetsRead_ = reader.GetNumberOfSheets();
        sheetDataMark = 0;
        break;
    }
    case kTagGatherList:
        FileBlockClass::ResetFirstBlockProcessed();
        d.gatherList.TranslateHandle(in, out, td, kBlockGatherList);
        break;
    case kTagChartList:
        d.chartList.TranslateHandle(in, out, td, kBlockChartList);
        break;
    case kTagPrintData:
        FileBlockClass::ResetFirstBlockProcessed();
        V4DocumentExtraData::TranslatePrintDataHandles(extra, in, out, td);
        break;
    case kTagDrawArray:
        info.SetNumberOfDrawings(d.drawingCount);
        WinBlockDrawSequencer().Translate(d.windowBlocks, d.drawings, d.drawingCount, in, out, td);
        break;
    case kTagFonts:
        FileBlockClass::ResetFirstBlockProcessed();
        if (tag.length > 0)
            FontsSequencer().Translate(d.fonts, static_cast<int32_t>(tag.length), in, out, td);
        break;
    case kTagColors:
        FileBlockClass::ResetFirstBlockProcessed();
        d.colorList.TranslateHandle(in, out, td, kBlockColorList);
        break;
    case kTagCalcList:
        if (tag.length > 0)
            d.calcList.TranslateHandle(in, out, td, kBlockCalcList);
        break;
    default:
        break;   // 9-11 and unknown parts: skipped by their length
    }
}

void CommonFToMacMemSequencer::HandleTag(const QVTagItem& tag, V4NoteBookData& nb, QVStream& in, QVStream& out,
                                         TranslationData& td, int32_t& sheetDataMark, QVFileInfo& info)
{
    V4DocumentExtraData::data& extra = nb.Data().extra;
    if (tag.type < kTagMacCarbonPrintInfo || tag.type > kTagLinkData) {
        PFileToMacMemSequencer::HandleTag(tag, nb, in, out, td, sheetDataMark, info);
        return;
    }
    if (tag.length == 0)
        return;
    switch (tag.type) {
    case kTagMacCarbonPrintInfo:
        V4DocumentExtraData::TranslateCarbonPrintData(extra, in, out, td);
        break;
    case kTagExtendedColorData:
        POCEColorSequencer().Translate(extra.colors, static_cast<int32_t>(tag.length), in, out, td);
        break;
    case kTagSpotColorData:
        extra.spotColors.TranslateHandle(in, out, td, kBlockSpotColorData);
        break;
    case kTagLinkLocations:
        extra.linkLocations.TranslateHandle(in, out, td, kBlockLinkLocations);
        break;
    case kTagLinkData:
        nb.Data().linkList.TranslateHandle(in, out, td, kBlockLinkList);
        break;
    default:
        break;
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
