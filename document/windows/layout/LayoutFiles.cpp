// LayoutFiles.cpp - reading and writing layout files, and taking their backgrounds and layouts into a
// notebook.
#include "document/windows/layout/LayoutFiles.h"

#include "core/FillHandle.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/layout/LayoutApply.h"
#include "document/windows/layout/LayoutPages.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/FontRefs.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/ElementTables.h"
#include "fileio/library/LibraryObjects.h"
#include "fileio/streams/PlatformConversion.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/ScrollBarButtons.h"
#include "framework/Utilities.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "toolbox/cf/CFURL.h"
#include "toolbox/files/Files.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/windows/Windows.h"
#include "toolbox/resources/StringResources.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/NavDialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Written in host order, so a reader of the other byte order sees 0x0201. ReadLayoutImage takes
// whatever differs from this value as a swapped file.
constexpr uint16_t kByteOrderMark = 0x0102;
constexpr int16_t kWrittenVersion = 9;
constexpr uint32_t kBlockCode = 0x44415a4f;   // 'DAZO'
constexpr int32_t kBlockHeaderSize = 8;
// 64 bytes of name (a length byte and up to 63 characters), then two 16-bit fields at 64 and 66,
// the only ones SwapFonts turns.
constexpr int32_t kFontRecordSize = 68;
constexpr int32_t kColorSchemeAt = 12, kColorSchemeSize = 256;
// The scheme is the run of 16 entries 106 to 121 of the notebook's color list. Saving and
// installing both use these two numbers, so a list must reach past entry 121 before either touches
// it.
constexpr int16_t kFirstSchemeColor = 106, kSchemeColors = 16;
// Offsets in a page record: background id at 0, own id at 2, scale at 4, then 30 bytes from 8 to
// 37. The two 10-byte reals fall at 18 and 28 and end the record's used part at 38.
constexpr int32_t kRulerAt = 8, kHSpacingAt = kRulerAt + 10, kVSpacingAt = kRulerAt + 20;
constexpr int32_t kInitialDrawingSize = 2048;
// A mark set in a drawing's flags by LoadATorB and cleared by UpdateReplacedTemplates; it has a
// meaning only between those two steps of one load.
constexpr uint16_t kDrawRecReplaced = 0x80;
constexpr int16_t kOldPictureMaster = 104, kPictureMaster = 105;
constexpr int16_t kSheetStrings = 1299, kRenamePrefix = 30;
constexpr int16_t kConflictAlert = 1005, kConflictMessage = 1010;
constexpr int16_t kAnswerCancel = 2, kAnswerRename = 3;
constexpr int16_t kDrawingTexts = 6060, kUnknownVersion = 12;
constexpr int16_t kSaveStrings = 1215, kInterfaceTexts = 4000, kLoadPrompt = 33;
constexpr int16_t kSaveErrorContext = 5;
constexpr int16_t kNoMemoryAlert = 7;
constexpr size_t kLargestLayoutFile = size_t(256) << 20;

uint16_t Swap16(uint16_t v) { return __builtin_bswap16(v); }
uint32_t Swap32(uint32_t v) { return __builtin_bswap32(v); }

void SwapField16(uint8_t* p)
{
    // Goes through a local copy because the fields lie at arbitrary byte offsets, where a direct
    // 16-bit access could be misaligned.
    uint16_t v;
    std::memcpy(&v, p, 2);
    v = Swap16(v);
    std::memcpy(p, &v, 2);
}
void SwapField32(uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    v = Swap32(v);
    std::memcpy(p, &v, 4);
}
template <typename T> T Read(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename T> void Write(uint8_t* p, T v) { std::memcpy(p, &v, sizeof v); }

void SwapHeader(uint8_t* h)
{
    // Covers the mark, the version, the three counts and the default background id: six words up
    // to offset 12. The mark is turned too, so a swapped file's header ends up wholly in host
    // order.
    for (int at = 0; at < kColorSchemeAt; at += 2)
        SwapField16(h + at);
    // The colors are treated as 128 separate 16-bit words, not as 32-bit values, so neighbouring
    // words keep their places.
    for (int at = kColorSchemeAt; at < kColorSchemeAt + kColorSchemeSize; at += 2)
        SwapField16(h + at);
}
void SwapPageFormat(uint8_t* f)
{
    // Bytes 0 and 1 are left alone; 16-bit fields stand at 2, 4 and 6, and 32-bit ones at 8, 12
    // and 16. InstallLayoutImage reads the page height at 8 and its width at 12.
    for (int at = 2; at < 8; at += 2)
        SwapField16(f + at);
    for (int at = 8; at < 20; at += 4)
        SwapField32(f + at);
}
void SwapFonts(uint8_t* fonts, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        // Only the numbers after the name are turned: the name is a length byte and characters,
        // which have no byte order.
        SwapField16(fonts + kFontRecordSize * i + 64);
        SwapField16(fonts + kFontRecordSize * i + 66);
    }
}
// The page record's integer fields; its two reals are big-endian in every file and stay as they are.
void SwapPageRecord(uint8_t* r)
{
    SwapField16(r + 0);
    SwapField16(r + 2);
    // The scale is two 16-bit halves, but it is stored as one 32-bit value, so it is swapped
    // whole; swapping each half alone would exchange them.
    SwapField32(r + 4);
    // With the ruler at 8 these are the 32-bit fields at 10 and 14. The two bytes at 8 and 9 are
    // not swapped.
    SwapField32(r + kRulerAt + 2);
    SwapField32(r + kRulerAt + 6);
}

// The two 80-bit big-endian reals of a page record to doubles (in the first 8 of their 10 bytes) and back,
// exactly: every value a double holds comes back bit for bit, NaNs and infinities included.
void RealsToHost(uint8_t* r)
{
    for (int at : {kHSpacingAt, kVSpacingAt}) {
        QVIO::PdFloat extended{};
        // PdFloat holds its least significant byte first and the record its most significant, so
        // record byte 9 becomes byte 0 and record byte 0 becomes byte 9.
        for (int i = 0; i < 10; ++i)
            extended.bytes[i] = r[at + 9 - i];
        const double value = QVIO_x80tod(&extended);
        // All ten bytes are cleared before the eight of the double go in, so the last two are zero
        // and not leftovers of the 80-bit form.
        std::memset(r + at, 0, 10);
        std::memcpy(r + at, &value, sizeof value);
    }
}
void RealsToFile(uint8_t* r)
{
    for (int at : {kHSpacingAt, kVSpacingAt}) {
        double value;
        // The double is taken out before the loop below writes over the same bytes. The record
        // must hold host doubles here; running this twice on one record would convert garbage.
        std::memcpy(&value, r + at, sizeof value);
        const QVIO::PdFloat extended = QVIO_dtox80(&value);
        for (int i = 0; i < 10; ++i)
            r[at + i] = extended.bytes[9 - i];
    }
}

// A stored name (fieldSize bytes: a length byte, then the characters) made sound: its length cut to the
// field and to 63, NUL bytes left out.
void CleanName(const uint8_t* field, int32_t fieldSize, unsigned char* out)
{
    // The output is cleared before the field is read, so field and out must not overlap.
    // ReadLayoutImage therefore cleans font names into a separate buffer and copies them back.
    std::memset(out, 0, kLayoutNameSize);
    // In a 32-byte field with a length byte of 40 this gives min(40, 31, 63) = 31, so the loop
    // never reads past the field.
    const int32_t n = std::min<int32_t>({field[0], fieldSize - 1, kLayoutNameSize - 1});
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i)
        if (field[1 + i])
            out[1 + kept++] = field[1 + i];
    // The length is that of the kept characters: a stored length of 3 over 'A', NUL, 'B' gives 2
    // and "AB".
    out[0] = uint8_t(kept);
}

// The blocks of a file, read in order: each checked against the bytes left.
struct BlockReader {
    // Borrowed from the caller, as are the data pointers Next hands out: they stay good only while
    // the file's bytes are kept.
    const uint8_t* bytes;
    size_t size;
    // Must never exceed size, since Next subtracts the two as unsigned numbers. It starts after
    // the header, whose presence is checked first, and moves only past blocks that fit.
    size_t at;
    bool swapped;

    // The next block's data and length; false when its header is short, its code wrong or its length
    // reaches past the end.
    bool Next(const uint8_t** data, uint32_t* length)
    {
        if (size - at < size_t(kBlockHeaderSize))
            return false;
        // The header is the block code and the data's length, the length not counting these 8
        // bytes.
        uint32_t code = Read<uint32_t>(bytes + at), n = Read<uint32_t>(bytes + at + 4);
        if (swapped) {
            code = Swap32(code);
            n = Swap32(n);
        }
        // The length is compared with what remains, not added to the position, so a huge length
        // cannot wrap around. With 100 bytes left, 92 is accepted and 93 refused.
        if (code != kBlockCode || n > size - at - kBlockHeaderSize)
            return false;
        *data = bytes + at + kBlockHeaderSize;
        *length = n;
        // Moves on only after a good block; after a false return the position is unchanged.
        at += size_t(kBlockHeaderSize) + n;
        return true;
    }
    // A block of a fixed-size part: what it holds up to size, the rest of the buffer zeroed; a longer
    // block's tail is skipped.
    bool Fixed(uint8_t* out, uint32_t expected)
    {
        const uint8_t* data = nullptr;
        uint32_t n = 0;
        if (!Next(&data, &n))
            return false;
        // Clearing first is what gives a short block defined values: 36 bytes read into a 38-byte
        // buffer leave the last two zero.
        std::memset(out, 0, expected);
        std::memcpy(out, data, std::min(n, expected));
        return true;
    }
};

void AppendBlock(std::string* out, const void* data, uint32_t length)
{
    // The code and length go out in host byte order; the mark in the file's header is what tells a
    // reader whether to swap them.
    const uint32_t header[2] = {kBlockCode, length};
    out->append(reinterpret_cast<const char*>(header), sizeof header);
    out->append(static_cast<const char*>(data), length);
}

bool HasState(const DrawRec& d)
{
    // A drawing passes only with its state installed, present and not the marker that stands for
    // no window. Callers dereference windowState straight after this test.
    return !(d.flags & kDrawRecNotInstalled) && d.windowState && d.windowState.Id() != kNoWindowMarker;
}

OtherInfoRec* InfoOf(const DrawRec* d)
{
    // The size is checked as well as the handle, because a shorter block would put the record's
    // later fields outside it. The result points into that block and must not be kept once the
    // block is resized or disposed of.
    if (!d || !IsValidHdl(d->drawInfo) || GetHandleSize(d->drawInfo) < Size(sizeof(OtherInfoRec)))
        return nullptr;
    return reinterpret_cast<OtherInfoRec*>(*d->drawInfo);
}

// The drawings of the notebook whose flags hold flag (backgrounds or layouts), in notebook order.
std::vector<int16_t> DrawingsWith(Handle notebook, uint16_t flag)
{
    std::vector<int16_t> ids;
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        if ((d->flags & flag) && HasState(*d))
            ids.push_back(d->id);
    return ids;
}

std::string PathOfFile(const FileParamRec& file)
{
    UInt8 path[4096];
    FSRef ref{};
    // This way succeeds for a file that already exists. For one about to be created no reference
    // can be made from its spec, so the path is put together below from the folder and the name.
    if (FSpMakeFSRef(&file.spec, &ref) == noErr && FSRefMakePath(&ref, path, sizeof path) == noErr)
        return reinterpret_cast<char*>(path);
    // An empty path tells the caller that no path could be made: SaveThem reports it as fnfErr and
    // LoadTemplates returns 0.
    if (FSRefMakePath(&file.parentRef, path, sizeof path) != noErr)
        return std::string();
    // The UTF-8 name goes first, and the spec's own name stands in only when that one is empty.
    // Both carry a length byte in front.
    const unsigned char* name = file.utf8Name[0] ? file.utf8Name : file.spec.name;
    return std::string(reinterpret_cast<char*>(path)) + "/" + std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// The links between the file's backgrounds and the drawings that took them.
struct MapEntry {
    int16_t fileId;
    int16_t newId;
};

// Old files numbered the picture master 104.
int16_t UpdateOneGraphicMaster(DocWindow, ElementLoopRec* loop)
{
    if (loop->element->type == kOldPictureMaster)
        loop->element->type = kPictureMaster;
    return 1;
}

// One background or layout of the image into the notebook.
bool LoadATorB(DocWindow window, Handle notebook, LayoutFileImage* image, LayoutFileItem* item, bool layout,
               std::vector<MapEntry>* mapper, bool pageSizeChanged, LargePointRec filePage)
{
    // Both ids are numbers of the notebook that wrote the file. They mean nothing in this one
    // until they are matched through the header's default background and the mapper.
    const int16_t savedBackground = Read<int16_t>(item->record);
    const int16_t savedId = Read<int16_t>(item->record + 2);
    WStateHandle frontState = GetWindowState(window);
    ElementTableHandle table =
        MakeTableFromHandle(item->drawing, window, frontState ? (**frontState).drawingID : int16_t(0));
    // The stored drawing is done with whether or not a table came of it. Setting it to null keeps
    // FreeLayoutImage from disposing of it a second time.
    DisposeHandle(item->drawing);
    item->drawing = nullptr;
    if (!table)
        return false;
    const Handle fontsWas = textFontHandle;
    // The file's font list takes the place of the global one just for the FindAndFixFonts call,
    // and must be put back on the way out or later text would be looked up in a list that
    // FreeLayoutImage disposes of.
    textFontHandle = image->fonts;
    FindAndFixFonts(window, table);
    textFontHandle = fontsWas;
    if (layout && image->version < kWrittenVersion)
        ProcessLoop(window, UpdateOneGraphicMaster, table);

    NoteBookRec* nb = NotebookHeader(notebook);
    const int16_t fileDefault = Read<int16_t>(image->header + 10);
    int16_t target = -1;
    DrawRec* d = nullptr;
    // A drawing to fill is sought in three steps: the layout marked for replacement, then for the
    // file's default background the notebook's own default, then a new drawing. If the file's
    // default is 3 and the notebook's is 1, background 3 fills drawing 1 and no drawing is added.
    if (item->replaceId >= 1 && IDtoPDrawHandle(notebook, item->replaceId, &d))
        target = item->replaceId;
    else if (!layout && savedId == fileDefault && nb->backgroundId >= 0 && IDtoPDrawHandle(notebook, nb->backgroundId, &d))
        target = nb->backgroundId;
    else if (MakeNewDrawingWindow(notebook, 0, layout ? kPageKindLayout : kPageKindBackground))
        target = NotebookHeader(notebook)->lastDrawingId;
    // No drawing owns the table yet, so it has to be deleted here before giving up.
    if (target < 0 || !IDtoPDrawHandle(notebook, target, &d) || !HasState(*d)) {
        DeleteATable(0, table, 0);
        return false;
    }
    if (layout) {
        // The layout's background is found by the id it had in the file: with an entry {3, 1}, a
        // saved background of 3 becomes 1. This relies on backgrounds standing before layouts in
        // the image. When only layouts are loaded the mapper is empty and the link is left as it
        // was.
        const auto m = std::find_if(mapper->begin(), mapper->end(),
                                    [&](const MapEntry& e) { return e.fileId == savedBackground; });
        DrawRec* background = nullptr;
        if (m != mapper->end() && IDtoPDrawHandle(notebook, m->newId, &background) && HasState(*background)) {
            const Handle state = background->windowState;
            IDtoPDrawHandle(notebook, target, &d);
            if (OtherInfoRec* info = InfoOf(d)) {
                // The id and the state handle are set together, both describing the same
                // background; one changed alone would leave the link pointing at two different
                // drawings.
                info->backgroundId = m->newId;
                info->backgroundState = state;
            }
        }
    } else {
        // Records which drawing took this background, so that the layouts that follow can find it.
        mapper->push_back({savedId, target});
    }
    IDtoPDrawHandle(notebook, target, &d);
    // The drawing's former table goes and the new one is owned by the record from here on. The
    // window state's classData must be set to the same table below, or it would still refer to the
    // deleted one.
    DeleteATable(0, ElementTableHandle(d->elements), 0);
    d->elements = Handle(table);
    // Only layouts that took the place of an existing one are marked; pages linked to a newly
    // added layout cannot exist yet.
    if (layout && item->replaceId >= 1)
        d->flags |= kDrawRecReplaced;
    std::memcpy(d->name, item->name, kLayoutNameSize);
    WStateHandle state(d->windowState);
    WStateRec& s = **state;
    // The page size is the notebook's, not the file's, so the new drawing matches the rest of the
    // notebook.
    s.pageHeight = s.docHeight = NotebookHeader(notebook)->pageSetup.pageHeight;
    s.pageWidth = s.docWidth = NotebookHeader(notebook)->pageSetup.pageWidth;
    s.classData = Handle(table);
    // A scale with a zero half would divide by zero wherever the page is drawn: the drawing keeps its own.
    if (const uint32_t scale = Read<uint32_t>(item->record + 4); (scale >> 16) && (scale & 0xFFFF))
        s.scale = scale;
    // Copies record bytes 8 to 37 into the state from metric on, the same 30 bytes MakeLayoutImage
    // takes out. The reals among them must already be host doubles, which ReadLayoutImage sees to.
    std::memcpy(&s.metric, item->record + kRulerAt, 30);
    if (pageSizeChanged)
        AdjustForNewPageSize(d, filePage, filePage);
    return true;
}

// The pages of the layouts a load replaced follow their new masters; the mark is for this load only.
void UpdateReplacedTemplates(DocWindow window, Handle notebook)
{
    SheetRef front{};
    // The loop brings each affected page to the front, because UpdateItemsFromTemplate works on
    // the front sheet. The sheet that was in front is kept here and put back at the end.
    GetFrontSheet(window, &front);
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
        if (!HasState(*d))
            continue;
        const ProcPtr cls = (**WStateHandle(d->windowState)).classProc;
        const OtherInfoRec* info = InfoOf(d);
        // Only sheets of the two drawing classes that have a master are pages to update; a
        // masterId of 0 or less means no layout is linked.
        if ((cls != ProcedureID(DrawWindClass) && cls != ProcedureID(SplitWindClass)) || !info || info->masterId <= 0)
            continue;
        DrawRec* layout = nullptr;
        const int16_t page = d->id;
        // The layout must still exist and carry the replaced mark, so pages of untouched layouts
        // are left alone.
        if (!IDtoPDrawHandle(notebook, info->masterId, &layout) || !(layout->flags & kDrawRecReplaced))
            continue;
        const ElementTableHandle layoutTable(layout->elements);
        IDtoPDrawHandle(notebook, page, &d);
        const ElementTableHandle pageTable(d->elements);
        SetFrontSheet(window, notebook, SheetRef{page, kSheetDrawing});
        if (!UpdateItemsFromTemplate(layoutTable, pageTable)) {
            OKAlert(kNoMemoryAlert);
            // Stops at the first page that fails, but still goes through the clearing loop and
            // puts the front sheet back.
            break;
        }
    }
    // Clears the mark on every drawing, not just those with pages. One left set would make the
    // next load update pages whose layout it had not replaced.
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        d->flags &= uint16_t(~kDrawRecReplaced);
    SetFrontSheet(window, notebook, front);
}

}   // namespace

LayoutFileError ReadLayoutImage(const uint8_t* bytes, size_t size, LayoutFileImage* image)
{
    *image = LayoutFileImage{};
    // The header is copied whole and the reader starts right after it, so a shorter file is
    // refused before anything is read.
    if (!bytes || size < size_t(kLayoutHeaderSize))
        return kLayoutFileDamaged;
    std::memcpy(image->header, bytes, kLayoutHeaderSize);
    // Decided once from the mark and used for every later block and for the drawings.
    image->swapped = Read<uint16_t>(image->header) != kByteOrderMark;
    if (image->swapped)
        SwapHeader(image->header);
    image->version = Read<int16_t>(image->header + 2);
    // Tested after the swap, when the version is in host order. The choice of name size and
    // drawing code below relies on 7, 8 and 9 being the only values that get through.
    if (image->version < 7 || image->version > 9)
        return kLayoutFileVersion;
    // Version 7 files hold names in 32-byte fields, later ones in the full size. CleanName is
    // given the same size, so it limits the length to the field really stored.
    const int32_t nameSize = image->version >= 8 ? kLayoutNameSize : 32;
    const int16_t fonts = Read<int16_t>(image->header + 4), layouts = Read<int16_t>(image->header + 6),
                  backgrounds = Read<int16_t>(image->header + 8);
    if (fonts < 0 || layouts < 0 || backgrounds < 0)
        return kLayoutFileDamaged;
    BlockReader reader{bytes, size, size_t(kLayoutHeaderSize), image->swapped};
    if (!reader.Fixed(image->pageFormat, kLayoutPageFormatSize))
        return kLayoutFileDamaged;
    if (image->swapped)
        SwapPageFormat(image->pageFormat);
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!reader.Next(&data, &length))
        return kLayoutFileDamaged;
    // The number of fonts comes from the block's length, not from the header's count: 140 bytes
    // give 2 records of 68 and the last 4 bytes are ignored.
    const int32_t fontCount = int32_t(length / kFontRecordSize);
    image->fonts = NewHandle(Size(fontCount) * kFontRecordSize);
    if (!image->fonts)
        return kLayoutFileDamaged;
    std::memcpy(*image->fonts, data, size_t(fontCount) * kFontRecordSize);
    if (image->swapped)
        SwapFonts(reinterpret_cast<uint8_t*>(*image->fonts), fontCount);
    for (int32_t i = 0; i < fontCount; ++i) {
        uint8_t* name = reinterpret_cast<uint8_t*>(*image->fonts) + kFontRecordSize * i;
        unsigned char clean[kLayoutNameSize];
        CleanName(name, kLayoutNameSize, clean);
        std::memcpy(name, clean, kLayoutNameSize);
    }
    FixupOldFonts(image->fonts);
    // Splits items in two: indexes below it are backgrounds, the rest layouts.
    // LookForNameConflicts and InstallLayoutImage tell the kinds apart by this alone.
    image->backgroundCount = backgrounds;
    // Names: the blocks must be there before any item is made of them.
    const int32_t count = int32_t(backgrounds) + layouts;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t field[kLayoutNameSize]{};
        if (!reader.Fixed(field, uint32_t(nameSize))) {
            // The caller does not free an image that failed to read, so each exit after the fonts
            // are allocated has to free it here.
            FreeLayoutImage(image);
            return kLayoutFileDamaged;
        }
        LayoutFileItem item{};
        CleanName(field, nameSize, item.name);
        // Minus one stands for no replacement; LookForNameConflicts puts a drawing id here when a
        // layout is to be replaced.
        item.replaceId = -1;
        image->items.push_back(item);
    }
    // The code that goes with version 9 must stay equal to the one MakeLayoutImage passes when it
    // stores a drawing.
    const int versionCode = image->version == 9 ? 70 : image->version == 8 ? 38 : 36;
    for (LayoutFileItem& item : image->items) {
        // After all the names come two blocks for each item, its page record and its drawing, in
        // the same order as the names.
        if (!reader.Fixed(item.record, kLayoutPageRecordSize) || !reader.Next(&data, &length)) {
            FreeLayoutImage(image);
            return kLayoutFileDamaged;
        }
        if (image->swapped)
            SwapPageRecord(item.record);
        // Done for swapped and unswapped files alike, as the reals have one byte order in both.
        RealsToHost(item.record);
        Handle stored = NewHandle(Size(length));
        if (!stored) {
            FreeLayoutImage(image);
            return kLayoutFileDamaged;
        }
        std::memcpy(*stored, data, length);
        item.drawing = MakeANativeObjectHandle(stored, versionCode, image->swapped, false);
        if (!item.drawing) {
            // The stored bytes are disposed of here only when the conversion fails; on success
            // item.drawing is the one handle the image keeps.
            DisposeHandle(stored);
            FreeLayoutImage(image);
            return kLayoutFileNoDrawing;
        }
    }
    return kLayoutFileOK;
}

void FreeLayoutImage(LayoutFileImage* image)
{
    for (LayoutFileItem& item : image->items)
        if (item.drawing)
            DisposeHandle(item.drawing);
    image->items.clear();
    if (image->fonts)
        DisposeHandle(image->fonts);
    image->fonts = nullptr;
}

LayoutFileError MakeLayoutImage(Handle notebook, std::string* bytes)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return kLayoutFileNothingToSave;
    // The file's order is header, page format, fonts, all names, then a record and a drawing for
    // each item. Backgrounds come before layouts in both passes, as the reader knows them only by
    // their count.
    const std::vector<int16_t> backgrounds = DrawingsWith(notebook, kDrawRecBackground);
    const std::vector<int16_t> layouts = DrawingsWith(notebook, kDrawRecTemplate);
    if (backgrounds.empty() && layouts.empty())
        return kLayoutFileNothingToSave;
    Handle fonts = SaveFonts();
    // Rounded down to whole records, so the header's count and the block's length agree: 210 bytes
    // would give 3 fonts and 204 bytes.
    const int32_t fontBytes = fonts ? int32_t(GetHandleSize(fonts)) / kFontRecordSize * kFontRecordSize : 0;
    uint8_t header[kLayoutHeaderSize]{};
    nb = NotebookHeader(notebook);
    Write<uint16_t>(header, kByteOrderMark);
    Write<int16_t>(header + 2, kWrittenVersion);
    Write<int16_t>(header + 4, int16_t(fontBytes / kFontRecordSize));
    Write<int16_t>(header + 6, int16_t(layouts.size()));
    Write<int16_t>(header + 8, int16_t(backgrounds.size()));
    Write<int16_t>(header + 10, nb->backgroundId);
    // A list too short to hold the whole scheme is not read at all, and the header's colors stay
    // zero.
    if (Handle colors = nb->colorList; IsValidHdl(colors)
        && GetHandleSize(colors) >= Size(2 + sizeof(ColorEntryRec) * (kFirstSchemeColor + kSchemeColors)))
        std::memcpy(header + kColorSchemeAt, *colors + 2 + sizeof(ColorEntryRec) * kFirstSchemeColor, kColorSchemeSize);
    bytes->assign(reinterpret_cast<const char*>(header), sizeof header);
    AppendBlock(bytes, &nb->pageSetup, kLayoutPageFormatSize);
    // The block is written even without fonts, with a length of 0, because the reader expects a
    // fonts block in this position.
    AppendBlock(bytes, fonts ? *fonts : "", uint32_t(fontBytes));
    if (fonts)
        DisposeHandle(fonts);
    for (const std::vector<int16_t>* list : {&backgrounds, &layouts})
        for (int16_t id : *list) {
            DrawRec* d = nullptr;
            IDtoPDrawHandle(notebook, id, &d);
            AppendBlock(bytes, d->name, kLayoutNameSize);
        }
    for (const std::vector<int16_t>* list : {&backgrounds, &layouts})
        for (int16_t id : *list) {
            DrawRec* d = nullptr;
            IDtoPDrawHandle(notebook, id, &d);
            uint8_t record[kLayoutPageRecordSize]{};
            const OtherInfoRec* info = InfoOf(d);
            const WStateRec& s = **WStateHandle(d->windowState);
            // Minus one for a drawing without an info block, so that its record names no
            // background.
            Write<int16_t>(record, info ? info->backgroundId : int16_t(-1));
            Write<int16_t>(record + 2, d->id);
            Write<uint32_t>(record + 4, uint32_t(s.scale));
            std::memcpy(record + kRulerAt, &s.metric, 30);
            // Works on the copy in the record; the window state keeps its doubles.
            RealsToFile(record);
            AppendBlock(bytes, record, kLayoutPageRecordSize);
            FillHandleRec fill{};
            ElementTableHandle table(s.classData);
            // The exits from here on leave bytes partly filled, so a caller may use it only when
            // the result is kLayoutFileOK.
            if (!IsElementTable(table) || !InitFillHandle(&fill, kInitialDrawingSize))
                return kLayoutFileNoDrawing;
            if (!SaveTableToHandle(table, &fill)) {
                DestroyFillHandle(&fill);
                return kLayoutFileNoDrawing;
            }
            Handle native = EndFillHandle(&fill);
            Handle stored = native ? MakeALibraryObjectHandle(native, 70) : Handle();
            if (!stored) {
                if (native)
                    DisposeHandle(native);
                return kLayoutFileNoDrawing;
            }
            AppendBlock(bytes, *stored, uint32_t(GetHandleSize(stored)));
            DisposeHandle(stored);
        }
    return kLayoutFileOK;
}

void FixName(unsigned char* name)
{
    Str255 prefix{};
    GetIndString(prefix, kSheetStrings, kRenamePrefix);
    // The new name is built apart, since it is written back over the old one. The buffer must hold
    // at least 32 bytes.
    std::string text(reinterpret_cast<const char*>(prefix + 1), prefix[0]);
    text.append(reinterpret_cast<const char*>(name + 1), name[0]);
    // Cut on a character boundary: no UTF-8 continuation byte left at the end.
    size_t n = std::min<size_t>(text.size(), 31);
    // Steps back while the first byte left out is a continuation byte. If a two-byte character
    // fills bytes 30 and 31 of the text, n goes from 31 to 30 and the whole character is dropped.
    while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80)
        --n;
    name[0] = uint8_t(n);
    std::memcpy(name + 1, text.data(), n);
}

int16_t LookForNameConflicts(LayoutFileImage* image)
{
    Handle notebook = GetCurrentNoteBook();
    int16_t answer = 0;
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
        if (!(d->flags & kDrawRecTemplate) || d->name[0] == 0)
            continue;
        const int16_t existing = d->id;
        unsigned char name[kLayoutNameSize];
        std::memcpy(name, d->name, kLayoutNameSize);
        // Starts at the first layout, so backgrounds with the same name as a layout never count as
        // a conflict.
        for (size_t k = size_t(image->backgroundCount); k < image->items.size(); ++k) {
            LayoutFileItem& item = image->items[k];
            if (item.name[0] == 0 || !EqualString(item.name, name, true, true))
                continue;
            // Asked at the first conflict only; the answer then holds for all the others in this
            // load.
            if (!answer)
                answer = DoAlert(kConflictAlert, kConflictMessage);
            // Zero is the sign to give up the load. Nothing has been put in the notebook yet, only
            // the image may have changed.
            if (answer == kAnswerCancel)
                return 0;
            if (answer == kAnswerRename)
                FixName(item.name);
            else
                item.replaceId = existing;
            // At most one item is matched to each layout of the notebook.
            break;
        }
    }
    // Without a conflict the result must still be nonzero, because the caller reads zero as
    // cancelled.
    return answer ? answer : kAnswerRename;
}

int16_t InstallLayoutImage(DocWindow window, LayoutFileImage* image, uint8_t parts)
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 0;
    // Height at 8, width at 12, already in host order.
    const LargePointRec filePage = {Read<int32_t>(image->pageFormat + 8), Read<int32_t>(image->pageFormat + 12)};
    const bool pageSizeChanged = filePage.v != nb->pageSetup.pageHeight || filePage.h != nb->pageSetup.pageWidth;
    std::vector<MapEntry> mapper;
    bool ok = true;
    for (size_t k = 0; k < image->items.size() && ok; ++k) {
        const bool layout = k >= size_t(image->backgroundCount);
        // Skipped items keep their drawings, which the caller's FreeLayoutImage disposes of.
        if (!(parts & (layout ? kLoadLayouts : kLoadBackgrounds)))
            continue;
        ok = LoadATorB(window, notebook, image, &image->items[k], layout, &mapper, pageSizeChanged, filePage);
    }
    if (!ok)
        return 0;
    SetDirty(1);
    // Runs once all the layouts are in place, since pages are brought in step with the new tables.
    UpdateReplacedTemplates(window, notebook);
    nb = NotebookHeader(notebook);
    if ((parts & kLoadColors) && IsValidHdl(nb->colorList)
        && GetHandleSize(nb->colorList) >= Size(2 + sizeof(ColorEntryRec) * (kFirstSchemeColor + kSchemeColors))) {
        // Puts the 16 entries back at the place MakeLayoutImage takes them from, after the list's
        // two leading bytes and its first 106 entries.
        std::memcpy(*nb->colorList + 2 + sizeof(ColorEntryRec) * kFirstSchemeColor, image->header + kColorSchemeAt,
                    kColorSchemeSize);
        // The new table is made before the old one is disposed of, so when none can be made the
        // notebook keeps the one it has.
        if (CTabHandle table = ColorListToColorTable(THandle<ColorListRec>(nb->colorList))) {
            if (IsValidHdl(nb->colorTable))
                DisposeHandle(nb->colorTable);
            NotebookHeader(notebook)->colorTable = Handle(table);
        }
    }
    if (WStateHandle state = GetWindowState(window)) {
        const Rect active = (**state).activeRect;
        InvalWindowRect(window, &active);
        if (TheTemplateFloater)
            TempApplicClass(kMsgInvalidateWindow, TheTemplateFloater, nullptr);
        QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
    }
    SetTemplateFloater(window);
    return 1;
}

OSErr SaveLayoutFile(const char* path)
{
    std::string bytes;
    // The whole file is built in memory first, so a failure while collecting drawings never
    // touches the file on disk.
    const LayoutFileError made = MakeLayoutImage(GetCurrentNoteBook(), &bytes);
    if (made == kLayoutFileNothingToSave)
        return 1;   // nothing to save: no file is made
    if (made != kLayoutFileOK)
        return memFullErr;
    return WriteFileAtomically(path, bytes.data(), bytes.size()) ? OSErr(noErr) : OSErr(ioErr);
}

int16_t LoadLayoutFile(const char* path, uint8_t parts)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A negative size means the position could not be read. The limit of 256 MB is checked before
    // the buffer is allocated.
    if (size < 0 || size_t(size) > kLargestLayoutFile)
        return 0;
    in.seekg(0);
    std::string bytes(size_t(size), '\0');
    if (!in.read(bytes.data(), size))
        return 0;
    LayoutFileImage image{};
    const LayoutFileError read = ReadLayoutImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image);
    if (read == kLayoutFileVersion) {
        Str255 text{};
        GetIndString(text, kDrawingTexts, kUnknownVersion);
        ContinueAlert(std::string(reinterpret_cast<const char*>(text + 1), text[0]).c_str());
    }
    if (read != kLayoutFileOK)
        return 0;
    // Names matter only when layouts are wanted. Cancelling counts as handled and gives 1, while a
    // file that cannot be read gives 0.
    if ((parts & kLoadLayouts) && LookForNameConflicts(&image) == 0) {
        FreeLayoutImage(&image);
        return 1;
    }
    const int16_t done = InstallLayoutImage(GetCurrentDocumentWindow(), &image, parts);
    FreeLayoutImage(&image);
    return done;
}

int16_t SaveThem(FileParamRec* file)
{
    const std::string path = file ? PathOfFile(*file) : std::string();
    // A null file and a path that cannot be made both arrive here as an empty path and are shown
    // as fnfErr.
    const OSErr err = path.empty() ? OSErr(fnfErr) : SaveLayoutFile(path.c_str());
    if (err != noErr) {
        ShowError(kSaveErrorContext, err);
        return 0;
    }
    return 1;
}

int16_t SaveTemplatesToFile()
{
    // Kept between calls for the number in the suggested name. It goes up after each attempt to
    // save, successful or not, but stays when the dialog is cancelled.
    static int32_t fileNum = 1;
    FileParamRec file{};
    file.quiet = 1;
    Str255 prompt{}, format{};
    GetIndString(prompt, kSaveStrings, 1);
    // The length is cut to the field before the copy, which uses the cut length.
    file.prompt[0] = std::min<uint8_t>(prompt[0], sizeof file.prompt - 1);
    std::memcpy(file.prompt + 1, prompt + 1, file.prompt[0]);
    file.fileCreator = kLayoutFileCreator;
    file.fileType = kLayoutFileType;
    GetIndString(format, kSaveStrings, 2);
    std::string name(reinterpret_cast<const char*>(format + 1), format[0]);
    // With a number of 2 a text such as "Name %d" becomes "Name 2"; a text without the mark is
    // used as it is.
    if (const size_t at = name.find("%d"); at != std::string::npos)
        name.replace(at, 2, std::to_string(fileNum));
    // The length has to fit the one byte in front of the name.
    const size_t n = std::min<size_t>(name.size(), 255);
    file.utf8Name[0] = uint8_t(n);
    std::memcpy(file.utf8Name + 1, name.data(), n);
    if (!FileClass(kMsgPutFile, GetCurrentDocumentWindow(), &file))
        return 1;
    SaveThem(&file);
    ++fileNum;
    return 1;
}

int16_t LoadTemplates()
{
    if (EditingBackground == 3)
        DisplayToken(fromSheet);
    FileParamRec file{};
    Str255 prompt{};
    GetIndString(prompt, kInterfaceTexts, kLoadPrompt);
    file.prompt[0] = std::min<uint8_t>(prompt[0], sizeof file.prompt - 1);
    std::memcpy(file.prompt + 1, prompt + 1, file.prompt[0]);
    file.fileCreator = kLayoutFileCreator;
    file.fileType = kLayoutFileType;
    // Must match the number of typeList entries filled in below.
    file.typeCount = 3;
    file.typeList[0] = kLayoutFileType;
    file.typeList[1] = 0x51545036;   // 'QTP6'
    file.typeList[2] = 0x5154504c;   // 'QTPL'
    if (!FileClass(kMsgGetFile, GetCurrentDocumentWindow(), &file))
        return 0;
    const std::string path = PathOfFile(file);
    // The global whatLayoutPartsToLoad decides which of backgrounds, layouts and colors are taken
    // from the file.
    return path.empty() ? int16_t(0) : LoadLayoutFile(path.c_str(), whatLayoutPartsToLoad);
}

int16_t DoTemplates(int16_t what)
{
    // 1 loads; every other value saves.
    return what == 1 ? LoadTemplates() : SaveTemplatesToFile();
}
