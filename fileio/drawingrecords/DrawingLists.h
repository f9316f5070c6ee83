// DrawingLists.h - a notebook's drawing pages as stored: one drawing record per page (NewDrawingsClass),
// what the windows-and-drawings sequencer keeps of each (NewDrawingsHandleData), the page's extra draw data
// block and the placeholder blocks that carry no data.
//
// Drawing record (A = 4; 108 bytes in memory, 76 in old Macintosh files, 116 in Windows version-5 files;
// common files: the name is a zero-terminated string, so the size follows it). Memory offsets:
//     0 int16 flags (4 background, 0x10 layout template; Windows files mark their default pages 0x400, 0x800)
//     2 window: the page's window in memory; 0 in a file
//     6 Rect window rectangle
//    14 element table: linked-handle placeholder (block kBlockElementHead 10)
//    18 extra draw data: linked-handle placeholder (block kBlockWindowData 9)
//    22 name: Pascal string in a fixed field of 64 bytes (memory, Windows version-5 files), 32 (old Macintosh
//       files), 128 of 2-byte characters (Windows memory); a C string in common files
//    86 handle never saved (old print record), 90 int16, 92 int16 drawing id, 94 Point
//    98 window-state link: written 0xFFFFFFFF in a file; a page read into memory holds kNoWindowMarker (no window
//       state yet) until the document is linked
//   102 six bytes; then, wide layout only, a uint32 (0 when the record was read from the Macintosh layout)
// A drawing record in memory may name no element table or draw data with kNoWindowMarker: stored as none.
//
// Reading a Windows file (version 5 or newer) into memory drops its default pages: those flagged 0x400 or
// 0x800 (version 6 and newer) and those named "Blank Background..." or "Blank Layout..."; their blocks are
// skipped by the sequencer.
#pragma once

#include "fileio/drawingrecords/ElementPayloads.h"
#include "fileio/drawingrecords/ElementTables.h"
#include "fileio/lists/LinkValue.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/text/StringArrayClass.h"

#include <loki/SmallObj.h>
#include <loki/SmartPtr.h>

namespace QVIO {

// The page's extra-draw-data field.
template <>
class LinkHandle<OtherDrawDataClass> {
public:
    Handle GetHandle() const { return handle_; }
    void SetHandle(Handle h) { handle_ = h; }
    void TranslateHandle(QVStream& in, QVStream& out, TranslationData& td, int16_t blockType);

    friend QVStream& operator<<(QVStream& out, LinkHandle& h)
    {
        out.WriteLinkedHandle(h.destination_, h.handle_);
        return out;
    }
    friend QVStream& operator>>(QVStream& in, LinkHandle& h)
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

struct ReadIfFile {
    static bool DoRead(QVStream& s) { return s.IsFileBased(); }
};
struct WriteIfFile {
    static bool DoWrite(QVStream& s) { return s.IsFileBased(); }
};

// A block that holds no data of the document: size pad bytes in files, nothing between memory streams.
template <typename R, typename W>
class DummyHandle {
public:
    void TranslateHandle(QVStream& in, QVStream& out, TranslationData& td, int16_t blockType, int32_t size);

private:
    LinkInfo source_;
    LinkInfo destination_;
};

struct NewDrawingsHandleData : public Loki::SmallObject<> {
    LinkHandle<ElementHeadClass> elements;
    LinkHandle<OtherDrawDataClass> drawInfo;
    LinkValue<Handle> windowState;
    uint32_t window = 0;
    bool skip = false;   // the record was dropped (a default page of a Windows file)
};
using NewDrawingsHandleDataPtr = Loki::SmartPtr<NewDrawingsHandleData>;

class NewDrawingsClass : public FixedDataTranslator {
public:
    struct data {
        int16_t flags = 0;
        uint32_t window = 0;
        Rect rect{};
        LinkHandle<ElementHeadClass> elements;
        LinkHandle<OtherDrawDataClass> drawInfo;
        StringArrayClass name;
        NoSaveHandle<ZeroAlways> neverSaved{};
        int16_t value90 = 0;
        int16_t drawingId = 0;
        Point point{};
        LinkValue<Handle> windowState;
        uint8_t bytes102[6] = {};
        uint32_t value108 = 0;
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    // Translates one record and replaces the pointer's object by what the sequencer needs of it.
    void Translate(NewDrawingsHandleDataPtr& handleData, QVStream& in, QVStream& out, TranslationData& td);
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(data& d, QVStream& out, TranslationData& td);
};

}  // namespace QVIO
