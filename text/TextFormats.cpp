// TextFormats.cpp - format runs: finding, making current, changing, splitting, merging and shifting them;
// runs from embedded label codes; runs to and from text attributes and the 'FRMT' and 'styl' scrap data.
//
// Every operation keeps the runs' invariants: the first starts at 0, starts do not decrease, the closing run
// starts at textLength and formatCount is the number of runs in the handle.
#include "text/TextEngine.h"

#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/elements/LabelText.h"
#include "framework/Utilities.h"
#include "text/TextEnginePrivate.h"
#include "toolbox/intl/ScriptManager.h"

#include <algorithm>
#include <cstring>

namespace {

// Offsets of the text attributes the engine reads by place: the script marker and the eight drop-shadow
// bytes (colour, horizontal and vertical offset, on flag, four more) laid out as a run's shadow.
constexpr size_t kScriptMarkerAt = 8;
constexpr size_t kDropShadowAt = 16;
// Written as it stands for superscript and negated for subscript, so one field tells the three
// cases apart; zero means neither.
constexpr int16_t kSuperscriptMarker = 999;

void CopyShadowFromAttributes(const TextElement* a, uint8_t shadow[8])
{
    std::memcpy(shadow, reinterpret_cast<const uint8_t*>(a) + kDropShadowAt, 8);
}

void CopyShadowToAttributes(const uint8_t shadow[8], TextElement* a)
{
    std::memcpy(reinterpret_cast<uint8_t*>(a) + kDropShadowAt, shadow, 8);
}

void SetScriptMarker(TextElement* a, int16_t marker)
{
    std::memcpy(reinterpret_cast<uint8_t*>(a) + kScriptMarkerAt, &marker, sizeof marker);
}

void SyncCount(TXWorkRec* work, TXHandle text)
{
    // The work record holds its own copy of the record, so inserting or deleting runs through the
    // text handle leaves its count behind until it is copied here. A null work record is allowed.
    if (work)
        work->tx.formatCount = (**text).formatCount;
}

}  // namespace

// ---- Finding and making current ----------------------------------------------------------------------------

int16_t TXWhichFmt(TXHandle text, int32_t offset)
{
    // An offset at or past textLength answers the closing run, and a negative one ends at run 0
    // because that run's start is never tested. With starts 0, 5, 12 and textLength 12, offset 4
    // gives run 0, offset 5 gives run 1 and offset 12 gives run 2.
    const TXRec& r = **text;
    if (offset >= r.textLength)
        return int16_t(r.formatCount - 1);
    // The last run whose start is not after offset (runs ascend; among equal starts the last).
    int32_t lo = 0, hi = r.formatCount;   // the answer lies in [lo, hi)
    const char* runs = *r.hFormats;
    while (hi - lo > 1) {
        const int32_t mid = (lo + hi) / 2;
        // Only the start is copied out, which relies on it being the first field of FmtRecord.
        int32_t start;
        std::memcpy(&start, runs + sizeof(FmtRecord) * size_t(mid), sizeof start);
        if (start <= offset)
            lo = mid;
        else
            hi = mid;
    }
    return int16_t(lo);
}

int16_t TXSetFormat(TXWorkRec* work, int16_t index)
{
    // The count comes from the work record's copy, so it must be in step with the handle before
    // this is called. An index outside the runs is clamped to the nearest one instead of being
    // refused, and the result is 1 in every case.
    const int16_t count = work->tx.formatCount;
    index = std::clamp<int16_t>(index, 0, int16_t(std::max<int16_t>(count - 1, 0)));
    std::memcpy(&work->format, *work->tx.hFormats + sizeof(FmtRecord) * size_t(index), sizeof work->format);
    work->formatIndex = index;
    // The style is derived from the run just loaded, and the metrics are asked for last, when the
    // work record already holds both.
    work->style = TextStyleFor(TXPieceStyle(work->format));
    TXGetMetrics(work);
    return 1;
}

// ---- Changing runs ----------------------------------------------------------------------------------------------

void TXModFmtRec(FmtRecord* target, const FmtRecord* source, uint32_t mask)
{
    // The run's start is never touched, so a caller may restyle a run without moving it. The order
    // of the steps matters when several mask bits are set: size is settled before a script
    // baseline is computed from it, and the plain face is in place before single style bits are
    // applied on top.
    if (mask & kTXModFont)
        target->font = source->font;
    if (mask & kTXModSize)
        target->size = source->size;
    // Plain takes the source's face rather than clearing it, so a caller can return a run to a
    // base style that is itself bold. Baseline and script style do go to zero.
    if (mask & kTXModPlain) {
        target->face = source->face;
        target->baseline = 0;
        target->scriptStyle = 0;
    }
    // Style bits: the mask bit and the face bit it stands for.
    static constexpr struct { uint32_t mask; uint8_t face; uint8_t clears; } kFaceBits[] = {
        {kTXModBold, 0x01, 0},    {kTXModItalic, 0x02, 0},      {kTXModUnderline, 0x04, 0},
        {kTXModOutline, 0x08, 0}, {kTXModShadowFace, 0x10, 0},  {kTXModExtend, 0x40, 0x20},
        {kTXModCondense, 0x20, 0x40},
    };
    for (const auto& bit : kFaceBits) {
        if (!(mask & bit.mask))
            continue;
        // With the copy bit set, a style bit takes the source's value; otherwise it is toggled and
        // the source's face is ignored. Toggling also drops the opposite width bit: face 0x20
        // toggled with extend becomes 0x60, then 0x40. If extend and condense are both toggled,
        // condense comes later in the table and wins.
        if (mask & kTXModCopyFace) {
            target->face = uint8_t((target->face & ~bit.face) | (source->face & bit.face));
        } else {
            target->face ^= bit.face;
            target->face &= uint8_t(~bit.clears);
        }
    }
    if (mask & kTXModScript)
        target->scriptStyle = source->scriptStyle;
    if (mask & kTXModColor)
        target->color = source->color;
    if (mask & kTXModSuperscript) {
        // Superscript is a toggle on bit 1 and removes bit 2, so a subscript run turns straight
        // into a superscript one. At size 12 the baseline becomes 1536, and a second application
        // brings it back to 0. The product fits int16_t for sizes up to 255.
        const bool was = target->scriptStyle & 1;
        target->scriptStyle = uint8_t((target->scriptStyle & ~2) ^ 1);
        target->baseline = was ? int16_t(0) : int16_t(target->size * 128);
    }
    if (mask & kTXModSubscript) {
        // The mirror of superscript: bit 2 is toggled, bit 1 is dropped and the shift is negative,
        // -1536 at size 12.
        const bool was = target->scriptStyle & 2;
        target->scriptStyle = uint8_t((target->scriptStyle & ~1) ^ 2);
        target->baseline = was ? int16_t(0) : int16_t(-target->size * 128);
    }
    // An explicit baseline is applied after the script toggles, so it replaces the one they
    // computed.
    if (mask & kTXModBaseline)
        target->baseline = source->baseline;
    if (mask & kTXModReserved)
        target->reserved14 = source->reserved14;
    if (mask & kTXModShadow)
        std::memcpy(target->shadow, source->shadow, sizeof target->shadow);
    // Here the source's size is a step, not a size. The sum is made in 32 bits and then held to 3
    // to 127: size 12 with step -10 gives 2, which becomes 3.
    if (mask & kTXModRelativeSize)
        target->size = int16_t(std::clamp<int32_t>(int32_t(target->size) + source->size, 3, 127));
}

int16_t TXInsFmtRec(TXHandle text, int16_t index)
{
    // Opens a slot by duplicating run index: runs A B C with index 1 become A B B C. Both copies
    // have the same start, so the caller must move one of them or let ZapBumFormats drop the
    // first. An index equal to the count is refused, which keeps anything from landing after the
    // closing run.
    const int16_t count = (**text).formatCount;
    if (count >= kTXMaxRuns || index < 0 || index >= count)
        return 0;
    Handle runs = (**text).hFormats;
    SetHandleSize(runs, Size(sizeof(FmtRecord)) * (count + 1));
    // On failure nothing has been moved or counted yet, so the runs are still as they were.
    if (MemError() != noErr)
        return 0;
    // The pointer is taken only after the resize, because growing a handle may move its block.
    char* base = *runs;
    std::memmove(base + sizeof(FmtRecord) * size_t(index + 1), base + sizeof(FmtRecord) * size_t(index),
                 sizeof(FmtRecord) * size_t(count - index));
    (**text).formatCount = int16_t(count + 1);
    return 1;
}

int16_t TXDelFmtRec(TXHandle text, int16_t index)
{
    // The last remaining run cannot be deleted. The starts of the others are left alone, so a
    // caller that removes the first or the closing run has to restore the invariants itself.
    const int16_t count = (**text).formatCount;
    if (index < 0 || index >= count || count <= 1)
        return 0;
    Handle runs = (**text).hFormats;
    char* base = *runs;
    // The later runs slide down before the handle shrinks; in the other order the last run would
    // be cut off.
    std::memmove(base + sizeof(FmtRecord) * size_t(index), base + sizeof(FmtRecord) * size_t(index + 1),
                 sizeof(FmtRecord) * size_t(count - index - 1));
    SetHandleSize(runs, Size(sizeof(FmtRecord)) * (count - 1));
    (**text).formatCount = int16_t(count - 1);
    return 1;
}

void ZapBumFormats(TXWorkRec* work, TXHandle text)
{
    // A run is empty when the next one starts at the same offset. Among equal starts the last
    // survives, which agrees with the run TXWhichFmt picks, and the closing run is always kept
    // because nothing follows it.
    const int16_t count = (**text).formatCount;
    char* base = *(**text).hFormats;
    // Most calls find none: the starts alone are read first.
    int16_t firstEmpty = -1;
    for (int16_t i = 0; i + 1 < count && firstEmpty < 0; ++i) {
        int32_t start, next;
        std::memcpy(&start, base + sizeof(FmtRecord) * size_t(i), sizeof start);
        std::memcpy(&next, base + sizeof(FmtRecord) * size_t(i + 1), sizeof next);
        if (start == next)
            firstEmpty = i;
    }
    if (firstEmpty < 0) {
        // The count is passed on even when nothing is dropped, since the caller may have inserted
        // runs through the text handle.
        SyncCount(work, text);
        return;
    }
    // The write position never passes the read position, so the runs can be packed in place.
    // Starts 0, 4, 4, 9 become 0, 4, 9, where the 4 kept is the second one.
    int16_t kept = firstEmpty;
    for (int16_t i = firstEmpty; i < count; ++i) {
        FmtRecord run;
        std::memcpy(&run, base + sizeof(FmtRecord) * size_t(i), sizeof run);
        if (i + 1 < count) {
            int32_t next;
            std::memcpy(&next, base + sizeof(FmtRecord) * size_t(i + 1), sizeof next);
            if (next == run.start)
                continue;   // an empty run
        }
        std::memcpy(base + sizeof(FmtRecord) * size_t(kept++), &run, sizeof run);
    }
    if (kept != count) {
        SetHandleSize((**text).hFormats, Size(sizeof(FmtRecord)) * kept);
        (**text).formatCount = kept;
    }
    SyncCount(work, text);
}

void TXIncFmt(TXHandle text, int32_t offset, int32_t amount)
{
    // Moves the starts only; the text and textLength are the caller's business. Run 0 never moves,
    // and a run starting exactly at offset does, so bytes inserted on a boundary join the run
    // before it: starts 0, 5, 9 with offset 5 and amount 3 become 0, 8, 12. Nothing is clamped, so
    // a negative amount must not carry a start below the run before it.
    const int16_t count = (**text).formatCount;
    char* base = *(**text).hFormats;
    auto startOf = [base](int32_t i) {
        int32_t start;
        std::memcpy(&start, base + sizeof(FmtRecord) * size_t(i), sizeof start);
        return start;
    };
    // Starts ascend: the first run at or after offset is found by halves, and every run from there moves.
    int32_t lo = 1, hi = count;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (startOf(mid) >= offset)
            hi = mid;
        else
            lo = mid + 1;
    }
    for (int32_t i = lo; i < count; ++i) {
        const int32_t start = startOf(i) + amount;
        std::memcpy(base + sizeof(FmtRecord) * size_t(i), &start, sizeof start);
    }
}

void ModManyFmt(TXWorkRec* work, TXHandle text, const FmtRecord* source, uint32_t mask)
{
    const int32_t s = (**text).selStart, e = (**text).selEnd;
    // The helpers go through the text handle on each call and keep no pointer, because the
    // insertions below resize the runs.
    auto startOf = [&](int16_t i) { return TXFormatAt(text, i).start; };
    auto change = [&](int16_t i) {
        FmtRecord run = TXFormatAt(text, i);
        TXModFmtRec(&run, source, mask);
        TXSetFormatAt(text, i, run);
    };
    auto setStart = [&](int16_t i, int32_t start) {
        FmtRecord run = TXFormatAt(text, i);
        run.start = start;
        TXSetFormatAt(text, i, run);
    };
    // Finds k, the first run after run 0 that starts at or after the selection, or the closing run
    // when there is none. The selection then begins inside run k - 1 or exactly where run k
    // starts. Splits may leave runs of no length, which are swept out at the end.
    const int16_t count = (**text).formatCount;
    int16_t k = 1;
    while (k < count - 1 && startOf(k) < s)
        ++k;
    const int32_t d = startOf(k);
    // The selection covers run k exactly, so no split is needed.
    if (d == s && k + 1 < count && startOf(int16_t(k + 1)) == e) {
        change(k);
    } else if (s > 0 || startOf(1) < e) {
        if (d >= e) {
            // The range lies inside run k - 1: a copy for the range and one for the rest after it.
            if (TXInsFmtRec(text, int16_t(k - 1)) && TXInsFmtRec(text, int16_t(k - 1))) {
                // Run k - 1 now stands three times in a row: the first copy keeps its start, the
                // second becomes the selection and the third the rest. Starts 0, 20 with selection
                // 5 to 9 become 0, 5, 9, 20, and only the run at 5 is changed.
                setStart(k, s);
                change(k);
                setStart(int16_t(k + 1), e);
            }
        } else if (TXInsFmtRec(text, int16_t(k - 1))) {
            // The selection crosses into run k. The tail of run k - 1 becomes a changed run of its
            // own, then the runs that follow are changed up to e. With starts 0, 10, 20, 30 and
            // selection 5 to 15, the result is 0, 5, 10, 15, 20, 30 with the runs at 5 and 10
            // changed.
            setStart(k, s);
            change(k);
            // The bound stops short of the closing run, and the count is read afresh because it
            // has just grown.
            for (int16_t i = int16_t(k + 1); i < (**text).formatCount - 1; ++i) {
                const int32_t end = startOf(int16_t(i + 1));
                if (end <= e) {
                    change(i);
                    if (end == e)
                        break;
                    continue;
                }
                // This run reaches past e: the first copy is changed and the second carries the
                // old style on from e.
                if (TXInsFmtRec(text, i)) {
                    change(i);
                    setStart(int16_t(i + 1), e);
                }
                break;
            }
        }
    } else if (TXInsFmtRec(text, 0)) {
        // The selection starts at 0 and ends within run 0, so the first copy is changed and the
        // second takes over at e.
        change(0);
        setStart(1, e);
    }
    // Besides removing empty runs, this brings the work record's count up to date after the
    // insertions.
    ZapBumFormats(work, text);
}

void TXModFormat(TXHandle text, const FmtRecord* source, uint32_t mask)
{
    if (!TXRecordIsSound(text))
        return;
    TXRec& r = **text;
    if (r.selStart == r.selEnd) {
        // With at most the closing space in the text, the first run itself is restyled and no
        // typing format is needed.
        if (r.textLength <= 1) {
            FmtRecord first = TXFormatAt(text, 0);
            TXModFmtRec(&first, source, mask);
            TXSetFormatAt(text, 0, first);
            return;
        }
        // With only a caret, no text changes: the closing run is used to hold the style for what
        // is typed next. It is first filled from the character before the caret, so toggles act on
        // that style and not on whatever the closing run held. Its start stays, as TXModFmtRec
        // never writes it.
        const FmtRecord before = TXFormatAt(text, TXWhichFmt(text, std::max(r.selStart - 1, 0)));
        const int16_t closing = int16_t((**text).formatCount - 1);
        FmtRecord typing = TXFormatAt(text, closing);
        TXModFmtRec(&typing, &before, kTXModAll);
        TXModFmtRec(&typing, source, mask);
        TXSetFormatAt(text, closing, typing);
        (**text).flags |= kTXFlagTypingFormat;
        return;
    }
    const int32_t s = std::min(r.selStart, r.selEnd), e = std::max(r.selStart, r.selEnd);
    // One run plus the closing run, with everything but the closing space selected: both are
    // changed in place and nothing is split.
    if (r.formatCount == 2 && s == 0 && e == r.textLength - 1) {
        for (int16_t i = 0; i < 2; ++i) {
            FmtRecord run = TXFormatAt(text, i);
            TXModFmtRec(&run, source, mask);
            TXSetFormatAt(text, i, run);
        }
    } else {
        // The runs are edited through the text handle, so the work record serves only as scratch
        // and is not copied back.
        TXWorkRec* work = TXNewWork();
        work->tx = **text;
        ModManyFmt(work, text, source, mask);
        TXDisposeWork(work);
    }
    // The record is dereferenced again, since the calls above may have moved memory. The flag goes
    // off because the style now lives in real runs, and wrapping comes last because it needs the
    // changed runs.
    TXRec& after = **text;
    after.flags &= uint16_t(~kTXFlagTypingFormat);
    after.caretValid = 0;
    after.caretOn = 1;
    TXRewrap(text, nullptr);
}

// ---- Runs from codes ------------------------------------------------------------------------------------------

int16_t TXSetWithCodes(TXHandle text, const char* coded, int32_t length)
{
    // Empty text may come with a null pointer. A result of 0 means the record was refused or has
    // been put back as it was.
    if (!TXRecordIsSound(text) || length < 0 || (length > 0 && !coded))
        return 0;
    // The plain text and one code a byte: a label is short, but its buffers are allocated like any handle
    // and the coded bytes become plain text when they cannot be.
    Handle plain = NewHandle(Size(length) + 1);
    Handle codes = NewHandleClear(Size(length) + 1);
    if (!plain || !codes) {
        DeleteHandle(plain);
        DeleteHandle(codes);
        return TXSet(text, coded, length);
    }
    // This run is the base style for every run built below, so it is read before the record's runs
    // are replaced.
    const FmtRecord first = TXFormatAt(text, 0);
    GrafPtr port = nullptr;
    GetPort(&port);
    int16_t savedFont = 0;
    if (port) {
        savedFont = GetPortTextFont(port);
        TextFont(first.font);   // the code reader reads double bytes by the port font's script
    }
    int16_t percent = 100;
    StripCodes(coded, length, *plain, reinterpret_cast<uint8_t*>(*codes), &percent, false);
    if (port)
        TextFont(savedFont);
    // The length comes from the terminating zero in the stripped text, which is why the buffer has
    // one byte more than the input.
    const int32_t plainLength = int32_t(std::strlen(*plain));

    // Runs: the first run, then one at every change of script code, the closing space included.
    std::vector<FmtRecord> runs{first};
    runs[0].start = 0;
    uint8_t previous = 0;
    for (int32_t i = 0; i <= plainLength; ++i) {
        // Past the last character the code counts as 0, so text ending in a superscript still gets
        // a base-style run for the closing space. For two characters with the second raised, the
        // starts are 0, 1, 2 and the closing 3.
        const uint8_t code = i < plainLength ? uint8_t((*codes)[i] & kCodeScriptMask) : uint8_t(0);
        if (code == previous)
            continue;
        previous = code;
        // Each run is built from the first run and not from the one before it, so the script
        // toggles do not add up from code to code.
        FmtRecord run = first;
        FmtRecord change = first;
        uint32_t mask = code == kCodeSuperscript ? kTXModSuperscript : code == kCodeSubscript ? kTXModSubscript : kTXModPlain;
        if (code != 0 && percent != 100) {
            // A first size of 12 at 75 percent gives 9, and the result is never below 2. The size
            // is applied before the script toggle, so the baseline shift follows the reduced size.
            change.size = int16_t(std::max<int32_t>(first.size * percent / 100, 2));
            mask |= kTXModSize;
        }
        TXModFmtRec(&run, &change, mask);
        run.start = i;
        // True only when the very first character carries a code; replacing the run avoids an
        // empty one at 0.
        if (runs.back().start == i)
            runs.back() = run;
        else
            runs.push_back(run);
    }
    DisposeHandle(codes);
    FmtRecord closing = first;
    closing.start = plainLength + 1;
    runs.push_back(closing);
    // Checked before the record is touched, so there is nothing to restore yet.
    if (int64_t(runs.size()) > kTXMaxRuns) {
        DisposeHandle(plain);
        return 0;
    }

    // From here on the record's own handles are resized and rewritten, so each failure below puts
    // this snapshot back.
    TXSnapshot before;
    if (!before.Take(text)) {
        DisposeHandle(plain);
        return 0;
    }
    Handle textBytes = (**text).hText, runBytes = (**text).hFormats;
    SetHandleSize(textBytes, plainLength + 1);
    // The first result is saved because the next resize overwrites MemError.
    const bool grew = MemError() == noErr;
    if (grew)
        SetHandleSize(runBytes, Size(sizeof(FmtRecord) * runs.size()));
    if (!grew || MemError() != noErr) {
        before.Restore(text);
        DisposeHandle(plain);
        return 0;
    }
    // The handles are dereferenced only now, after both resizes, which may have moved their
    // blocks.
    std::memcpy(*textBytes, *plain, size_t(plainLength));
    (*textBytes)[plainLength] = ' ';
    DisposeHandle(plain);
    std::memcpy(*runBytes, runs.data(), sizeof(FmtRecord) * runs.size());
    TXRec& r = **text;
    r.textLength = plainLength + 1;
    r.formatCount = int16_t(runs.size());
    r.selStart = r.selEnd = 0;
    r.caretValid = r.caretOn = 0;
    // The old lines describe the old text, so the line count is cleared before the layout. The
    // work record is copied after these fields are set, because it is the copy that gets laid out.
    r.lineCount = 0;
    r.firstDirtyLine = -1;
    TXWorkRec* work = TXNewWork();
    work->tx = **text;
    work->drawWhileLaying = 0;
    // The layout works on the copy, and its record replaces the live one only on success.
    const int16_t laid = TXRecalc(work);
    if (laid)
        **text = work->tx;
    TXDisposeWork(work);
    if (!laid)
        before.Restore(text);
    return laid;
}

// ---- Attributes -------------------------------------------------------------------------------------------------

void ConvertAttribToTX(const TextElement* a, uint32_t attribMask, FmtRecord* run, uint32_t* mask)
{
    *run = FmtRecord{};
    // Fills a source run and a mask meant for TXModFmtRec. The start stays 0, which does no harm
    // since that function ignores it. For a size step, the size field carries the step.
    run->font = a->font;
    run->size = a->size;
    run->color = a->color;
    run->face = a->style;
    CopyShadowFromAttributes(a, run->shadow);
    static constexpr struct { uint32_t attrib, change; } kBits[] = {
        {kAttrTextFont, kTXModFont},          {kAttrTextSize, kTXModSize},
        {kAttrTextColor, kTXModColor},        {kAttrTextPlain, kTXModPlain},
        {kAttrTextBold, kTXModBold},          {kAttrTextItalic, kTXModItalic},
        {kAttrTextUnderline, kTXModUnderline}, {kAttrTextOutline, kTXModOutline},
        {kAttrTextShadowStyle, kTXModShadowFace}, {kAttrTextCondense, kTXModCondense},
        {kAttrTextSuperscript, kTXModSuperscript}, {kAttrTextDropShadow, kTXModShadow},
        {kAttrTextSizeStep, kTXModRelativeSize},
    };
    uint32_t m = 0;
    for (const auto& bit : kBits)
        if (attribMask & bit.attrib)
            m |= bit.change;
    // Condense wins over extend when both are asked for, and likewise superscript over subscript
    // below, so one change does not apply two opposite toggles.
    if ((attribMask & kAttrTextExtend) && !(attribMask & kAttrTextCondense))
        m |= kTXModExtend;
    if (attribMask & kAttrTextStyle)   // the whole style: every face bit copied, none toggled
        m |= kTXModBold | kTXModItalic | kTXModUnderline | kTXModOutline | kTXModShadowFace | kTXModCondense |
             kTXModExtend | kTXModCopyFace;
    if ((attribMask & kAttrTextSubscript) && !(attribMask & kAttrTextSuperscript))
        m |= kTXModSubscript;
    *mask = m;
}

void GetSelAttrib(TXHandle text, TextElement* a, void** fontDescriptor)
{
    *a = TextElement{};
    // The outputs are cleared before the soundness test, so a bad record yields a blank element.
    // The descriptor is always handed back as null.
    if (fontDescriptor)
        *fontDescriptor = nullptr;
    if (!TXRecordIsSound(text))
        return;
    const TXRec& r = **text;
    int16_t index = 0;
    if (r.flags & kTXFlagRichText)
        index = 0;   // rich text answers from its first run
    else if (r.flags & kTXFlagTypingFormat)
        index = int16_t(r.formatCount - 1);
    else
        index = TXWhichFmt(text, r.selStart == r.selEnd && r.selStart > 0 ? r.selStart - 1 : r.selStart);
    // A caret answers from the character before it, a range from its first character, and a
    // pending typing format from the closing run where TXModFormat put it.
    const FmtRecord run = TXFormatAt(text, index);
    a->font = run.font;
    a->size = int8_t(run.size);
    a->style = run.face;
    a->color = uint8_t(run.color);
    CopyShadowToAttributes(run.shadow, a);
    TXGetAlign(text, a);
    if (run.scriptStyle & 1)
        SetScriptMarker(a, kSuperscriptMarker);
    else if (run.scriptStyle & 2)
        SetScriptMarker(a, -kSuperscriptMarker);
}

void TXSetAlign(TXHandle text, const TextElement* a)
{
    // Left alignment is the absence of the other flags, so any value not listed below ends up
    // left. Only the flags change; nothing is laid out again here.
    uint16_t flags = uint16_t((**text).flags & ~kTXFlagAlignMask);
    switch (a->alignment & 0x87) {
    case 2: flags |= kTXFlagAlignCenter; break;
    case 4: flags |= kTXFlagAlignRight; break;
    case 128: flags |= kTXFlagJustify; break;
    default: break;
    }
    (**text).flags = flags;
}

void TXGetAlign(TXHandle text, TextElement* a)
{
    // Left has no flag of its own, so the default case writes 1 for it.
    uint8_t align = uint8_t(a->alignment & 0xF8);
    switch ((**text).flags & kTXFlagAlignMask) {
    case kTXFlagAlignCenter: align |= 2; break;
    case kTXFlagAlignRight: align |= 4; break;
    case kTXFlagJustify: align |= 0x80; break;
    default: align |= 1; break;
    }
    a->alignment = align;
}

// ---- Scrap styles -----------------------------------------------------------------------------------------------

namespace {

#pragma pack(push, 2)
// One 'styl' style (20 bytes): start, line height, ascent, font, face and a filler, size, RGB.
struct TEStyleRec {
    int32_t start;
    int16_t height;
    int16_t ascent;
    int16_t font;
    uint8_t face;
    uint8_t filler;
    int16_t size;
    uint16_t red, green, blue;
};
// The conversions step through the scrap by this size, so a change of layout would misplace every
// style after the first.
static_assert(sizeof(TEStyleRec) == 20);
#pragma pack(pop)

}  // namespace

int16_t ConvertQVStylToTEStyl(Handle frmt, Handle styl)
{
    // The source has its count at byte 2 and its runs from byte 4; the result has its count at
    // byte 0 and its styles from byte 2. Three runs therefore give 2 + 3 * 20 = 62 bytes. The
    // source's size is checked against its count before a run is read. Returns 0, or -1 on
    // failure.
    if (!IsValidHdl(frmt) || !IsValidHdl(styl) || GetHandleSize(frmt) < 4)
        return -1;
    int16_t count;
    std::memcpy(&count, *frmt + 2, sizeof count);
    if (count < 0 || GetHandleSize(frmt) < 4 + Size(sizeof(FmtRecord)) * count)
        return -1;
    SetHandleSize(styl, 2 + Size(sizeof(TEStyleRec)) * count);
    if (MemError() != noErr)
        return -1;
    std::memcpy(*styl, &count, sizeof count);
    for (int16_t i = 0; i < count; ++i) {
        FmtRecord run;
        std::memcpy(&run, *frmt + 4 + sizeof(FmtRecord) * size_t(i), sizeof run);
        FontInfo info;
        // The scrap wants a line height and ascent that a run does not store, so the run's font is
        // measured for them.
        TextStyleMetrics(TextStyleFor(TXPieceStyle(run)), &info);
        const RGBColor rgb = TXIndexRGB(run.color);
        TEStyleRec s{run.start, int16_t(info.ascent + info.descent + info.leading), info.ascent, run.font,
                     run.face, 0, run.size, rgb.red, rgb.green, rgb.blue};
        std::memcpy(*styl + 2 + sizeof(TEStyleRec) * size_t(i), &s, sizeof s);
    }
    return 0;
}

int16_t ConvertTEStylToQVStyl(Handle styl, Handle frmt)
{
    // The reverse conversion. The stored height and ascent are dropped, and what the scrap cannot
    // express, such as baseline, script style and drop shadow, stays zero.
    if (!IsValidHdl(styl) || !IsValidHdl(frmt) || GetHandleSize(styl) < 2)
        return -1;
    int16_t count;
    std::memcpy(&count, *styl, sizeof count);
    if (count < 0 || GetHandleSize(styl) < 2 + Size(sizeof(TEStyleRec)) * count)
        return -1;
    SetHandleSize(frmt, 4 + Size(sizeof(FmtRecord)) * count);
    if (MemError() != noErr)
        return -1;
    const int16_t head[2] = {0, count};
    std::memcpy(*frmt, head, sizeof head);
    for (int16_t i = 0; i < count; ++i) {
        TEStyleRec s;
        std::memcpy(&s, *styl + 2 + sizeof(TEStyleRec) * size_t(i), sizeof s);
        FmtRecord run{};
        run.start = s.start;
        run.font = s.font;
        run.size = s.size;
        run.face = s.face;
        const RGBColor rgb{s.red, s.green, s.blue};
        run.color = MatchRGB(&rgb);
        std::memcpy(*frmt + 4 + sizeof(FmtRecord) * size_t(i), &run, sizeof run);
    }
    return 0;
}

RGBColor TXIndexRGB(int16_t index)
{
    RGBColor rgb{0, 0, 0};
    if (DocumentTableRGB(index, &rgb))
        return rgb;
    // Without a document: the default colour list a new document starts with (0 white, 1 black ...).
    static const std::vector<RGBColor> defaults = [] {
        // Built once, on first use, and kept from then on. If the list cannot be had, the table
        // stays empty and is not tried again.
        std::vector<RGBColor> out;
        if (THandle<ColorListRec> list = DefaultColorList()) {
            for (int16_t i = 0; i < (**list).count; ++i) {
                const ColorEntryRec& e = (**list).entries[i];
                // Scales 0 to 10000 onto 0 to 65535, rounding down: 5000 becomes 32767.
                out.push_back(RGBColor{uint16_t(e.red * 65535 / 10000), uint16_t(e.green * 65535 / 10000),
                                       uint16_t(e.blue * 65535 / 10000)});
            }
            DisposeHandle(list);
        }
        return out;
    }();
    if (index >= 0 && size_t(index) < defaults.size())
        return defaults[size_t(index)];
    // Without any colour list, index 0 still answers white, as it does in the default list.
    return index == 0 ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF} : rgb;
}

int16_t TxGetScriptCodeForInsertion(TXHandle text, int32_t offset)
{
    if (!TXRecordIsSound(text))
        return smRoman;
    int16_t index = 0;
    // The strict comparison picks the run of the character before offset, the one TXIncFmt lets
    // inserted bytes join. With starts 0, 5, 12, offset 5 gives run 0 and offset 6 gives run 1;
    // offset 0 falls through to run 0.
    for (int16_t i = int16_t((**text).formatCount - 1); i > 0; --i)
        if (TXFormatAt(text, i).start < offset) {
            index = i;
            break;
        }
    return FontToScript(TXFormatAt(text, index).font);
}
