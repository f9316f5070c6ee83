// WindowRecords.h - what a document stores of its windows: the window block (WindowBlockClass), the stored
// form of a window-state record it is built from (V4WindDataClass), their nested records, and the two adapters
// that build a window block from a window when a document is saved.
//
// Window block (A = 8; 126 bytes in memory, packing 2):
//   OFFSET SIZE FIELD
//      0     4  wbCreationFlags: the window's creation flags; bit 0 zoomed
//      4    22  wbCustomPage: int8, uint8 (non-zero: a custom page size is set), width and height (inches, reals)
//     26     4  wbPoint: the page layout (pages down, pages across)
//     30    30  wbRuler: ruler and grid settings
//     60     8  wbLargePoint
//     68     8  wbBounds: the window's frame, global coordinates; a page whose window is closed keeps the
//               rectangle of its drawing record
//     76     4  wbScale: numerator << 16 | denominator (0x00010001 is 1:1); the halves are exchanged in Windows
//               version-5 files
//     80    46  wbSignature: header and footer settings; its flag bytes A, B lie at 44, 45 in memory and old
//               Macintosh files and as B, A in an inner structure of alignment 8 elsewhere
// Window-state record as stored (A = 8; the first 398 bytes of WStateRec, same offsets).
#pragma once

#include "core/DocList.h"
#include "fileio/records/AttributeRecords.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"

namespace QVIO {

class CustomPageClass : public FixedDataTranslator {
public:
    struct data {
        int8_t value0 = 0;
        uint8_t isSet = 0;
        PdFloat width{};
        PdFloat height{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(CustomPageClass::data)

class RulerGuideClass : public FixedDataTranslator {
public:
    struct data {
        int16_t value0 = 0;
        Point points[4] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(RulerGuideClass::data)

class UserSignatureClass : public FixedDataTranslator {
public:
    struct data {
        int16_t values0[3] = {};
        uint8_t values6[4] = {};
        uint32_t value10 = 0;
        TextElementClass::data text{};
        uint8_t flagA = 0;
        int8_t flagB = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(UserSignatureClass::data)

class WindowBlockClass : public FixedDataTranslator {
public:
    struct data {
        int32_t wbCreationFlags = 0;
        CustomPageClass::data wbCustomPage;
        Point wbPoint{};
        RulerRecClass::data wbRuler{};
        LargePointClass::data wbLargePoint{};
        Rect wbBounds{};
        uint32_t wbScale = 0;
        UserSignatureClass::data wbSignature;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(WindowBlockClass::data)

class V4WindDataClass : public FixedDataTranslator {
public:
    struct data {
        int32_t wsClassProc = 0;
        uint32_t wsCreationFlags = 0;
        Rect wsRectA{};
        Rect wsActiveRect{};
        Point wsViewOffset[2] = {};
        LargePointClass::data wsDocumentSize{};
        LargePointClass::data wsScrollOrigin{};
        LargePointClass::data wsLargePointC{};
        Point wsPointA{};
        Point wsPointB{};
        int32_t wsScale = 0;
        uint32_t values68[3] = {};
        int16_t values80[3] = {};
        uint32_t values86[3] = {};
        RulerRecClass::data wsRuler{};
        CustomPageClass::data wsCustomPage;
        int16_t value150 = 0;
        uint32_t value152 = 0;
        int16_t fileVolume = 0;
        int32_t fileParent = 0;
        uint8_t fileName[64] = {};
        int32_t value226 = 0;
        int16_t value230 = 0;
        LargeRectClass::data rect232{};
        Point point248{};
        int16_t value252 = 0;
        LargeRectClass::data rect254{};
        LargeRectClass::data rect270{};
        int16_t docIndex = 0;
        int16_t drawingId = 0;
        ASheetTokenClass::data sheet{};
        UserSignatureClass::data wsSignature;
        int32_t values340[2] = {};
        uint32_t values348[2] = {};
        int16_t values356[2] = {};
        Rect rect360{};
        RulerGuideClass::data guides;
        NoSaveHandle<ZeroAlways> neverSaved{};
        uint32_t values390[2] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(V4WindDataClass::data)

// Window records kept for their stored layouts (A = 4). WindowLooksClass: from memory offset 2 on (the first
// 2 bytes are not stored) four large points, a Point and two Rects. WindowStorageClass: a window reference and
// two bytes. CGDrawDataClass: a drawing context, a port and a region reference, then a Rect. References are 4
// bytes of this run: written as 0 in a file.
class WindowLooksClass : public FixedDataTranslator {
public:
    struct data {
        LargePointClass::data points[4] = {};
        Point point{};
        Rect rects[2] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(WindowLooksClass::data)

class WindowStorageClass : public FixedDataTranslator {
public:
    struct data {
        uint32_t window = 0;
        uint8_t value4 = 0;
        uint8_t value5 = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(WindowStorageClass::data)

class CGDrawDataClass : public FixedDataTranslator {
public:
    struct data {
        uint32_t context = 0;
        uint32_t port = 0;
        uint32_t region = 0;
        Rect rect{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(CGDrawDataClass::data)

// Builds the block of a window from a window-state handle (null or too short: zero fields, scale 1:1). The
// window gives the frame; with no window (a page not shown) the frame is fallbackBounds.
class WinDataToWinBlockAdapter {
public:
    static void Adapt(Handle windowState, DocWindow window, WindowBlockClass::data* block,
                      const Rect& fallbackBounds = Rect{});
};

// The block of a live window from its own window state; a document window's block always records 1:1.
class WinRefToWinBlockAdapter {
public:
    static void Adapt(DocWindow window, WindowBlockClass::data* block);
};

}  // namespace QVIO
