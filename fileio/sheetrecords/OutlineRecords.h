// OutlineRecords.h - a notebook's outline (the outliner sheet's outline handle): a head, then one item per
// line. The layout is the same in every kind; only the framing differs.
//
// Head (structure of alignment 4; memory and old Mac files 26 bytes, pack-8 files 28):
//   left, right, total height (int32, large coordinates), selected (int16), editing text and item texts
//   (handles, never stored: 0 in files, null after reading), int16 (1 in a new outline), item count n
// Item (structure of alignment 4; 22 bytes in memory and old Mac files, 24 in pack-8 files):
//   page id (int16), level (int8), int8, flags (int32), top, height (int32), drawing id (int16), text
//   (handle, never stored)
// The items follow the head, outside its structure. A count the stored bytes cannot hold is -31110.
#pragma once

#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"

namespace QVIO {

class OutlineItemV2Class : public FixedDataTranslator {
public:
    struct data {
        int16_t pageId = 0;
        int8_t level = 0;
        int8_t icon = 0;
        int32_t flags = 0;
        int32_t top = 0;
        int32_t height = 0;
        int16_t drawingId = 0;
        NoSaveHandle<ZeroAlways> text;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(OutlineItemV2Class::data)

class OutlineDataClass : public VarDataTranslator {
public:
    struct Head : BaseData {
        int32_t left = 0;
        int32_t right = 0;
        int32_t totalHeight = 0;
        int16_t selected = -1;
        NoSaveHandle<ZeroAlways> editingText;
        NoSaveHandle<ZeroAlways> itemTexts;
        int16_t nextId = 0;
        int16_t itemCount = 0;
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

}  // namespace QVIO
