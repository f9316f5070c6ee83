// WindowRecords.cpp - window blocks, stored window states and the adapters that build window blocks.
#include "fileio/sheetrecords/WindowRecords.h"

#include "fileio/streams/MemoryStreams.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace QVIO {

namespace {

constexpr uint32_t kScaleOneToOne = 0x00010001;

// The flag bytes of a user signature lie A, B in old Macintosh files and the Macintosh memory form.
bool SignatureFlagsInOrder(const VPRInfo& vpr)
{
    return vpr.IsMFile() || vpr.IsMacMem();
}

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

template <typename Self, typename IO>
void CustomPageClass::data::Fields(Self& d, IO& io)
{
    io(d.value0, d.isSet, d.width, d.height);
}
QVIO_RECORD_STRUCT_IO(CustomPageClass::data, 8)

template <typename Self, typename IO>
void RulerGuideClass::data::Fields(Self& d, IO& io)
{
    io(d.value0, d.points);
}
QVIO_RECORD_STRUCT_IO(RulerGuideClass::data, 2)

template <typename Self, typename IO>
void UserSignatureClass::data::Fields(Self& d, IO& io)
{
    io(d.values0, d.values6, d.value10, d.text);
    if (SignatureFlagsInOrder(io.Vpr()))
        io(d.flagA, d.flagB);
    else
        io.Struct(8, [&] { io(d.flagB, d.flagA); });
}
QVIO_RECORD_STRUCT_IO(UserSignatureClass::data, 4)

// ---- Window blocks ---------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void WindowBlockClass::data::Fields(Self& d, IO& io)
{
    io(d.wbCreationFlags, d.wbCustomPage, d.wbPoint, d.wbRuler, d.wbLargePoint, d.wbBounds);
    io.HalvesExchanged(io.Vpr().IsWin50File(), d.wbScale);
    io(d.wbSignature);
}
QVIO_RECORD_STRUCT_IO(WindowBlockClass::data, 8)

void WindowBlockClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}

QVStream& WindowBlockClass::ReadData(data& d, QVStream& in, TranslationData&) { return in >> d; }
QVStream& WindowBlockClass::WriteData(const data& d, QVStream& out, TranslationData&) { return out << d; }

// ---- Stored window states --------------------------------------------------------------------------------------

template <typename Self, typename IO>
void V4WindDataClass::data::Fields(Self& d, IO& io)
{
    io(d.wsClassProc, d.wsCreationFlags, d.wsRectA, d.wsActiveRect, d.wsViewOffset, d.wsDocumentSize,
       d.wsScrollOrigin, d.wsLargePointC, d.wsPointA, d.wsPointB, d.wsScale, d.values68, d.values80, d.values86,
       d.wsRuler, d.wsCustomPage, d.value150, d.value152);
    io.Struct(4, [&] { io(d.fileVolume, d.fileParent); });   // the document's file: volume, parent folder
    io.Block(d.fileName);                                    // then its 64 raw name bytes
    io(d.value226, d.value230, d.rect232, d.point248, d.value252, d.rect254, d.rect270, d.docIndex, d.drawingId,
       d.sheet, d.wsSignature, d.values340, d.values348, d.values356, d.rect360, d.guides, d.neverSaved,
       d.values390);
}
QVIO_RECORD_STRUCT_IO(V4WindDataClass::data, 8)

// ---- Records no translation uses ------------------------------------------------------------------------------

template <typename Self, typename IO>
void WindowLooksClass::data::Fields(Self& d, IO& io)
{
    io(d.points, d.point, d.rects);
}
QVIO_RECORD_STRUCT_IO(WindowLooksClass::data, 4)

// References of this run are stored as 0 in a file.
template <typename Self, typename IO>
void WindowStorageClass::data::Fields(Self& d, IO& io)
{
    io(RunValue(d.window), d.value4, d.value5);
}
QVIO_RECORD_STRUCT_IO(WindowStorageClass::data, 4)

template <typename Self, typename IO>
void CGDrawDataClass::data::Fields(Self& d, IO& io)
{
    io(RunValue(d.context), RunValue(d.port), RunValue(d.region), d.rect);
}
QVIO_RECORD_STRUCT_IO(CGDrawDataClass::data, 4)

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
