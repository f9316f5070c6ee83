// OrgLayout.cpp - lays out the organisation chart's tree: every node's box and connector in its own frame
// (origin its attachment point on its group line), the group placed against the parent by its manager
// type, siblings spaced so that the regions of their whole subtrees clear each other, and the two frame
// segments of every group (the bar and the stem).
#include "chart/special/OrgTree.h"

#include <algorithm>

namespace {

// Node 0 is the root. In the links firstChild, nextSibling and prevSibling a 0 means none, which
// works because the root is nobody's child or sibling.
OrgNodeRec& Node(int16_t i) { return gOrgTree->nodes[size_t(i)]; }
// Siblings share one group record, so a parent reaches the group of its children through its first
// child.
OrgMgrRec& GroupOf(int16_t i) { return gOrgTree->mgrs[size_t(Node(i).mgr)]; }
int32_t MinDist() { return gOrgTree->orgMinDist; }

int16_t Fold(int32_t angle)
{
    // One correction brings 270 to -90. Both 180 and -180 pass unchanged, which is why the
    // switches on a folded angle list the two together.
    if (angle > 180)
        angle -= 360;
    else if (angle < -180)
        angle += 360;
    return int16_t(angle);
}

// Rounds towards zero, so Half(-5) is -2, whereas a right shift would give -3.
int32_t Half(int32_t v) { return v / 2; }

void Turn(int32_t* dx, int32_t* dy, int32_t angle) { RotateVec(dx, dy, Fold(angle)); }

void MoveNode(OrgNodeRec& n, int32_t dx, int32_t dy, bool region)
{
    OffsetLargeRect(n.box, dx, dy);
    OffsetLargeRect(n.connector, dx, dy);
    if (region && n.region)
        OffsetOrgRgn(n.region, dx, dy);
}

void Unite(OrgRgn& into, OrgRgn other)
{
    if (!other)
        return;
    if (!into) {
        // A copy, not the same handle: each node disposes of its own region, and later shifts must
        // not move the other node's.
        into = CopyOrgRgn(other);
        return;
    }
    UnionOrgRgn(into, other, into);
}

void UniteMade(OrgRgn& into, OrgRgn made)
{
    // Takes over the region it is given: it is merged and then disposed of, so the caller must not
    // use it again.
    Unite(into, made);
    DisposeOrgRgn(made);
}

LargeRectRec Grown(LargeRectRec r, int32_t by)
{
    InsetLargeRect(r, -by, -by);
    return r;
}

OrgRgn OwnRegion(const OrgNodeRec& n) { return MakeOrgRgn(n.box, MinDist(), n.connector, 1); }

// Type-1 spacing of two regions in a direction: how far the second must stand from the first.
int32_t Type1Spacing(OrgRgn p, OrgRgn q, int32_t direction)
{
    // The two profiles belong to the tree and are overwritten by each call; nothing may be kept in
    // them between spacings.
    OrgProfile& a = gOrgTree->a;
    OrgProfile& b = gOrgTree->b;
    // For 90 and 180 the two regions swap roles, so the same distance routine also measures the
    // reversed directions. An angle that is no quarter turn gives 0.
    switch (Fold(direction)) {
    case 0:
        CalcRgnFace1(p, a);
        CalcRgnFace3(q, b);
        return CalcSibDistance(a, b);
    case 90:
        CalcRgnFace4(q, a);
        CalcRgnFace2(p, b);
        return CalcSibDistance(a, b);
    case 180:
    case -180:
        CalcRgnFace1(q, a);
        CalcRgnFace3(p, b);
        return CalcSibDistance(a, b);
    case -90:
        CalcRgnFace4(p, a);
        CalcRgnFace2(q, b);
        return CalcSibDistance(a, b);
    default:
        return 0;
    }
}

// Type 2 runs the other way along the line: direction 0 is measured as 180, and 180 comes round to
// 0 again.
int32_t Type2Spacing(OrgRgn p, OrgRgn q, int32_t direction) { return Type1Spacing(p, q, direction + 180); }

// The spacing of P and Q with the look-ahead: a small Q between P and a next sibling R is centred in the
// room that P and R need. Whatever the look-ahead, P also clears R's region (which holds every member after
// R): a pair's spacing alone lets a deep subtree of P reach past a shallow Q into the members beyond it.
// nextOnSide is false when R stands on the other side of the line (the twins of types 4 and 5).
int32_t MgrSpacing(int16_t p, int16_t q, int32_t direction, bool type2, bool lookAhead, bool nextOnSide = true)
{
    auto spacing = [&](OrgRgn a, OrgRgn b) {
        return type2 ? Type2Spacing(a, b, direction) : Type1Spacing(a, b, direction);
    };
    // At this point Q's region covers only its own subtree; CalcSibSpacing adds the members after
    // Q once this pair is measured.
    int32_t result = spacing(Node(p).region, Node(q).region);
    int16_t r = Node(q).nextSibling;
    if (!r || !nextOnSide || !Node(r).region)
        return result;
    int32_t d2 = spacing(Node(p).region, Node(r).region);
    OrgNodeRec& qn = Node(q);
    // Needs children under P or R, as well as room to spare between them. With a P-Q spacing of
    // 40, a gap of 50 after Q and 120 needed from P to R, 90 is less than 120 and Q is centred.
    if (lookAhead && (Node(p).firstChild || Node(r).firstChild) && int64_t(result) + qn.sibAddOffset < d2) {
        // Centred, but never nearer to P than Q's own spacing allows: halving a Q that already needed more
        // than half the room would put its box over P's.
        result = std::max(result, d2 >> 1);
        // Continuing that example, the result becomes 60 and 120 - 60 - 50 = 10 is added after Q,
        // so Q stands 60 from both neighbours.
        int32_t extra = std::max(0, d2 - result - qn.sibAddOffset);
        // Q's gap, its position and the group's total were already summed when Q and R were
        // spaced, so the extra has to go into all three.
        qn.sibAddOffset += extra;
        qn.sibPosition += extra;
        GroupOf(p).spacingWork += extra;
    }
    // Without centring, the same figures give 120 - 50 = 70: P moves away from Q until R is 120
    // away. The subtraction is done in 64 bits because stored offsets can be large.
    int64_t beyond = int64_t(d2) - qn.sibOffset - qn.sibAddOffset;
    return beyond > result ? int32_t(beyond) : result;
}

void ShiftedUnionRgn(int16_t q, int16_t r)
{
    if (!Node(r).region)
        return;
    int32_t dx = Node(q).sibOffset + Node(q).sibAddOffset, dy = 0;
    Turn(&dx, &dy, GroupOf(q).angle);
    // R's region is moved by the gap after Q, merged, and moved back below, so that R keeps a
    // region in its own frame.
    OffsetOrgRgn(Node(r).region, dx, dy);
    Unite(Node(q).region, Node(r).region);
    OffsetOrgRgn(Node(r).region, -dx, -dy);
}

int16_t ReaddRgns(int16_t member)
{
    int16_t m = member;
    // Works from the given member back to the head. From C in A, B, C, first B takes in C, then A
    // takes in B with C already inside.
    while (Node(m).prevSibling) {
        int16_t before = Node(m).prevSibling;
        ShiftedUnionRgn(before, m);
        m = before;
    }
    return m;
}

void AddChildRgns(int16_t node)
{
    int16_t c = Node(node).firstChild;
    if (!c)
        return;
    const OrgMgrRec& g = GroupOf(c);
    UniteMade(Node(node).region, MakeOrgRgn(g.frame1, 1, g.frame2, 1));
    // The first child's region already holds its later siblings, so the head alone brings in the
    // whole group.
    Unite(Node(node).region, Node(c).region);
}

void RebuildOwnRegion(int16_t m)
{
    // Drops what spacing had merged in from later siblings, leaving the node's box, connector and
    // own children; the column functions then merge in a different order.
    DisposeOrgRgn(Node(m).region);
    Node(m).region = OwnRegion(Node(m));
    if (Node(m).firstChild)
        AddChildRgns(m);
}

std::vector<int16_t> Members(int16_t head)
{
    std::vector<int16_t> list;
    for (int16_t m = head; m; m = Node(m).nextSibling)
        list.push_back(m);
    return list;
}

int32_t Gap(int16_t m) { return Node(m).sibOffset + Node(m).sibAddOffset; }

void AdjustType4Sibs(int16_t first, OrgMgrRec& g)
{
    std::vector<int16_t> at = Members(first);
    int32_t n = int32_t(at.size());
    if (n < 2)
        return;
    // h is the place of the second column's first member. With 5 members h is 4 and the twins are
    // 1 and 4, 2 and 5; member 3 has none.
    int32_t h = (n + 1) / 2 + 1;
    auto member = [&](int32_t position) -> OrgNodeRec& { return Node(at[size_t(position - 1)]); };
    for (int16_t m : at)
        RebuildOwnRegion(m);
    // The last member of each column has nothing after it, so its gap is cleared before the twins
    // are compared.
    member(n).sibOffset = member(n).sibAddOffset = 0;
    member(h - 1).sibOffset = member(h - 1).sibAddOffset = 0;
    for (int32_t k = 1; k <= h - 1 && k + h - 1 <= n; ++k) {
        OrgNodeRec& a = member(k);
        OrgNodeRec& b = member(k + h - 1);
        // Twins stand level, so both take the larger extra offset. For the same reason the second
        // one's region can be merged into the first one's without a shift.
        a.sibAddOffset = b.sibAddOffset = std::max(a.sibAddOffset, b.sibAddOffset);
        Unite(a.region, b.region);
        a.sibPosition = b.sibPosition = 0;
    }
    // With an odd count the last member's twin is not the end of the first column but the one
    // before it, so it takes over that member's gap.
    if (n % 2 == 1 && h - 2 >= 1) {
        member(n).sibOffset = member(h - 2).sibOffset;
        member(n).sibAddOffset = member(h - 2).sibAddOffset;
    }
    // Positions count from the end of the column. Of 6 members with gaps 30 and 40 after the first
    // two, places 1 to 3 get 70, 40 and 0, and places 4 to 6 the same.
    for (int32_t k = h - 2; k >= 1; --k) {
        member(k).sibPosition = Gap(at[size_t(k - 1)]) + member(k + 1).sibPosition;
        if (k + h - 1 <= n)
            member(k + h - 1).sibPosition = member(k).sibPosition;
    }
    // Replaces the sum built during spacing, which ran over both columns; the twins share one
    // line, so one column's length is enough.
    g.spacingWork = member(1).sibPosition;
    // Starts at the end of the first column: its members already hold their twins, and the head
    // ends up with the whole group.
    ReaddRgns(at[size_t(h - 1)]);
}

void AdjustType5Sibs(int16_t first, OrgMgrRec& g)
{
    std::vector<int16_t> at = Members(first);
    int32_t n = int32_t(at.size());
    if (n < 2)
        return;
    int32_t h = (n + 1) / 2 + 1;
    auto member = [&](int32_t position) -> OrgNodeRec& { return Node(at[size_t(position - 1)]); };
    auto gap = [&](int32_t position) { return Gap(at[size_t(position - 1)]); };
    for (int16_t m : at)
        RebuildOwnRegion(m);
    int32_t lastHandled = 0;
    if (n == 2) {
        member(n).sibPosition = member(n).sibOffset = 0;
        member(h).sibPosition = member(h).sibOffset = 0;
        g.spacingWork = 0;
    } else {
        OrgNodeRec& e = member(h - 1);
        int32_t half = 0;
        if (n % 2 == 0) {
            e.sibOffset = 0;
            // The last member of the first column borrows the second column's last gap so that the
            // averages below have a value for it; it is cut to half afterwards.
            e.sibAddOffset = gap(n - 1);
            half = e.sibAddOffset / 2;
        } else {
            e.sibOffset = e.sibAddOffset = 0;
        }
        for (int32_t k = 1; k <= h - 2; ++k) {
            int32_t tk = h - 1 + k;
            if (tk > n)
                break;
            // A gap in the second column should equal the mean of the two first-column gaps it
            // straddles. With 40 and 60 the mean is 50: a gap of 30 is raised by 20, while one of
            // 70 raises the first gap by 40, to 80.
            int32_t m = (gap(k) + gap(k + 1)) / 2, t = gap(tk);
            if (t < m)
                member(tk).sibAddOffset += m - t;
            else if (m < t)
                member(k).sibAddOffset += 2 * t - gap(k) - gap(k + 1);
            member(tk).sibPosition = 0;
            member(k + 1).sibPosition = 0;
            lastHandled = tk;
        }
        // With 4 members, gaps of 60 after members 1 and 3 and member 4 at 0, the halved 30 puts
        // the members at 90, 30, 60 and 0 from the end, so the columns alternate evenly.
        if (n % 2 == 0)
            e.sibPosition = e.sibAddOffset = half;
        else if (lastHandled && h - 2 >= 1)
            member(lastHandled).sibAddOffset = gap(h - 2) / 2 - member(lastHandled).sibOffset;
        for (int32_t k = h - 2; k >= 1; --k)
            member(k).sibPosition = gap(k) + member(k + 1).sibPosition;
        // Reads the position of the member after it, hence the backward order; the very last
        // member has none and counts 0.
        for (int32_t k = lastHandled; k >= h && k > 0; --k)
            member(k).sibPosition = gap(k) + (k < n ? member(k + 1).sibPosition : 0);
        g.spacingWork = member(1).sibPosition;
    }
    for (int32_t k = 1; k <= h - 1; ++k) {
        int32_t tk = h - 1 + k;
        if (tk > n || tk == k)
            break;
        OrgNodeRec& t = member(tk);
        if (!t.region)
            continue;
        // Unlike in type 4 the twins are staggered, so the region is shifted by the difference of
        // their positions for the merge and then put back.
        int32_t dx = 0, dy = member(k).sibPosition - t.sibPosition;
        Turn(&dx, &dy, g.angle + 90);
        OffsetOrgRgn(t.region, dx, dy);
        Unite(member(k).region, t.region);
        OffsetOrgRgn(t.region, -dx, -dy);
    }
    ReaddRgns(at[size_t(h - 1)]);
}

void MgrOffsets(int16_t parent, int16_t c, const OrgMgrRec& g, int32_t* dx, int32_t* dy)
{
    // Distances, spacings and box sizes come from stored records and may each lie anywhere in the range:
    // the sums are taken in 64 bits and the move is held at the ends of the range.
    int32_t x = 0, y = 0;
    // The way from the parent's attachment point to the middle of its box: at angle 0, distance 20
    // and height 30 give 20 + 15 = 35. The second GetSibOffset call, with length 0, adds the way
    // from there to the edge.
    GetSibOffset(parent, Node(parent).angle, AddLCS(Node(parent).distance, Node(parent).minDistance), &x, &y);
    // sibPosition counts from the group's end, so sw - sib is a member's distance from its start,
    // as the column types use it.
    const int64_t sw = g.spacingWork, cc = int64_t(g.distance) + g.minDistance, sib = Node(c).sibPosition;
    int64_t mx = 0, my = 0;
    int32_t ox = 0, oy = 0;
    if (g.type == 6) {
        const OrgNodeRec& head = Node(Node(c).firstSibling);
        const int64_t o = (int64_t(head.box.right) - head.box.left) >> 1, u = (int64_t(head.box.bottom) - head.box.top) >> 1;
        const int64_t e = cc + sw - sib;
        switch (Fold(g.angle)) {
        case 0: mx = cc + o; my = sw / 2 - sib; break;
        case -90: my = e + u; break;
        case 90: my = -e - u; break;
        case 180:
        case -180: mx = -cc - o; my = sw / 2 - sib; break;
        default: break;
        }
        GetSibOffset(parent, Fold(g.angle + 90), 0, &ox, &oy);
    } else if (g.type >= 2 && g.type <= 5) {
        const int64_t e = cc + sw - sib;
        switch (Fold(g.angle)) {
        case 0: mx = e; break;
        case 90: my = -e; break;
        case -90: my = e; break;
        case 180:
        case -180: mx = -e; break;
        default: break;
        }
        GetSibOffset(parent, Fold(g.angle + 90), 0, &ox, &oy);
    } else {
        int16_t a = Node(c).angle;
        // Centres the row on the parent: positions 80, 40 and 0 with a total of 80 give -40, 0 and
        // 40.
        const int64_t s = sw / 2 - sib;
        switch (Fold(a)) {
        case 0: mx = s; my = cc; break;
        case 90: mx = cc; my = -s; break;
        case 180:
        case -180: mx = -s; my = -cc; break;
        case -90: mx = -cc; my = s; break;
        default: break;
        }
        GetSibOffset(parent, a, 0, &ox, &oy);
    }
    *dx = SaturateLCS(x + mx + ox);
    *dy = SaturateLCS(y + my + oy);
}

// Lengthens the stem of a column group so that its first member's subtree clears the parent.
void MgrAddOffset(int16_t parent, int16_t c, OrgMgrRec& g, int32_t* dx, int32_t* dy)
{
    // Only the first member is tested. What it adds to the group's minDistance reaches the later
    // members when MgrOffsets reads that field for them.
    if (g.type < 2 || g.type > 5 || Node(c).prevSibling != 0 || !Node(c).region)
        return;
    OrgNodeRec copy = Node(parent);
    int32_t mx = 0, my = g.distance;
    Turn(&mx, &my, g.angle + 90);
    OffsetLargeRect(copy.box, mx, my);
    OffsetLargeRect(copy.connector, mx, my);
    // The copy's connector is stretched far back towards the parent's own group line, so the
    // subtree has to clear the line above the parent as well as its box.
    switch (Fold(copy.angle)) {
    case 0: copy.connector.top = SubLCS(copy.connector.top, kOrgFarReach); break;
    case 90: copy.connector.left = SubLCS(copy.connector.left, kOrgFarReach); break;
    case -90: copy.connector.right = AddLCS(copy.connector.right, kOrgFarReach); break;
    default: copy.connector.bottom = AddLCS(copy.connector.bottom, kOrgFarReach); break;
    }
    OrgRgn copyRgn = MakeOrgRgn(copy.box, std::max(MinDist(), 2), copy.connector, 1);
    if (!copyRgn)
        return;
    // Turned so that y runs along the stem and x across it; only y is lengthened.
    int32_t x = *dx, y = *dy;
    Turn(&x, &y, -(g.angle + 90));
    // The region is moved across only, so d is the full distance needed along the stem from the
    // parent.
    int32_t ax = x, ay = 0;
    Turn(&ax, &ay, g.angle + 90);
    OffsetOrgRgn(Node(c).region, ax, ay);
    int32_t d = 0;
    if (g.type == 2)
        d = Type2Spacing(copyRgn, Node(c).region, Node(c).angle);
    else
        d = Type1Spacing(copyRgn, Node(c).region, Node(c).angle);
    if (g.type > 1 && Fold(g.angle) != -90)
        d += 1;
    // If 70 is needed and the move is 50, the stem grows by 20; if the room is already there,
    // nothing changes.
    int32_t extra = std::max(0, d - y);
    g.minDistance += extra;
    y += extra;
    Turn(&x, &y, g.angle + 90);
    *dx = x;
    *dy = y;
    // Put back because AddMgrRgn moves the node, its region included, by the whole offset
    // afterwards.
    OffsetOrgRgn(Node(c).region, -ax, -ay);
    DisposeOrgRgn(copyRgn);
}

void MgrRects(int16_t parent, const OrgMgrRec& gIn, int32_t dx, int32_t dy, int16_t firstMember, LargeRectRec& f1,
              LargeRectRec& f2)
{
    (void)parent;
    const OrgMgrRec& g = gIn;
    int32_t sw = g.spacingWork, c = g.distance + g.minDistance;
    int16_t angle = Fold(g.angle);
    if (g.type == 6) {
        // A stack has no bar: both segments hold the same stem, which reaches back from the edge
        // of the first member's box.
        const LargeRectRec& f = Node(firstMember).box;
        switch (angle) {
        case 0: f2 = {0, f.left - c, 0, f.left}; break;
        case 90: f2 = {f.bottom, 0, f.bottom + c, 0}; break;
        case 180:
        case -180: f2 = {0, f.right, 0, f.right + c}; break;
        case -90: f2 = {f.top - c, 0, f.top, 0}; break;
        default: return;
        }
        f1 = f2;
        return;
    }
    if (g.type < 1 || g.type > 6)
        return;
    // Both segments are built around the origin, turned, and then shifted by their middles.
    f1 = {0, -Half(sw), 0, Half(sw)};
    RotateRect90(f1, angle);
    f2 = {-Half(c), 0, Half(c), 0};
    // In type 1 the stem stands at right angles to the bar; in the column types it continues the
    // bar's line back to the parent.
    RotateRect90(f2, g.type == 1 ? angle : Fold(angle + 90));
    int32_t hs = Half(sw), hc = Half(c);
    if (g.type == 1) {
        switch (angle) {
        // (dx, dy) is the end of the bar, so half the bar's length back is its middle. With sw =
        // 80 and dx = 40 the bar runs from -40 to 40 and the stem meets it at 0.
        case 0: OffsetLargeRect(f1, dx - hs, dy); OffsetLargeRect(f2, dx - hs, dy + Half(-c)); break;
        case 90: OffsetLargeRect(f1, dx, dy + hs); OffsetLargeRect(f2, dx + Half(-c), dy + hs); break;
        case 180:
        case -180: OffsetLargeRect(f1, dx + hs, dy); OffsetLargeRect(f2, dx + hs, dy + hc); break;
        case -90: OffsetLargeRect(f1, dx, dy - hs); OffsetLargeRect(f2, dx + hc, dy - hs); break;
        default: break;
        }
    } else {
        switch (angle) {
        // With sw = 80, a stem of 20 and dx = 100, the bar covers 20 to 100 and the stem, centred
        // at 10, covers 0 to 20.
        case 0: OffsetLargeRect(f1, dx - hs, dy); OffsetLargeRect(f2, dx - sw - hc, dy); break;
        case 90: OffsetLargeRect(f1, dx, dy + hs); OffsetLargeRect(f2, dx, dy + sw + hc); break;
        case 180:
        case -180: OffsetLargeRect(f1, dx + hs, dy); OffsetLargeRect(f2, dx + sw + hc, dy); break;
        case -90: OffsetLargeRect(f1, dx, dy - hs); OffsetLargeRect(f2, dx, dy - sw - hc); break;
        default: break;
        }
    }
}

// Pushes a node whose own children reach back across its group line away from that line.
void GetSibAddOffset(int16_t node)
{
    OrgNodeRec& n = Node(node);
    const OrgMgrRec& g = GroupOf(node);
    if (g.type == 6)
        return;
    // A line with practically no end along the group's direction stands for the group line, so
    // children are caught wherever along it they reach back.
    LargeRectRec bar = {0, -kOrgFarReach, 0, kOrgFarReach};
    RotateRect90(bar, Fold(g.angle));
    int32_t mx = 0, my = n.distance;
    Turn(&mx, &my, n.angle);
    OffsetLargeRect(bar, mx, my);
    bar = Grown(bar, 1);
    int32_t line = mx != 0 ? mx : my;
    // Puts the sides across the line back on the line after the growth; the two far ends lie
    // beyond the reach tested here and keep theirs.
    for (int32_t* c : {&bar.top, &bar.left, &bar.bottom, &bar.right})
        if (*c > -kOrgFarReach && *c < kOrgFarReach)
            *c = line;
    // The tree's own scratch region, filled anew on each call and not disposed of here.
    OrgRgn barrier = gOrgTree->scratch;
    RectOrgRgn(barrier, bar);

    OrgNodeRec copy = n;
    // The box also stands in for the connector: the real connector starts on the group line and
    // would count as reaching it.
    copy.region = MakeOrgRgn(n.box, MinDist(), n.box, 1);
    if (!copy.region)
        return;
    if (int16_t c = copy.firstChild) {
        const OrgMgrRec& cg = GroupOf(c);
        UniteMade(copy.region, MakeOrgRgn(cg.frame1, 1, cg.frame2, 1));
        Unite(copy.region, Node(c).region);
    }
    int32_t half = (n.siblingCount + 1) / 2;
    bool type2 = g.type == 2 || ((g.type == 4 || g.type == 5) && n.position > half);
    int32_t d = type2 ? Type2Spacing(barrier, copy.region, g.angle - 90)
                      : Type1Spacing(barrier, copy.region, g.angle - 90);
    DisposeOrgRgn(copy.region);
    if (d <= 0)
        return;
    switch (Fold(n.angle)) {
    // With a connector from 0 to 20 and d = 15, the top goes to -15; the move below brings it to 0
    // to 35, still starting on the group line.
    case 0: n.connector.top -= d; break;
    case 90: n.connector.left -= d; break;
    case -90: n.connector.right += d; break;
    default: n.connector.bottom += d; break;
    }
    OrgRgn stem = NewOrgRgn();
    if (stem) {
        RectOrgRgn(stem, Grown(n.connector, 1));
        Unite(n.region, stem);
        DisposeOrgRgn(stem);
    }
    // Recorded in the node too, because MgrOffsets derives the place of the children's group from
    // distance plus minDistance.
    n.minDistance += d;
    int32_t ox = 0, oy = d;
    Turn(&ox, &oy, n.angle);
    MoveNode(n, ox, oy, true);
    if (n.firstChild)
        AdjustAllChildRectAndRgn(n.firstChild, ox, oy);
}

void MoveSubtrees(int16_t start, int32_t dx, int32_t dy, int16_t skipRegionOf)
{
    // Iterative walk over the first-child and next-sibling links from start: sibling lists may be long.
    std::vector<int16_t> stack{start};
    while (!stack.empty()) {
        int16_t i = stack.back();
        stack.pop_back();
        OrgNodeRec& n = Node(i);
        MoveNode(n, dx, dy, i != skipRegionOf);
        // The frame segments belong to the whole group, so they move once, with its first member;
        // otherwise they would shift again for each sibling.
        if (i != 0 && n.prevSibling == 0) {
            OrgMgrRec& g = GroupOf(i);
            OffsetLargeRect(g.frame1, dx, dy);
            OffsetLargeRect(g.frame2, dx, dy);
        }
        if (n.nextSibling && i != skipRegionOf)
            stack.push_back(n.nextSibling);
        if (n.firstChild)
            stack.push_back(n.firstChild);
    }
}

}  // namespace

int16_t CalcSibAngle(int16_t node)
{
    const OrgNodeRec& n = Node(node);
    const OrgMgrRec& g = GroupOf(node);
    int32_t angle = g.angle;
    // Type 2 and the second column face the other way: a group angle of 90 gives 270, folded to
    // -90. Of 5 members, places 4 and 5 are turned.
    if (node != 0 && (g.type == 2 || ((g.type == 4 || g.type == 5) && n.position > (n.siblingCount + 1) / 2)))
        angle += 180;
    return Fold(angle);
}

void GetOrgItemRect(int16_t node)
{
    OrgNodeRec& n = Node(node);
    int32_t height = std::max(n.height, kOrgSmallestBox), width = std::max(n.width, kOrgSmallestBox);
    // The box lies at the origin until GetBoundaryRects moves it to the end of its connector;
    // localBox stays there.
    n.localBox = n.box = {0, 0, height, width};
}

void GetBoundaryRects(int16_t node, LargeRectRec& connector)
{
    OrgNodeRec& n = Node(node);
    int32_t length = 0;
    int16_t direction = n.angle;
    if (node != 0) {
        if (GroupOf(node).type == 6) {
            length = n.minDistance;
            direction = -90;
        } else {
            length = std::max(MinDist(), n.distance + n.minDistance);
        }
    }
    int32_t w = n.box.right - n.box.left, t = n.box.bottom - n.box.top;
    int32_t dx = 0, dy = 0;
    switch (Fold(direction)) {
    // A box 60 wide and 30 high with a length of 20 gets a connector from 0 to 20 and lies from
    // -30 to 30 across and 20 to 50 down.
    case 0: connector = {0, 0, length, 0}; dx = -Half(w); dy = length; break;
    case 90: connector = {0, 0, 0, length}; dx = length; dy = -Half(t); break;
    case 180:
    case -180: connector = {-length, 0, 0, 0}; dx = -Half(w); dy = -(length + t); break;
    case -90: connector = {0, -length, 0, 0}; dx = -(length + w); dy = -Half(t); break;
    default: connector = {0, 0, 0, 0}; break;
    }
    if (node != 0 && GroupOf(node).type == 6)
        NormalizeRect(connector);
    OffsetLargeRect(n.box, dx, dy);
}

void GetBoundaryRgn(int16_t node)
{
    GetOrgItemRect(node);
    OrgNodeRec& n = Node(node);
    GetBoundaryRects(node, n.connector);
    DisposeOrgRgn(n.region);
    n.region = OwnRegion(n);
    // The children must already be spaced here. They are placed first, since the push away from
    // the node's own group line measures where they ended up; the root has no such line.
    if (n.firstChild) {
        AddMgrRgn(node);
        if (node != 0)
            GetSibAddOffset(node);
    }
}

void AddMgrRgn(int16_t node)
{
    int16_t c1 = Node(node).firstChild;
    OrgMgrRec& g = GroupOf(c1);
    // The column types rewrite the positions and the group's total, so this has to come before
    // MgrOffsets reads them.
    if (g.type == 4)
        AdjustType4Sibs(c1, g);
    else if (g.type == 5)
        AdjustType5Sibs(c1, g);
    // The place of the first column's last member, 3 of 5 for example; its offset may be the end
    // of the bar.
    int32_t middle = (Node(c1).siblingCount + 1) / 2;
    int32_t midX = 0, midY = 0, lastX = 0, lastY = 0, lastPosition = 0;
    for (int16_t c = c1; c; c = Node(c).nextSibling) {
        int32_t dx = 0, dy = 0;
        MgrOffsets(node, c, g, &dx, &dy);
        MgrAddOffset(node, c, g, &dx, &dy);
        MoveNode(Node(c), dx, dy, true);
        if (Node(c).firstChild)
            AdjustAllChildRectAndRgn(Node(c).firstChild, dx, dy);
        Unite(Node(node).region, Node(c).region);
        if (Node(c).position == middle) {
            midX = dx;
            midY = dy;
        }
        lastX = dx;
        lastY = dy;
        lastPosition = Node(c).position;
    }
    int32_t fx = lastX, fy = lastY;
    // The bar ends at the member farthest from the parent: in type 5 that is the second column's
    // last member for an even count, and the first column's for an odd one.
    if (g.type == 4 || (g.type == 5 && lastPosition % 2 == 1)) {
        fx = midX;
        fy = midY;
    }
    if (g.type >= 1 && g.type <= 6) {
        MgrRects(node, g, fx, fy, c1, g.frame1, g.frame2);
        UniteMade(Node(node).region, MakeOrgRgn(g.frame1, 1, g.frame2, 1));
    }
}

void GetSibOffset(int16_t node, int16_t angle, int32_t length, int32_t* dx, int32_t* dy)
{
    const OrgNodeRec& n = Node(node);
    // The box and the length may lie anywhere in the range: the move is held at its ends.
    const int64_t t = (int64_t(n.box.bottom) - n.box.top) / 2, w = (int64_t(n.box.right) - n.box.left) / 2;
    *dx = *dy = 0;
    switch (Fold(angle)) {
    case 0: *dy = SaturateLCS(length + t); break;
    case 90: *dx = SaturateLCS(length + w); break;
    case 180:
    case -180: *dy = SaturateLCS(-int64_t(length) - t); break;
    case -90: *dx = SaturateLCS(-int64_t(length) - w); break;
    default: break;
    }
}

void CalcSibSpacing(int16_t p, int16_t q)
{
    OrgNodeRec& pn = Node(p);
    OrgMgrRec& g = GroupOf(p);
    int16_t a = pn.angle;
    switch (g.type) {
    case 2:
        pn.sibAddOffset = MgrSpacing(p, q, a, true, true);
        break;
    case 4:
    case 5: {
        // 0 marks the last member of the first column. The next one stands in the other column, so
        // no gap is stored or added to the total.
        int32_t k = pn.position - (pn.siblingCount + 1) / 2;
        if (k == 0)
            return;
        // The last member of the first side is followed by the first of the second.
        bool nextOnSide = Node(q).position != (pn.siblingCount + 1) / 2;
        pn.sibAddOffset = MgrSpacing(p, q, a, k > 0, false, nextOnSide);
        break;
    }
    // The spacing of a stack runs from middle to middle: heights 31 and 40 give 72 / 2 = 36.
    case 6:
        // Rounded up: an odd sum truncated would lay the two boxes one unit over each other.
        pn.sibAddOffset = ((pn.box.bottom - pn.box.top) + (Node(q).box.bottom - Node(q).box.top) + 1) / 2;
        break;
    case 1:
    case 3:
        pn.sibAddOffset = MgrSpacing(p, q, a, false, true);
        break;
    default:
        break;
    }
    int32_t gap = pn.sibOffset + pn.sibAddOffset;
    // The distance to the end of the list, built on the next member's value, so pairs have to be
    // handled from the last to the first.
    pn.sibPosition = gap + Node(q).sibPosition;
    g.spacingWork += gap;
    // Done only now, when Q's gap is final. In the next pair Q is the member beyond the neighbour,
    // and its region must then hold everything after it.
    if (Node(q).nextSibling)
        ShiftedUnionRgn(q, Node(q).nextSibling);
}

OSErr CalcTreeSpacing(int16_t node)
{
    // Post-order over each sibling list: every member's subtree and region first, then the spacing of the
    // pairs from the last back to the first (each member's region then holds the members after it).
    struct Frame {
        int16_t head;
        std::vector<int16_t> members;
        size_t next;
    };
    std::vector<Frame> stack;
    auto push = [&](int16_t head) {
        // The head always counts: the root is node 0, which as a link means none.
        Frame f{head, {head}, 0};
        for (int16_t m = Node(head).nextSibling; m; m = Node(m).nextSibling)
            f.members.push_back(m);
        stack.push_back(std::move(f));
    };
    push(node);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next < f.members.size()) {
            int16_t m = f.members[f.next];
            // A first child without a region marks a sibling list that has not been laid out. Once
            // that list is done, the same member comes round again and goes on.
            if (Node(m).firstChild && !Node(Node(m).firstChild).region) {
                push(Node(m).firstChild);  // children first; this member comes back afterwards
                continue;
            }
            GetBoundaryRgn(m);
            if (!Node(m).region)
                return kOrgOutOfMemory;
            // Reads the stack afresh; f must not be used after a push, which may move the frames
            // in memory.
            ++stack.back().next;
            continue;
        }
        // Taken out before the pop, which destroys the frame that f refers to.
        std::vector<int16_t> members = std::move(f.members);
        stack.pop_back();
        for (size_t i = members.size(); i-- > 1;)
            CalcSibSpacing(members[i - 1], members[i]);
        // The head holds the members after it too, as every other member does: the push-off of the parent
        // from its own group line reads its children through the head, and a later member's subtree may
        // reach back across that line as well as the head's.
        if (members.size() > 1)
            ShiftedUnionRgn(members[0], members[1]);
    }
    return noErr;
}

void AdjustAllChildRectAndRgn(int16_t node, int32_t dx, int32_t dy) { MoveSubtrees(node, dx, dy, -1); }

void AdjustAllRects(int16_t root, int32_t dx, int32_t dy)
{
    OrgNodeRec& r = Node(root);
    // The root's region stays where it was, since it has served its purpose by the time
    // LayOutOrgTree makes this final move.
    MoveNode(r, dx, dy, false);
    if (root != 0 && r.prevSibling == 0) {
        OffsetLargeRect(GroupOf(root).frame1, dx, dy);
        OffsetLargeRect(GroupOf(root).frame2, dx, dy);
    }
    if (r.firstChild)
        AdjustAllChildRectAndRgn(r.firstChild, dx, dy);
}

OSErr LayOutOrgTree(int32_t left, int32_t top)
{
    ClearTreeSettings();
    OSErr status = CalcTreeSpacing(0);
    if (status != noErr)
        return status;
    // The root's region encloses the whole tree, margins included. If its left side is at -120 and
    // the chart should start at 10, everything moves by 130.
    LargeRectRec box = OrgRgnBox(Node(0).region);
    AdjustAllRects(0, SubLCS(left, box.left), SubLCS(top, box.top));
    return noErr;
}
