// LibraryRecords.h - the records of a version-7 chart-library file (LibraryFiles.h gives both forms): the
// library record (its word, item count and name) and one descriptor per item.
//
// | record                                                     | status |
// |------------------------------------------------------------|--------|
// | QVCommonLibraryRecordClass, QVCommonLibraryTemplateClass    | built  |
#pragma once

#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"
#include "fileio/text/StringArrayClass.h"

#include <cstdint>

namespace QVIO {

// An item's descriptor.
class QVCommonLibraryTemplateClass : public FixedDataTranslator {
public:
    struct data {
        int8_t versionCode = 0;
        int8_t platform = 0;
        int8_t flags = 0;
        int8_t templateByte1 = 0;
        int8_t kind = 0;
        int8_t chartType = 0;
        int32_t itemId = 0;
        uint32_t tagListPosition = 0;
        mutable StringArrayClass name;   // each stream's form is set as the record streams

        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};

// The library record, then its items' descriptors.
class QVCommonLibraryRecordClass : public FixedDataTranslator {
public:
    struct data {
        uint16_t word = 0;
        int16_t count = 0;
        mutable StringArrayClass name;

        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};

QVIO_RECORD_IO_DECL(QVCommonLibraryTemplateClass::data)
QVIO_RECORD_IO_DECL(QVCommonLibraryRecordClass::data)

}  // namespace QVIO
