// TextEditing.cpp - changing a record's bytes: typing (two-byte input for the Japanese script), backspace,
// inserting and deleting, cut, copy, paste and clear with the scrap, the replacement of a misspelt word, and
// moving the caret with the arrow and navigation keys. Every change keeps the runs in step and lays out again
// from the changed line.
//
// A change the record cannot hold (more than kTXMaxLines lines or kTXMaxRuns runs) is refused: the record
// is put back as it was and alert kTXTooLongMessage says why. The scrap's text is read as UTF-16 ('utxt')
// when another program wrote it, converted to the script of the insertion point, else as the bytes of
// 'TEXT'; a copy puts both, with 'FRMT' and 'styl'.
#include "text/TextEngine.h"

#include "document/notebook/Clipboard.h"
#include "framework/Alerts.h"
#include "framework/Utilities.h"
#include "text/BulletText.h"
#include "text/TextEnginePrivate.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/display/DisplayBackend.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Changes the bytes of a text record and keeps its runs, bullets, selection and lines in step. The
// byte-level routines insert or delete at the selection and adjust runs, but leave the lines
// alone; typing, paste, clear and spelling replacement call them and then lay out from the changed
// line with the net change in length. Where a change may have to be refused, a snapshot is taken
// before the first byte moves. A lead byte waits in gKeyBuffer between two key calls, one buffer
// for every record. The last byte of the text is kept out of reach of the caret, so positions run
// from 0 to textLength - 1.
constexpr uint8_t kBackspace = 8, kReturn = 13;
constexpr OSType kTextFlavor = FOUR_CHAR_CODE("TEXT");
constexpr OSType kUnicodeFlavor = FOUR_CHAR_CODE("utxt");
constexpr OSType kFormatFlavor = FOUR_CHAR_CODE("FRMT");
constexpr OSType kStyleFlavor = FOUR_CHAR_CODE("styl");

uint8_t gKeyBuffer = 0;   // the lead byte of a two-byte character being typed; 0 none

// Whether a change of n bytes might make the record pass its limits, so that its state is kept first.
bool MayPassLimits(TXHandle text, int64_t n)
{
    const TXRec& r = **text;
    // An inserted byte may be a return and start a line, so n counts as lines here. With n = 2 the
    // answer turns true from kTXMaxLines - 4 lines on. The margin of 4 runs covers the two that a
    // typed format can add.
    return int64_t(r.lineCount) + n + 2 >= kTXMaxLines || int64_t(r.formatCount) + 4 >= kTXMaxRuns;
}

// Needs a snapshot whose Take succeeded before the first change, since Restore can only bring back
// what was kept then.
void Refuse(TXHandle text, const TXSnapshot& before)
{
    before.Restore(text);
    SysBeep(1);
    OKAlert(kTXTooLongMessage);
}

// Bytes and runs must already be changed, and change is the net number of bytes gained or lost. A
// null before means that no state was kept, and the result of the layout is then not acted on.
void LayOutFrom(TXHandle text, int32_t offset, int32_t change, const TXSnapshot* before)
{
    const int32_t line = TXWhichLine(*text, offset);
    if (!TXPartialCalc(text, line, change) && before)
        Refuse(text, *before);
}

// The scrap's text in the script of the insertion point: 'utxt' converted, else 'TEXT' as it stands.
bool ScrapText(TXHandle text, std::string* out)
{
    ScrapRef scrap = 0;
    if (GetCurrentScrap(&scrap) != noErr)
        return false;
    Size size = 0;
    if (GetScrapFlavorSize(scrap, kUnicodeFlavor, &size) == noErr && size >= 0) {
        std::u16string units(size_t(size / 2), u'\0');
        Size got = size;
        // Once the scrap offers 'utxt', a failed read ends the attempt: 'TEXT' is tried only when
        // there is no 'utxt' flavour.
        if (GetScrapFlavorData(scrap, kUnicodeFlavor, &got, units.data()) != noErr)
            return false;
        units.resize(size_t(got / 2));
        // Line feeds end paragraphs here as returns do.
        for (char16_t& u : units)
            if (u == u'\n')
                u = u'\r';
        // The script depends on selStart, so the caller deletes the selection first, as TXPaste
        // does, and the insertion point is then final.
        const bool japanese = TxGetScriptCodeForInsertion(text, (**text).selStart) == smJapanese;
        return toolbox_intl::EncodeText(japanese ? kTextEncodingMacJapanese : kTextEncodingMacRoman, units, *out, '?');
    }
    if (GetScrapFlavorSize(scrap, kTextFlavor, &size) != noErr || size < 0)
        return false;
    out->resize(size_t(size));
    Size got = size;
    if (GetScrapFlavorData(scrap, kTextFlavor, &got, out->data()) != noErr)
        return false;
    out->resize(size_t(got));
    return true;
}

// A handle of the scrap's flavour, or null.
Handle ScrapFlavor(OSType flavor)
{
    ScrapRef scrap = 0;
    Size size = 0;
    if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, flavor, &size) != noErr || size < 0)
        return Handle();
    // The handle belongs to the caller, who has to dispose of it. A flavour of size 0 gives an
    // empty handle and not null, so a non-null result says nothing about how much data there is.
    Handle h = NewHandle(size);
    if (!h)
        return h;
    Size got = size;
    if (GetScrapFlavorData(scrap, flavor, &got, *h) != noErr) {
        DisposeHandle(h);
        return Handle();
    }
    SetHandleSize(h, got);
    return h;
}

}  // namespace

// ---- Inserting and deleting ---------------------------------------------------------------------------------

int16_t TXInsert(TXHandle text, const char* bytes, int32_t n)
{
    // Inserts at selStart and leaves the selection as it is: it neither removes a selected range
    // nor moves the caret past the new bytes. Callers do both, and lay out the lines afterwards.
    // Inserting nothing counts as success.
    if (!TXRecordIsSound(text) || n < 0 || (n > 0 && !bytes))
        return 0;
    if (n == 0)
        return 1;
    TXRec& r0 = **text;
    const int32_t s = std::clamp(r0.selStart, 0, std::max(r0.textLength - 1, 0));
    if (int64_t(r0.textLength) + n > INT32_MAX)
        return 0;
    Handle h = r0.hText;
    // The block grows before any field of the record changes, so a lack of memory leaves text and
    // runs as they were.
    SetHandleSize(h, r0.textLength + n);
    if (MemError() != noErr)
        return 0;
    const bool bullet = (**text).flags & kTXFlagBullet;
    // The bullet records are added while the text still holds its old bytes. When that fails,
    // textLength has not changed yet and serves to shrink the block again.
    if (bullet && !InsertBulletRecs(text, bytes, n)) {
        SetHandleSize(h, (**text).textLength);
        return 0;
    }
    TXRec& r = **text;
    // The tail must move before the new bytes go in, and the two ranges can overlap, hence
    // memmove. With 10 bytes, s = 4 and n = 3, the 6 bytes from 4 go to 7 and the new ones fill 4
    // to 6.
    std::memmove(*h + s + n, *h + s, size_t(r.textLength - s));
    std::memcpy(*h + s, bytes, size_t(n));
    r.textLength += n;
    const bool typing = r.flags & kTXFlagTypingFormat;
    const bool afterReturn = s > 0 && uint8_t((*h)[s - 1]) == kReturn;
    TXIncFmt(text, bullet && afterReturn && s == r.selEnd && !typing ? s + 1 : s, n);
    if (typing) {
        // While the typing flag is set, the closing run carries the format chosen for the next
        // typed text. Two bytes typed at 5 inside a run from 0 split it: the original run at 0,
        // the typed one at 5 and, unless the new bytes reach the end of the text, the original
        // format again at 7.
        const FmtRecord closing = TXFormatAt(text, (**text).formatCount - 1);
        const int16_t k = TXWhichFmt(text, s);
        const FmtRecord original = TXFormatAt(text, k);
        if (TXInsFmtRec(text, k)) {
            FmtRecord typed = original;
            TXModFmtRec(&typed, &closing, kTXModAll);
            typed.start = s;
            TXSetFormatAt(text, k + 1, typed);
            if (s + n < (**text).textLength - 1 && TXInsFmtRec(text, int16_t(k + 1))) {
                FmtRecord after = original;
                after.start = s + n;
                TXSetFormatAt(text, k + 2, after);
            }
            ZapBumFormats(nullptr, text);
            // The typing format is used: the closing run is the end of the text's format again.
            const int16_t last = int16_t((**text).formatCount - 1);
            // The format comes from the run ahead of the closing one and the start from the new
            // text length. The lower bound of 0 covers a record with a single run.
            FmtRecord end = TXFormatAt(text, std::max<int16_t>(last - 1, 0));
            end.start = (**text).textLength;
            TXSetFormatAt(text, last, end);
        }
        (**text).flags &= uint16_t(~kTXFlagTypingFormat);
    }
    return 1;
}

// Inserts one byte and collapses the selection behind it. A selected range has to be deleted
// beforehand, as TXKey does, or its bytes would stay in the text unselected.
int16_t TXAddKey(TXHandle text, uint8_t byte)
{
    const char c = char(byte);
    const int16_t inserted = TXInsert(text, &c, 1);
    if (inserted)
        (**text).selStart = (**text).selEnd = (**text).selStart + 1;
    return inserted;
}

// Removes the selected bytes with the runs that lie inside them, and leaves an empty selection at
// their start. It does not lay out lines, and the length is gone from the selection afterwards, so
// callers work it out before the call.
void TXDeleteText(TXHandle text)
{
    if (!TXRecordIsSound(text))
        return;
    // Both ends are held to textLength - 1, which keeps the last byte from being deleted: in a
    // text of 10 bytes, a selection of 2 to 10 removes bytes 2 to 8.
    const int32_t last = std::max((**text).textLength - 1, 0);
    const int32_t s = std::clamp(std::min((**text).selStart, (**text).selEnd), 0, last);
    const int32_t e = std::clamp(std::max((**text).selStart, (**text).selEnd), 0, last);
    const int32_t d = e - s;
    if (d <= 0) {
        (**text).selStart = (**text).selEnd = s;
        return;
    }
    (**text).selStart = s;
    (**text).selEnd = e;
    // This comes after the selection is put in order and before the bytes move, so the text to be
    // deleted is still there to be examined.
    if ((**text).flags & kTXFlagBullet)
        DeleteBulletRecs(text);
    Handle h = (**text).hText;
    const SignedByte state = HGetState(h);
    HLock(h);
    TXRec& r = **text;
    std::memmove(*h + s, *h + e, size_t(r.textLength - e));
    r.textLength -= d;
    HSetState(h, state);
    SetHandleSize(h, r.textLength);
    // Runs: after the range back by d; inside it, gone when the next starts within the range, else at s.
    const int16_t count = (**text).formatCount;
    std::vector<FmtRecord> runs;
    runs.reserve(size_t(count));
    for (int16_t i = 0; i < count; ++i)
        runs.push_back(TXFormatAt(text, i));
    std::vector<FmtRecord> kept;
    kept.reserve(runs.size());
    for (int16_t i = 0; i < count; ++i) {
        FmtRecord run = runs[size_t(i)];
        // Deleting 4 to 10 with runs at 0, 5, 8 and 12: the run at 5 goes, as the next starts at
        // 8; the run at 8 reaches past 10 and moves to 4; the run at 12 moves back to 6. That
        // leaves 0, 4 and 6.
        if (run.start >= e) {
            run.start -= d;
        } else if (run.start >= s) {
            // The closing run has no successor to compare with and is never dropped, so kept holds
            // at least one run when its front is used below.
            const bool last = i == count - 1;
            if (!last && runs[size_t(i + 1)].start <= e)
                continue;
            run.start = s;
        }
        kept.push_back(run);
    }
    kept.front().start = 0;
    SetHandleSize((**text).hFormats, Size(sizeof(FmtRecord) * kept.size()));
    std::memcpy(*(**text).hFormats, kept.data(), sizeof(FmtRecord) * kept.size());
    (**text).formatCount = int16_t(kept.size());
    (**text).selEnd = (**text).selStart;
}

// Removes the single byte before selStart, and returns 0 when there is none. It knows nothing of
// two-byte characters: TXKey calls it once for each byte. Layout is left to the caller.
int16_t TXBackspace(TXHandle text)
{
    if (!TXRecordIsSound(text))
        return 0;
    const int32_t caret = (**text).selStart;
    if ((**text).textLength <= 1 || caret <= 0)
        return 0;
    if ((**text).flags & kTXFlagBullet)
        DeleteBulletRecs(text);
    Handle h = (**text).hText;
    TXRec& r = **text;
    std::memmove(*h + caret - 1, *h + caret, size_t(r.textLength - caret));
    r.textLength -= 1;
    SetHandleSize(h, r.textLength);
    (**text).selStart = caret - 1;
    (**text).selEnd = std::max((**text).selEnd - 1, caret - 1);
    TXIncFmt(text, caret, -1);
    // The run of the removed byte is empty when that byte was all it held: it goes (the run in force at the new
    // caret is the one after it, of the same start).
    const int16_t run = TXWhichFmt(text, caret - 1);
    // With runs at 0, 4 and 5 and the caret at 5, removing byte 4 brings the last run to 4 as
    // well. The earlier of the two now covers no bytes and is deleted.
    if (run > 0 && TXFormatAt(text, run - 1).start == TXFormatAt(text, run).start)
        TXDelFmtRec(text, int16_t(run - 1));
    return 1;
}

// ---- Typing -------------------------------------------------------------------------------------------------

int16_t TXKey(TXHandle text, uint8_t key)
{
    // The result is 0 only when the key was kept as a lead byte and the text is unchanged. It is 1
    // in all other cases, also when nothing was inserted, so it does not report success.
    if (!TXRecordIsSound(text) || ((**text).flags & kTXFlagRichText))
        return 1;
    const bool japanese = GetScriptManagerVariable(smKeyScript) == smJapanese;
    const bool second = japanese && gKeyBuffer != 0;
    // These are the lead bytes of Shift-JIS: 136 is held back until the next key, while 177, a
    // one-byte katakana, is inserted at once.
    if (japanese && !second && ((key >= 128 && key <= 159) || key >= 224)) {
        gKeyBuffer = key;
        return 0;
    }
    TXSnapshot before;
    // Only a record near its limits is copied, so ordinary typing does not pay for a snapshot at
    // every key. Without one, LayOutFrom gets null.
    const bool keep = MayPassLimits(text, 2);
    if (keep && !before.Take(text))
        return 1;
    int32_t change = 0;
    const int32_t s = std::min((**text).selStart, (**text).selEnd), e = std::max((**text).selStart, (**text).selEnd);
    const bool range = s != e;
    if (range) {
        TXDeleteText(text);
        // The loss is counted first and the typed bytes are added to it: one key over a selection
        // of 4 ends with a change of -3.
        change = -(e - s);
    }
    if (second) {
        const char pair[2] = {char(gKeyBuffer), char(key)};
        gKeyBuffer = 0;
        if (!TXInsert(text, pair, 2))
            return 1;
        (**text).selStart = (**text).selEnd = (**text).selStart + 2;
        change += 2;
    } else if (key != kBackspace) {
        if (TXAddKey(text, key))
            ++change;
    } else if (!range && (**text).selStart > 0) {
        // A double-byte character goes whole: bytes go until its lead byte (or a single byte) has gone.
        while ((**text).selStart > 0) {
            // The question has to be asked before the byte goes. For a pair at 5 and 6 with the
            // caret at 7, byte 6 is inside a character, so the loop goes on; byte 5 is not, so it
            // stops there with a change of -2.
            const int32_t at = (**text).selStart - 1;
            const bool inside = TXIsInsideChar(*text, at);
            if (!TXBackspace(text))
                break;
            --change;
            if (!inside)
                break;
        }
    }
    TXRec& r = **text;
    r.flags &= uint16_t(~kTXFlagTypingFormat);
    r.caretValid = 0;
    r.caretOn = 1;
    if (r.flags & kTXFlagBullet)
        FixupBulletStyles(text);
    // Starting one byte before the caret takes in the preceding line when the caret is at the
    // start of a line, since an edit there can change where that line breaks.
    if (change != 0 || range)
        LayOutFrom(text, std::max((**text).selStart - 1, 0), change, keep ? &before : nullptr);
    return 1;
}

// ---- Edit commands -----------------------------------------------------------------------------------------

void TXCopyText(TXHandle text, Handle h)
{
    if (!TXRecordIsSound(text))
        return;
    const TXRec& r = **text;
    const int32_t length = r.textLength;   // a copy: the record's field is not aligned for a reference
    const int32_t s = std::clamp(std::min(r.selStart, r.selEnd), 0, length);
    const int32_t e = std::clamp(std::max(r.selStart, r.selEnd), 0, length);
    const std::string bytes(*r.hText + s, size_t(e - s));
    // A given handle receives the bytes alone and the scrap is not touched; a null handle sends
    // them to the scrap.
    if (h) {
        SetHandleSize(h, Size(bytes.size()));
        if (MemError() == noErr && !bytes.empty())
            std::memcpy(*h, bytes.data(), bytes.size());
        return;
    }
    // Other programs read the text as UTF-16; the bytes themselves go as 'TEXT'.
    const bool japanese = FontToScript(TXFormatAt(text, TXWhichFmt(text, s)).font) == smJapanese;
    std::u16string units;
    // The scrap counts bytes, not units: three Roman letters make 6 bytes of 'utxt' and 3 of
    // 'TEXT'. When decoding fails, 'TEXT' is still put.
    if (toolbox_intl::DecodeText(japanese ? kTextEncodingMacJapanese : kTextEncodingMacRoman,
                                 reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), units))
        QVPutScrap(int32_t(units.size() * 2), kUnicodeFlavor, units.data());
    QVPutScrap(int32_t(bytes.size()), kTextFlavor, bytes.data());
}

// Collects the runs that touch the selection, with starts counted from its beginning. For a
// selection of 4 to 10 and runs at 0, 6 and a closing one at 12, the copied starts are 0 and 2.
// The closing run only marks the end of the one before it and is not copied.
void TXCopyFormats(TXHandle text, Handle h)
{
    if (!TXRecordIsSound(text))
        return;
    const TXRec& r = **text;
    const int32_t s = std::min(r.selStart, r.selEnd), e = std::max(r.selStart, r.selEnd);
    std::vector<FmtRecord> runs;
    for (int16_t i = 0; i + 1 < r.formatCount; ++i) {
        FmtRecord run = TXFormatAt(text, i);
        const int32_t end = TXFormatAt(text, i + 1).start;
        if (run.start < e && end > s) {
            run.start = std::max(run.start - s, 0);
            runs.push_back(run);
        }
    }
    // The count is written as a 16-bit value in the head of the block.
    if (int64_t(runs.size()) > 32767)
        return;
    Handle frmt = NewHandle(Size(4 + sizeof(FmtRecord) * runs.size()));
    if (!frmt)
        return;
    const int16_t head[2] = {0, int16_t(runs.size())};
    std::memcpy(*frmt, head, sizeof head);
    if (!runs.empty())
        std::memcpy(*frmt + 4, runs.data(), sizeof(FmtRecord) * runs.size());
    if (!h)
        QVPutScrap(int32_t(GetHandleSize(frmt)), kFormatFlavor, *frmt);
    // A given handle is filled with the 'styl' form and stays the caller's; only the temporary one
    // made here is deleted below.
    Handle styl = h ? h : NewHandle(0);
    if (styl && ConvertQVStylToTEStyl(frmt, styl) == 0 && !h)
        QVPutScrap(int32_t(GetHandleSize(styl)), kStyleFlavor, *styl);
    if (!h)
        DeleteHandle(styl);
    DisposeHandle(frmt);
}

// Applies the scrap's formats to bytes already inserted at offset, taking 'FRMT' first and else a
// converted 'styl'. Missing or unusable formats still return 1, and the text stays with the format
// it got on insertion. A result of 0 means too many runs or too little memory, which TXPaste
// answers by refusing the whole paste.
int16_t TXPasteFmts(TXHandle text, int32_t offset, int32_t length)
{
    Handle frmt = ScrapFlavor(kFormatFlavor);
    if (!frmt) {
        if (Handle styl = ScrapFlavor(kStyleFlavor)) {
            frmt = NewHandle(0);
            if (frmt && ConvertTEStylToQVStyl(styl, frmt) != 0)
                DeleteHandle(frmt), frmt = Handle();
            DisposeHandle(styl);
        }
    }
    if (!frmt)
        return 1;
    // Outside data: the head's first value 0, whole runs, starts ascending within the pasted text.
    int16_t head[2] = {1, 0};
    if (GetHandleSize(frmt) >= 4)
        std::memcpy(head, *frmt, sizeof head);
    std::vector<FmtRecord> pasted;
    // The run count is part of the scrap's data, so the block must be long enough for it before
    // any run is read: 3 runs need 4 bytes plus three records.
    bool usable = head[0] == 0 && head[1] > 0 && GetHandleSize(frmt) >= 4 + Size(sizeof(FmtRecord)) * head[1];
    for (int16_t i = 0; usable && i < head[1]; ++i) {
        FmtRecord run;
        std::memcpy(&run, *frmt + 4 + sizeof(FmtRecord) * size_t(i), sizeof run);
        usable = run.start >= 0 && run.start < length && (pasted.empty() ? run.start == 0 : run.start >= pasted.back().start);
        run.start += offset;
        pasted.push_back(run);
    }
    DisposeHandle(frmt);
    if (!usable)
        return 1;
    // The extra 1 leaves room for the restoring run, which is only added further down.
    if (int64_t((**text).formatCount) + int64_t(pasted.size()) + 1 > kTXMaxRuns)
        return 0;
    // The pasted runs go before the first run that starts after offset; the text after the paste keeps the
    // format it had (a run restoring it follows when the pasted ones would reach into it).
    int16_t at = 1;
    while (at < (**text).formatCount - 1 && TXFormatAt(text, at).start <= offset)
        ++at;
    const FmtRecord before = TXFormatAt(text, at - 1);
    const int32_t end = offset + length;
    // Pasting 6 bytes at 10 into a run that goes from 0 to 40 adds a run at 16 with the old
    // format. None is needed when another run begins at or before 16, or when the paste reaches
    // the end of the text.
    if (end < (**text).textLength - 1 && TXFormatAt(text, at).start > end) {
        FmtRecord restore = before;
        restore.start = end;
        pasted.push_back(restore);
    }
    const int16_t count = (**text).formatCount;
    Handle runs = (**text).hFormats;
    SetHandleSize(runs, Size(sizeof(FmtRecord)) * (count + int32_t(pasted.size())));
    if (MemError() != noErr)
        return 0;
    char* base = *runs;
    // The later runs move up before the pasted ones are written over their old places. The closing
    // run moves with them, because at stops there at the latest.
    std::memmove(base + sizeof(FmtRecord) * (size_t(at) + pasted.size()), base + sizeof(FmtRecord) * size_t(at),
                 sizeof(FmtRecord) * size_t(count - at));
    std::memcpy(base + sizeof(FmtRecord) * size_t(at), pasted.data(), sizeof(FmtRecord) * pasted.size());
    (**text).formatCount = int16_t(count + int32_t(pasted.size()));
    ZapBumFormats(nullptr, text);
    return 1;
}

void TXPaste(TXHandle text, int16_t withFormats)
{
    if (!TXRecordIsSound(text))
        return;
    // Taken before the selection is deleted, so that a refusal brings the replaced text back too.
    TXSnapshot before;
    if (!before.Take(text))
        return;
    const int32_t s = std::min((**text).selStart, (**text).selEnd), e = std::max((**text).selStart, (**text).selEnd);
    const int32_t deleted = e - s;
    if (deleted > 0)
        TXDeleteText(text);
    TXRec& r = **text;
    r.flags &= uint16_t(~kTXFlagTypingFormat);
    r.caretValid = 0;
    r.caretOn = 1;
    std::string pasted;
    if (!ScrapText(text, &pasted) || pasted.empty()) {
        // With nothing to paste the selection has still been deleted, and the lines must follow
        // the shorter text.
        if (deleted > 0)
            LayOutFrom(text, (**text).selStart, -deleted, &before);
        return;
    }
    const int32_t at = (**text).selStart;
    if (int64_t(pasted.size()) >= INT32_MAX - (**text).textLength || !TXInsert(text, pasted.data(), int32_t(pasted.size()))) {
        Refuse(text, before);
        return;
    }
    // Formats go in before the layout below, which has to work with the final runs.
    if (withFormats && !TXPasteFmts(text, at, int32_t(pasted.size()))) {
        Refuse(text, before);
        return;
    }
    const int32_t line = TXWhichLine(*text, std::max(at - 1, 0));
    // Pasting 8 bytes over 3 is a net change of 5, while the last argument is the end of the
    // pasted text, 8 bytes after its start.
    if (!TXPartialCalcTo(text, line, int32_t(pasted.size()) - deleted, at + int32_t(pasted.size()))) {
        Refuse(text, before);
        return;
    }
    TXSetSelect(text, at + int32_t(pasted.size()), at + int32_t(pasted.size()));
}

void TXClear(TXHandle text)
{
    if (!TXRecordIsSound(text) || (**text).selStart == (**text).selEnd)
        return;
    // Measured first, because TXDeleteText leaves an empty selection.
    const int32_t d = std::abs((**text).selEnd - (**text).selStart);
    TXDeleteText(text);
    TXRec& r = **text;
    r.flags &= uint16_t(~kTXFlagTypingFormat);
    r.caretValid = 0;
    r.caretOn = 1;
    LayOutFrom(text, (**text).selStart, -d, nullptr);
}

// Operation 0 cuts, 1 copies, 2 pastes the text alone, 3 clears and 5 pastes with formats. Any
// other value, 4 included, does nothing.
void TXEdit(TXHandle text, int16_t operation)
{
    if (!TXRecordIsSound(text))
        return;
    switch (operation) {
    case 0:
    case 1:
        // The scrap is emptied once for both copies, as each adds its own flavours to it.
        KillScraps();
        TXCopyText(text, Handle());
        TXCopyFormats(text, Handle());
        if (operation == 0)
            TXClear(text);
        break;
    case 2:
        TXPaste(text, 0);
        break;
    case 3:
        TXClear(text);
        break;
    case 5:
        TXPaste(text, 1);
        break;
    default:
        break;
    }
}

// Replaces the bytes from w up to x by the m bytes of replacement, where c must equal the
// difference in length. A word of 5 bytes at 10 replaced by 7 has w = 10, x = 15, m = 7 and c = 2.
// Bad arguments change nothing.
int16_t TXSpellPaste(TXHandle text, const char* replacement, int32_t m, int32_t w, int32_t x, int32_t c)
{
    if (!TXRecordIsSound(text) || m < 0 || w < 0 || x < w || x > (**text).textLength - 1 || (m > 0 && !replacement)
        || m != x - w + c)
        return int16_t(TXRecordIsSound(text) ? (**text).flags : 0);
    const uint16_t flags = (**text).flags;
    TXRec& r = **text;
    // These flags hold only while the word is replaced; both exits below put the saved ones back.
    r.flags = uint16_t((r.flags | kTXFlagSetUp | kTXFlagNoDraw) & ~(kTXFlagTypingFormat | kTXFlagActive));
    r.caretOn = r.caretValid = 0;
    Handle h = r.hText;
    if (c > 0) {
        SetHandleSize(h, r.textLength + c);
        if (MemError() != noErr) {
            (**text).flags = flags;
            return memFullErr;
        }
        TXRec& g = **text;
        // In that example the tail moves from 15 to 17, which opens bytes 10 to 16 for the new
        // word.
        std::memmove(*h + x + c, *h + x, size_t(g.textLength - x));
        g.textLength += c;
        TXIncFmt(text, w + 1, c);
        g.selStart += c;
        g.selEnd += c;
    } else if (c < 0) {
        // TXDeleteText works on the selection, so the selection is lent to the surplus bytes and
        // then put back. Replacing 7 bytes at 10 by 4 deletes 14 to 17.
        const int32_t keepStart = (**text).selStart, keepEnd = (**text).selEnd;
        (**text).selStart = w + m;
        (**text).selEnd = x;
        TXDeleteText(text);
        (**text).selStart = keepStart;
        (**text).selEnd = keepEnd;
    }
    // The space at w is now exactly m bytes long, so the copy overwrites nothing beyond the word.
    if (m > 0)
        std::memcpy(*(**text).hText + w, replacement, size_t(m));
    TXPartialCalcTo(text, TXWhichLine(*text, w), c, w + m);
    (**text).flags = flags;
    return int16_t(flags);
}

// ---- Moving the caret -------------------------------------------------------------------------------------

int16_t TXMoveSelect(TXHandle text, int32_t dx, int32_t dy)
{
    if (!TXRecordIsSound(text))
        return 0;
    const TXRec& r = **text;
    // A range gives way on the side of the move: from a selection of 4 to 9, one step left goes to
    // 3 and one step right to 10. A vertical move alone starts at the end.
    int32_t at = dx < 0 ? r.selStart + dx : dx > 0 ? r.selEnd + dx : r.selEnd;
    at = std::clamp(at, 0, std::max(r.textLength - 1, 0));
    if (dy != 0 && r.lineCount > 0) {
        const int32_t line = TXWhichLine(&r, at);
        const int32_t column = at - TXLineAt(text, line).start;
        const int32_t target = std::clamp(line + dy, 0, r.lineCount - 1);
        // The column is counted in bytes. From column 12 to a line that starts at 30 with the next
        // at 38, the caret lands on 37, the last position of that line. The entry after the target
        // is read even for the last line.
        const int32_t start = TXLineAt(text, target).start, next = TXLineAt(text, target + 1).start;
        at = start + std::min(column, std::max(next - start - 1, 0));
    }
    // Never inside a double-byte character: one byte more in the move's direction.
    if (TXIsInsideChar(*text, at))
        at += (dx < 0 || dy < 0) ? -1 : 1;
    // The extra step out of a character could pass either end of the text, so the range is
    // enforced again.
    at = std::clamp(at, 0, std::max((**text).textLength - 1, 0));
    TXSetSelect(text, at, at);
    return 1;
}

int16_t TXNavigation(TXHandle text, int16_t key, int16_t extend)
{
    if (!TXRecordIsSound(text))
        return 0;
    // A copy, because the moves below go through TXMoveSelect, which collapses the record's own
    // selection; extending needs the old ends.
    const TXRec r = **text;
    int32_t at = r.selStart;
    enum : int16_t { kHome = 1, kEnd = 4, kPageUp = 11, kPageDown = 12, kLeft = 28, kRight = 29, kUp = 30, kDown = 31 };
    auto moved = [&](int32_t dx, int32_t dy) {
        TXMoveSelect(text, dx, dy);
        return (**text).selStart;
    };
    switch (key) {
    case kHome:
        at = TXLineAt(text, TXWhichLine(&r, r.selStart)).start;
        break;
    case kEnd: {
        const int32_t line = TXWhichLine(&r, r.selEnd);
        // One before the next line's start stays on this line. A line that holds just one byte,
        // say at 20 with the next at 21, gives 20.
        at = std::max(TXLineAt(text, line + 1).start - 1, TXLineAt(text, line).start);
        break;
    }
    case kLeft: at = moved(-1, 0); break;
    case kRight: at = moved(1, 0); break;
    case kUp: at = moved(0, -1); break;
    case kDown: at = moved(0, 1); break;
    // A page is a fixed ten lines, and TXMoveSelect stops at the first or last line.
    case kPageUp: at = moved(0, -10); break;
    case kPageDown: at = moved(0, 10); break;
    default:
        return 0;
    }
    // When extending, a position before the old start moves the start, and any other moves the
    // end: from 4 to 9, left gives 3 to 9 and right gives 4 to 10.
    if (!extend)
        TXSetSelect(text, at, at);
    else if (at < r.selStart)
        TXSetSelect(text, at, r.selEnd);
    else
        TXSetSelect(text, r.selStart, at);
    return 1;
}
