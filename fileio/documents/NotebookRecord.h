// NotebookRecord.h - the notebook record (the first 1,908 bytes of a notebook handle) and the document extra
// data inside it, between the memory form and the document files.
//
// Memory form (NoteBookRec, packing 2), in three blocks:
//   pre-1740    0 name (Str31; a C string in common files), 32 flags, 36 window rectangle, 44 sheet token,
//               48 never stored, 52 gather list, 56 chart list, 60 never stored, 64 calculation list (only
//               an old data fork carries one; 0 in every other file), 68 int16, 70 drawing count
//   region      72 .. 1812, exactly 1,740 bytes in every form: the legacy drawing record (58 bytes), the
//               document extra data (from 130), then pad bytes. The memory form's id tables (618, 1210) lie
//               in the pad: they are not stored and are rebuilt when the document is linked.
//   post-1740   1812 int16, 1822 colour list, 1834 fonts, 1838 sheet-record count, 1840 sheet count,
//               1842 next id, 1844 current id, 1846 current index, 1848 data links / window blocks / blind
//               data (common and Windows files: window blocks, data links, two never-stored words),
//               1860 drawings, 1864 window data, 1868 and 1888 two 20-byte page formats (memory and common
//               files only)
// Extra data at 130 (V4DocumentExtraData, memory offsets): 130 stamp, 138-152 values 1-8, 154/158 print
// records A/B, 162-170 print records C-E, 174/176 values, 178 page size (20 bytes), 198/200 values,
// 202/206 never stored, 210-214 values, 216 token, 220 never stored, 224 20 bytes (a uint32 72 and 16
// bytes in wide files), 244 int16, 246 72 bytes, 318/322 never stored, 326 string (256 bytes; a C string in
// common files), 582 link locations, 586 extended colours, 590 spot colours, 594 EPS/PDF data (old forms
// only), 598 print header, 602-614 the four print objects.
//
// Handle values in files: every handle field is stored as 1 (present) or 0, never as a memory id; the
// contents follow as linked blocks in their own parts. Fields never stored: the never-stored words, the
// window references (legacy drawing record and notebook window data), print records A-E in common files
// (the print objects of tag 13 replace them), bytes 17-20 of the 20-byte array in wide files, the id tables.
#pragma once

#include "fileio/chartrecords/ChartListRecords.h"
#include "fileio/documents/DocumentRecords.h"
#include "fileio/lists/FormulaTokens.h"
#include "fileio/lists/LinkListAdapters.h"
#include "fileio/lists/ListClass.h"
#include "fileio/streams/OpaqueData.h"

namespace QVIO {

constexpr int32_t kNotebookRecordBytes = 1908;
constexpr int32_t kNotebookRegionBytes = 1740;

// The print objects of the printing service: 32-bit ids in the notebook, stored as their data
// representations (toolbox/printing). A stored object that cannot be read back leaves its field empty (the
// notebook then makes one again from its paper records).
enum class PrintSettingsRef : uint32_t {};
enum class PageFormatRef : uint32_t {};
template <>
struct OpaqueTraits<PrintSettingsRef> {
    static std::unique_ptr<OpaqueData> Flatten(PrintSettingsRef settings);
    static PrintSettingsRef UnFlatten(const OpaqueData& data);
};
template <>
struct OpaqueTraits<PageFormatRef> {
    static std::unique_ptr<OpaqueData> Flatten(PageFormatRef format);
    static PageFormatRef UnFlatten(const OpaqueData& data);
};

class DocSerialNumberClass : public FixedDataTranslator {
public:
    struct data {
        uint32_t value1 = 0;
        uint32_t value2 = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(DocSerialNumberClass::data)

class PageSizeRecClass : public FixedDataTranslator {
public:
    struct data {
        uint8_t value1 = 0;
        uint8_t value2 = 0;
        uint16_t value3 = 0;
        int16_t value4 = 0;
        int16_t value5 = 0;
        LargePointClass::data value6{};
        int32_t value7 = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(PageSizeRecClass::data)

class PageFormatRecordClass {
public:
    struct data {
        int16_t values[8] = {};
        bool value9 = false;
        int16_t value10 = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
};
QVIO_RECORD_IO_DECL(PageFormatRecordClass::data)

class V4DocumentExtraData {
public:
    struct data {
        DocSerialNumberClass::data stamp;
        int16_t values1to6[6] = {};
        int16_t values7and8[2] = {};
        LinkHandle<TPrintClass> printA, printB;
        LinkHandle<PrintHeaderClass> windowsPrintHeader;
        LinkHandle<TPrintClass> printC, printD, printE;
        int16_t values9and10[2] = {};
        PageSizeRecClass::data pageSize;
        int16_t values11and12[2] = {};
        NoSaveHandle<ZeroAlways> unsaved1, unsaved2;
        int16_t values13to15[3] = {};
        ASheetTokenClass::data token{};
        NoSaveHandle<ZeroAlways> unsaved3;
        uint32_t wideValue = 72;
        uint8_t bytes20[20] = {};
        int16_t value16 = 0;
        uint8_t bytes72[72] = {};
        NoSaveHandle<ZeroAlways> unsaved4, unsaved5;
        StringArrayClass string;
        AdaptedListHandle<LinkLocationAdapter> linkLocations;
        LinkValue<Handle> colors;
        LinkHandle<PantoneDataClass> spotColors;
        LinkHandle<EPS_PDF_DataClass> pictures;
        LinkHandle<PrintHeaderClass> printHeader;
        OpaqueDataLink<PrintSettingsRef> printSettings;
        OpaqueDataLink<PageFormatRef> pageFormat;
        OpaqueDataLink<PrintSettingsRef> printSettings2;
        OpaqueDataLink<PageFormatRef> pageFormat2;
    };

    static void ReadData(data& d, QVStream& in);
    // Written unconst: its handle fields note where their flags went.
    static void WriteData(data& d, QVStream& out);
    // Tag 5: print records A and B (old and Windows files), C-E (old files) or the print header.
    static void TranslatePrintDataHandles(data& d, QVStream& in, QVStream& out, TranslationData& td);
    // Tag 13: the four print objects.
    static void TranslateCarbonPrintData(data& d, QVStream& in, QVStream& out, TranslationData& td);
    // Old data forks: link locations, the placeholder, then colours, spot colours and pictures.
    static void TranslateHandles(data& d, QVStream& in, QVStream& out, TranslationData& td);

private:
    template <typename IO>
    static void Fields(data& d, IO& io);
};

class V4NoteBookData {
public:
    struct data {
        StringArrayClass name;
        uint32_t flags = 0;
        Rect windowRect{};
        ASheetTokenClass::data headerSheet{};
        NoSaveHandle<ZeroAlways> unsaved48;
        GatherListHandle gatherList;
        ChartListHandle chartList;
        NoSaveHandle<ZeroAlways> unsaved60;
        AdaptedListHandle<FormulaTokensAdapter> calcList;
        int16_t headerShort = 0;
        int16_t drawingCount = 0;
        // Legacy drawing record.
        int16_t drawFlags = 0;
        Rect drawRect{};
        uint8_t drawName[32] = {};
        V4DocumentExtraData::data extra;
        // Post-1740 block.
        int16_t postShort = 0;
        LinkHandle<AColorListClass> colorList;
        LinkValue<Handle> fonts;
        int16_t sheetRecordCount = 0;
        int16_t sheetCount = 0;
        int16_t nextSheetID = 0;
        int16_t currentSheetID = 0;
        int16_t currentSheetIndex = 0;
        AdaptedListHandle<LinkClassAdapter> linkList;
        LinkValue<Handle> windowBlocks;
        BlindLinkHandle blindData;
        LinkValue<Handle> drawings;
        PageFormatRecordClass::data pageFormat;
        PageFormatRecordClass::data pageFormat2;
    };

    // The whole record from in to out; for an old data fork read into memory also its sheets and every
    // linked handle. -31106 for a notebook without sheets, in every direction that writes the counts.
    void Translate(QVStream& in, QVStream& out, TranslationData& td);
    // The old data fork's linked handles in its order.
    void TranslateHandles(QVStream& in, QVStream& out, TranslationData& td);

    data& Data() { return data_; }
    // Where the two sheet counts landed in the destination (the leading one first).
    int32_t LeadingSheetCountMark() const { return leadingSheetCountMark_; }
    int32_t SheetCountMark() const { return sheetCountMark_; }

private:
    // The record's fields before its region of 1740 bytes, the legacy drawing at the region's start, and the
    // fields after the region; each visited in both directions.
    template <typename IO>
    void Head(IO& io);
    template <typename IO>
    void LegacyDrawing(IO& io);
    template <typename IO>
    void Rest(IO& io);

    data data_;
    int32_t leadingSheetCountMark_ = 0;
    int32_t sheetCountMark_ = 0;
};

// An old data fork's sheets: every sheet record, then every sheet's blocks, as the fork holds them.
void TranslateOldDataForkSheets(int16_t count, QVStream& in, QVStream& out, TranslationData& td);

// A linked value's field: the handle in memory; in files 1 or 0. Into memory the field is written 0 and
// patched by the part that brings the block; the value keeps what was read (the file's flag).
void WriteLinkValueField(QVStream& out, LinkValue<Handle>& value);

}  // namespace QVIO
