// OrgRegions.cpp - regions, working lists, profiles and quarter turns of the organisation-chart layout.
#include "chart/special/OrgRegions.h"

#include "framework/Utilities.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Slots per chunk of the list pool after the first, and the most slots the pool may ever hold.
constexpr int32_t kPoolChunk = 4096;
constexpr int64_t kPoolMostSlots = int64_t(1) << 22;

struct UnionScratch;

struct RgnPool {
    std::vector<std::unique_ptr<RgnItemRec[]>> chunks;
    std::vector<int32_t> chunkSizes;
    size_t chunk = 0;        // chunk of the next never-used slot
    int32_t used = 0;        // never-used slots handed out of that chunk
    int64_t slots = 0;       // slots in all chunks
    int64_t handedOut = 0;   // never-used slots handed out in all
    std::vector<RgnItemRec*> deletions;
    std::vector<int32_t> unionOut;  // output of every union; only grows
    std::unique_ptr<UnionScratch> unions;  // the sweeps' working vectors of every union; only grow
};

RgnPool* gPool = nullptr;

bool AddChunk(int32_t count)
{
    if (gPool->slots + count > kPoolMostSlots)
        return false;
    RgnItemRec* block = new (std::nothrow) RgnItemRec[count];
    if (!block)
        return false;
    gPool->chunks.emplace_back(block);
    gPool->chunkSizes.push_back(count);
    gPool->slots += count;
    return true;
}

int32_t* Words(OrgRgn rgn) { return *rgn; }

int32_t RgnSize(OrgRgn rgn) { return Words(rgn)[0]; }

// The scan-line words of a region: its own after the box, or the expanded rectangle.
const int32_t* ScanLines(OrgRgn rgn, int32_t expanded[9])
{
    if (RgnSize(rgn) <= kOrgRectRgnSize) {
        ExpandRectRgn(rgn, expanded);
        return expanded;
    }
    return Words(rgn) + 5;
}

// The sweeps keep their state - the points flipped an odd number of times so far - in a sorted vector: a
// scan line flips into it with one merge, where the slot lists cost a walk for every point, and a wide
// subtree's region has thousands of points a line.
using Points = std::vector<int32_t>;

// Flips each point of the scan line starting at p (after its v) in state; answers the word after its end
// mark.
const int32_t* FlipScanLine(const int32_t* p, Points& state, Points& scratch)
{
    const int32_t* end = p;
    while (*end != kOrgRgnEnd)
        ++end;
    if (end - p <= 8 && state.size() > 64) {
        // A few points into a wide state: each found by bisection and moved in place.
        for (; p != end; ++p) {
            auto at = std::lower_bound(state.begin(), state.end(), *p);
            if (at != state.end() && *at == *p)
                state.erase(at);
            else
                state.insert(at, *p);
        }
        return end + 1;
    }
    scratch.clear();
    size_t i = 0, n = state.size();
    for (; *p != kOrgRgnEnd; ++p) {
        int32_t x = *p;
        while (i < n && state[i] < x)
            scratch.push_back(state[i++]);
        if (i < n && state[i] == x)
            ++i;
        else
            scratch.push_back(x);
    }
    scratch.insert(scratch.end(), state.begin() + ptrdiff_t(i), state.end());
    state.swap(scratch);
    return p + 1;
}

// The coverage of a sweep between two scan lines as disjoint, non-touching intervals [start, end) in order:
// a scan line toggles each of its pairs of points in by bisection, moving the intervals after it along in
// one block, so a line of a few points costs little even when the region is thousands of points wide.
class Coverage {
public:
    // Toggles the points of the scan line starting at p (after its v); answers the word after its end mark.
    // A lone last point (no pair) toggles nothing.
    const int32_t* FlipLine(const int32_t* p)
    {
        const int32_t* end = p;
        while (*end != kOrgRgnEnd)
            ++end;
        const size_t n = size_t(end - p) & ~size_t(1);
        if (n > 16) {
            MergeLine(p, n);  // one pass over the whole coverage, not a block move for every pair
            return end + 1;
        }
        for (; p[0] != kOrgRgnEnd && p[1] != kOrgRgnEnd; p += 2)
            Toggle(p[0], p[1]);
        return end + 1;
    }
    bool Covered(int32_t x) const
    {
        auto it = After(x);
        return it != spans_.begin() && x < std::prev(it)->second;
    }
    // The interval ends strictly inside (lo, hi), in increasing order.
    template <typename Fn>
    void EndsWithin(int32_t lo, int32_t hi, Fn&& fn) const
    {
        auto it = After(lo);
        if (it != spans_.begin() && std::prev(it)->second > lo)
            --it;
        for (; it != spans_.end() && it->first < hi; ++it) {
            if (it->first > lo)
                fn(it->first);
            if (it->second > lo && it->second < hi)
                fn(it->second);
        }
    }
    bool Empty() const { return spans_.empty(); }
    void Clear() { spans_.clear(); }
    int32_t First() const { return spans_.front().first; }
    int32_t Last() const { return spans_.back().second; }

private:
    using Span = std::pair<int32_t, int32_t>;

    // The first interval that starts after x.
    std::vector<Span>::const_iterator After(int32_t x) const
    {
        return std::upper_bound(spans_.begin(), spans_.end(), x,
                                [](int32_t v, const Span& span) { return v < span.first; });
    }

    // The n points at p flipped into the coverage by one merge of the two point sets (equal points cancel,
    // so touching intervals join).
    void MergeLine(const int32_t* p, size_t n)
    {
        points_.clear();
        const size_t total = spans_.size() * 2;
        auto at = [&](size_t k) { return k & 1 ? spans_[k / 2].second : spans_[k / 2].first; };
        size_t i = 0, j = 0;
        while (i < total || j < n) {
            if (j == n || (i < total && at(i) < p[j]))
                points_.push_back(at(i++));
            else if (i == total || p[j] < at(i))
                points_.push_back(p[j++]);
            else {
                ++i;
                ++j;
            }
        }
        spans_.clear();
        for (size_t k = 0; k + 1 < points_.size(); k += 2)
            spans_.emplace_back(points_[k], points_[k + 1]);
    }

    void Toggle(int32_t lo, int32_t hi)
    {
        if (lo >= hi)
            return;
        // The intervals that overlap or touch [lo, hi], and their ends with lo and hi: equal points cancel.
        size_t first = size_t(After(lo) - spans_.cbegin());
        if (first > 0 && spans_[first - 1].second >= lo)
            --first;
        size_t last = first;
        points_.clear();
        for (; last < spans_.size() && spans_[last].first <= hi; ++last) {
            points_.push_back(spans_[last].first);
            points_.push_back(spans_[last].second);
        }
        points_.push_back(lo);
        points_.push_back(hi);
        std::sort(points_.begin(), points_.end());
        replaced_.clear();
        for (size_t i = 0; i < points_.size(); ++i) {
            if (i + 1 < points_.size() && points_[i] == points_[i + 1]) {
                ++i;
                continue;
            }
            replaced_.push_back(points_[i]);
        }
        const size_t pieces = replaced_.size() / 2, old = last - first;
        if (pieces > old)
            spans_.insert(spans_.begin() + ptrdiff_t(last), pieces - old, Span{});
        else if (pieces < old)
            spans_.erase(spans_.begin() + ptrdiff_t(first + pieces), spans_.begin() + ptrdiff_t(last));
        for (size_t i = 0; i < pieces; ++i)
            spans_[first + i] = {replaced_[2 * i], replaced_[2 * i + 1]};
    }

    std::vector<Span> spans_;
    std::vector<int32_t> points_, replaced_;
};

// The points of one scan line of a union: where the coverage of A or B changes at this line (la, lb: the
// line's points in each, or null), the union changes only inside the intervals either line toggles, and
// there, with A and B the coverage before the line, it changes where B is off (only A toggles), where A
// is off (only B toggles), or where A and B agree (both toggle). The states are read, not changed; out
// receives the points, in increasing order.
struct LineEvent {
    int32_t x;
    uint8_t source;  // 0 A's line, 1 B's line, 2 A's state, 3 B's state
};

void UnionLineChange(const int32_t* la, const int32_t* lb, const Coverage& stateA, const Coverage& stateB,
                     std::vector<std::pair<int32_t, int32_t>>& toggled, std::vector<LineEvent>& list, Points& out)
{
    out.clear();
    toggled.clear();
    for (const int32_t* line : {la, lb}) {
        if (!line)
            continue;
        for (const int32_t* p = line; p[0] != kOrgRgnEnd && p[1] != kOrgRgnEnd; p += 2)
            toggled.emplace_back(p[0], p[1]);
    }
    std::sort(toggled.begin(), toggled.end());
    size_t merged = 0;
    for (size_t i = 0; i < toggled.size(); ++i) {
        if (merged && toggled[i].first <= toggled[merged - 1].second)
            toggled[merged - 1].second = std::max(toggled[merged - 1].second, toggled[i].second);
        else
            toggled[merged++] = toggled[i];
    }
    toggled.resize(merged);

    // Within each toggled interval, the points of both lines and both states there, by coordinate.
    const int32_t* lines[2] = {la, lb};
    size_t lineAt[2] = {0, 0};
    bool output = false;
    for (auto [lo, hi] : toggled) {
        list.clear();
        for (int s = 0; s < 2; ++s) {
            const int32_t* line = lines[s];
            if (!line)
                continue;
            while (line[lineAt[s]] != kOrgRgnEnd && line[lineAt[s]] <= hi) {
                list.push_back({line[lineAt[s]], uint8_t(s)});
                ++lineAt[s];
            }
        }
        const Coverage* states[2] = {&stateA, &stateB};
        bool covered[2];
        for (int s = 0; s < 2; ++s) {
            covered[s] = states[s]->Covered(lo);
            states[s]->EndsWithin(lo, hi, [&](int32_t x) { list.push_back({x, uint8_t(2 + s)}); });
        }
        std::sort(list.begin(), list.end(), [](const LineEvent& x, const LineEvent& y) { return x.x < y.x; });
        // Outside the toggled intervals neither line has changed anything: both toggles start off.
        bool toggles[2] = {false, false};
        size_t i = 0;
        auto change = [&] {
            if (toggles[0] && toggles[1])
                return covered[0] == covered[1];
            if (toggles[0])
                return !covered[1];
            if (toggles[1])
                return !covered[0];
            return false;
        };
        while (i < list.size()) {
            int32_t x = list[i].x;
            for (; i < list.size() && list[i].x == x; ++i) {
                uint8_t s = list[i].source;
                if (s < 2)
                    toggles[s] = !toggles[s];
                else
                    covered[s - 2] = !covered[s - 2];
            }
            bool now = change();
            if (now != output) {
                out.push_back(x);
                output = now;
            }
        }
        if (output) {  // only a line with a lone point leaves the change open here
            out.push_back(hi);
            output = false;
        }
    }
}

// What a union works in: a layout makes thousands of unions, and each would otherwise grow its vectors
// afresh from nothing.
struct UnionScratch {
    Coverage stateA, stateB;
    Points line;
    std::vector<std::pair<int32_t, int32_t>> toggled;
    std::vector<LineEvent> events;
};

// The scan lines of a region as offsets of their v words, in order.
void ScanLineStarts(const int32_t* lines, std::vector<const int32_t*>& starts)
{
    starts.clear();
    const int32_t* p = lines;
    while (*p != kOrgRgnEnd) {
        starts.push_back(p);
        ++p;
        while (*p != kOrgRgnEnd)
            ++p;
        ++p;
    }
}

void RectProfile(OrgProfile& profile, int32_t start, int32_t extent, int32_t end)
{
    profile.assign({{0, start}, {extent, end}, {0, 0}});
}

// Faces 1 and 3: the largest (face 1) or smallest (face 3) covered horizontal coordinate of each band.
void CalcVerticalFace(OrgRgn rgn, OrgProfile& profile, bool rightEdge)
{
    const int32_t* box = Words(rgn) + 1;
    if (RgnSize(rgn) <= kOrgRectRgnSize) {
        RectProfile(profile, box[0], rightEdge ? box[3] : box[1], box[2]);
        return;
    }
    profile.clear();
    profile.push_back({0, box[0]});
    Coverage state;
    const int32_t* p = Words(rgn) + 5;
    bool first = true;
    while (*p != kOrgRgnEnd) {
        p = state.FlipLine(p + 1);
        if (*p == kOrgRgnEnd)
            break;
        int32_t next = *p;
        int32_t extent = 0;
        if (!state.Empty())
            extent = rightEdge ? state.Last() : state.First();
        if (!first && profile.back().extent == extent)
            profile.back().end = next;
        else
            profile.push_back({extent, next});
        first = false;
    }
    profile.push_back({0, 0});
}

// Faces 2 and 4: the top (face 2) or bottom (face 4) of the first band that covers each part of the width.
void CalcHorizontalFace(OrgRgn rgn, OrgProfile& profile, bool fromTop)
{
    const int32_t* box = Words(rgn) + 1;
    if (RgnSize(rgn) <= kOrgRectRgnSize) {
        RectProfile(profile, box[1], fromTop ? box[0] : box[2], box[3]);
        return;
    }
    std::vector<const int32_t*> starts;
    ScanLineStarts(Words(rgn) + 5, starts);
    // The parts of the width no band has covered yet, and the pieces already covered, each tagged with the
    // scan line of the band that covered it first.
    struct Piece {
        int32_t start, end, tag;
    };
    std::vector<std::pair<int32_t, int32_t>> open{{box[1], box[3]}}, stillOpen;
    std::vector<Piece> pieces;
    Points state, scratch;
    size_t count = starts.size();
    for (size_t i = 0; i < count && !open.empty(); ++i) {
        const int32_t* line = starts[fromTop ? i : count - 1 - i];
        FlipScanLine(line + 1, state, scratch);
        stillOpen.clear();
        size_t k = 0, n = state.size() & ~size_t(1);
        for (auto [lo, hi] : open) {
            while (k < n && state[k + 1] <= lo)
                k += 2;
            int32_t at = lo;
            for (size_t c = k; c < n && state[c] < hi; c += 2) {
                int32_t s0 = std::max(at, state[c]), s1 = std::min(hi, state[c + 1]);
                if (s0 >= s1)
                    continue;
                if (s0 > at)
                    stillOpen.emplace_back(at, s0);
                pieces.push_back({s0, s1, line[0]});
                at = s1;
            }
            if (at < hi)
                stillOpen.emplace_back(at, hi);
        }
        open.swap(stillOpen);
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) { return x.start < y.start; });
    profile.clear();
    profile.push_back({0, box[1]});
    for (const Piece& piece : pieces)
        profile.push_back({piece.tag, piece.end});
    profile.push_back({0, 0});
}

bool IsEnd(const OrgProfileEntry& e) { return e.extent == 0 && e.end == 0; }

}  // namespace

// ---- working storage -------------------------------------------------------------------------------------

OSErr AllocateOrgRgnStorage(int32_t nodeCount)
{
    DisposeOrgRgnStorage();
    gPool = new (std::nothrow) RgnPool;
    if (!gPool)
        return memFullErr;
    int64_t first = std::max<int64_t>(int64_t(8) * std::max(nodeCount, 0), 10) + 1;
    if (!AddChunk(int32_t(std::min(first, kPoolMostSlots)))) {
        DisposeOrgRgnStorage();
        return memFullErr;
    }
    gPool->unionOut.reserve(64);
    gPool->unions.reset(new (std::nothrow) UnionScratch);
    if (!gPool->unions) {
        DisposeOrgRgnStorage();
        return memFullErr;
    }
    return noErr;
}

void DisposeOrgRgnStorage()
{
    delete gPool;
    gPool = nullptr;
}

void ClearOrgRgnLists()
{
    if (!gPool)
        return;
    gPool->chunk = 0;
    gPool->used = 0;
    gPool->handedOut = 0;
    gPool->deletions.clear();
}

int32_t OrgRgnSlotsInUse()
{
    return gPool ? int32_t(gPool->handedOut - int64_t(gPool->deletions.size())) : 0;
}

// ---- lists -----------------------------------------------------------------------------------------------

RgnItemRec* NextFree()
{
    if (!gPool)
        return nullptr;
    if (!gPool->deletions.empty()) {
        RgnItemRec* slot = gPool->deletions.back();
        gPool->deletions.pop_back();
        return slot;
    }
    if (gPool->used == gPool->chunkSizes[gPool->chunk]) {
        if (gPool->chunk + 1 == gPool->chunks.size() && !AddChunk(kPoolChunk))
            return nullptr;
        ++gPool->chunk;
        gPool->used = 0;
    }
    ++gPool->handedOut;
    return &gPool->chunks[gPool->chunk][gPool->used++];
}

RgnList NewList(int32_t start, int32_t length, int32_t tag)
{
    RgnItemRec* item = NextFree();
    if (item)
        *item = {start, length, tag, nullptr};
    return item;
}

RgnList AddRgnItem(RgnList list, int32_t start, int32_t length, int32_t tag)
{
    RgnItemRec* item = NextFree();
    if (!item)
        return list;
    *item = {start, length, tag, nullptr};
    RgnItemRec** link = &list;
    while (*link && (*link)->start < start)
        link = &(*link)->next;
    item->next = *link;
    *link = item;
    return list;
}

RgnList DeleteRgnItem(RgnList list, int32_t value, uint8_t* found)
{
    *found = 0;
    for (RgnItemRec** link = &list; *link; link = &(*link)->next) {
        if ((*link)->start == value) {
            RgnItemRec* gone = *link;
            *link = gone->next;
            gPool->deletions.push_back(gone);
            *found = 1;
            break;
        }
    }
    return list;
}

RgnList DeleteList(RgnList list)
{
    for (RgnItemRec* p = list; p;) {
        RgnItemRec* next = p->next;
        gPool->deletions.push_back(p);
        p = next;
    }
    return nullptr;
}

int32_t FindLastItem(RgnList list)
{
    if (!list)
        return 0;
    while (list->next)
        list = list->next;
    return list->start;
}

int32_t FindLastValuePair(RgnList list)
{
    if (!list)
        return 0;
    while (list->next)
        list = list->next;
    return AddLCS(list->start, list->length);
}

bool FindItem(RgnList list, int32_t value)
{
    for (; list; list = list->next)
        if (list->start == value)
            return true;
    return false;
}

int16_t CountItems(RgnList list)
{
    int32_t n = 0;
    for (; list; list = list->next)
        ++n;
    return int16_t(std::min(n, 32767));
}

bool SpansSpace(RgnList segments, int32_t from, int32_t to)
{
    if (!segments || segments->start != from)
        return false;
    int32_t end = from;
    for (RgnItemRec* s = segments; s; s = s->next) {
        if (s->start != end)
            return false;
        end = AddLCS(s->start, s->length);
    }
    return end == to;
}

RgnList AddSegments(RgnList segments, RgnList points, int32_t tag)
{
    for (RgnItemRec* p = points; p && p->next; p = p->next->next) {
        int32_t length = SubLCS(p->next->start, p->start);
        if (!segments)
            segments = NewList(p->start, length, tag);
        else
            segments = AddNewSegments(segments, p->start, length, tag);
    }
    return segments;
}

RgnList AddNewSegments(RgnList segments, int32_t start, int32_t length, int32_t tag)
{
    if (length <= 0)
        return segments;
    int64_t lo = start, hi = int64_t(start) + length;
    // Collect the uncovered parts first, then insert them: inserting while walking would walk them too.
    std::vector<std::pair<int32_t, int32_t>> gaps;
    int64_t at = lo;
    for (RgnItemRec* s = segments; s && at < hi; s = s->next) {
        int64_t s0 = s->start, s1 = s0 + s->length;
        if (s0 > at)
            gaps.emplace_back(int32_t(at), int32_t(std::min(s0, hi) - at));
        at = std::max(at, s1);
    }
    if (at < hi)
        gaps.emplace_back(int32_t(at), int32_t(hi - at));
    for (auto [s, n] : gaps)
        segments = AddRgnItem(segments, s, n, tag);
    return segments;
}

RgnList UnionList2(RgnList a, RgnList b)
{
    RgnList result = nullptr;
    RgnItemRec* tail = nullptr;
    auto append = [&](int32_t v) {
        RgnItemRec* item = NextFree();
        if (!item)
            return;
        *item = {v, 0, 0, nullptr};
        (tail ? tail->next : result) = item;
        tail = item;
    };
    // Each list is read as pairs [start, end); a lone last point is not an interval.
    auto hasPair = [](RgnItemRec* p) { return p && p->next; };
    while (hasPair(a) || hasPair(b)) {
        RgnItemRec*& from = !hasPair(a) ? b : !hasPair(b) ? a : (a->start < b->start ? a : b);
        int32_t start = from->start, end = from->next->start;
        from = from->next->next;
        for (bool absorbed = true; absorbed;) {
            absorbed = false;
            for (RgnItemRec** list : {&a, &b}) {
                while (hasPair(*list) && (*list)->start <= end) {
                    end = std::max(end, (*list)->next->start);
                    *list = (*list)->next->next;
                    absorbed = true;
                }
            }
        }
        append(start);
        append(end);
    }
    return result;
}

void XorList(std::vector<int32_t>& out, int32_t v, RgnList q, RgnList r)
{
    bool wrote = false;
    auto write = [&](int32_t x) {
        if (!wrote)
            out.push_back(v);
        wrote = true;
        out.push_back(x);
    };
    while (q || r) {
        if (q && r && q->start == r->start) {
            q = q->next;
            r = r->next;
        } else if (!r || (q && q->start < r->start)) {
            write(q->start);
            q = q->next;
        } else {
            write(r->start);
            r = r->next;
        }
    }
    if (wrote)
        out.push_back(kOrgRgnEnd);
}

// ---- regions ---------------------------------------------------------------------------------------------

OrgRgn NewOrgRgn()
{
    OrgRgn rgn(NewHandleClear(kOrgRectRgnSize));
    if (rgn)
        Words(rgn)[0] = kOrgRectRgnSize;
    return rgn;
}

void DisposeOrgRgn(OrgRgn rgn) { DeleteHandle(rgn); }

void RectOrgRgn(OrgRgn rgn, const LargeRectRec& rect)
{
    SetHandleSize(rgn, kOrgRectRgnSize);
    if (MemError() != noErr)
        return;
    int32_t* w = Words(rgn);
    w[0] = kOrgRectRgnSize;
    w[1] = rect.top;
    w[2] = rect.left;
    w[3] = rect.bottom;
    w[4] = rect.right;
}

void OffsetOrgRgn(OrgRgn rgn, int32_t dx, int32_t dy)
{
    int32_t* w = Words(rgn);
    w[1] = AddLCS(w[1], dy);
    w[2] = AddLCS(w[2], dx);
    w[3] = AddLCS(w[3], dy);
    w[4] = AddLCS(w[4], dx);
    if (w[0] <= kOrgRectRgnSize)
        return;
    int32_t* p = w + 5;
    while (*p != kOrgRgnEnd) {
        *p = AddLCS(*p, dy);
        for (++p; *p != kOrgRgnEnd; ++p)
            *p = AddLCS(*p, dx);
        ++p;
    }
}

void ExpandRectRgn(OrgRgn rgn, int32_t words[9])
{
    const int32_t* w = Words(rgn);
    int32_t top = w[1], left = w[2], bottom = w[3], right = w[4];
    if (top >= bottom || left >= right) {
        // An empty rectangle covers nothing: no scan lines.
        words[0] = kOrgRgnEnd;
        return;
    }
    const int32_t form[9] = {top, left, right, kOrgRgnEnd, bottom, left, right, kOrgRgnEnd, kOrgRgnEnd};
    std::memcpy(words, form, sizeof form);
}

LargeRectRec OrgRgnBox(OrgRgn rgn)
{
    const int32_t* w = Words(rgn);
    return {w[1], w[2], w[3], w[4]};
}

void UnionOrgRgn(OrgRgn a, OrgRgn b, OrgRgn out)
{
    int32_t expandedA[9], expandedB[9];
    const int32_t* pa = ScanLines(a, expandedA);
    const int32_t* pb = ScanLines(b, expandedB);
    LargeRectRec boxA = OrgRgnBox(a), boxB = OrgRgnBox(b);

    std::vector<int32_t>& o = gPool->unionOut;
    o.clear();
    o.push_back(0);
    o.push_back(std::min(boxA.top, boxB.top));
    o.push_back(std::min(boxA.left, boxB.left));
    o.push_back(std::max(boxA.bottom, boxB.bottom));
    o.push_back(std::max(boxA.right, boxB.right));
    UnionScratch& scratch = *gPool->unions;
    Coverage& stateA = scratch.stateA;
    Coverage& stateB = scratch.stateB;
    stateA.Clear();
    stateB.Clear();
    Points& line = scratch.line;
    std::vector<std::pair<int32_t, int32_t>>& toggled = scratch.toggled;
    std::vector<LineEvent>& events = scratch.events;
    while (*pa != kOrgRgnEnd || *pb != kOrgRgnEnd) {
        int32_t v = *pa == kOrgRgnEnd ? *pb : *pb == kOrgRgnEnd ? *pa : std::min(*pa, *pb);
        const int32_t* la = *pa == v ? pa + 1 : nullptr;
        const int32_t* lb = *pb == v ? pb + 1 : nullptr;
        UnionLineChange(la, lb, stateA, stateB, toggled, events, line);
        if (!line.empty()) {
            o.push_back(v);
            o.insert(o.end(), line.begin(), line.end());
            o.push_back(kOrgRgnEnd);
        }
        if (la)
            pa = stateA.FlipLine(la);
        if (lb)
            pb = stateB.FlipLine(lb);
    }
    o.push_back(kOrgRgnEnd);

    size_t bytes = o.size() * sizeof(int32_t);
    if (bytes == 56)
        bytes = kOrgRectRgnSize;
    o[0] = int32_t(bytes);
    SetHandleSize(out, Size(bytes));
    if (MemError() != noErr)
        return;
    std::memcpy(Words(out), o.data(), bytes);
}

OrgRgn MakeOrgRgn(const LargeRectRec& rect1, int32_t inflate1, const LargeRectRec& rect2, int32_t inflate2)
{
    OrgRgn one = NewOrgRgn(), two = NewOrgRgn();
    OrgRgn result = nullptr;
    if (one && two) {
        LargeRectRec r1 = rect1, r2 = rect2;
        InsetLargeRect(r1, -inflate1, -inflate1);
        InsetLargeRect(r2, -inflate2, -inflate2);
        RectOrgRgn(one, r1);
        RectOrgRgn(two, r2);
        UnionOrgRgn(one, two, one);
        result = one;
        one = nullptr;
    }
    DisposeOrgRgn(one);
    DisposeOrgRgn(two);
    return result;
}

OrgRgn CopyOrgRgn(OrgRgn rgn)
{
    Handle copy = rgn;
    if (HandToHand(&copy) != noErr)
        return nullptr;
    return OrgRgn(copy);
}

void CalcRgnFace1(OrgRgn rgn, OrgProfile& profile) { CalcVerticalFace(rgn, profile, true); }
void CalcRgnFace2(OrgRgn rgn, OrgProfile& profile) { CalcHorizontalFace(rgn, profile, true); }
void CalcRgnFace3(OrgRgn rgn, OrgProfile& profile) { CalcVerticalFace(rgn, profile, false); }
void CalcRgnFace4(OrgRgn rgn, OrgProfile& profile) { CalcHorizontalFace(rgn, profile, false); }

int32_t CalcSibDistance(const OrgProfile& p, const OrgProfile& q)
{
    if (p.size() < 2 || q.size() < 2)
        return 0;
    size_t i = 0, j = 0;
    int32_t pStart = p[0].end, qStart = q[0].end;
    if (pStart < qStart) {
        while (!IsEnd(p[i + 1]) && p[i + 1].end < qStart)
            ++i;
    } else if (qStart < pStart) {
        while (!IsEnd(q[j + 1]) && q[j + 1].end < pStart)
            ++j;
    }
    ++i;
    ++j;
    int64_t result = 0;
    while (i < p.size() && j < q.size() && !IsEnd(p[i]) && !IsEnd(q[j])) {
        result = std::max(result, int64_t(p[i].extent) - q[j].extent);
        if (p[i].end < q[j].end)
            ++i;
        else if (q[j].end < p[i].end)
            ++j;
        else {
            ++i;
            ++j;
        }
    }
    return SaturateLCS(result);
}

// ---- large rectangles and quarter turns ------------------------------------------------------------------

void SetLargeRect(LargeRectRec& rect, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    rect = {top, left, bottom, right};
}

void OffsetLargeRect(LargeRectRec& rect, int32_t dx, int32_t dy)
{
    rect.top = AddLCS(rect.top, dy);
    rect.bottom = AddLCS(rect.bottom, dy);
    rect.left = AddLCS(rect.left, dx);
    rect.right = AddLCS(rect.right, dx);
}

void InsetLargeRect(LargeRectRec& rect, int32_t dx, int32_t dy)
{
    rect.top = AddLCS(rect.top, dy);
    rect.left = AddLCS(rect.left, dx);
    rect.bottom = SubLCS(rect.bottom, dy);
    rect.right = SubLCS(rect.right, dx);
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    if (rect.right < rect.left)
        rect.right = rect.left;
}

void NormalizeRect(LargeRectRec& rect)
{
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
}

void RotateRect90(LargeRectRec& rect, int16_t angle)
{
    if ((angle / 90) % 2 == 0)
        return;
    LargeRectRec r = rect;
    rect = {SubLCS(0, r.right), SubLCS(0, r.bottom), r.right, r.bottom};
}

void RotateVec(int32_t* dx, int32_t* dy, int16_t angle)
{
    int32_t a = angle;
    if (a > 180)
        a -= 360;
    else if (a < -180)
        a += 360;
    int32_t x = *dx, y = *dy;
    switch (a) {
    case 0:
        return;
    case 90:
        *dx = y;
        *dy = SubLCS(0, x);
        return;
    case -90:
        *dx = SubLCS(0, y);
        *dy = x;
        return;
    case 180:
    case -180:
        *dx = SubLCS(0, x);
        *dy = SubLCS(0, y);
        return;
    default:
        *dx = 0;
        *dy = 0;
    }
}
