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

struct RgnPool {
    std::vector<std::unique_ptr<RgnItemRec[]>> chunks;
    std::vector<int32_t> chunkSizes;
    size_t chunk = 0;        // chunk of the next never-used slot
    int32_t used = 0;        // never-used slots handed out of that chunk
    int64_t slots = 0;       // slots in all chunks
    int64_t handedOut = 0;   // never-used slots handed out in all
    std::vector<RgnItemRec*> deletions;
    std::vector<int32_t> unionOut;  // output of every union; only grows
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

// The covered intervals of two states united, as the sorted points of the union; a lone last point of a
// state is not an interval.
void UnitePoints(const Points& a, const Points& b, Points& out)
{
    out.clear();
    size_t i = 0, j = 0, na = a.size() & ~size_t(1), nb = b.size() & ~size_t(1);
    while (i < na || j < nb) {
        const bool fromA = j >= nb || (i < na && a[i] < b[j]);
        int32_t start = fromA ? a[i] : b[j], end = fromA ? a[i + 1] : b[j + 1];
        (fromA ? i : j) += 2;
        for (bool absorbed = true; absorbed;) {
            absorbed = false;
            for (; i < na && a[i] <= end; i += 2, absorbed = true)
                end = std::max(end, a[i + 1]);
            for (; j < nb && b[j] <= end; j += 2, absorbed = true)
                end = std::max(end, b[j + 1]);
        }
        out.push_back(start);
        out.push_back(end);
    }
}

// Writes scan line v: the points where the coverage of current differs from that of previous.
void WriteDifference(std::vector<int32_t>& out, int32_t v, const Points& current, const Points& previous)
{
    size_t mark = out.size();
    out.push_back(v);
    size_t i = 0, j = 0;
    while (i < current.size() || j < previous.size()) {
        if (i < current.size() && j < previous.size() && current[i] == previous[j]) {
            ++i;
            ++j;
        } else if (j == previous.size() || (i < current.size() && current[i] < previous[j])) {
            out.push_back(current[i++]);
        } else {
            out.push_back(previous[j++]);
        }
    }
    if (out.size() == mark + 1)
        out.pop_back();
    else
        out.push_back(kOrgRgnEnd);
}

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
    Points state, scratch;
    const int32_t* p = Words(rgn) + 5;
    bool first = true;
    while (*p != kOrgRgnEnd) {
        p = FlipScanLine(p + 1, state, scratch);
        if (*p == kOrgRgnEnd)
            break;
        int32_t next = *p;
        int32_t extent = 0;
        if (!state.empty())
            extent = rightEdge ? state.back() : state.front();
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
    int32_t bandTop = std::max(boxA.top, boxB.top), bandBottom = std::min(boxA.bottom, boxB.bottom);

    Points stateA, stateB, current, previous, scratch;
    while (*pa != kOrgRgnEnd || *pb != kOrgRgnEnd) {
        int32_t v = *pa == kOrgRgnEnd ? *pb : *pb == kOrgRgnEnd ? *pa : std::min(*pa, *pb);
        if (*pa == v)
            pa = FlipScanLine(pa + 1, stateA, scratch);
        if (*pb == v)
            pb = FlipScanLine(pb + 1, stateB, scratch);
        previous.swap(current);
        if (v >= bandTop && v <= bandBottom)
            UnitePoints(stateA, stateB, current);
        else if (v < boxB.top || v > boxB.bottom)
            current.assign(stateA.begin(), stateA.begin() + ptrdiff_t(stateA.size() & ~size_t(1)));
        else
            current.assign(stateB.begin(), stateB.begin() + ptrdiff_t(stateB.size() & ~size_t(1)));
        WriteDifference(o, v, current, previous);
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
