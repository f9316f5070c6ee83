// MacSheetRecords.h - the sheet record (SheetRec) in its stored forms: MacDataSheet carries it with its two
// handles as 32-bit values; MSheetDataClass carries it with the content and extra blocks its handles
// point to, in two passes (all records, then all blocks), as old Macintosh documents hold them.
//
// Stored fields, one structure of alignment 4:
//   name (Str63 in memory; 32 bytes in old Mac files, 64 in Windows version-5 files, 128 of 2-byte
//   characters in Windows memory, a C string in common files), id (int16), flags (uint32: 0x40 data,
//   0x02 text, 0x10 sorter, 0x20 outliner), 257 column edges (int32 array; not in Windows forms, whose
//   reader sets edge j to j x 20480 - every column 80 points), row height (int32), content handle,
//   scroll origin (two int32), font (int16), size, style (uint8), alignment (int8), text colour (uint8),
//   font metrics (four int16, an inner structure of alignment 2), setting 1 (int16), current cell (Point in
//   Mac forms, two int32 elsewhere), selection (Rect in Mac forms, four int32 elsewhere), extra handle,
//   second rectangle (as the selection), settings 2 and 3 (int16), a handle never stored, two setting bytes,
//   row-label width (int16). In Macintosh memory this is SheetRec's 1,166 bytes.
// Handle values are memory ids: a file stores only whether one is set (1 or 0).
#pragma once

#include "fileio/lists/ListClass.h"
#include "fileio/records/AttributeRecords.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/text/StringArrayClass.h"

#include <memory>
#include <vector>

namespace QVIO {

constexpr uint32_t kSheetKindText = 0x02;
constexpr uint32_t kSheetKindSorter = 0x10;
constexpr uint32_t kSheetKindOutliner = 0x20;
constexpr uint32_t kSheetKindData = 0x40;

// The fields every stored form shares; HC and HE are the types of the content and extra handle fields.
template <typename HC, typename HE>
struct SheetFields {
    StringArrayClass name;
    int16_t sheetID = 0;
    uint32_t sheetFlags = 0;
    int32_t columnEdges[257] = {};
    int32_t rowHeight = 0;
    HC contentHandle{};
    LargePointClass::data scrollOrigin{};
    int16_t fontNumber = 0;
    uint8_t fontSize = 0;
    uint8_t fontStyle = 0;
    int8_t textAlignment = 0;
    uint8_t textColor = 0;
    int16_t fontMetrics[4] = {};
    int16_t setting1 = 0;
    LargePointClass::data currentCell{};
    LargeRectClass::data selectionRect{};
    HE extraHandle{};
    LargeRectClass::data secondRect{};
    int16_t setting2 = 0;
    int16_t setting3 = 0;
    NoSaveHandle<ZeroAlways> transientHandle;
    int8_t settingByte1 = 0;
    int8_t settingByte2 = 0;
    int16_t rowLabelWidth = 0;
};

// Name parameters of a sheet record for a stream (set before reading or writing it).
void SetSheetNameInput(StringArrayClass& name, const VPRInfo& vpr);
void SetSheetNameOutput(StringArrayClass& name, const VPRInfo& vpr);

// A handle field stored as its value in memory and as 1 or 0 in files.
struct SheetHandleValue {
    uint32_t value = 0;
};

struct MacDataSheet : SheetFields<SheetHandleValue, SheetHandleValue> {};
QVStream& operator>>(QVStream& in, MacDataSheet& s);
QVStream& operator<<(QVStream& out, const MacDataSheet& s);

// A handle field whose block is translated in a second pass, by what Functor makes of the key.
template <typename Key, typename Functor>
class MixedHandle {
public:
    uint32_t GetValue() const { return value_; }
    void SetValue(uint32_t v) { value_ = v; }
    void Translate(Key key, QVStream& in, QVStream& out, TranslationData& td);

    friend QVStream& operator>>(QVStream& in, MixedHandle& h)
    {
        h.value_ = list_detail::ReadLinkedHandleField(in).Id();
        return in;
    }
    friend QVStream& operator<<(QVStream& out, MixedHandle& h)
    {
        list_detail::WriteLinkedHandleField(out, h.destination_, Handle::FromId(h.value_));
        return out;
    }

private:
    LinkInfo source_;
    LinkInfo destination_;
    BlockInfo block_;
    uint32_t value_ = 0;
};

class MSheetDataClass {
public:
    struct ListDataFunctor {
        static int16_t Kind(uint32_t flags);
        static void TranslateHandle(uint32_t flags, BlockInfo& block, QVStream& in, QVStream& out,
                                    TranslationData& td);
    };
    struct RectHandleFunctor {
        static int16_t Kind(uint32_t flags);
        static void TranslateHandle(uint32_t flags, BlockInfo& block, QVStream& in, QVStream& out,
                                    TranslationData& td);
    };
    using ContentHandle = MixedHandle<uint32_t, ListDataFunctor>;
    using ExtraHandle = MixedHandle<uint32_t, RectHandleFunctor>;
    struct data : SheetFields<ContentHandle, ExtraHandle> {};
    // What the second pass of one sheet needs.
    struct privateHandleData {
        virtual ~privateHandleData() = default;
        uint32_t sheetFlags = 0;
        ContentHandle content;
        ExtraHandle extra;
    };
    using Private = std::shared_ptr<privateHandleData>;

    // First pass: the record, its handle fields written as placeholders.
    void Translate(Private& state, QVStream& in, QVStream& out, TranslationData& td);
    // Second pass: the content block, then the extra block.
    void TranslateHandles(Private& state, QVStream& in, QVStream& out, TranslationData& td);
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(data& d, QVStream& out, TranslationData& td);
};
QVStream& operator>>(QVStream& in, MSheetDataClass::data& d);
QVStream& operator<<(QVStream& out, MSheetDataClass::data& d);

}  // namespace QVIO
