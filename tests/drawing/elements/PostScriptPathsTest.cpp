// PostScriptPathsTest.cpp - PostScript passed to printers as picture comments, and the clip-path texts of
// rectangles, rounded rectangles, ovals, arcs and polygons. Comments are recorded into a picture and read
// back by playing it into a port that keeps them.
#include "drawing/elements/PostScriptPaths.h"

#include "drawing/core/LargeCoords.h"
#include "framework/InterfaceUtilities.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test_support::WindowFixture;

namespace {

// Element coordinates are in large units, so fixtures multiply points by this; at 1:1 a point is
// also a pixel, which is why the expected texts show plain numbers.
constexpr int32_t kPt = kLargeUnitsPerPoint;

struct Comment {
    int16_t kind;
    std::string data;
};
// Shared through a global because a port's comment procedure is a plain function pointer and
// cannot carry the test's state.
std::vector<Comment> gComments;

void KeepComment(int16_t kind, int16_t size, Handle data)
{
    // Copies the bytes, so the record does not depend on the handle after the call; a null handle
    // or a size of 0 is kept as an empty string.
    gComments.push_back({kind, data && size > 0 ? std::string(*data, size_t(size)) : std::string()});
}

// Records what draw() emits into a picture, then plays the picture back and answers the comments the
// playing meets. A player passes comments on only into a picture being recorded, so the playing goes into
// a second recording whose port keeps them.
template <class Draw>
std::vector<Comment> RecordedComments(const WindowFixture& w, Draw draw)
{
    static const Rect kFrame = {0, 0, 100, 100};
    SetPort(w.Port());
    PicHandle picture = OpenPicture(&kFrame);
    EXPECT_TRUE(picture);
    draw();
    ClosePicture();
    CQDProcs procs;
    SetStdCProcs(&procs);
    procs.commentProc = KeepComment;
    SetPortGrafProcs(w.Port(), &procs);
    // Dropping the previous run's comments here lets a test call this more than once.
    gComments.clear();
    PicHandle copy = OpenPicture(&kFrame);
    DrawPicture(picture, &kFrame);
    ClosePicture();
    // The port holds a pointer to the local procs, so it must be detached before this function
    // returns.
    SetPortGrafProcs(w.Port(), nullptr);
    KillPicture(copy);
    KillPicture(picture);
    return gComments;
}

std::string Text(Handle h)
{
    // Takes the handle's full size, so a stray terminating zero would fail the comparison. A null
    // handle becomes a visible mismatch instead of a crash.
    return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string("(null)");
}

// The current matrix stays on the PostScript stack until the closing setmatrix, so the path is
// built in scaled coordinates while the matrix is put back before eoclip. The QV& names are those
// InitPostPathBuild defines.
const std::string kHead = "gsave\rmatrix currentmatrix newpath\rQV&LEFT QV&TOP translate\r";

TEST(StickCommentInOutput, WrapsTheTextInPostScriptBeginAndEnd)
{
    WindowFixture w;
    const auto comments = RecordedComments(w, [] { StickCommentInOutput("0 0 moveto\r"); });
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(comments[0].kind, 196);
    EXPECT_EQ(comments[0].data, "");
    EXPECT_EQ(comments[1].kind, 192);
    EXPECT_EQ(comments[1].data, "0 0 moveto\r") << "the text without its terminating zero";
    EXPECT_EQ(comments[2].kind, 191);
    EXPECT_EQ(comments[2].data, "");
}

TEST(InitPostPathBuild, DefinesTheCornerVariablesAndSetsTheClip)
{
    WindowFixture w;
    RgnHandle clip = NewRgn();
    SetRectRgn(clip, 10, 20, 110, 70);
    RgnHandle saved = nullptr;
    Rect before{}, during{};
    const auto comments = RecordedComments(w, [&] {
        RgnHandle now = NewRgn();
        GetClip(now);
        GetRegionBounds(now, &before);
        // Corners go in as (v, h) pairs, top left then bottom right, whereas SetRectRgn above
        // takes h first: both describe 10..110 across and 20..70 down.
        saved = InitPostPathBuild(20, 10, 70, 110, clip);
        GetClip(now);
        GetRegionBounds(now, &during);
        DisposeRgn(now);
    });
    // Order matters in the definitions: currentpoint leaves x below y, so the first exch def takes
    // y for BOTTOM or TOP and the second takes x for RIGHT or LEFT. Both gsaves are matched by a
    // grestore.
    const std::vector<std::pair<int16_t, std::string>> want = {
        {192, "gsave\r"},
        {192, "currentpoint /QV&BOTTOM exch def /QV&RIGHT exch def\r"},
        {192, "currentpoint /QV&TOP exch def /QV&LEFT exch def\r"},
        {196, ""}, {192, "grestore\r"}, {191, ""},
        {192, "gsave\r"},
        {196, ""}, {192, "grestore\r"}, {191, ""},
    };
    ASSERT_EQ(comments.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(comments[i].kind, want[i].first) << i;
        EXPECT_EQ(comments[i].data, want[i].second) << i;
    }
    EXPECT_EQ(+during.left, 10);
    EXPECT_EQ(+during.bottom, 70) << "the given region clips";
    ASSERT_TRUE(saved);
    Rect old{};
    GetRegionBounds(saved, &old);
    EXPECT_EQ(+old.bottom, +before.bottom) << "the clip as it was comes back to the caller";
    EXPECT_EQ(+old.right, +before.right);
    // The returned region is separate from the one passed in, and the caller disposes of both.
    DisposeRgn(saved);
    DisposeRgn(clip);
}

class PathTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so it is constructed once, at the first test's SetUp, and shared by the later
        // ones.
        static drawing_test::ReserveSetUp reserve;
        SetPort(w.Port());
        element.type = kDrawingTypeRect;
        // 100 x 50 pixels at 1:1, from (10, 20) points.
        SetLRect(&element.bounds, 10 * kPt, 20 * kPt, 60 * kPt, 120 * kPt);
        element.defRect = element.bounds;
    }
    // Lifts the heap limit even when a failed ASSERT leaves a test early; otherwise the next tests
    // would run short of memory.
    void TearDown() override { SetHeapLimit(0); }

    WindowFixture w;
    ElementRec element{};
};

TEST_F(PathTextTest, TheRectanglePathSharesOneLine)
{
    Handle text = BuildRectPath(w.window, &element);
    EXPECT_EQ(Text(text), kHead + "QV&RIGHT QV&LEFT sub 100 div\rQV&BOTTOM QV&TOP sub 50 div scale\r"
                                  "0 0 moveto 0 50 lineto 100 50 lineto 100 0 lineto closepath setmatrix eoclip\r");
    DisposeHandle(text);
}

TEST_F(PathTextTest, RoundedCornersTakeHalfTheCornerSizeInPixels)
{
    struct Case {
        int16_t cornerSize;   // LCS
        int radius;
    };
    // Half of 16 points is 8 pixels; half of 5 points is 2.5, which is cut down to 2.
    for (const Case& c : {Case{0, 0}, Case{16 * kPt, 8}, Case{int16_t(5 * kPt), 2}}) {
        element.attr.graphic.secondShapeSize = c.cornerSize;
        Handle text = BuildRRectPath(w.window, &element);
        const std::string r = std::to_string(c.radius);
        // Starts at the middle of an edge, x = (0 + 100) / 2 = 50, so the first corner has a
        // straight run before it. Each arcto pushes four numbers; without the pops they would
        // cover the saved matrix that setmatrix needs.
        EXPECT_EQ(Text(text), kHead + "QV&RIGHT QV&LEFT sub 100 div\rQV&BOTTOM QV&TOP sub 50 div scale\r"
                                      "0 100 add 2 div 0 moveto\r"
                                      "100 0 100 50 " + r + " arcto 4 { pop } repeat\r"
                                      "100 50 0 50 " + r + " arcto 4 { pop } repeat\r"
                                      "0 50 0 0 " + r + " arcto 4 { pop } repeat\r"
                                      "0 0 100 0 " + r + " arcto 4 { pop } repeat\r"
                                      "closepath setmatrix eoclip\r")
            << c.cornerSize;
        DisposeHandle(text);
    }
}

TEST_F(PathTextTest, OvalsAndArcWedges)
{
    // Moves the origin to the centre and scales by half the width and height, so a circle of
    // radius 1 fills the rectangle and no pixel size appears in the text.
    const std::string unit = "gsave\rmatrix currentmatrix newpath\rQV&LEFT QV&RIGHT add 2 div\r"
                             "QV&TOP QV&BOTTOM add 2 div translate\rQV&RIGHT QV&LEFT sub 2 div\r"
                             "QV&BOTTOM QV&TOP sub 2 div scale\r";
    struct Case {
        int16_t type, start, arc;
        const char* piece;
    };
    // QuickDraw measures angles from twelve o'clock, PostScript from the x axis, hence 90 less:
    // start 180 with arc 45 runs from 90 to 180 + 45 - 90 = 135. An oval ignores both angles and
    // goes full circle.
    const Case cases[] = {
        {kDrawingTypeArc, 0, 90, "0 0 moveto 0 0 1 -90 0 arc 0 0 lineto closepath\r"},
        {kDrawingTypeArc, 180, 45, "0 0 moveto 0 0 1 90 135 arc 0 0 lineto closepath\r"},
        {kDrawingTypeOval, 0, 90, "0 0 moveto 0 0 1 0 360 arc 0 0 lineto closepath\r"},
    };
    for (const Case& c : cases) {
        Handle text = BuildOvalPath(w.window, nullptr, &c.type, c.start, c.arc, 0);
        EXPECT_EQ(Text(text), unit + c.piece + "setmatrix eoclip\r") << c.type << " " << c.start;
        DisposeHandle(text);
    }
}

// A polygon block of the points (v, h), in window pixels.
PolyHandle Polygon(const std::vector<Point>& points)
{
    // A polygon block is a 2-byte size, an 8-byte box left zero here, and 4 bytes a point. The
    // caller disposes of it.
    PolyHandle poly(NewHandleClear(Size(10 + 4 * points.size())));
    (**poly).polySize = int16_t(10 + 4 * points.size());
    for (size_t i = 0; i < points.size(); ++i)
        (**poly).polyPoints[i] = points[i];
    return poly;
}

TEST_F(PathTextTest, PolygonsMoveToTheFirstPointAndLineToTheRest)
{
    const std::string head = kHead + "QV&RIGHT QV&LEFT sub 100 div\rQV&BOTTOM QV&TOP sub 50 div scale\r";
    PolyHandle one = Polygon({{15, 25}});
    Handle text = BuildPolyPath(w.window, &element, one);
    EXPECT_EQ(Text(text), head + "5 5 moveto\rsetmatrix\reoclip\r") << "relative to the defining rectangle";
    DisposeHandle(text);
    PolyHandle three = Polygon({{10, 20}, {60, 120}, {60, 20}});
    text = BuildPolyPath(w.window, &element, three);
    // Points are (v, h) but the text is x y: {60, 120} less the corner (10, 20) gives 100 50. No
    // closepath is needed, since eoclip closes open subpaths itself.
    EXPECT_EQ(Text(text), head + "0 0 moveto\r100 50 lineto\r0 50 lineto\rsetmatrix\reoclip\r");
    DisposeHandle(text);
    DisposeHandle(one);
    DisposeHandle(three);
}

TEST_F(PathTextTest, ATextThatCannotBeMadeWholeIsNoText)
{
    // 300 points need more than the first 2048 bytes: when the buffer cannot grow, a clip path with lines
    // missing would clip to another shape, so none is answered.
    std::vector<Point> points;
    // The shortest line, "0 0 lineto" with its return, is 11 bytes, so 300 points take at least
    // 3300.
    for (int16_t i = 0; i < 300; ++i)
        points.push_back({int16_t(10 + i % 50), int16_t(20 + i % 100)});
    PolyHandle poly = Polygon(points);
    Handle whole = BuildPolyPath(w.window, &element, poly);
    ASSERT_TRUE(whole);
    EXPECT_GT(GetHandleSize(whole), 2048);
    DisposeHandle(whole);

    // Counted with the polygon alive and the whole text gone, so an equal count later means both
    // failed builds freed their buffers.
    const int32_t handles = LiveHandleCount();
    SetHeapLimit(HeapBytesInUse() + 2048 + 512);   // the first block, not a second
    EXPECT_EQ(BuildPolyPath(w.window, &element, poly), nullptr);
    // The rectangle's short text would fit in one block, so only a limit below that block makes it
    // fail.
    SetHeapLimit(HeapBytesInUse() + 512);   // not even the first
    EXPECT_EQ(BuildRectPath(w.window, &element), nullptr);
    SetHeapLimit(0);
    EXPECT_EQ(LiveHandleCount(), handles) << "nothing is left behind";
    DisposeHandle(poly);
}

}  // namespace
