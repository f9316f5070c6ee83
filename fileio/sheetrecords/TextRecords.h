// TextRecords.h - packed text (a header with a copy of the text record, then the ruler, format runs, line
// table, optional rotation and characters), its plain and bullet rulers, the lists of packed texts that
// text and outliner sheets keep, and the document's font entries.
//
// Packed text header, inside the packed text's structure of alignment 4 (memory and old Mac files 128
// bytes with the text-record copy; 120 before version 3, which has no optional size and no second
// optional handle):
//   version (uint8: 4 is written as 3 to memory and old Mac files), uint8, height (int32), ruler, format,
//   line and (version >= 3) optional part sizes (int32, rewritten with what was written), text size
//   (int32), then the text-record copy (structure of alignment 4, 102 bytes in memory): handles are
//   never stored; its text length is set to the header's text size.
// Parts, each checked against its size: a part's records that read past it are -31110; a ruler part
// longer than its ruler is carried unchanged, a longer format, line or rotation part loses the rest.
// A packed text of fewer than 162 stored bytes, or whose parts add up to more than its stored size, is
// carried unchanged (the text engine's own packed form is such a record) - only between streams of one
// byte order; across byte orders such a record is -31110. The whole takes exactly its stored size
// (-31110 otherwise).
//
// Bullet data (inside the bullet ruler): the head, the bullets, then - when a bullet is a pictograph (style
// kind -2, index 0-4) and the pictograph table's first offset is 0 - every stored pictograph, each one
// packed element table (PackedElementHeadClass), at offsets counted from the first. The head is written
// again at the end with the destination's offsets and sizes.
#pragma once

#include "fileio/lists/ListClass.h"
#include "fileio/records/AttributeRecords.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"

namespace QVIO {

class TabRecordClass : public FixedDataTranslator {
public:
    struct data {
        int32_t position = 0;
        uint8_t kind = 0;
        uint8_t leader = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(TabRecordClass::data)

// The head both rulers share: five int32 (the second and third the left and right indents) and the tab
// count.
struct RulerHead : BaseData {
    int32_t values[5] = {};
    int16_t tabCount = 0;
    template <typename Self, typename IO>
    static void Fields(Self& h, IO& io);
};
void ReadRulerHead(RulerHead& h, QVStream& in);
void WriteRulerHead(const RulerHead& h, QVStream& out);

class RuleRecordClass : public VarDataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

class BulletStyleClass : public FixedDataTranslator {
public:
    struct data {
        int16_t index = 0;
        int16_t kind = 0;   // -2: a pictograph bullet
        uint8_t value1 = 0;
        uint8_t value2 = 0;
        int16_t value3 = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(BulletStyleClass::data)

class ABulletClass : public FixedDataTranslator {
public:
    struct data {
        int16_t value = 0;
        BulletStyleClass::data style;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(ABulletClass::data)

// The format of one outline level (also chart part 300). Memory and old Mac files: three int32, the
// bullet style, the text attributes, four int16 (58 bytes in memory). Common and Windows version-5
// files: the style, the attributes, the three int32, three int16, then three int16 of their own.
class LevelInfoClass : public FixedDataTranslator {
public:
    struct data {
        int32_t values[3] = {};
        BulletStyleClass::data style;
        TextElementClass::data text{};
        int16_t shorts[3] = {};
        int16_t macShort = 0;        // memory and old Mac files only
        int16_t wideShorts[3] = {};  // common and Windows version-5 files only
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(LevelInfoClass::data)

class PictoOffsetsClass : public FixedDataTranslator {
public:
    struct data {
        int32_t value = 0;
        int32_t offsets[5] = {};
        int32_t sizes[5] = {};
        int32_t trailing[2] = {};   // the second only in memory and old Mac files
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(PictoOffsetsClass::data)

class ABulletDataClass : public VarDataTranslator {
public:
    struct Head : BaseData {
        uint8_t bulletCount = 0;
        uint8_t value = 0;
        LevelInfoClass::data levels[5];
        PictoOffsetsClass::data pictos;
        uint16_t value2 = 0;
        int16_t shorts[7] = {};   // common and Windows version-5 files keep the first two
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;

private:
    void TranslatePictographs(QVStream& in, QVStream& out, TranslationData& td);

    Head head_;
    bool used_[5] = {};
};

class BulletRuleRecordClass : public DataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};

class TxRectClass : public FixedDataTranslator {
public:
    struct data {
        LargeRectClass::data frame{};
        LargeRectClass::data view{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(TxRectClass::data)

class SelRecordClass : public FixedDataTranslator {
public:
    struct data {
        int32_t start = 0;
        int32_t end = 0;
        int8_t value1 = 0;
        int8_t value2 = 0;
        int32_t value3 = 0;
        LargeRectClass::data caret{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(SelRecordClass::data)

class TxRecordClass : public FixedDataTranslator {
public:
    struct data {
        NoSaveHandle<ZeroAlways> window;
        uint16_t flags = 0;   // 0x800: bulleted
        int16_t value = 0;
        TxRectClass::data rects;
        SelRecordClass::data selection;
        int32_t textLength = 0;
        NoSaveHandle<ZeroAlways> text;
        int16_t lineCount = 0;
        NoSaveHandle<ZeroAlways> lines;
        int16_t formatCount = 0;
        NoSaveHandle<ZeroAlways> formats;
        NoSaveHandle<ZeroAlways> ruler;
        NoSaveHandle<ZeroAlways> optional;
        NoSaveHandle<ZeroAlways> optional2;   // version 3 and later
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, uint8_t version, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, uint8_t version, TranslationData& td);
};

class FmtRecordClass : public FixedDataTranslator {
public:
    struct data {
        int32_t start = 0;
        int16_t font = 0;
        int16_t size = 0;
        uint8_t style = 0;   // bit 0x40 cleared on reading
        uint8_t raise = 0;
        int16_t value1 = 0;
        int16_t baseline = 0;
        int16_t value2 = 0;
        TextShadowRecClass::data shadow{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(FmtRecordClass::data)

class LnRecordClass : public FixedDataTranslator {
public:
    struct data {
        int32_t values[3] = {};   // the third the line's height
        uint8_t bytes[2] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(LnRecordClass::data)

class TxRotationInfoClass : public FixedDataTranslator {
public:
    struct data {
        LargeRectClass::data bounds{};
        int16_t values[2] = {};
        uint32_t flags = 0;
        PdFloat angles[2] = {};
        LargeRectClass::data frame{};
        LargePointClass::data points[5] = {};
        int32_t tail[2] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(TxRotationInfoClass::data)

class TxPackedRecordClass : public VarDataTranslator {
public:
    struct Head : BaseData {
        uint8_t version = 0;
        uint8_t value = 0;
        int32_t height = 0;
        LinkValue<int32_t> rulerSize;
        LinkValue<int32_t> formatSize;
        LinkValue<int32_t> lineSize;
        LinkValue<int32_t> optionalSize;
        int32_t textSize = 0;
        TxRecordClass::data record;
    };
    // A packed text needs its stored size: without it -31113.
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

// A list adapter over a record translator that needs each item's stored size.
template <typename Record>
struct SizeTranslateAPI {
    static void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
    {
        Record().Translate(in, out, size, td);
    }
};

template <typename Record, template <typename> class API>
class SimpleAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "SimpleAdapter"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t, TranslationData& td) override
    {
        if (size != 0)
            API<Record>::Translate(in, out, size, td);
    }
};

using PackedTextList = ListClass<SimpleAdapter<TxPackedRecordClass, SizeTranslateAPI>>;

// One document font entry: always packed 2, 68 bytes in every form. Memory and old Mac files: a 64-byte
// name and two int16; common and Windows version-5 files: a 62-byte name, an int16 (0 from memory) and
// the two int16.
class FileFontListClass : public FixedDataTranslator {
public:
    struct data {
        int8_t name[64] = {};
        int16_t wide = 0;
        int16_t values[2] = {};
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVStream& operator>>(QVStream& in, FileFontListClass::data& d);
QVStream& operator<<(QVStream& out, const FileFontListClass::data& d);

}  // namespace QVIO
