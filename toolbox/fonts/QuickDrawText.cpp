// QuickDrawText.cpp - the current QuickDraw port as the drawing target of ATSUI layouts and text boxes.
//
// The port's text state is read through QuickDraw's port accessors. Drawing goes
// through the port's Cairo bridge: QDPortBeginCairo gives the pixels (a copy for 1- and 8-bit ports,
// written back by QDPortEndCairo when the drawing is done), clipped to the port's clip and visible regions.
#include "toolbox/fonts/ATSUI.h"
#include "toolbox/fonts/FontsPrivate.h"

#include "toolbox/quickdraw/PortSurface.h"

namespace {

void EndPortDrawing(PortTextState* state)
{
    cairo_destroy(state->cr);
    QDPortEndCairo(static_cast<CGrafPtr>(state->owner));
}

}  // namespace

bool CurrentPortTextState(PortTextState* state, bool forDrawing)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port == nullptr || !IsValidPort(port))
        return false;
    Point pen;
    GetPortPenLocation(port, &pen);
    RGBColor fore;
    GetPortForeColor(port, &fore);
    state->penH = pen.h;
    state->penV = pen.v;
    state->font = GetPortTextFont(port);
    state->size = GetPortTextSize(port);
    state->face = GetPortTextFace(port);
    state->red = fore.red;
    state->green = fore.green;
    state->blue = fore.blue;
    if (!forDrawing)
        return true;
    cairo_surface_t* surface = QDPortBeginCairo(port);
    if (surface == nullptr)
        return true;   // a port without pixels: its text state, nothing to draw into
    cairo_t* cr = cairo_create(surface);
    QDPortClipCairo(port, cr);
    Point origin = QDPortOrigin(port);
    cairo_translate(cr, -origin.h, -origin.v);
    state->cr = cr;
    state->owner = port;
    state->done = EndPortDrawing;
    return true;
}

