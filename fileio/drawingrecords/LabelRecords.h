// LabelRecords.h - the label list of an element table (the texts of its labels) and its records.
//
// | Name                               | Status                                               |
// |------------------------------------|------------------------------------------------------|
// | AnyListLabelRecClass, LabelRecClass| built                                                |
// | LabelListHandle::TranslateHandle   | not yet: waits for the stored-list walk (ListClass); |
// |                                    | a table with a label list answers -31123 until then  |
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

#include "fileio/records/DataTranslator.h"
#include "fileio/lists/LinkValue.h"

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
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVStream& operator>>(QVStream& in, LabelRecClass::data& d);
QVStream& operator<<(QVStream& out, const LabelRecClass::data& d);

// The table header's label-list field: in memory the list's handle, in a file a presence mark with the list
// following as a block of kBlockLabelList.
class LabelListHandle {
public:
    Handle GetHandle() const { return handle_; }
    void SetHandle(Handle h) { handle_ = h; }
    void TranslateHandle(QVStream& in, QVStream& out, TranslationData& td, int16_t blockType);

    friend QVStream& operator<<(QVStream& out, LabelListHandle& h)
    {
        out.WriteLinkedHandle(h.destination_, h.handle_);
        return out;
    }
    friend QVStream& operator>>(QVStream& in, LabelListHandle& h)
    {
        uint32_t raw = 0;
        in.ReadBlock(&raw, 4);
        h.handle_ = Handle::FromId(raw);
        return in;
    }

private:
    LinkInfo source_;
    LinkInfo destination_;
    Handle handle_;
};

}  // namespace QVIO
