// AttributeRecords.h - the translators of the attribute records many other records embed: colour entries
// and the colour list, sheet tokens, large points and rectangles, rulers, 3-D points, fill-handle
// controls, and text and graphic attributes with their shadows.
//
// Each `data` holds the members of every stored layout in memory order (the wide-only members last). The
// "wide layout" is that of Windows version-5 files, common files and Windows memory; the "Macintosh
// layout" that of old Macintosh files and Macintosh memory. Stored sizes (memory / old Mac file / common):
//   AColorClass 16/16/16   ASheetTokenClass 4/4/4   LargePointClass 8/8/8   LargeRectClass 16/16/16
//   RulerRecClass 30/30/48 Point3dClass 30/30/48    tFillHandleControlClass 24/24/24
//   TextShadowRecClass 8/4/8   TextElementClass 30/26/32   ShadowRecClass 8/6/8   GraphicElementClass 30/26/32
#pragma once

#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"

namespace QVIO {

// One colour of the document's colour list, in 1/10000. marker: 0xF000 spot, 0xABCD ColorSync RGB,
// 0xCCCC ColorSync CMYK, else plain. Colours of Windows version-5 files arrive as plain colours.
class AColorClass : public FixedDataTranslator {
public:
    struct data {
        uint16_t red, green, blue;
        uint16_t cyan, magenta, yellow, black;
        uint16_t marker;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(AColorClass::data)

// The document's colour list: an int16 count, then count colour entries (memory: entries from offset 2).
class AColorListClass : public VarDataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

class ASheetTokenClass : public FixedDataTranslator {
public:
    struct data {
        int16_t value1, value2;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(ASheetTokenClass::data)

// A point of the large coordinate system, in 1/256 point.
class LargePointClass : public FixedDataTranslator {
public:
    struct data {
        int32_t v, h;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    static long GetSizeForAlignment(EStructAlignment) { return 8; }
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(LargePointClass::data)

class LargeRectClass : public FixedDataTranslator {
public:
    struct data {
        int32_t top, left, bottom, right;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    static long GetSizeForAlignment(EStructAlignment) { return 16; }
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(LargeRectClass::data)

class RulerRecClass : public FixedDataTranslator {
public:
    struct data {
        uint8_t byte1, byte2;
        LargePointClass::data point;
        PdFloat float1, float2;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(RulerRecClass::data)

class Point3dClass : public FixedDataTranslator {
public:
    struct data {
        PdFloat coordinate[3];
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(Point3dClass::data)

class tFillHandleControlClass : public FixedDataTranslator {
public:
    struct data {
        NoSaveHandle<ZeroAlways> fill;   // never saved
        int32_t value[5];
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(tFillHandleControlClass::data)

// The drop shadow of a text attribute record; value5 is not in old Macintosh files (read there as 0).
class TextShadowRecClass : public FixedDataTranslator {
public:
    struct data {
        uint8_t value1;
        int8_t value2, value3;
        uint8_t value4;
        uint32_t value5;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(TextShadowRecClass::data)

// The text attribute record. The wide layout stores value10 after value14/15 and carries its own copy
// of value29 and a 16-bit value of its own; the byte after values 24-28 is the same in both layouts.
class TextElementClass : public FixedDataTranslator {
public:
    struct data {
        int16_t font;
        int8_t size;
        uint8_t style, alignment, colorIndex;
        int16_t value6, value8;
        int32_t value10;
        uint8_t value14, value15;
        TextShadowRecClass::data shadow;
        uint8_t values24[5];
        uint8_t value29;
        uint8_t wideValue29;   // the wide layout's copy of value29
        uint16_t wideValue;    // only the wide layout carries it
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(TextElementClass::data)

// The shadow of a graphic attribute record; outside old Macintosh files a 0xCCCC filler follows.
class ShadowRecClass : public FixedDataTranslator {
public:
    struct data {
        uint8_t value1, value2, value3;
        int8_t value4, value5;
        uint8_t value6;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(ShadowRecClass::data)

// The graphic attribute record. The wide layout moves values 14/15 and the trailing values up, and puts
// a 32-bit zero filler between the point and the shadow; Macintosh memory ends in a 16-bit zero filler.
class GraphicElementClass : public FixedDataTranslator {
public:
    struct data {
        uint8_t values[6];
        int16_t penWidth;   // 1/256 point
        uint8_t value8, value9;
        Point point;
        uint8_t value14, value15;
        ShadowRecClass::data shadow;
        uint8_t trailing[4];
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(GraphicElementClass::data)

}  // namespace QVIO
