// TextEngine.cpp - the text record's life cycle: making, filling and freeing records, the work records, the
// utility record, field access to the records in a record's handles, and the engine's globals.
#include "text/TextEngine.h"

#include "drawing/core/graphics/OffWorld.h"
#include "framework/InterfaceUtilities.h"
#include "framework/Utilities.h"
#include "text/BulletText.h"
#include "text/TextEnginePrivate.h"
#include "toolbox/intl/ScriptManager.h"

#include <algorithm>
#include <cstring>
#include <string>

// One record shared by its users. TXDispose does not free it but marks it free through
// gStaticTXInUse.
TXHandle StaticTX;
uint8_t StaticTXIsOK = 0;
int16_t NumParaDiff = 0;
TXHandle txhCopy;
Handle OffLine;
FmtRecord DefaultFmt = {0, 0, 12, 0, 0, 1, 0, 0, {1, 0, 0, 0, 0, 0, 0, 0}};

bool gStaticTXInUse = false;

namespace {

// The work record kept between operations so that its buffers and regions need not be made anew.
// One user holds it at a time; TXNewWork gives a nested user a private record.
TXWorkRec* gSharedWork = nullptr;
bool gSharedWorkInUse = false;

TXWorkRec* NewPrivateWork()
{
    auto* work = new TXWorkRec;
    // Room for about 1024 bytes of entries in either list, reserved in advance so that short texts
    // need no growth.
    work->widths.reserve(1024 / sizeof(TXCharMeasure));
    work->lines.reserve(1024 / sizeof(LnRecord));
    work->prevSelRgn = NewRgn();
    work->selRgn = NewRgn();
    return work;
}

// A handle of size bytes holding a copy of bytes (size may be 0).
Handle HandleOf(const void* bytes, Size size)
{
    Handle h = NewHandle(size);
    if (h && size > 0)
        std::memcpy(*h, bytes, size_t(size));
    return h;
}

}  // namespace

// ---- Work records -------------------------------------------------------------------------------------------

TXWorkRec* TXNewWork()
{
    if (!gSharedWorkInUse && gSharedWork) {
        gSharedWorkInUse = true;
        // The remaining fields were reset when the record was last given back, or are as made by
        // TXInit. A null style makes TXGetMetrics look the style up again.
        gSharedWork->formatIndex = -1;
        gSharedWork->style = nullptr;
        return gSharedWork;
    }
    TXWorkRec* work = NewPrivateWork();
    work->formatIndex = -1;
    return work;
}

void TXDisposeWork(TXWorkRec* work)
{
    if (!work)
        return;
    if (work == gSharedWork) {
        // Cleared for the next operation; its buffers keep their room.
        std::vector<TXCharMeasure> widths = std::move(work->widths);
        // Both lists are moved out before the record is overwritten; assigning a fresh record over
        // them would free their buffers, and the two region handles would be lost.
        std::vector<LnRecord> lines = std::move(work->lines);
        RgnHandle prev = work->prevSelRgn, sel = work->selRgn;
        *work = TXWorkRec();
        // Clearing a vector keeps its capacity, which is what makes the record worth sharing.
        widths.clear();
        lines.clear();
        work->widths = std::move(widths);
        work->lines = std::move(lines);
        work->prevSelRgn = prev;
        work->selRgn = sel;
        // The regions are reused too, so they are emptied lest the next operation start with this
        // one's selection.
        SetEmptyRgn(prev);
        SetEmptyRgn(sel);
        // The assignment above reset this mark along with the rest.
        work->shared = true;
        gSharedWorkInUse = false;
        return;
    }
    DisposeRgn(work->prevSelRgn);
    DisposeRgn(work->selRgn);
    delete work;
}

void TXInit()
{
    // Both parts are guarded, so calling this again changes nothing once they exist.
    if (!OffLine)
        OffLine = NewHandleClear(sizeof(OffWorldRec));
    if (!gSharedWork) {
        gSharedWorkInUse = true;   // so that TXNewWork makes a record of its own
        gSharedWork = TXNewWork();
        gSharedWork->shared = true;
        gSharedWorkInUse = false;
    }
}

// ---- Records --------------------------------------------------------------------------------------------------

RuleRecord TXDefaultRuler()
{
    RuleRecord r{};
    r.minLineHeight = kTXDefaultMinLineHeight;
    return r;
}

// Makes a record with an empty text, one zeroed line, two runs and a ruler; the caller disposes it
// with TXDispose. Without rects, both rectangles stay zero. Null when any of the five allocations
// fails.
TXHandle TXNew(DocWindow window, const LargeRectRec rects[2], const FmtRecord* format, const RuleRecord* ruler)
{
    TXRec r{};
    r.window = window;
    if (rects) {
        r.frameRect = rects[0];
        r.destRect = rects[1];
    }
    if (!format) {
        // A default format in a font of another script than the keyboard's takes that script's application
        // font, in the global itself.
        const ScriptCode keyboard = ScriptCode(GetScriptManagerVariable(smKeyScript));
        if (FontToScript(DefaultFmt.font) != keyboard)
            DefaultFmt.font = int16_t(GetScriptVariable(keyboard, smScriptAppFond));
        format = &DefaultFmt;
    }
    RuleRecord head = ruler ? *ruler : TXDefaultRuler();
    if (!ruler)
        head.tabCount = 0;
    // A negative tab count gives no tabs, but the count itself is stored as it came.
    const int32_t tabs = std::max<int16_t>(head.tabCount, 0);
    // Two runs are the smallest complete set: the first styles the text and the second marks where
    // it ends.
    FmtRecord runs[2] = {*format, *format};
    runs[0].start = 0;
    runs[1].start = 3;   // TXSet moves it to the text's end
    const LnRecord line{};

    TXHandle text(NewHandleClear(sizeof(TXRec)));
    r.hText = NewHandle(0);
    r.hLines = HandleOf(&line, sizeof line);
    r.hFormats = HandleOf(runs, sizeof runs);
    r.hRuler = NewHandle(Size(sizeof(RuleRecord) + sizeof(TabRecord) * tabs));
    // All allocations are tested at once, so a failure at any point frees whatever the others
    // obtained.
    if (!text || !r.hText || !r.hLines || !r.hFormats || !r.hRuler) {
        for (Handle h : {Handle(text), r.hText, r.hLines, r.hFormats, r.hRuler})
            DeleteHandle(h);
        return TXHandle();
    }
    std::memcpy(*r.hRuler, &head, sizeof head);
    // The tabs lie directly behind the ruler record in memory, so a caller's ruler with a tab
    // count of 3 must be followed by three TabRecords.
    if (tabs > 0)
        std::memcpy(*r.hRuler + sizeof head, reinterpret_cast<const char*>(ruler) + sizeof head,
                    sizeof(TabRecord) * size_t(tabs));
    r.formatCount = 2;
    r.flags = kTXFlagEraseAtOnce;
    **text = r;
    return text;
}

// Replaces the text and lays it out. The sign of length picks what happens to the runs: 5 takes
// five characters and gives them all the first run's format, -5 takes five characters and keeps
// the existing runs. Answers 1, or 0 with the text as before.
int16_t TXSet(TXHandle text, const char* chars, int32_t length)
{
    if (!IsValidHdl(text) || (length != 0 && !chars))
        return 0;
    const int32_t n = length < 0 ? -length : length;
    // One more byte is added below, so the length must leave room for it.
    if (n >= INT32_MAX - 1)
        return 0;
    // The old state is kept to be put back when the new text cannot be laid out (more lines than a record
    // holds, or no memory for them).
    TXSnapshot before;
    if (!before.Take(text))
        return 0;
    TXRec& r = **text;
    // The extra byte is a closing space that counts in textLength: "abc" is stored as four bytes
    // with a textLength of 4, and TXGetText reports 3.
    SetHandleSize(r.hText, n + 1);
    if (MemError() != noErr)
        return 0;
    std::memcpy(*(**text).hText, chars, size_t(n));
    (*(**text).hText)[n] = ' ';
    TXRec* rec = *text;
    rec->textLength = n + 1;
    if (length >= 0) {
        // Both runs are read before the handle is cut down to two. With a single run the index is
        // min(1, 0) = 0, so the closing run takes the first one's format.
        FmtRecord first = TXFormatAt(text, 0), closing = TXFormatAt(text, std::min<int16_t>(1, rec->formatCount - 1));
        SetHandleSize(rec->hFormats, 2 * Size(sizeof(FmtRecord)));
        rec = *text;
        first.start = 0;
        closing.start = rec->textLength;
        rec->formatCount = 2;
        TXSetFormatAt(text, 0, first);
        TXSetFormatAt(text, 1, closing);
    } else {
        // Runs past a shorter text end there (and go as empty runs below).
        for (int32_t i = 1; i < rec->formatCount; ++i) {
            FmtRecord run = TXFormatAt(text, i);
            // The closing run is moved whether the text grew or shrank. With runs at 0, 3, 9 and
            // 12 and five new characters, textLength is 6, so the runs at 9 and 12 both land on 6
            // while 3 stays.
            if (run.start > rec->textLength || i == rec->formatCount - 1) {
                run.start = rec->textLength;
                TXSetFormatAt(text, i, run);
            }
        }
    }
    rec = *text;
    // The selection, caret and line count describe the old text, so they are cleared before the
    // new layout.
    rec->selStart = rec->selEnd = 0;
    rec->caretOn = rec->caretValid = 0;
    rec->lineCount = 0;
    rec->firstDirtyLine = -1;

    TXWorkRec* work = TXNewWork();
    // The layout runs on a copy of the record, which is written back when TXRecalc succeeds. The
    // handles in the copy are the same ones, so their contents can change even when it fails; that
    // is why the snapshot is needed.
    work->tx = **text;
    if (length < 0)
        ZapBumFormats(work, text);
    work->drawWhileLaying = 0;
    const int16_t laid = TXRecalc(work);
    if (laid)
        **text = work->tx;
    TXDisposeWork(work);
    if (!laid) {
        before.Restore(text);
        return 0;
    }
    return 1;
}

void TXDispose(TXHandle text)
{
    // The utility record keeps its handles and is just released for its next user.
    if (text && text == StaticTX) {
        gStaticTXInUse = false;
        return;
    }
    if (!IsValidHdl(text))
        return;
    // The handles are read out before anything is freed, and the record's own handle goes last.
    // TXLinesChanged is called while the line handle still exists.
    const TXRec r = **text;
    TXLinesChanged(r.hLines, 0);
    for (Handle h : {r.hText, r.hLines, r.hFormats, r.hRuler, r.hReserved, r.hRotation})
        DeleteHandle(h);
    DisposeHandle(text);
}

// Does nothing while a valid utility record exists. If memory runs out, StaticTX is left as it
// was, so a later call can try again.
void MakeUtilityTX()
{
    if (IsValidHdl(StaticTX))
        return;
    TXHandle text(NewHandleClear(sizeof(TXRec)));
    if (!text)
        return;
    TXRec r{};
    r.hText = NewHandleClear(32);
    r.hLines = NewHandleClear(14);
    r.hFormats = NewHandleClear(48);
    r.hRuler = NewHandleClear(22);
    if (!r.hText || !r.hLines || !r.hFormats || !r.hRuler) {
        for (Handle h : {Handle(text), r.hText, r.hLines, r.hFormats, r.hRuler})
            DeleteHandle(h);
        return;
    }
    **text = r;
    // Published once the record is complete, so StaticTX does not refer to a half-built one.
    StaticTX = text;
    gStaticTXInUse = false;
}

void TXGetMetrics(TXWorkRec* work)
{
    // The style is looked up just when it is null, so code that changes work->format must also
    // clear the style or the old font's metrics are used.
    if (!work->style)
        work->style = TextStyleFor(TXPieceStyle(work->format));
    FontInfo info;
    TextStyleMetrics(work->style, &info);
    work->scale = 0x10000;
    // Whole font units become 1/256 units. An ascent of 12, descent of 3 and leading of 1 give
    // 3072 and a height of 4096.
    work->curAscent = int32_t(info.ascent) * 256;
    work->curHeight = (int32_t(info.ascent) + info.descent + info.leading) * 256;
}

// ---- Accessors ---------------------------------------------------------------------------------------------

FmtRecord TXFormatAt(TXHandle text, int32_t index)
{
    FmtRecord run;
    std::memcpy(&run, *(**text).hFormats + sizeof(FmtRecord) * size_t(index), sizeof run);
    return run;
}

void TXSetFormatAt(TXHandle text, int32_t index, const FmtRecord& run)
{
    std::memcpy(*(**text).hFormats + sizeof(FmtRecord) * size_t(index), &run, sizeof run);
}

// Unchecked like TXFormatAt, but one index further is valid: a sound record holds lineCount + 1
// lines.
LnRecord TXLineAt(TXHandle text, int32_t index)
{
    LnRecord line;
    std::memcpy(&line, *(**text).hLines + sizeof(LnRecord) * size_t(index), sizeof line);
    return line;
}

// Copies the fixed part alone; the tabs behind it are reached through TXGetRuler.
RuleRecord TXRulerOf(TXHandle text)
{
    RuleRecord r;
    std::memcpy(&r, *(**text).hRuler, sizeof r);
    return r;
}

// The pointer leads into the record's own text handle, so it is good until that handle is resized
// or disposed. An unsound record gives false with null and 0.
bool TXGetText(TXHandle text, const char** chars, int32_t* length)
{
    *chars = nullptr;
    *length = 0;
    if (!TXRecordIsSound(text))
        return false;
    const TXRec& r = **text;
    *chars = *r.hText;
    *length = (r.flags & kTXFlagRichText) ? r.textLength : std::max(0, r.textLength - 1);
    return true;
}

bool TXGetRuler(TXHandle text, const char** ruler, int32_t* length)
{
    *ruler = nullptr;
    *length = 0;
    if (!TXRecordIsSound(text))
        return false;
    *ruler = *(**text).hRuler;
    *length = int32_t(GetHandleSize((**text).hRuler));
    return true;
}

OSErr TXSetRuler(TXHandle text, const void* ruler, int32_t length)
{
    if (!TXRecordIsSound(text) || !ruler || length < int32_t(sizeof(RuleRecord)))
        return paramErr;
    RuleRecord head;
    // Copied out so that the tab count can be checked before the record is touched.
    std::memcpy(&head, ruler, sizeof head);
    // The size is worked out in 64 bits so that a large tab count cannot wrap past the test. Bytes
    // beyond the last tab are accepted and stored.
    if (head.tabCount < 0 || int64_t(sizeof(RuleRecord)) + int64_t(sizeof(TabRecord)) * head.tabCount > length)
        return paramErr;
    Handle h = (**text).hRuler;
    SetHandleSize(h, length);
    if (MemError() != noErr)
        return memFullErr;
    std::memcpy(*h, ruler, size_t(length));
    // Line breaks and heights depend on the ruler, so the stored lines are laid out again before
    // returning.
    TXRelayOut(text);
    return noErr;
}

// ---- Shared with the engine's other files ----------------------------------------------------------------

TextPieceStyle TXPieceStyle(const FmtRecord& run)
{
    TextPieceStyle s;
    s.family = run.font;
    // A run with a size of 0 or less is treated as size 1.
    s.size = std::max<int16_t>(run.size, 1);
    s.face = run.face;
    return s;
}

bool TXRecordIsSound(TXHandle text)
{
    // The handle's size is tested before the record is read, and the four handles before their
    // sizes are compared with the counts.
    if (!IsValidHdl(text) || GetHandleSize(text) < Size(sizeof(TXRec)))
        return false;
    const TXRec& r = **text;
    if (!IsValidHdl(r.hText) || !IsValidHdl(r.hLines) || !IsValidHdl(r.hFormats) || !IsValidHdl(r.hRuler))
        return false;
    // At least one run is required, and one line record more than lineCount: three lines need room
    // for four. Code that indexes runs and lines relies on these limits.
    return r.textLength >= 0 && GetHandleSize(r.hText) >= r.textLength && r.formatCount >= 1 && r.lineCount >= 0
        && GetHandleSize(r.hFormats) >= Size(sizeof(FmtRecord)) * r.formatCount
        && GetHandleSize(r.hLines) >= Size(sizeof(LnRecord)) * (r.lineCount + 1)
        && GetHandleSize(r.hRuler) >= Size(sizeof(RuleRecord));
}

// Lays the text out again without drawing. Afterwards the two flags set here get their earlier
// values back, while other flag changes made by TXRewrap are kept; a caller that had kTXFlagNoDraw
// set still has it set.
void TXRelayOut(TXHandle text)
{
    const uint16_t flags = (**text).flags;
    (**text).flags = uint16_t(flags | kTXFlagNoDraw | kTXFlagSetUp);
    TXRewrap(text, nullptr);
    (**text).flags = uint16_t(((**text).flags & ~(kTXFlagNoDraw | kTXFlagSetUp)) | (flags & (kTXFlagNoDraw | kTXFlagSetUp)));
}

bool TXSnapshot::Take(TXHandle text)
{
    if (!TXRecordIsSound(text))
        return false;
    const TXRec& r = **text;
    record = r;
    auto copy = [](Handle h, std::string* out) {
        // Takes the handle's full size, not the used length, so Restore also brings back the old
        // handle sizes.
        out->assign(*h, size_t(GetHandleSize(h)));
    };
    copy(r.hText, &textBytes);
    copy(r.hFormats, &formats);
    copy(r.hLines, &lines);
    copy(r.hRuler, &ruler);
    taken = true;
    return true;
}

// Writes the saved bytes back into the handles the record had at Take, so those must still exist.
// hReserved and hRotation return as handle values; their contents are not part of the snapshot.
// Can be called more than once, as the snapshot is not consumed.
void TXSnapshot::Restore(TXHandle text) const
{
    if (!taken || !IsValidHdl(text))
        return;
    auto put = [](Handle h, const std::string& bytes) {
        SetHandleSize(h, Size(bytes.size()));
        if (MemError() == noErr && !bytes.empty())
            std::memcpy(*h, bytes.data(), bytes.size());
    };
    put(record.hText, textBytes);
    put(record.hFormats, formats);
    put(record.hLines, lines);
    // The line handle is the same one with other contents, so the change is announced as it is in
    // TXDispose.
    TXLinesChanged(record.hLines, 0);
    put(record.hRuler, ruler);
    **text = record;
}
