// ExceptionRecords.h - the records that override a chart part for some values or data points (by-value
// and per-point exceptions) and the value-label record of the show-values parts.
//
// Stored sizes (memory / old Macintosh file / common and Windows version-5 file):
//   byValueFormatClass 56/52/72   tXShortFormatClass 34/30/36   tXFormatClass 46/42/48
//   ShowValuesClass::data 58/54/60 (Macintosh and wide layouts store the fields in different orders)
//   ShowValuesClass::dataV3 56/52/60 (the older layout, Macintosh order everywhere)
//
// A per-point exception carries graphic or (flag bit 30) text attributes in one 30-byte area. Windows
// memory keeps a text exception's attributes in the graphic record's places; the translator moves the
// flagged attributes between the two views when one side of a translation is Windows memory.
#pragma once

#include "fileio/records/AttributeRecords.h"
#include "fileio/records/RecordFields.h"

namespace QVIO {

class byValueFormatClass : public FixedDataTranslator {
public:
    struct data {
        GraphicElementClass::data attributes{};
        int32_t value1 = 0;   // AttribChangeMask of the overriding attributes
        int16_t flags = 0;
        PdFloat first{};
        PdFloat second{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(byValueFormatClass::data)

class tXShortFormatClass : public FixedDataTranslator {
public:
    struct data {
        int32_t flags = 0;
        GraphicElementClass::data attributes{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(tXShortFormatClass::data)

class tXFormatClass : public FixedDataTranslator {
public:
    static constexpr int32_t kTextFlag = 0x40000000;
    struct data {
        int32_t flags = 0;
        GraphicElementClass::data graphic{};   // the area read as graphic attributes
        TextElementClass::data text{};         // the same bytes read as text attributes (bit 30)
        int32_t value = 0;
        LargePointClass::data point{};
        bool writeAsGraphic = false;           // never stored: the text view goes out in graphic places
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);

    // The flagged attributes copied between the two views (exposed for the conversion tests).
    static void CopyGraphicToText(data& d);
    static void CopyTextToGraphic(data& d);
};
QVIO_RECORD_IO_DECL(tXFormatClass::data)

// The value labels of a show-values part, read by exact size in either layout and written in the newer.
class ShowValuesClass : public FixedDataTranslator {
public:
    struct data {
        TextElementClass::data label{};
        int16_t value1 = 0;
        int32_t value2 = 0;
        int8_t option1 = 0, option2 = 0, option3 = 0;
        int8_t wideOption = 0;   // only the wide layout carries it; written 0 for a record that had none
        int32_t value3 = 0, value4 = 0, value5 = 0;
        int32_t flags = 0;       // bit 0: the newer layout
        int16_t option4 = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    struct dataV3 {
        TextElementClass::data label{};
        int16_t value1 = 0;
        int32_t value2 = 0;
        int8_t option1 = 0, option2 = 0, option3 = 0;
        int32_t value3 = 0, value4 = 0, value5 = 0;
        int32_t flags = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };

    explicit ShowValuesClass(int16_t partId = 0) : partId_(partId) {}
    void SetPartId(int16_t partId) { partId_ = partId; }
    // Unsized: -31113 (a show-values record is only ever translated with its item size).
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    // -31117 when size matches neither layout in the source.
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);

private:
    int16_t partId_;
};
QVIO_RECORD_IO_DECL(ShowValuesClass::data)
QVIO_RECORD_IO_DECL(ShowValuesClass::dataV3)

}  // namespace QVIO
