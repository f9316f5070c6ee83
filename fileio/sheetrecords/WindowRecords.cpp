// WindowRecords.cpp - window blocks, stored window states and the adapters that build window blocks.
#include "fileio/sheetrecords/WindowRecords.h"

#include "fileio/streams/MemoryStreams.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace QVIO {

namespace {

constexpr uint32_t kScaleOneToOne = 0x00010001;

uint32_t ExchangeHalves(uint32_t v)
{
    return (v << 16) | (v >> 16);
}

// The flag bytes of a user signature lie A, B in old Macintosh files and the Macintosh memory form.
bool SignatureFlagsInOrder(const VPRInfo& vpr)
{
    return vpr.IsMFile() || vpr.IsMacMem();
}

template <typename D>
struct Fields {
    QVStream& s;
    template <typename T> Fields& operator%(T& v) { s >> v; return *this; }
};
template <typename D>
struct ConstFields {
    QVStream& s;
    template <typename T> ConstFields& operator%(const T& v) { s << v; return *this; }
};

}  // namespace

#define QVIO_FIXED_TRANSLATE(Class)                                      \
    void Class::Translate(QVStream& in, QVStream& out, TranslationData&) \
    {                                                                    \
        data d;                                                          \
        in >> d;                                                         \
        out << d;                                                        \
    }
QVIO_FIXED_TRANSLATE(CustomPageClass)
QVIO_FIXED_TRANSLATE(RulerGuideClass)
QVIO_FIXED_TRANSLATE(UserSignatureClass)
QVIO_FIXED_TRANSLATE(V4WindDataClass)
QVIO_FIXED_TRANSLATE(WindowLooksClass)
QVIO_FIXED_TRANSLATE(WindowStorageClass)
QVIO_FIXED_TRANSLATE(CGDrawDataClass)
#undef QVIO_FIXED_TRANSLATE

// ---- Nested records --------------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, CustomPageClass::data& d)
{
    in.BeginStructIO(8);
    in >> d.value0 >> d.isSet >> d.width >> d.height;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const CustomPageClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    out << d.value0 << d.isSet << d.width << d.height;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, RulerGuideClass::data& d)
{
    in.BeginStructIO(2);
    in >> d.value0;
    for (Point& p : d.points)
        in >> p;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const RulerGuideClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(2);
    out << d.value0;
    for (const Point& p : d.points)
        out << p;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, UserSignatureClass::data& d)
{
    in.BeginStructIO(4);
    for (int16_t& v : d.values0)
        in >> v;
    for (uint8_t& v : d.values6)
        in >> v;
    in >> d.value10 >> d.text;
    if (SignatureFlagsInOrder(in.GetVPRInfo())) {
        in >> d.flagA >> d.flagB;
    } else {
        in.BeginStructIO(8);
        in >> d.flagB >> d.flagA;
        in.EndStructIO();
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const UserSignatureClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    for (int16_t v : d.values0)
        out << v;
    for (uint8_t v : d.values6)
        out << v;
    out << d.value10 << d.text;
    if (SignatureFlagsInOrder(out.GetVPRInfo())) {
        out << d.flagA << d.flagB;
    } else {
        out.BeginStructIO(8);
        out << d.flagB << d.flagA;
        out.EndStructIO();
    }
    out.EndStructIO();
    return out;
}

// ---- Window blocks ---------------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, WindowBlockClass::data& d)
{
    in.BeginStructIO(8);
    in >> d.wbCreationFlags >> d.wbCustomPage >> d.wbPoint >> d.wbRuler >> d.wbLargePoint >> d.wbBounds
        >> d.wbScale >> d.wbSignature;
    in.EndStructIO();
    if (in.GetVPRInfo().IsWin50File())
        d.wbScale = ExchangeHalves(d.wbScale);
    return in;
}

QVStream& operator<<(QVStream& out, const WindowBlockClass::data& d)
{
    if (!out.DataOutput())
        return out;
    const uint32_t scale = out.GetVPRInfo().IsWin50File() ? ExchangeHalves(d.wbScale) : d.wbScale;
    out.BeginStructIO(8);
    out << d.wbCreationFlags << d.wbCustomPage << d.wbPoint << d.wbRuler << d.wbLargePoint << d.wbBounds << scale
        << d.wbSignature;
    out.EndStructIO();
    return out;
}

void WindowBlockClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}

QVStream& WindowBlockClass::ReadData(data& d, QVStream& in, TranslationData&) { return in >> d; }
QVStream& WindowBlockClass::WriteData(const data& d, QVStream& out, TranslationData&) { return out << d; }

// ---- Stored window states --------------------------------------------------------------------------------------

namespace {

template <typename S, typename D>
void WindDataFields(S s, D& d, QVStream& stream)
{
    stream.BeginStructIO(8);
    s % d.wsClassProc % d.wsCreationFlags % d.wsRectA % d.wsActiveRect % d.wsViewOffset[0] % d.wsViewOffset[1]
        % d.wsDocumentSize % d.wsScrollOrigin % d.wsLargePointC % d.wsPointA % d.wsPointB % d.wsScale;
    for (auto& v : d.values68)
        s % v;
    for (auto& v : d.values80)
        s % v;
    for (auto& v : d.values86)
        s % v;
    s % d.wsRuler % d.wsCustomPage % d.value150 % d.value152;
    stream.BeginStructIO(4);   // the document's file: volume, parent folder, 64 raw name bytes
    s % d.fileVolume % d.fileParent;
    stream.EndStructIO();
    if constexpr (std::is_const_v<D>)
        stream.WriteBlock(d.fileName, 64);
    else
        stream.ReadBlock(d.fileName, 64);
    s % d.value226 % d.value230 % d.rect232 % d.point248 % d.value252 % d.rect254 % d.rect270 % d.docIndex
        % d.drawingId % d.sheet % d.wsSignature;
    for (auto& v : d.values340)
        s % v;
    for (auto& v : d.values348)
        s % v;
    for (auto& v : d.values356)
        s % v;
    s % d.rect360 % d.guides % d.neverSaved;
    for (auto& v : d.values390)
        s % v;
    stream.EndStructIO();
}

}  // namespace

QVStream& operator>>(QVStream& in, V4WindDataClass::data& d)
{
    WindDataFields(Fields<V4WindDataClass::data>{in}, d, in);
    return in;
}

QVStream& operator<<(QVStream& out, const V4WindDataClass::data& d)
{
    if (!out.DataOutput())
        return out;
    WindDataFields(ConstFields<V4WindDataClass::data>{out}, d, out);
    return out;
}

// ---- Records no translation uses ------------------------------------------------------------------------------

namespace {

// A reference of this run as its 4 stored bytes: 0 in a file.
uint32_t Reference(QVStream& out, uint32_t value)
{
    return out.GetVPRInfo().IsRepresentationMemory() ? value : 0;
}

}  // namespace

QVStream& operator>>(QVStream& in, WindowLooksClass::data& d)
{
    in.BeginStructIO(4);
    for (LargePointClass::data& p : d.points)
        in >> p;
    in >> d.point >> d.rects[0] >> d.rects[1];
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const WindowLooksClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    for (const LargePointClass::data& p : d.points)
        out << p;
    out << d.point << d.rects[0] << d.rects[1];
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, WindowStorageClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.window >> d.value4 >> d.value5;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const WindowStorageClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << Reference(out, d.window) << d.value4 << d.value5;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, CGDrawDataClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.context >> d.port >> d.region >> d.rect;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const CGDrawDataClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << Reference(out, d.context) << Reference(out, d.port) << Reference(out, d.region) << d.rect;
    out.EndStructIO();
    return out;
}

// ---- Adapters --------------------------------------------------------------------------------------------------

namespace {
constexpr uint32_t kWindowStateZoomed = 0x400;   // the window state's creation flag of a zoomed window
}  // namespace

// The window state is read as the memory form it is: its signature's flag bytes in the memory order, so a save
// and a reopen leave them where they were.
void WinDataToWinBlockAdapter::Adapt(Handle windowState, DocWindow window, WindowBlockClass::data* block,
                                     const Rect& fallbackBounds)
{
    V4WindDataClass::data state;
    constexpr int32_t kStoredStateBytes = 398;
    if (windowState && IsValidHandleId(windowState) && GetHandleSize(windowState) >= kStoredStateBytes) {
        const int8_t saved = HGetState(windowState);
        HLock(windowState);
        const TranslationParams params(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput);
        QVHandleStream stream(windowState, params, MacMemoryVPR());
        try {
            stream >> state;
        } catch (...) {
            stream.DetachDataHandle();
            HSetState(windowState, saved);
            throw;
        }
        stream.DetachDataHandle();
        HSetState(windowState, saved);
    }
    *block = WindowBlockClass::data{};
    // The stored creation flags say one thing, whether the window was zoomed (bit 0); the window state's
    // other flags are this run's and are not stored (a second save of a reopened document would differ).
    block->wbCreationFlags = (state.wsCreationFlags & kWindowStateZoomed) ? 1 : 0;
    block->wbBounds = fallbackBounds;
    Rect bounds;
    if (window && GetWindowBounds(WindowRef(window), kWindowStructureRgn, &bounds) == noErr)
        block->wbBounds = bounds;
    block->wbScale = state.wsScale != 0 ? static_cast<uint32_t>(state.wsScale) : kScaleOneToOne;
    block->wbCustomPage = state.wsCustomPage;
    block->wbPoint = state.wsPointA;
    block->wbRuler = state.wsRuler;
    block->wbLargePoint = state.wsLargePointC;
    block->wbSignature = state.wsSignature;
}

void WinRefToWinBlockAdapter::Adapt(DocWindow window, WindowBlockClass::data* block)
{
    WinDataToWinBlockAdapter::Adapt(window ? Handle(GetWindowState(window)) : Handle(), window, block);
    block->wbScale = kScaleOneToOne;
}

}  // namespace QVIO
