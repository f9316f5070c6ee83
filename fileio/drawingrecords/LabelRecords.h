// LabelRecords.h - the label list of an element table (the texts of its labels) and its records.
//
// Label record (A = 4; header 20 bytes in memory and old Macintosh files, 24 in the wide layout):
//   OFFSET SIZE FIELD
//      0    16  text metrics: four int32 the application computes when it lays the label out
//     16     2  text length: characters (back-patched with what was written)
//     18     2  line count
//     20     4  value 20, wide layout only (0 read from the Macintosh layout)
// then the text, outside the header's structure: 1-byte characters (memory, old files: a one-line label is
// preceded by an int16, a several-line one by line-count int16 line lengths, both dropped); zero-terminated
// in a common file. A written record has an even length. A stored text length or line count that overruns
// the item is damage (-31110).
#pragma once

#include "fileio/lists/LinkValue.h"
#include "fileio/lists/ListClass.h"
#include "fileio/records/DataTranslator.h"

namespace QVIO {

class AnyListLabelRecClass : public VarDataTranslator {
public:
    struct Header : BaseData {
        int32_t metrics[4] = {};
        LinkValue<int16_t> textLength;
        int16_t lineCount = 0;
        uint32_t value20 = 0;
    };
    const char* GetName() const { return "LabelRec"; }
    void Translate(QVStream&, QVStream&, TranslationData&) override {}
    // One label item of size bytes in the input.
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

// The label record header alone, as other records embed it (the automatic-placement record of chart part
// 155): its text length is written as read.
class LabelRecClass : public FixedDataTranslator {
public:
    struct data {
        int32_t metrics[4] = {};
        LinkValue<int16_t> textLength;
        int16_t lineCount = 0;
        uint32_t value20 = 0;

        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(LabelRecClass::data)

// The items of a label list: each one label record of its stored size (an item of size 0 is not translated).
class LabelListAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "LabelRec"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t, TranslationData& td) override
    {
        if (size != 0)
            AnyListLabelRecClass().Translate(in, out, size, td);
    }
};

// The table header's label-list field: in memory the list's handle, in a file a presence mark with the list
// following as a block of kBlockLabelList.
using LabelListHandle = AdaptedListHandle<LabelListAdapter>;

}  // namespace QVIO
