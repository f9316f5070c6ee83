// ColorMatching.cpp - colour-matching sessions of a port: the colours it is given are painted matched from
// one RGB profile to another until the session ends.
#include "toolbox/color/ColorSync.h"
#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include <cstring>
#include <vector>

struct OpaqueCMMatchRef {
    GrafPort* port = nullptr;          // null once its port went away
    CMWorldRef world = nullptr;        // null: the two profiles are the same, nothing changes
    OpaqueCMMatchRef* outer = nullptr; // the session this one was opened in, on the same port
    // The last colour matched: drawing sets the same few colours over and over.
    bool cached = false;
    RGBColor cacheIn = {0, 0, 0};
    RGBColor cacheOut = {0, 0, 0};
};

namespace {

bool IsRGB(CMProfileRef prof)
{
    OSType space = 0;
    return CMGetProfileSpace(prof, &space) == noErr && space == cmRGBData;
}

std::vector<uint8_t> ProfileBytes(CMProfileRef prof)
{
    std::vector<uint8_t> bytes(CMCopyProfileData(prof, nullptr, 0));
    if (!bytes.empty() && CMCopyProfileData(prof, bytes.data(), bytes.size()) != bytes.size())
        bytes.clear();
    return bytes;
}

// The port's painted colours made again from the colours it was asked for, by its innermost session.
void RepaintColours(GrafPort* port)
{
    port->fore = MatchedPortColor(port, port->foreAsked);
    port->back = MatchedPortColor(port, port->backAsked);
}

}   // namespace

RGBColor MatchedPortColor(const GrafPort* port, const RGBColor& c)
{
    OpaqueCMMatchRef* session = port->match;
    if (!session || !session->world)
        return c;
    if (session->cached && std::memcmp(&session->cacheIn, &c, sizeof c) == 0)
        return session->cacheOut;
    CMColor value{};
    value.rgb = {c.red, c.green, c.blue};
    if (CWMatchColors(session->world, &value, 1) != noErr)
        return c;
    session->cached = true;
    session->cacheIn = c;
    session->cacheOut = RGBColor{value.rgb.red, value.rgb.green, value.rgb.blue};
    return session->cacheOut;
}

CMError NCMBeginMatching(CMProfileRef src, CMProfileRef dst, CMMatchRef* myRef)
{
    if (!myRef)
        return paramErr;
    *myRef = nullptr;
    if (!src)
        return paramErr;
    CMProfileRef to = dst;
    if (!to && CMGetDefaultProfileBySpace(cmSRGBData, &to) != noErr)
        return cmInvalidColorSpace;
    CMError err = IsRGB(src) && IsRGB(to) ? CMError(noErr) : CMError(cmInvalidColorSpace);
    CMWorldRef world = nullptr;
    if (err == noErr) {
        const std::vector<uint8_t> from = ProfileBytes(src), into = ProfileBytes(to);
        if (from.empty() || from != into)
            err = NCWNewColorWorld(&world, src, to);
    }
    if (!dst)
        CMCloseProfile(to);
    if (err != noErr)
        return err;

    GrafPort* port = CurrentPort();
    auto* session = new OpaqueCMMatchRef;
    session->port = port;
    session->world = world;
    session->outer = port->match;
    if (!port->match) {
        port->foreAsked = port->fore;
        port->backAsked = port->back;
    }
    port->match = session;
    RepaintColours(port);
    *myRef = session;
    return noErr;
}

void CMEndMatching(CMMatchRef myRef)
{
    if (!myRef)
        return;
    if (GrafPort* port = myRef->port) {
        // Unlinked wherever it stands in the port's chain (sessions are normally ended innermost first).
        for (OpaqueCMMatchRef** link = &port->match; *link; link = &(*link)->outer)
            if (*link == myRef) {
                *link = myRef->outer;
                break;
            }
        if (port->match) {
            RepaintColours(port);
        } else {
            port->fore = port->foreAsked;
            port->back = port->backAsked;
        }
    }
    if (myRef->world)
        CWDisposeColorWorld(myRef->world);
    delete myRef;
}

void EndPortMatching(GrafPort* port)
{
    for (OpaqueCMMatchRef* session = port->match; session; session = session->outer)
        session->port = nullptr;
    if (port->match) {
        port->fore = port->foreAsked;
        port->back = port->backAsked;
    }
    port->match = nullptr;
}
