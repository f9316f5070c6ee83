// PictureWindow.cpp - the picture-framed window definition (see the header).
#include "framework/PictureWindow.h"

#include "toolbox/resources/Resources.h"

namespace {

int16_t mPictureID = 0;
int16_t mMaskPictureID = 0;

// The frame picture drawn at its own size, and its frame; made on the first draw. gFrameTried: the
// picture was looked for (a missing one is not looked for again).
GWorldPtr gFramePict = nullptr;
Rect gFramePictureRect{};
bool gFrameTried = false;
// The mask's shape in the mask picture's own coordinates, and its frame; made on the first request.
RgnHandle gPictureRgn = nullptr;
Rect gMaskPictureRect{};
bool gMaskTried = false;
// Scratch for hit testing, made on first use.
RgnHandle gHitRgn = nullptr;

// The frame picture in a world of its own size (the screen's depth), once.
void MakeFrameCache()
{
    if (gFrameTried)
        return;
    gFrameTried = true;
    PicHandle picture = GetPicture(mPictureID);
    if (!picture)
        return;
    const Rect frame = QDGetPictureFrame(picture);
    if (QDValidatePicture(picture) == noErr && !EmptyRect(&frame) &&
        NewGWorld(&gFramePict, 0, &frame, nullptr, nullptr, 0) == noErr) {
        CGrafPtr savedPort = nullptr;
        GDHandle savedDevice = nullptr;
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(gFramePict, nullptr);
        DrawPicture(picture, &frame);
        SetGWorld(savedPort, savedDevice);
        gFramePictureRect = frame;
    }
    ReleaseResource(Handle(picture));
}

// The mask picture's black pixels as a region, one pixel in from its outline, once.
void MakeShapeCache()
{
    if (gMaskTried)
        return;
    gMaskTried = true;
    PicHandle picture = GetPicture(mMaskPictureID);
    if (!picture)
        return;
    const Rect frame = QDGetPictureFrame(picture);
    GWorldPtr bits = nullptr;
    if (QDValidatePicture(picture) == noErr && !EmptyRect(&frame) && NewGWorld(&bits, 1, &frame, nullptr, nullptr, 0) == noErr) {
        CGrafPtr savedPort = nullptr;
        GDHandle savedDevice = nullptr;
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(bits, nullptr);
        EraseRect(&frame);
        DrawPicture(picture, &frame);
        SetGWorld(savedPort, savedDevice);
        RgnHandle shape = NewRgn();
        if (shape && BitMapToRegion(shape, GetPortBitMapForCopyBits(bits)) == noErr) {
            InsetRgn(shape, 1, 1);
            if (!EmptyRgn(shape)) {
                gPictureRgn = shape;
                gMaskPictureRect = frame;
                shape = nullptr;
            }
        }
        if (shape)
            DisposeRgn(shape);
        DisposeGWorld(bits);
    }
    ReleaseResource(Handle(picture));
}

Rect GlobalPortBounds(WindowRef window)
{
    Rect bounds{};
    RgnHandle port = NewRgn();
    if (port && GetWindowRegion(window, kWindowGlobalPortRgn, port) == noErr)
        GetRegionBounds(port, &bounds);
    if (port)
        DisposeRgn(port);
    return bounds;
}

// The mask's shape fitted to the window's port (global); the port's rectangle without a mask.
void StructureRegion(WindowRef window, RgnHandle rgn)
{
    MakeShapeCache();
    const Rect bounds = GlobalPortBounds(window);
    if (!gPictureRgn) {
        RectRgn(rgn, &bounds);
        return;
    }
    CopyRgn(gPictureRgn, rgn);
    MapRgn(rgn, &gMaskPictureRect, &bounds);
}

void ContentRegion(WindowRef window, RgnHandle rgn)
{
    if (IsWindowCollapsed(window)) {
        SetEmptyRgn(rgn);
        return;
    }
    StructureRegion(window, rgn);
    InsetRgn(rgn, kPictureWindowDragBand, kPictureWindowDragBand);
}

int32_t GetRegion(WindowRef window, GetWindowRegionRec* request)
{
    if (!request || !request->winRgn)
        return paramErr;
    switch (request->regionCode) {
    case kWindowTitleBarRgn:
    case kWindowTitleTextRgn:
    case kWindowCloseBoxRgn:
    case kWindowZoomBoxRgn:
    case kWindowGrowRgn:
    case kWindowCollapseBoxRgn:
        SetEmptyRgn(request->winRgn);
        return noErr;
    case kWindowDragRgn: {
        StructureRegion(window, request->winRgn);
        RgnHandle content = NewRgn();
        if (!content)
            return memFullErr;
        ContentRegion(window, content);
        DiffRgn(request->winRgn, content, request->winRgn);
        DisposeRgn(content);
        return noErr;
    }
    case kWindowStructureRgn:
        StructureRegion(window, request->winRgn);
        return noErr;
    case kWindowContentRgn:
        ContentRegion(window, request->winRgn);
        return noErr;
    case kWindowUpdateRgn:
        return noErr;   // left as the window manager gave it
    default:
        return errWindowRegionCodeInvalid;
    }
}

// Where the frame picture goes (global): centred, not scaled, in the window's structure.
Rect FramePlace(WindowRef window)
{
    Rect structure{};
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    Rect place = structure;
    InsetRect(&place, static_cast<int16_t>(((structure.right - structure.left) -
                                            (gFramePictureRect.right - gFramePictureRect.left)) / 2),
              static_cast<int16_t>(((structure.bottom - structure.top) -
                                    (gFramePictureRect.bottom - gFramePictureRect.top)) / 2));
    return place;
}

// The frame picture at place in the current port; a dark fill of place when there is no frame picture.
void CopyFrame(const Rect& place)
{
    if (!gFramePict) {
        const RGBColor dark = {0x1C1C, 0x3333, 0x5757};
        RGBForeColor(&dark);
        PaintRect(&place);
        ForeColor(blackColor);
        return;
    }
    CGrafPtr port = nullptr;
    GetPort(&port);
    CopyBits(GetPortBitMapForCopyBits(gFramePict), GetPortBitMapForCopyBits(port), &gFramePictureRect, &place,
             srcCopy, nullptr);
}

// The frame, in the current port (global coordinates).
void DrawFrame(WindowRef window)
{
    MakeFrameCache();
    if (gFramePict) {
        CopyFrame(FramePlace(window));
    } else {
        Rect structure{};
        GetWindowBounds(window, kWindowStructureRgn, &structure);
        CopyFrame(structure);
    }
}

int32_t Draw(WindowRef window, intptr_t part)
{
    if (!IsWindowVisible(window) || part > wInCollapseBox)
        return 0;
    if (part == 0)
        DrawFrame(window);
    // The boxes' regions are empty: drawing one shows nothing.
    return 0;
}

int32_t HitTest(WindowRef window, intptr_t packed)
{
    const Point where = {static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>((packed >> 16) & 0xFFFF)};
    if (!gHitRgn && !(gHitRgn = NewRgn()))
        return wNoHit;
    if (IsWindowHilited(window)) {
        for (WindowRegionCode box : {kWindowGrowRgn, kWindowCloseBoxRgn, kWindowZoomBoxRgn, kWindowCollapseBoxRgn}) {
            GetWindowRegionRec request = {gHitRgn, box};
            if (GetRegion(window, &request) == noErr && PtInRgn(where, gHitRgn))
                return box == kWindowGrowRgn ? wInGrow : box == kWindowCloseBoxRgn ? wInGoAway
                     : box == kWindowZoomBoxRgn ? wInZoomOut : wInCollapseBox;
        }
    }
    ContentRegion(window, gHitRgn);
    if (PtInRgn(where, gHitRgn))
        return wInContent;
    GetWindowRegionRec drag = {gHitRgn, kWindowDragRgn};
    if (GetRegion(window, &drag) == noErr && PtInRgn(where, gHitRgn))
        return wInDrag;
    return wNoHit;
}

}  // namespace

int16_t* SetPictureID(int16_t id)
{
    mPictureID = id;
    return &mPictureID;
}

int16_t* SetMaskPictureID(int16_t id)
{
    mMaskPictureID = id;
    return &mMaskPictureID;
}

void getCurrentPortBounds(Rect* bounds)
{
    if (!bounds)
        return;
    CGrafPtr port = nullptr;
    GetPort(&port);
    GetPortBounds(port, bounds);
}

int32_t myWindowDef(int16_t, WindowRef window, int16_t message, intptr_t param)
{
    switch (message) {
    case kWindowMsgDraw:
    case kWindowMsgDrawInCurrentPort:
        return Draw(window, message == kWindowMsgDraw ? param : 0);
    case kWindowMsgHitTest:
        return HitTest(window, param);
    case kWindowMsgGetFeatures:
        if (param)
            *reinterpret_cast<uint32_t*>(param) = kPictureWindowFeatures;
        return 1;
    case kWindowMsgGetRegion:
        return GetRegion(window, reinterpret_cast<GetWindowRegionRec*>(param));
    default:
        return 0;   // initialize, clean up, grow outline, drag hilite, modified, state changed, grow image
    }
}

void DrawPictureWindowContent(WindowRef window)
{
    if (!IsValidWindowRef(window))
        return;
    MakeFrameCache();
    const Rect port = GlobalPortBounds(window);
    Rect place{};
    if (gFramePict) {
        place = FramePlace(window);
    } else {
        GetWindowBounds(window, kWindowStructureRgn, &place);
    }
    OffsetRect(&place, static_cast<int16_t>(-port.left), static_cast<int16_t>(-port.top));
    CopyFrame(place);
}
