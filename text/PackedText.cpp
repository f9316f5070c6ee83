// PackedText.cpp - a text record and its handles packed into one handle for storage, and rebuilt from it.
//
// Version 3 (written), in host byte order (the document file library translates it field by field):
// OFFSET SIZE FIELD
//    0     1  version: 3
//    1     1  0
//    2     4  total height of the text (CalcTotalHeight)
//    6     4  ruler part: the RuleRecord, its TabRecords (and a bullet ruler's block)
//   10     4  format part: formatCount FmtRecords of 24 bytes
//   14     4  line part: lineCount + 1 LnRecords of 14 bytes
//   18     4  rotation part: 0, or 108 (a TxRotationInfo)
//   22     4  text part: textLength bytes ending in the closing space
//   26   102  the text record's image (TXRecToImage)
//  128        the parts in that order: ruler, formats, lines, rotation, text
// Versions 0 to 2 (read): the header is 120 bytes: sizes of ruler, formats, lines and text at 6, 10, 14 and 18,
// the record's first 98 bytes at 22, the parts from 120. Version 0 runs are 16 bytes (no shadow); versions 0
// and 1 have a 14-byte ruler head (no spaceAfter and minLineHeight, the tab count at 12).
//
// The earlier packed form (read): version 3 as a 16-bit value, a 32-bit record size at 4 and frame-block
// size at 8, zeros to 127; then a 40-byte record (flags at 4, the text's rectangle at 8 and its view at 24), an
// 8-byte content header (text and ruler lengths), the text and the ruler; then the 108-byte frame block when
// its size says so. Its format size field (bytes 10 to 13) reads 0, where version 3 always has two runs or
// more. It is laid out again when unpacked, in the default format.
//
// Everything a packed text says is checked before it is used: a packing that fails any check unpacks to null.
#include "text/TextEngine.h"

#include "framework/Utilities.h"
#include "text/BulletText.h"
#include "text/TextEnginePrivate.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

static_assert(offsetof(TXRec, flags) == 4 && offsetof(TXRec, frameRect) == 8 && offsetof(TXRec, destRect) == 24
              && offsetof(TXRec, selStart) == 40 && offsetof(TXRec, caretOn) == 48 && offsetof(TXRec, caretTime) == 50
              && offsetof(TXRec, caretRect) == 54 && offsetof(TXRec, textLength) == 70 && offsetof(TXRec, hText) == 74
              && offsetof(TXRec, lineCount) == 78 && offsetof(TXRec, hLines) == 80 && offsetof(TXRec, formatCount) == 84
              && offsetof(TXRec, hFormats) == 86 && offsetof(TXRec, hRuler) == 90 && offsetof(TXRec, hReserved) == 94
              && offsetof(TXRec, hRotation) == 98,
              "the text record's image offsets are its stored layout");
static_assert(offsetof(TxRotationInfo, sine) == 24 && offsetof(TxRotationInfo, cosine) == 34
              && offsetof(TxRotationInfo, bounds) == 44 && offsetof(TxRotationInfo, centre) == 92
              && offsetof(TxRotationInfo, width) == 100);

namespace {

constexpr size_t kHandleSlots[] = {0, 74, 80, 86, 90, 94, 98};
constexpr int32_t kOldHeaderSize = 120;
constexpr int32_t kOldRecordBytes = 98;
constexpr int32_t kRotationSize = int32_t(sizeof(TxRotationInfo));
constexpr int32_t kEarlierRecordSize = 40;
constexpr int32_t kEarlierContentSize = 8;

int32_t Get32(const char* p, size_t at)
{
    int32_t v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
}

void Put32(char* p, size_t at, int32_t v)
{
    std::memcpy(p + at, &v, sizeof v);
}

void Put16(char* p, size_t at, int16_t v)
{
    std::memcpy(p + at, &v, sizeof v);
}

// What a packed text's header says, checked against its handle.
struct PackedLayout {
    uint8_t version = 0;
    int32_t headerSize = 0;
    int32_t ruler = 0, formats = 0, lines = 0, rotation = 0, text = 0;
    TXRec record{};   // from the image: handles null
    int32_t partsAt() const { return headerSize; }
    int32_t formatsAt() const { return headerSize + ruler; }
    int32_t linesAt() const { return formatsAt() + formats; }
    int32_t rotationAt() const { return linesAt() + lines; }
    int32_t textAt() const { return rotationAt() + rotation; }
};

bool IsEarlierForm(const char* p, Size size)
{
    return size >= kTXPackHeaderSize && uint8_t(p[0]) == 3 && p[1] == 0 && Get32(p, 10) == 0;
}

// The parts of an earlier packing: its record (at least the 40-byte head; with the text and ruler lengths and
// both within it when longer) and its frame block (none or a rotation record), all within size.
struct EarlierParts {
    int32_t recordSize = 0;
    int32_t frameSize = 0;
    bool hasContent = false;
    int32_t textLength = 0;
    int32_t rulerLength = 0;
};

bool ReadEarlierParts(const char* p, Size size, EarlierParts* out)
{
    EarlierParts e;
    e.recordSize = Get32(p, 4);
    e.frameSize = Get32(p, 8);
    if (e.recordSize < kEarlierRecordSize || (e.frameSize != 0 && e.frameSize != kRotationSize)
        || int64_t(kTXPackHeaderSize) + e.recordSize + e.frameSize > size)
        return false;
    if (e.recordSize >= kEarlierRecordSize + kEarlierContentSize) {
        const char* old = p + kTXPackHeaderSize;
        e.hasContent = true;
        e.textLength = Get32(old, kEarlierRecordSize);
        e.rulerLength = Get32(old, kEarlierRecordSize + 4);
        if (e.textLength < 0 || e.rulerLength < 0
            || int64_t(kEarlierRecordSize) + kEarlierContentSize + e.textLength + e.rulerLength > e.recordSize)
            return false;
    }
    *out = e;
    return true;
}

// The ruler of ruler bytes is whole: its head, its tab stops and, for bullet text, its bullet block.
bool RulerIsWhole(const char* ruler, int32_t size, int32_t headSize, bool bullet)
{
    if (size < headSize)
        return false;
    if (!bullet) {
        int16_t tabs;
        std::memcpy(&tabs, ruler + headSize - 2, sizeof tabs);
        return tabs >= 0 && int64_t(headSize) + int64_t(sizeof(TabRecord)) * tabs <= size;
    }
    // Bullet text keeps no tab stops (its tab count is set to 0 as it is read): its block follows the head.
    const int64_t blockAt = headSize;
    if (blockAt + int64_t(sizeof(BulletBlockHead)) > size)
        return false;
    BulletBlockHead block;
    std::memcpy(&block, ruler + blockAt, sizeof block);
    return block.count >= 1 && block.trailingLength >= 0
        && blockAt + int64_t(sizeof(BulletBlockHead)) + int64_t(sizeof(BulletParaRec)) * block.count
               + block.trailingLength <= size;
}

// Reads and checks a version 0 to 3 packing; false for anything its parts or counts do not bear out.
bool ReadLayout(Handle packed, PackedLayout* out)
{
    if (!IsValidHdl(packed))
        return false;
    const Size size = GetHandleSize(packed);
    const char* p = *packed;
    if (size < kOldHeaderSize)
        return false;
    PackedLayout l;
    l.version = uint8_t(p[0]);
    if (l.version > 3 || IsEarlierForm(p, size))
        return false;
    uint8_t image[102] = {};
    l.ruler = Get32(p, 6);
    l.formats = Get32(p, 10);
    l.lines = Get32(p, 14);
    if (l.version == 3) {
        if (size < kTXPackHeaderSize)
            return false;
        l.headerSize = kTXPackHeaderSize;
        l.rotation = Get32(p, 18);
        l.text = Get32(p, 22);
        std::memcpy(image, p + 26, 102);
    } else {
        l.headerSize = kOldHeaderSize;
        l.text = Get32(p, 18);
        std::memcpy(image, p + 22, kOldRecordBytes);
    }
    TXImageToRec(image, &l.record);
    const TXRec& r = l.record;
    if (l.ruler < 0 || l.formats < 0 || l.lines < 0 || l.text < 0 || (l.rotation != 0 && l.rotation != kRotationSize))
        return false;
    if (int64_t(l.headerSize) + l.ruler + l.formats + l.lines + l.rotation + l.text > size)
        return false;
    const int32_t runSize = l.version == 0 ? 16 : int32_t(sizeof(FmtRecord));
    if (r.formatCount < 1 || int64_t(r.formatCount) * runSize != l.formats)
        return false;
    if (r.lineCount < 0 || (int64_t(r.lineCount) + 1) * int64_t(sizeof(LnRecord)) != l.lines)
        return false;
    if (r.textLength < 1 || r.textLength != l.text)
        return false;
    if (!(r.flags & kTXFlagRichText) && p[l.textAt() + r.textLength - 1] != ' ')
        return false;
    if (!RulerIsWhole(p + l.partsAt(), l.ruler, l.version <= 1 ? 14 : int32_t(sizeof(RuleRecord)), r.flags & kTXFlagBullet))
        return false;
    if (r.selStart < 0 || r.selStart > r.textLength || r.selEnd < 0 || r.selEnd > r.textLength)
        return false;
    // Runs ascend from 0 within the text; lines ascend from 0 within it.
    int32_t previous = 0;
    for (int32_t i = 0; i < r.formatCount; ++i) {
        const int32_t start = Get32(p, size_t(l.formatsAt()) + size_t(runSize) * size_t(i));
        if ((i == 0 && start != 0) || start < previous || start > r.textLength)
            return false;
        previous = start;
    }
    previous = 0;
    for (int32_t i = 0; i <= r.lineCount; ++i) {
        const int32_t start = Get32(p, size_t(l.linesAt()) + sizeof(LnRecord) * size_t(i));
        if ((i == 0 && r.lineCount > 0 && start != 0) || start < previous || start > r.textLength)
            return false;
        previous = start;
    }
    *out = l;
    return true;
}

// Makes or reuses the record's handles for the sizes given; false (nothing left allocated) when memory runs out.
bool TakeHandles(TXRec* r, bool reuse, Size text, Size lines, Size formats, Size ruler, Size rotation)
{
    if (reuse) {
        for (auto [h, size] : {std::pair{r->hText, text}, {r->hLines, lines}, {r->hFormats, formats}, {r->hRuler, ruler}}) {
            SetHandleSize(h, size);
            if (MemError() != noErr)
                return false;
        }
        if (rotation == 0) {
            DeleteHandle(r->hRotation);
            r->hRotation = Handle();
        } else if (r->hRotation) {
            SetHandleSize(r->hRotation, rotation);
            if (MemError() != noErr)
                return false;
        } else if (!(r->hRotation = NewHandle(rotation))) {
            return false;
        }
        return true;
    }
    r->hText = NewHandle(text);
    r->hRotation = rotation ? NewHandle(rotation) : Handle();
    r->hLines = NewHandle(lines);
    r->hFormats = NewHandle(formats);
    r->hRuler = NewHandle(ruler);
    if (r->hText && r->hLines && r->hFormats && r->hRuler && (rotation == 0 || r->hRotation))
        return true;
    for (Handle h : {r->hText, r->hRotation, r->hLines, r->hFormats, r->hRuler})
        DeleteHandle(h);
    r->hText = r->hRotation = r->hLines = r->hFormats = r->hRuler = Handle();
    return false;
}

void CopyInto(Handle h, const char* from, Size count)
{
    if (count > 0)
        std::memcpy(*h, from, size_t(count));
}

// The earlier packed form rebuilt: its text and ruler, its frame block as the rotation record, two runs of the
// default format, laid out again (a bullet text with a run for each paragraph's level).
TXHandle UnpackEarlierForm(DocWindow window, Handle packed)
{
    EarlierParts parts;
    if (!ReadEarlierParts(*packed, GetHandleSize(packed), &parts))
        return TXHandle();
    const char* p = *packed;
    const int32_t recordSize = parts.recordSize, frameSize = parts.frameSize;
    const char* old = p + kTXPackHeaderSize;
    uint16_t flags;
    std::memcpy(&flags, old + 4, sizeof flags);
    LargeRectRec rects[2];
    std::memcpy(&rects[1], old + 8, sizeof(LargeRectRec));    // where the text lies
    std::memcpy(&rects[0], old + 24, sizeof(LargeRectRec));   // the area it is drawn in
    std::string text(" ");
    std::string ruler;
    if (parts.hasContent) {
        const int32_t textLength = parts.textLength, rulerLength = parts.rulerLength;
        const char* content = old + kEarlierRecordSize + kEarlierContentSize;
        text.assign(content, size_t(textLength));
        if (text.empty() || text.back() != ' ')
            text.push_back(' ');
        ruler.assign(content + textLength, size_t(rulerLength));
    }
    const bool bullet = flags & kTXFlagBullet;
    if (!RulerIsWhole(ruler.data(), int32_t(ruler.size()), int32_t(sizeof(RuleRecord)), bullet)) {
        const RuleRecord head = TXDefaultRuler();
        ruler.assign(reinterpret_cast<const char*>(&head), sizeof head);
        flags &= uint16_t(~kTXFlagBullet);
    } else if (bullet) {
        Put16(ruler.data(), offsetof(RuleRecord, tabCount), 0);
    }
    TXHandle record = TXNew(window, rects, nullptr, nullptr);
    if (!record)
        return TXHandle();
    (**record).flags = uint16_t(flags | kTXFlagEraseAtOnce | kTXFlagNoDraw);
    Handle rulerHandle = (**record).hRuler;
    SetHandleSize(rulerHandle, Size(ruler.size()));
    if (MemError() != noErr || (frameSize && !((**record).hRotation = NewHandle(frameSize)))) {
        TXDispose(record);
        return TXHandle();
    }
    std::memcpy(*rulerHandle, ruler.data(), ruler.size());
    if (frameSize)
        std::memcpy(*(**record).hRotation, *packed + kTXPackHeaderSize + recordSize, size_t(frameSize));
    if (!TXSet(record, text.data(), int32_t(text.size()) - 1)) {
        TXDispose(record);
        return TXHandle();
    }
    if ((**record).flags & kTXFlagBullet) {
        ResetBulletFormats(record);
        TXRelayOut(record);
    }
    (**record).flags = uint16_t((**record).flags & ~kTXFlagNoDraw) | uint16_t(flags & kTXFlagNoDraw);
    return record;
}

}  // namespace

void TXRecToImage(const TXRec& record, uint8_t image[102])
{
    std::memcpy(image, &record, sizeof record);
    for (size_t at : kHandleSlots)
        std::memset(image + at, 0, 4);
}

void TXImageToRec(const uint8_t image[102], TXRec* record)
{
    std::memcpy(record, image, sizeof *record);
    record->window = 0;
    record->hText = record->hLines = record->hFormats = record->hRuler = record->hReserved = record->hRotation = Handle();
}

Handle TXPack(TXHandle text)
{
    if (!TXRecordIsSound(text))
        return Handle();
    const TXRec r = **text;
    const int32_t ruler = int32_t(GetHandleSize(r.hRuler));
    const int32_t formats = int32_t(sizeof(FmtRecord)) * r.formatCount;
    const int32_t lines = int32_t(sizeof(LnRecord)) * (r.lineCount + 1);
    const int32_t rotation = IsValidHdl(r.hRotation) && GetHandleSize(r.hRotation) >= kRotationSize ? kRotationSize : 0;
    const int32_t textSize = r.textLength;
    const int64_t total = int64_t(kTXPackHeaderSize) + ruler + formats + lines + rotation + textSize;
    if (total > INT32_MAX)
        return Handle();
    const int32_t height = CalcTotalHeight(text);
    Handle packed = NewHandleClear(Size(total));
    if (!packed)
        return Handle();
    char* p = *packed;
    p[0] = char(kTXPackVersion);
    Put32(p, 2, height);
    Put32(p, 6, ruler);
    Put32(p, 10, formats);
    Put32(p, 14, lines);
    Put32(p, 18, rotation);
    Put32(p, 22, textSize);
    TXRecToImage(r, reinterpret_cast<uint8_t*>(p + 26));
    size_t at = kTXPackHeaderSize;
    for (auto [h, n] : {std::pair{r.hRuler, ruler}, {r.hFormats, formats}, {r.hLines, lines}, {r.hRotation, rotation},
                        {r.hText, textSize}}) {
        if (n > 0)
            std::memcpy(p + at, *h, size_t(n));
        at += size_t(n);
    }
    return packed;
}

TXHandle TXUnpack(DocWindow window, Handle packed)
{
    if (!IsValidHdl(StaticTX))
        MakeUtilityTX();
    if (!IsValidHdl(packed))
        return TXHandle();
    if (IsEarlierForm(*packed, GetHandleSize(packed)))
        return UnpackEarlierForm(window, packed);
    PackedLayout l;
    if (!ReadLayout(packed, &l))
        return TXHandle();
    const bool reuse = StaticTXIsOK && !gStaticTXInUse && IsValidHdl(StaticTX);
    TXHandle text = reuse ? StaticTX : TXHandle(NewHandleClear(sizeof(TXRec)));
    if (!text)
        return TXHandle();
    TXRec handles = reuse ? **text : TXRec{};
    if (!TakeHandles(&handles, reuse, l.text, l.lines, l.formats, l.ruler, l.rotation)) {
        if (!reuse)
            DisposeHandle(text);
        return TXHandle();
    }
    const char* p = *packed;
    CopyInto(handles.hRuler, p + l.partsAt(), l.ruler);
    CopyInto(handles.hFormats, p + l.formatsAt(), l.formats);
    CopyInto(handles.hLines, p + l.linesAt(), l.lines);
    TXLinesChanged(handles.hLines, 0);
    if (l.rotation)
        CopyInto(handles.hRotation, p + l.rotationAt(), l.rotation);
    CopyInto(handles.hText, p + l.textAt(), l.text);
    const bool widened = (l.version != 0 || TxFixFormats(handles.hFormats, l.record.formatCount))
                         && (l.version > 1 || TxFixRuler(handles.hRuler));
    if (widened && (l.record.flags & kTXFlagBullet))
        Put16(*handles.hRuler, offsetof(RuleRecord, tabCount), 0);
    if (!widened) {
        if (reuse)
            return TXHandle();
        for (Handle h : {handles.hText, handles.hRotation, handles.hLines, handles.hFormats, handles.hRuler})
            DeleteHandle(h);
        DisposeHandle(text);
        return TXHandle();
    }
    TXRec r = l.record;
    r.window = window;
    r.hText = handles.hText;
    r.hLines = handles.hLines;
    r.hFormats = handles.hFormats;
    r.hRuler = handles.hRuler;
    r.hRotation = handles.hRotation;
    r.hReserved = reuse ? (**text).hReserved : Handle();
    **text = r;
    if (reuse)
        gStaticTXInUse = true;
    return text;
}

int16_t TxFixFormats(Handle formats, int16_t count)
{
    if (count < 0)
        return 0;
    SetHandleSize(formats, Size(sizeof(FmtRecord)) * count);
    if (MemError() != noErr)
        return 0;
    char* base = *formats;
    for (int32_t i = count - 1; i >= 0; --i) {
        std::memmove(base + sizeof(FmtRecord) * size_t(i), base + 16 * size_t(i), 16);
        const uint8_t shadow[8] = {1, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(base + sizeof(FmtRecord) * size_t(i) + 16, shadow, sizeof shadow);
    }
    return 1;
}

int16_t TxFixRuler(Handle ruler)
{
    const Size size = GetHandleSize(ruler);
    if (size < 14)
        return 0;
    SetHandleSize(ruler, size + 8);
    if (MemError() != noErr)
        return 0;
    // The tab count, the stops and whatever follows them move up past the two new fields.
    char* base = *ruler;
    std::memmove(base + 20, base + 12, size_t(size - 12));
    Put32(base, 12, 0);
    Put32(base, 16, kTXDefaultMinLineHeight);
    return 1;
}

bool TXIsCurrentPacking(Handle packed)
{
    PackedLayout l;
    return ReadLayout(packed, &l) && l.version == kTXPackVersion;
}

bool TXGetPackedRotation(Handle packed, TxRotationInfo* out)
{
    if (!IsValidHdl(packed))
        return false;
    if (IsEarlierForm(*packed, GetHandleSize(packed))) {
        EarlierParts parts;
        if (!ReadEarlierParts(*packed, GetHandleSize(packed), &parts) || parts.frameSize != kRotationSize)
            return false;
        std::memcpy(out, *packed + kTXPackHeaderSize + parts.recordSize, sizeof *out);
        return true;
    }
    PackedLayout l;
    if (!ReadLayout(packed, &l) || l.rotation != kRotationSize)
        return false;
    std::memcpy(out, *packed + l.rotationAt(), sizeof *out);
    return true;
}

OSErr TXSetPackedRotation(Handle packed, const TxRotationInfo* rotation)
{
    PackedLayout l;
    if (!ReadLayout(packed, &l) || l.version != kTXPackVersion)
        return paramErr;
    const Size size = GetHandleSize(packed);
    const int32_t at = l.rotationAt();
    const int32_t wanted = rotation ? kRotationSize : 0;
    const Size tail = size - at - l.rotation;   // the text and anything after it
    if (wanted > l.rotation) {
        SetHandleSize(packed, size + wanted - l.rotation);
        if (MemError() != noErr)
            return memFullErr;
    }
    std::memmove(*packed + at + wanted, *packed + at + l.rotation, size_t(tail));
    if (rotation)
        std::memcpy(*packed + at, rotation, sizeof *rotation);
    if (wanted < l.rotation)
        SetHandleSize(packed, at + wanted + tail);
    Put32(*packed, 18, wanted);
    return noErr;
}
