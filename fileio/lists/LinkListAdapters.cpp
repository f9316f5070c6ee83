// LinkListAdapters.cpp - data-link items (alias, link record, trailing bytes) and link locations.
#include "fileio/lists/LinkListAdapters.h"

#include "fileio/chartrecords/ChartDataRecords.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/StreamUtils.h"

#include <vector>

namespace QVIO {

namespace {

constexpr uint32_t kAliasSignatureBytes = 0x616C6973u;   // 'alis'
constexpr int32_t kAliasHead = 10;
constexpr int32_t kAliasMaxPath = 1024;

// The alias keeps big-endian order whatever the stream's order, so its lengths are put together
// from raw bytes instead of being read through the stream.
uint16_t BigEndian16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// Writes nothing when the run is empty or the stream takes no data output; a non-zero status from
// the stream is thrown as the error code.
void CopyBytes(QVStream& out, const uint8_t* bytes, int32_t n)
{
    if (n <= 0 || !out.DataOutput())
        return;
    int32_t count = n;
    const int32_t status = out.PutBytesNoAlignment(bytes, count);
    if (status != 0)
        LException::Throw(status);
}

}  // namespace

// The size is the 10-byte head plus the two path lengths held at bytes 6 and 8. With lengths 40
// and 14 it is 64, and the answer is -1 if n is below 64.
int32_t LinkClassAdapter::GetAliasSize(const uint8_t* bytes, int32_t n)
{
    if (n < kAliasHead)
        return -1;
    const uint32_t signature = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                               static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    const int32_t absolute = BigEndian16(bytes + 6);
    const int32_t relative = BigEndian16(bytes + 8);
    if (signature != kAliasSignatureBytes || absolute > kAliasMaxPath || relative > kAliasMaxPath)
        return -1;
    const int32_t size = kAliasHead + absolute + relative;
    return size <= n ? size : -1;
}

// The path, name and delimiter are runs of single characters.
template <typename Self, typename IO>
void LinkClassAdapter::tLink::Fields(Self& d, IO& io)
{
    // The order of this list is the stored order of the fields, so moving one changes the file
    // form.
    io(d.flags, d.range, d.modificationDate, d.path, d.name, d.fileType, d.textKind, d.delimiter);
}
QVIO_RECORD_STRUCT_IO(LinkClassAdapter::tLink, 4)

void LinkClassAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t,
                                 TranslationData&)
{
    if (size <= 0)
        return;
    // The item whole, then the alias's own size says where the link record starts.
    const int32_t start = in.GetMarker();
    std::vector<uint8_t> item(static_cast<size_t>(size));
    int32_t got = size;
    const int32_t status = in.GetBytesNoAlignment(item.data(), got);
    // A short read that reports no error still fails here, because the sizes below rely on the
    // whole item being in memory.
    if (status != 0 || got != size)
        LException::Throw(status != 0 ? status : kQVErrReadPastEnd);
    const int32_t alias = GetAliasSize(item.data(), size);
    if (alias < 0)
        LException::Throw(kQVErrReadingFile, "a data link without its alias record");
    // The record's size depends on the source stream's packing, so it is asked for each time.
    // Checking it before the read keeps the record from running into the next item.
    const int32_t linkSize = StreamUtils::GetSizeForAlignment(tLink{}, in.GetTranslationParams(), in.GetVPRInfo());
    if (static_cast<int64_t>(alias) + linkSize > size)
        LException::Throw(kQVErrReadingFile, "a data link record past its item");
    // The raw read left the mark past the item; going back lets the link's fields pass through the
    // stream's own conversion.
    in.SetMarker(start + alias, kStreamFromStart);
    tLink link;
    in >> link;
    // For a 622-byte item with a 64-byte alias and a 544-byte link, rest is 14. Skipping it leaves
    // the source mark at the item's end.
    const int32_t rest = start + size - in.GetMarker();
    in.SetMarker(rest, kStreamFromCurrent);

    // Output starts only after every check and read of the item has passed, so a rejected item
    // writes nothing.
    CopyBytes(out, item.data(), alias);
    out << link;
    CopyBytes(out, item.data() + (size - rest), rest);
}

void LinkLocationAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t,
                                    TranslationData& td)
{
    // Here size only tells an empty item from a record; LinkLocationClass determines how much is
    // read.
    if (size != 0)
        LinkLocationClass().Translate(in, out, td);
}

}  // namespace QVIO
