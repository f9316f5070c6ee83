// TextLabels.cpp - measuring a label with embedded format codes without making a text record (the whole
// label, however long), and adding and removing the tab stops of a record's ruler.
#include "text/TextEngine.h"

#include "drawing/elements/LabelText.h"
#include "framework/Utilities.h"
#include "text/TextEnginePrivate.h"

#include <algorithm>
#include <cstring>

namespace {

// Measures labels by stripping their format codes into a temporary handle and walking the plain
// bytes, with a stack work record carrying the current run's style and metrics. Lines end at a
// return, at the wrap width or after the last byte, and the request receives their summed height
// and widest width. The tab routines edit the ruler handle in place, keeping its stops packed
// behind the head in position order, which TXMakeTabs relies on when it steps forward through
// them. Neither tab routine lays the text out again.
constexpr int32_t kNoWrapWidth = 5898240;   // 23,040 points: a label measured without a wrap width

}  // namespace

int16_t TXSetFormatByPtr(TXWorkRec* work, const FmtRecord* run)
{
    // Works on a copy, so the sign of the baseline is dropped for measuring while the caller's run
    // keeps it.
    work->format = *run;
    work->format.baseline = int16_t(std::abs(int32_t(run->baseline)));
    work->style = TextStyleFor(TXPieceStyle(work->format));
    TXGetMetrics(work);
    return 1;
}

// Returns 1 on every path. When text or memory is lacking both results stay 0, whereas an empty
// label still gets the height of one line.
int16_t TXNoWrapCalc(DocWindow window, TXWrapRequest* request)
{
    (void)window;
    request->totalHeight = 0;
    request->widest = 0;
    const int32_t length = std::max<int32_t>(request->length, 0);
    if (length > 0 && !request->text)
        return 1;
    const int32_t wrap = request->wrapWidth > 0 ? request->wrapWidth : kNoWrapWidth;
    // The plain text, the codes stripped, in the script of the first run's font.
    Handle plain = NewHandle(length + 1), codes = NewHandleClear(length + 1);
    if (!plain || !codes) {
        DeleteHandle(plain);
        DeleteHandle(codes);
        return 1;
    }
    const FmtRecord fallback = DefaultFmt;
    const FmtRecord* runs = request->runCount > 0 && request->runs ? request->runs : &fallback;
    const int32_t runCount = request->runCount > 0 && request->runs ? request->runCount : 1;
    GrafPtr port = nullptr;
    GetPort(&port);
    const int16_t savedFont = port ? GetPortTextFont(port) : int16_t(0);
    if (port)
        TextFont(runs[0].font);
    int16_t percent = 100;
    StripCodes(request->text ? request->text : "", length, *plain, reinterpret_cast<uint8_t*>(*codes), &percent, true);
    if (port)
        TextFont(savedFont);
    DisposeHandle(codes);
    const int32_t count = int32_t(std::strlen(*plain));
    // Locked because bytes points into the block throughout the measuring loop.
    HLock(plain);
    const auto* bytes = reinterpret_cast<const uint8_t*>(*plain);

    TXWorkRec work;
    int32_t next = 0;   // the next run of the request
    int64_t lineWidth = 0, total = 0, widest = 0;
    int32_t lineHeight = 0;
    bool lineEmpty = true;
    auto endLine = [&] {
        // Adds one point (256 units) of slack. After a line of 1000 the result is 1256, which a
        // later line of 1200 leaves alone.
        if (lineWidth > widest)
            widest = lineWidth + 256;
        total += lineHeight;
        lineWidth = 0;
        lineHeight = 0;
        lineEmpty = true;
    };
    for (int32_t i = 0; i <= count;) {
        // Of several runs starting at or before this byte, the last one wins.
        while (next < runCount && runs[next].start <= i)
            TXSetFormatByPtr(&work, &runs[next++]);
        if (!work.style)
            TXSetFormatByPtr(&work, &runs[0]);
        const bool atEnd = i == count;
        const uint8_t c = atEnd ? uint8_t(' ') : bytes[i];
        int32_t n = 1;
        const int32_t width = c == ' ' ? 0 : TextCharWidth(work.style, bytes + i, count - i, &n);
        if (!lineEmpty && lineWidth + width >= wrap) {
            // i stays put, and the emptied line then accepts the byte whatever its width, so the
            // loop always advances. With a wrap of 1000, a second byte of 600 after a first of 600
            // moves down.
            endLine();   // the byte starts the next line
            continue;
        }
        if (atEnd && lineEmpty && count > 0)
            break;   // the blank after the last byte makes no line of its own
        lineWidth += width;
        lineHeight = std::max(lineHeight, work.curHeight);
        lineEmpty = false;
        if (lineWidth >= wrap || c == 13 || atEnd)
            endLine();
        i += std::max(n, 1);
    }
    DisposeHandle(plain);
    request->totalHeight = int32_t(std::min<int64_t>(total, INT32_MAX));
    request->widest = int32_t(std::min<int64_t>(widest, INT32_MAX));
    return 1;
}

// Returns the resulting number of stops, which is the old number when nothing was added, or 0 for
// an unsound record.
int16_t TXNewTab(TXHandle text, uint8_t kind, int32_t x)
{
    if (!TXRecordIsSound(text))
        return 0;
    RuleRecord head = TXRulerOf(text);
    if (head.tabCount < 0 || head.tabCount >= INT16_MAX || ((**text).flags & kTXFlagBullet))
        return head.tabCount;
    Handle ruler = (**text).hRuler;
    const Size size = GetHandleSize(ruler);
    if (Size(sizeof(RuleRecord)) + Size(sizeof(TabRecord)) * head.tabCount > size)
        return head.tabCount;
    // Stops are stored relative to the left edge of destRect: x 5000 with left 1000 gives 4000.
    const TabRecord stop{int32_t(int64_t(x) - (**text).destRect.left), kind, 0};
    int32_t at = 0;
    for (; at < head.tabCount; ++at) {
        TabRecord t;
        // Stopping only at a greater position puts a duplicate after its equals: 200 added to 100,
        // 200, 300 goes in at index 2.
        std::memcpy(&t, *ruler + sizeof(RuleRecord) + sizeof(TabRecord) * size_t(at), sizeof t);
        if (t.position > stop.position)
            break;
    }
    SetHandleSize(ruler, size + Size(sizeof(TabRecord)));
    if (MemError() != noErr)
        return head.tabCount;
    const size_t where = sizeof(RuleRecord) + sizeof(TabRecord) * size_t(at);
    // Dereferences the handle afresh, since resizing may have moved the block. Everything up to
    // the old size shifts, including uncounted bytes left by TXRemoveTab.
    std::memmove(*ruler + where + sizeof(TabRecord), *ruler + where, size_t(size) - where);
    std::memcpy(*ruler + where, &stop, sizeof stop);
    ++head.tabCount;
    std::memcpy(*ruler, &head, sizeof head);
    return head.tabCount;
}

void TXRemoveTab(Handle ruler, int16_t index)
{
    if (!IsValidHdl(ruler) || GetHandleSize(ruler) < Size(sizeof(RuleRecord)))
        return;
    RuleRecord head;
    std::memcpy(&head, *ruler, sizeof head);
    if (head.tabCount <= 0 || index < 0 || index >= head.tabCount
        || Size(sizeof(RuleRecord)) + Size(sizeof(TabRecord)) * head.tabCount > GetHandleSize(ruler))
        return;
    --head.tabCount;
    std::memcpy(*ruler, &head, sizeof head);
    if (head.tabCount == 0)
        return;   // the only stop: its bytes stay, uncounted
    const size_t where = sizeof(RuleRecord) + sizeof(TabRecord) * size_t(index);
    // The count is already lowered, so it gives the stops behind the removed one: removing index 1
    // of 4 moves 3 - 1 = 2 records. This must precede the shrink, which would cut off the last
    // stop.
    std::memmove(*ruler + where, *ruler + where + sizeof(TabRecord), sizeof(TabRecord) * size_t(head.tabCount - index));
    SetHandleSize(ruler, Size(sizeof(RuleRecord) + sizeof(TabRecord) * size_t(head.tabCount)));
}
