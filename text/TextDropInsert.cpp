// TextDropInsert.cpp - text dropped into a record being edited (see the header).
#include "text/TextDropInsert.h"

#include "drawing/core/DrawingSetup.h"
#include "framework/Alerts.h"
#include "text/TextEnginePrivate.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <string>

// Finds the byte offset under a window point and puts dropped text in place of the selection. The
// drop decodes UTF-8, turns line ends into returns and encodes the result before it touches the
// record. Then it takes a snapshot, deletes the selection, inserts the bytes and lays out the
// changed lines. The drop point is no argument of the insertion, which works at the current
// selection. A failed insertion or layout brings the snapshot back.
int32_t TXOffsetAtPoint(TXHandle text, LargePointRec at)
{
    if (!TXRecordIsSound(text))
        return 0;
    const TXRec record = **text;
    const bool setUp = record.window && !(record.flags & kTXFlagSetUp);
    if (setUp)
        SetupDrawing(record.window, 0);
    TXWorkRec* work = TXNewWork();
    work->tx = record;
    TXCharPosRec hit{};
    TXScreenToChar(work, at.v, at.h, &hit);
    TXDisposeWork(work);
    if (setUp)
        CleanupDrawing();
    // The caret stays ahead of the record's last byte: with 10 bytes a hit at 10 gives 9, and an
    // empty record gives 0.
    return std::clamp<int32_t>(hit.charOffset, 0, std::max<int32_t>(record.textLength - 1, 0));
}

int16_t TXInsertDropped(TXHandle text, std::string_view utf8)
{
    if (!TXRecordIsSound(text) || ((**text).flags & kTXFlagRichText) || utf8.empty())
        return 0;
    std::u16string units;
    if (!toolbox_intl::DecodeText(kTextEncodingUTF8, reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), units,
                                  true))
        return 0;
    // Paragraphs end in returns here, however the other program ended its lines.
    std::u16string lines;
    lines.reserve(units.size());
    for (size_t i = 0; i < units.size(); i++) {
        // The line feed of the pair becomes the return, so CR LF yields one return and not two.
        if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n')
            continue;
        lines.push_back(units[i] == u'\n' ? u'\r' : units[i]);
    }
    const bool japanese = TxGetScriptCodeForInsertion(text, (**text).selStart) == smJapanese;
    std::string bytes;
    if (!toolbox_intl::EncodeText(japanese ? kTextEncodingMacJapanese : kTextEncodingMacRoman, lines, bytes, '?') ||
        bytes.empty())
        return 0;
    if (int64_t(bytes.size()) >= INT32_MAX - int64_t((**text).textLength))
        return 0;
    TXSnapshot before;
    if (!before.Take(text))
        return 0;
    const int32_t n = int32_t(bytes.size());
    const int32_t deleted = std::abs((**text).selEnd - (**text).selStart);
    if (deleted > 0)
        TXDeleteText(text);
    TXRec& r = **text;
    r.flags &= uint16_t(~kTXFlagTypingFormat);
    r.caretValid = 0;
    r.caretOn = 1;
    const int32_t at = (**text).selStart;
    const bool inserted = TXInsert(text, bytes.data(), n) != 0;
    // The net change counts what went as well: 5 bytes over a selection of 3 give 2.
    if (!inserted || !TXPartialCalcTo(text, TXWhichLine(*text, std::max(at - 1, 0)), n - deleted, at + n)) {
        before.Restore(text);
        SysBeep(1);
        OKAlert(kTXTooLongMessage);
        return 0;
    }
    TXSetSelect(text, at + n, at + n);
    return 1;
}
