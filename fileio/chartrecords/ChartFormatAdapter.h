// ChartFormatAdapter.h - a chart's format list between stream kinds: which records an item of the list
// holds, by its level and the part it belongs to; the adapters of the chart list's format and data-type
// lists; the check a format list read from a file passes before a chart is built from it.
//
// A format list is a stored keyed list (ListClass): level 1 items are the parts, keyed by part id; a
// part stored per series is a sub-list of series items (level 2), and a series item may be a sub-list of
// per-point items (level 3). ChartFormatAdapter decides, first rule that applies:
//   size 0                               nothing read or written
//   level 1, a by-value exception part   size / s by-value exception records (68 122 123 128 136 245)
//   level 3, a per-point exception part  item 1 of a tree part of the list's chart type (organisation
//                                        charts: 145 225-228 240 247 248 250 251; bullet charts: 11 142):
//                                        the tree exception index; else tXFormat records
//                                        when size is a multiple of theirs, else tXShortFormat, else one
//                                        symbol record
//   part 285                             item 1: the process-data list; 285: its record; else -31108
//   part 323 or above                    read and dropped
//   level 2 of part 249                  size / s 40-byte tree level records (44 in common files)
//   anything else                        the part dispatcher, once per record the item holds
// Every path ends with the source's mark at the item's end: bytes a path leaves after its last whole
// record are skipped, and an item smaller than its record is skipped whole.
//
// | piece                                   | status  | built by                       |
// |-----------------------------------------|---------|--------------------------------|
// | ChartFormatAdapter, ChartAdapter        | built   |                                |
// | ChartDataTypeAdapter                    | built   |                                |
// | TreeLevelInfo40Class (part -249 items)  | built   |                                |
// | tree node records (tXTreeNodeClass)     | built   | (OrgChartRecords.h)            |
// | process-data list (ProcessDataAdapter)  | built   | (ChartDataRecords.h)           |
#pragma once

#include "fileio/lists/ListClass.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"

namespace QVIO {

class ChartFormatAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "ChartFormatAdapter"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData& td) override;

    // Before the walk, with the source at the list's head: notes the chart type of the list's general
    // record (part 1), which decides which parts keep a tree exception index.
    void BeginList(QVStream& in);

    static bool isSpecialLevel1Format(int16_t partId);
    static bool isSpecialLevel3Format(int16_t partId);
    // The tree parts of both chart types that have them (organisation and bullet charts) together.
    static bool isTreeID(int16_t partId);
    // The tree parts of the list's chart type; of both when the list has no general record.
    bool IsTreePart(int16_t partId) const;

private:
    int16_t chartType_ = 0;   // 0: not known
};

// A chart list item's format list: the whole stored list; in the sub-list of a list of charts, a plot frame
// (16 bytes: four int32).
class ChartAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "ChartAdapter"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData& td) override;
};

// An item of a chart's data-type list: records of part 156.
class ChartDataTypeAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "ChartDataTypeAdapter"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData& td) override;
};

// The 40-byte layout record of one organisation-chart node (part -249, series 1). Memory and old files
// 40 bytes (packing 2), common files 44: five int16, int32 distance at 12, int32 drag reference at 16,
// int16 manager type and angle at 20 and 22, int32 manager distance at 24, int16 sequence and key at
// 28 and 30, 10 reserved bytes (zero), padded to 4.
class TreeLevelInfo40Class : public FixedDataTranslator {
public:
    struct data {
        int16_t level = 0, boxShape = 0, dragType = 0, prevSequence = 0, angle = 0;
        int32_t distance = 0, dragReference = 0;
        int16_t mgrType = 0, mgrAngle = 0;
        int32_t mgrDistance = 0;
        int16_t sequence = 0, key = 0;
        uint8_t reserved[10] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(TreeLevelInfo40Class::data)

// Items that a read left empty (parts skipped or dropped: unknown ids, records without a translator, items
// too small for their record) as entries of no bytes, which a memory list may not hold: removed, at every level,
// before the list is checked and used. A list read from a memory stream has none.
void RemoveEmptyFormatItems(Handle formatList);

// 0 when a format list in memory (read from a file) is sound enough to build a chart from: the list
// passes ListSanity, the chart type of its general record (part 1) and of the overlay's general record
// (part 117) lie in 1-76, and the overlay type of part 108 is 0 (none) or 1-76; a part too short for its
// type field counts as damaged. Otherwise the ListSanity error, or kQVErrItemMismatch.
OSErr CheckChartFormatList(Handle formatList);

}  // namespace QVIO
