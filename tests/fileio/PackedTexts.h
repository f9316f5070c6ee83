// PackedTexts.h - packed texts in memory form for the file library tests: a bulleted text whose bullets are
// pictographs (each a packed element table), and the shape tables those pictographs hold.
#pragma once

#include "FileioTestSupport.h"

#include "drawing/core/ElementTable.h"
#include "fileio/drawingrecords/ElementTables.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/StreamEnvelope.h"

#include <cstring>
#include <string>
#include <vector>

namespace fileio_test {

// A memory element table of count copies of one displayed shape. Its slots hold only what every stored form
// keeps (no rotation or value 4, the trailing rectangle equal to the defining one, the graphic attributes'
// spare bytes 78-79 as their record writes them: 0xCCCC), so they come back byte for byte from old files too.
inline Handle ShapeTable(int16_t type, LargeRectRec rect, int16_t count = 1)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(kElementTableHeaderSize + kElementSlotSize * count), 0);
    auto& header = *reinterpret_cast<ElementTableRec*>(bytes.data());
    header.first = 0;
    header.last = static_cast<int16_t>(count - 1);
    header.freeHead = -1;
    header.capacity = header.count = count;
    header.platform = 1;
    for (int16_t i = 0; i < count; ++i) {
        auto& e = *reinterpret_cast<ElementRec*>(bytes.data() + kElementTableHeaderSize + kElementSlotSize * i);
        e.type = type;
        e.next = i + 1 < count ? static_cast<int16_t>(i + 1) : int16_t(-1);
        e.previous = static_cast<int16_t>(i - 1);
        e.bounds = e.defRect = rect;
        e.attr.graphic.fillPattern = 1;
        e.attr.graphic.penWidth = 256;
        e.typeData[1] = rect.left;
        e.typeData[2] = rect.top;
        e.typeData[3] = rect.right;
        e.typeData[4] = rect.bottom;
        std::memset(reinterpret_cast<uint8_t*>(&e) + 78, 0xCC, 2);
    }
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// A bulleted packed text in memory form (version 3): the header, a bullet ruler of three bullets, the text
// "Hello" and its extra byte. Bullets pictographA and pictographB (0-4, -1 for none) are pictograph bullets;
// their pictographs hold the given tables, in index order, at the offsets their sizes give (the offset after
// each names its end, as the translator writes it).
struct BulletedText {
    int16_t pictographA = 0;
    int16_t pictographB = 2;
    std::vector<Handle> tables;   // one per pictograph bullet, lowest index first

    std::vector<uint8_t> Build() const
    {
        using namespace QVIO;
        TranslationData td;
        QVHandleStream out(MemParams(), MemVPR());
        TxPackedRecordClass::Head h;
        h.version = 3;
        h.height = 0x2000;
        h.textSize = 5;
        h.record.flags = 0x0800;
        h.record.textLength = 5;
        h.record.rects.frame = {0, 0, 4096, 8192};
        out.BeginStructIO(4);
        TxPackedRecordClass().WriteBaseData(h, out, td);
        const int32_t rulerStart = out.GetMarker();

        out.BeginStructIO(4);
        RulerHead ruler;
        ruler.values[1] = 512;
        WriteRulerHead(ruler, out);
        ABulletDataClass::Head bullets;
        bullets.bulletCount = 3;
        bullets.levels[0].values[0] = 1024;
        bullets.levels[1].style.kind = 3;
        bullets.value2 = 4;
        out.BeginStructIO(4);
        const int32_t headAt = out.GetMarker();
        ABulletDataClass().WriteBaseData(bullets, out, td);
        out.BeginArrayIO(2);
        for (int16_t index : {pictographA, int16_t(-1), pictographB}) {
            ABulletClass::data b;
            b.value = 7;
            b.style.kind = index >= 0 ? -2 : 1;
            b.style.index = index >= 0 ? index : 0;
            out << b;
        }
        out.EndArrayIO();
        const int32_t first = out.GetMarker();
        std::vector<int16_t> indexes;
        for (int16_t index : {pictographA, pictographB})
            if (index >= 0)
                indexes.push_back(index);
        for (size_t k = 0; k < indexes.size() && k < tables.size(); ++k) {
            const int16_t index = indexes[k];
            const int32_t at = out.GetMarker();
            bullets.pictos.offsets[index] = at - first;
            QVPackedDataStreamWrapper writer(out);
            LinkInfo link;
            QVStream* w = writer.CreateWriteStreamForHandle(Handle(), link, kBlockPending, td);
            QVHandleStream in(tables[k],
                              TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput),
                              MemVPR());
            ElementHeadClass().Translate(in, *w, td);
            in.DetachDataHandle();
            writer.Finalize(w, link, kBlockPending, td);
            bullets.pictos.sizes[index] = out.GetMarker() - at;
            if (index < 4)
                bullets.pictos.offsets[index + 1] = out.GetMarker() - first;   // where a next one would begin
        }
        const int32_t end = out.GetMarker();
        out.SetMarker(headAt, kStreamFromStart);
        ABulletDataClass().WriteBaseData(bullets, out, td);
        out.SetMarker(end, kStreamFromStart);
        out.EndStructIO();
        out.EndStructIO();
        h.rulerSize.WriteNewValue(out.GetMarker() - rulerStart);
        out.EndStructIO();
        for (char c : std::string("Hello"))
            out << static_cast<uint8_t>(c);
        out << uint8_t{0};
        return HandleBytes(out.DetachDataHandle());
    }
};

}  // namespace fileio_test
