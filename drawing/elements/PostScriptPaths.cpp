// PostScriptPaths.cpp - PostScript picture comments and clip paths.
#include "drawing/elements/PostScriptPaths.h"

#include "core/FillHandle.h"
#include "drawing/core/LargeCoords.h"
#include "framework/InterfaceUtilities.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int16_t kPostScriptBegin = 196, kPostScriptHandle = 192, kPostScriptEnd = 191;
constexpr int32_t kPathBlocking = 2048;
constexpr size_t kLineBytes = 256;

// The text of the path being built. Main thread only: one builder runs at a time.
FillHandleRec LocalFill;

// A path under construction: lines are appended to LocalFill; the first append that fails spoils the
// whole text, since a clip path missing a line clips to the wrong shape.
class PathText {
public:
    PathText() : ok_(InitFillHandle(&LocalFill, kPathBlocking) != nullptr) {}
    bool Started() const { return ok_; }
    void Add(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (!ok_)
            return;
        char line[kLineBytes];
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        if (n < 0 || size_t(n) >= sizeof line || FillHandle(&LocalFill, line, n) != noErr)
            ok_ = false;
    }
    // The whole text in a handle of its own size, or null (and nothing kept) when a line was lost.
    Handle Finish()
    {
        Handle text = ok_ ? EndFillHandle(&LocalFill) : nullptr;
        if (!text)
            DestroyFillHandle(&LocalFill);
        else
            LocalFill = FillHandleRec{};
        return text;
    }

private:
    bool ok_;
};

// The lines that put the origin at the rectangle's top-left corner, one unit a pixel of it.
void AddHead(PathText& text, const Rect& r)
{
    text.Add("gsave\r");
    text.Add("matrix currentmatrix newpath\r");
    text.Add("QV&LEFT QV&TOP translate\r");
    text.Add("QV&RIGHT QV&LEFT sub %d div\r", r.right - r.left);
    text.Add("QV&BOTTOM QV&TOP sub %d div scale\r", r.bottom - r.top);
}

Rect WindowRect(DocWindow window, const LargeRectRec& r)
{
    Rect out;
    LargeRectToRect(window, &r, &out);
    return out;
}

// Sends one line to the printer through comment 192.
void ToPrinter(const char* line, Handle work)
{
    char buffer[kLineBytes];
    std::snprintf(buffer, sizeof buffer, "%s", line);
    CstrToPrinter(buffer, work);
}

void MoveAndFlush(int16_t h, int16_t v)
{
    MoveTo(h, v);
    FlushQDState();
}

}  // namespace

void StickCommentInOutput(const char* text)
{
    const size_t length = std::strlen(text);
    if (length > 32767)
        return;   // a comment's size is a 16-bit count
    Handle h = nullptr;
    if (PtrToHand(text, &h, Size(length)) != noErr || !h)
        return;
    PicComment(kPostScriptBegin, 0, nullptr);
    PicComment(kPostScriptHandle, int16_t(length), h);
    PicComment(kPostScriptEnd, 0, nullptr);
    DisposeHandle(h);
}

RgnHandle InitPostPathBuild(int16_t top, int16_t left, int16_t bottom, int16_t right, RgnHandle clip)
{
    FlushQDState();
    RgnHandle saved = nullptr;
    SaveClip(&saved);
    Handle work = NewHandle(kLineBytes);
    ToPrinter("gsave\r", work);
    // The device's current point is where the pen was flushed: first the bottom-right corner, then the
    // top-left one.
    MoveAndFlush(left, top);
    MoveAndFlush(right, bottom);
    ToPrinter("currentpoint /QV&BOTTOM exch def /QV&RIGHT exch def\r", work);
    MoveAndFlush(left, top);
    ToPrinter("currentpoint /QV&TOP exch def /QV&LEFT exch def\r", work);
    StickCommentInOutput("grestore\r");
    ToPrinter("gsave\r", work);
    if (clip)
        SetClip(clip);
    MoveAndFlush(left, top);
    StickCommentInOutput("grestore\r");
    if (work)
        DisposeHandle(work);
    return saved;
}

Handle BuildPolyPath(DocWindow window, const ElementRec* element, PolyHandle polygon)
{
    PathText text;
    if (!text.Started())
        return nullptr;
    const Rect r = WindowRect(window, element->defRect);
    AddHead(text, r);
    const int32_t count = polygon ? (int32_t(GetHandleSize(polygon)) - 10) / 4 : 0;
    for (int32_t i = 0; i < count; ++i) {
        const Point p = (**polygon).polyPoints[i];
        text.Add(i == 0 ? "%d %d moveto\r" : "%d %d lineto\r", p.h - r.left, p.v - r.top);
    }
    text.Add("setmatrix\r");
    text.Add("eoclip\r");
    return text.Finish();
}

Handle BuildOvalPath(DocWindow, const void*, const int16_t* type, int16_t startAngle, int16_t arcAngle, int32_t)
{
    PathText text;
    if (!text.Started())
        return nullptr;
    text.Add("gsave\r");
    text.Add("matrix currentmatrix newpath\r");
    text.Add("QV&LEFT QV&RIGHT add 2 div\r");
    text.Add("QV&TOP QV&BOTTOM add 2 div translate\r");
    text.Add("QV&RIGHT QV&LEFT sub 2 div\r");
    text.Add("QV&BOTTOM QV&TOP sub 2 div scale\r");
    if (type && *type == kDrawingTypeArc)
        text.Add("0 0 moveto 0 0 1 %d %d arc 0 0 lineto closepath\r", startAngle - 90, startAngle + arcAngle - 90);
    else
        text.Add("0 0 moveto 0 0 1 0 360 arc 0 0 lineto closepath\r");
    text.Add("setmatrix eoclip\r");
    return text.Finish();
}

Handle BuildRRectPath(DocWindow window, const ElementRec* element)
{
    PathText text;
    if (!text.Started())
        return nullptr;
    const Rect r = WindowRect(window, element->bounds);
    const int32_t radius = LCStoQD(window, element->attr.graphic.secondShapeSize) / 2;
    const int w = r.right - r.left, h = r.bottom - r.top;
    AddHead(text, r);
    text.Add("%d %d add 2 div %d moveto\r", 0, w, 0);
    text.Add("%d %d %d %d %d arcto 4 { pop } repeat\r", w, 0, w, h, int(radius));
    text.Add("%d %d %d %d %d arcto 4 { pop } repeat\r", w, h, 0, h, int(radius));
    text.Add("%d %d %d %d %d arcto 4 { pop } repeat\r", 0, h, 0, 0, int(radius));
    text.Add("%d %d %d %d %d arcto 4 { pop } repeat\r", 0, 0, w, 0, int(radius));
    text.Add("closepath setmatrix eoclip\r");
    return text.Finish();
}

Handle BuildRectPath(DocWindow window, const ElementRec* element)
{
    PathText text;
    if (!text.Started())
        return nullptr;
    const Rect r = WindowRect(window, element->bounds);
    const int w = r.right - r.left, h = r.bottom - r.top;
    AddHead(text, r);
    text.Add("%d %d moveto ", 0, 0);
    text.Add("%d %d lineto ", 0, h);
    text.Add("%d %d lineto ", w, h);
    text.Add("%d %d lineto ", w, 0);
    text.Add("closepath setmatrix eoclip\r");
    return text.Finish();
}
