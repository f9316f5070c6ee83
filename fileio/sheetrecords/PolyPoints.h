// PolyPoints.h - the point lists of polygon-like elements as stored items: one polygon (PolyPointsClass) and
// a multi-polygon (MultiPolyClass). The spare data of an element table holds them for the chart polyline,
// polygon and Bezier elements (one polygon) and the chart multi-polygon; a multi-polygon element's data
// block holds one multi-polygon.
//
// Polygon, one structure of alignment 4 (sizes: memory and old Macintosh files 2 + 8n, common and Windows
// version-5 files 8 + 8n):
//   uint16 point count n
//   uint16 filler 0xCCCC, uint32 filler 0xCCCCCCCC   common and Windows version-5 files only; ignored on reading
//   n large points {int32 v, int32 h} (1/256 point), an array of element size 4
// Multi-polygon, one structure of alignment 4: int32 byte size (of the memory form, carried unchanged, never
// recomputed), int32 polygon count m, then m polygons as above.
#pragma once

#include "fileio/records/DataTranslator.h"

namespace QVIO {

class PolyPointsClass : public VarDataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

class MultiPolyClass : public VarDataTranslator {
public:
    // The head: the memory form's byte size and the polygon count.
    struct Head : BaseData {
        int32_t byteSize = 0;
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

// Polygons and multi-polygons moved between two streams as blocks: the bytes the translators above write
// field by field, where no pad byte can fall inside an item on either side (every part of one is a whole
// number of alignment units long; the item must start on a unit). A column chart's page holds millions of
// them, and a field moved on its own costs a structure opened and closed, a pad computed and a mark asked
// for. Each point array is read into place in one piece and turned to the destination's byte order there.
// The checks and their codes are the translators': a count that claims more than the source holds fails
// before anything is allocated for it, a short read with the source's own code.
class PolygonBlocks {
public:
    // Made once for a pair of streams (a run of items between the same two); the kinds of stream that take
    // only the field-by-field translation (a counting stream that keeps its widest value, a forwarding one,
    // a destination that stores nothing) are found here.
    PolygonBlocks(QVStream& in, QVStream& out);
    // Translate the item at the source's mark to the destination's, as PolyPointsClass or MultiPolyClass
    // would; false, with nothing read or written, where either stream could take a pad inside it.
    bool Polygon();
    bool MultiPolygon();

private:
    bool Start();
    void Finish();
    void MovePolygon();
    // Moves up to `most` polygons that lie wholly in the bytes the source holds at its mark; answers how many.
    int32_t MoveBufferedPolygons(int32_t most);
    void Read(void* p, int32_t count);
    template <typename T> void Put(T value);
    void Flush();

    QVStream& in_;
    QVStream& out_;
    bool usable_;
    bool swapIn_, swapOut_;            // each stream's own order against this machine's
    bool fillersIn_, fillersOut_;      // the wide layout's fillers after a polygon's count
    bool topIn_ = false, topOut_ = false;   // the item is the outermost structure of its stream
    int64_t left_ = 0;                 // the source's bytes after its mark, as the translators' count check sees them
    int32_t fill_ = 0;
    alignas(8) uint8_t held_[4096];   // destination bytes not yet written
};

}  // namespace QVIO
