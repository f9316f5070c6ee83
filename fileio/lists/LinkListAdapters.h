// LinkListAdapters.h - the document's data-link list and link-location list between stream kinds.
//
// A data-link item: an alias record (kept in its own big-endian form, copied unchanged), the link record
// tLink, then any further bytes of the item (copied unchanged). The list is walked with the link-list
// variant of ListClass (either byte order, every slot used, each item consumed exactly).
//   tLink (one structure of alignment 4; 544 bytes at packing 2, 548 at packing 4 and 8):
//   OFFSET (packing 2 / 8)  FIELD
//      0 / 0     uint16 flags (bit 0: the name is set; bit 1: always set)
//      2 / 2     Rect range: four int16 (0, 0, 32767, 32767 when the import named no range)
//     10 / 12    int32 modification date of the source file
//     14 / 16    256 bytes: the source file's full path, a C string
//    270 / 272   256 bytes: the name passed back to the importer (bit 0)
//    526 / 528   int32 file type      530 / 532 int16 text kind      532 / 534 11 bytes delimiter
// A link-location item is one LinkLocationClass record (an item of size 0 writes nothing).
#pragma once

#include "fileio/lists/ListClass.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"

namespace QVIO {

class LinkClassAdapter : public ListAdapter {
public:
    static constexpr bool kLinkListWalk = true;

    struct tLink {
        uint16_t flags = 0;
        Rect range{};
        int32_t modificationDate = 0;
        char path[256] = {};
        char name[256] = {};
        int32_t fileType = 0;
        int16_t textKind = 0;
        char delimiter[11] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };

    const char* GetName() const override { return "LinkClassAdapter"; }
    // -31110 when the item's alias record does not fit in the item (or is no alias record).
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData& td) override;

    // The size of the alias record at the start of bytes (n of them), or -1 when there is none that fits.
    static int32_t GetAliasSize(const uint8_t* bytes, int32_t n);
};
QVIO_RECORD_IO_DECL(LinkClassAdapter::tLink)

class LinkLocationAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "LinkLocation"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData& td) override;
};

}  // namespace QVIO
