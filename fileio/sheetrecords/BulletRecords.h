// BulletRecords.h - the parts of a bulleted text's ruler: the formats of its five outline levels (LevelInfoClass,
// also chart part 300), bullet styles, bullets, the pictograph table and the bullet data that holds them with
// up to five pictographs (small drawings used as bullets, each a packed element table).
//
// Sizes (memory and old Macintosh files / common and Windows version-5 files):
//   BulletStyleClass 8/8   ABulletClass 10/16   LevelInfoClass 58/64   PictoOffsetsClass 52/48
//   bullet data head 360 (count, byte, five level formats, pictograph table, uint16, seven int16) / the wide
//   order: count, byte, uint16, two of the seven int16, the level formats, the pictograph table.
// Members one layout lacks are 0 when read from the other.
#pragma once

#include "fileio/records/AttributeRecords.h"
#include "fileio/records/DataTranslator.h"

namespace QVIO {

class BulletStyleClass : public FixedDataTranslator {
public:
    struct data {
        int16_t index = 0;   // a pictograph bullet's pictograph, 0 to 4
        int16_t kind = 0;    // -2: a pictograph bullet
        uint8_t value4 = 0;
        uint8_t value5 = 0;
        int16_t value6 = 0;
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVStream& operator>>(QVStream& in, BulletStyleClass::data& d);
QVStream& operator<<(QVStream& out, const BulletStyleClass::data& d);

class ABulletClass : public FixedDataTranslator {
public:
    struct data {
        int16_t value0 = 0;
        BulletStyleClass::data style;
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    // Translates one bullet and answers its style.
    BulletStyleClass::data TranslateBullet(QVStream& in, QVStream& out);
};
QVStream& operator>>(QVStream& in, ABulletClass::data& d);
QVStream& operator<<(QVStream& out, const ABulletClass::data& d);

class LevelInfoClass : public FixedDataTranslator {
public:
    struct data {
        int32_t longs[3] = {};
        BulletStyleClass::data style;
        TextElementClass::data text{};
        int16_t shorts[3] = {};
        int16_t macShort = 0;           // old Macintosh files and memory only
        int16_t wideShorts[3] = {};     // common and Windows version-5 files only
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVStream& operator>>(QVStream& in, LevelInfoClass::data& d);
QVStream& operator<<(QVStream& out, const LevelInfoClass::data& d);

class PictoOffsetsClass : public FixedDataTranslator {
public:
    struct data {
        int32_t value0 = 0;
        int32_t offsets[5] = {};   // from the first pictograph's start; the first is 0
        int32_t sizes[5] = {};     // 0 where there is none
        int32_t trailing = 0;
        int32_t macTrailing = 0;   // old Macintosh files and memory only
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVStream& operator>>(QVStream& in, PictoOffsetsClass::data& d);
QVStream& operator<<(QVStream& out, const PictoOffsetsClass::data& d);

// The bullet data: its head, the bullets, then the pictographs the bullets use, each translated as a packed
// element table; the head is written again at the end with the pictographs' new sizes and offsets.
class ABulletDataClass : public VarDataTranslator {
public:
    struct Head : BaseData {
        uint8_t value1 = 0;
        LevelInfoClass::data levels[5];
        PictoOffsetsClass::data pictographs;
        uint16_t value = 0;
        int16_t shorts[7] = {};
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
    bool PictographUsed(int k) const { return used_[k]; }

private:
    Head head_;
    bool used_[5] = {};
};

}  // namespace QVIO
