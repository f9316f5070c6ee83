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

}  // namespace QVIO
