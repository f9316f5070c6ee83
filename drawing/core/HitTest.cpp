// HitTest.cpp - hit testing by drawing into the 15 x 15 hit world.
#include "drawing/core/HitTest.h"

#include "chart/engine/ChartData.h"
#include "chart/objects/ChartObjects.h"
#include "drawing/core/color/CMYKMode.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/ClassMessages.h"

// Decides whether a click lands on an element or its hilite by letting the element's class paint
// offscreen and reading one pixel back. HitElement and HitHilite both run BeginHit, send class
// messages while the element's flags are temporarily changed, then call EndHit, which reads the
// pixel and restores port, device and CMYK mode. CreateHitPort has to set the shared world first,
// since both tests answer 0 without it.
GWorldPtr HitWorld = nullptr;
CGrafPtr HitPort = nullptr;
PixMapHandle gwPixMap;
int16_t CheckingHiliting = 0;

namespace {

// Everything a hit test changes and puts back.
struct HitSetup {
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    bool cmykWasOn = false;
};

// Makes the hit world current with the click point at local (1, 1); erases it (and, for element tests,
// the whole coordinate plane the origin can reach).
void BeginHit(DocWindow window, const ElementMsgRec* message, bool eraseAll, HitSetup* setup)
{
    GetGWorld(&setup->savedPort, &setup->savedDevice);
    setup->cmykWasOn = DrawingInCMYK();
    if (setup->cmykWasOn)
        SetDrawingInCMYK(false);
    whatWindow = window;
    SetGWorld(HitWorld, nullptr);
    LockPixels(gwPixMap);
    SetOrigin(0, 0);
    Rect bounds{0, 0, 15, 15};
    ColorNormal();
    PenNormal();
    EraseRect(&bounds);
    if (eraseAll) {
        Rect all{-32000, -32000, 32000, 32000};
        EraseRect(&all);
    }
    Point click;
    LargeToLocal(window, message->clickPoint.v, message->clickPoint.h, &click);
    // With the click at local h 300, v 200 the origin becomes h 299, v 199: the world then covers
    // h 299 to 313 and v 199 to 213, and EndHit reads what was drawn at h 299, v 199.
    SetOrigin(int16_t(click.h - 1), int16_t(click.v - 1));
}

int16_t EndHit(const HitSetup& setup)
{
    SetOrigin(0, 0);
    RGBColor pixel;
    GetCPixel(0, 0, &pixel);
    UnlockPixels(gwPixMap);
    SetGWorld(setup.savedPort, setup.savedDevice);
    if (setup.cmykWasOn)
        SetDrawingInCMYK(true);
    // A pixel left erased to white has full red and is a miss; so is paint with even a little red.
    return pixel.red == 0 ? 1 : 0;
}

}  // namespace

void SetupMultiChartHit(DocWindow window, ElementMsgRec* message)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return;
    const int16_t chartId = (**info).selChartId;
    if (chartId == -1)
        return;
    ChartDataRec record{};
    record.elementIndex = -1;
    GetChartData(chartId, &record);
    // An index outside 0 to kMaxElements becomes -1 before the narrowing, which could otherwise
    // wrap it to a different element's index.
    const int16_t index = record.elementIndex >= 0 && record.elementIndex <= kMaxElements
                              ? int16_t(record.elementIndex) : int16_t(-1);
    ElementRec* chart = FindChartElement(ElementTableHandle(record.elementTable), index, chartId);
    if (!chart)
        return;
    message->table = ElementTableHandle((**info).selChartTable);
    message->element = chart;
    message->classProc = chart->classProc;
    message->index = index;
}

GWorldPtr CreateHitPort()
{
    Rect r{0, 0, 15, 15};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &r, CTabHandle(), nullptr, 0) != noErr)
        world = nullptr;
    HitWorld = world;
    HitPort = world;
    gwPixMap = world ? GetGWorldPixMap(world) : PixMapHandle();
    return world;
}

int16_t HitElement(DocWindow window, ElementMsgRec* message)
{
    if (!HitWorld || !message || !message->element)
        return 0;
    HitSetup setup;
    BeginHit(window, message, true, &setup);
    ElementRec* e = message->element;
    const uint32_t flags = e->flags;
    e->flags = (flags | kElemFlagHitDrawing) & ~uint32_t(kElemFlagPlotFrameBounds);
    // An answer of 0 to kMsgHit leaves the test to ordinary drawing; kMsgDraw takes the element as
    // its data, not the message.
    if (QVSendMessage(message->classProc, kMsgHit, window, message) == 0)
        QVSendMessage(message->classProc, kMsgDraw, window, e);
    e->flags = flags;
    return EndHit(setup);
}

int16_t HitHilite(DocWindow window, ElementMsgRec* message)
{
    if (!HitWorld || !message || !message->element)
        return 0;
    HitSetup setup;
    BeginHit(window, message, false, &setup);
    ElementRec* e = message->element;
    const uint32_t flags = e->flags;
    e->flags = (flags | kElemFlagHitDrawing) & ~uint32_t(kElemFlagPlotFrameBounds);
    CheckingHiliting = 1;
    message->rotateCommand = 1;
    if (e->type == kDrawingTypeMultiChart)
        SetupMultiChartHit(window, message);
    QVSendMessage(message->classProc, kMsgHilite, window, message);
    CheckingHiliting = 0;
    // SetupMultiChartHit may have pointed message->element at the selected chart, so the flags go
    // back through e, the element they were read from.
    e->flags = flags;
    return EndHit(setup);
}
