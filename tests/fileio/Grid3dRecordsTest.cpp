// Grid3dRecordsTest.cpp - the wall-grid records of 3-D charts (parts 254 and 255) in a common file: both
// 46 bytes with their face masks, and a minor grid stored by older documents as a 30-byte graphic read as
// one.
#include "ChartRecordsSupport.h"

#include "chart/engine/ChartTypes.h"
#include "fileio/chartrecords/ChartPartDispatch.h"

#include <gtest/gtest.h>

using namespace QVIO;
using namespace chart_records_test;

namespace {

Result Dispatch(int16_t id, const Bytes& item, const Kind& from, const Kind& to)
{
    return RunThrough([&](QVStream& in, QVStream& out, TranslationData& td) {
        TranslateChartElement(id, static_cast<int32_t>(item.size()), in, out, td);
    }, item, from, to);
}

// A little-endian field of a common file.
template <typename T>
T Field(const Bytes& b, size_t at)
{
    T value = 0;
    for (size_t i = sizeof(T); i-- > 0;)
        value = T((value << 8) | b[at + i]);
    return value;
}

Bytes GridRecord()
{
    Bytes grid(46, 0);
    grid[0] = 1;     // fill pattern
    grid[3] = 112;   // line colour
    const uint32_t flags = 0x10;
    std::memcpy(grid.data() + 30, &flags, sizeof flags);
    const int16_t masks[6] = {0x3, 0xC, 0x30, 0x1, 0x3F, 0x22};
    std::memcpy(grid.data() + 34, masks, sizeof masks);
    return grid;
}

TEST(Grid3dRecords, MajorAndMinorGridsKeepTheirFaceMasks)
{
    const Bytes grid = Dispatch(kPart3dGrid, GridRecord(), Memory(), Memory()).written;
    ASSERT_EQ(grid.size(), 46u);
    for (const int16_t part : {int16_t(kPart3dGrid), int16_t(kPartGraphicElement255)}) {
        const Result file = Dispatch(part, grid, Memory(), Common());
        EXPECT_EQ(file.written, Dispatch(kPart3dGrid, grid, Memory(), Common()).written) << part;
        // The masks end the record, after the graphic and the flag word.
        const size_t n = file.written.size();
        ASSERT_GE(n, 12u) << part;
        const int16_t want[6] = {0x3, 0xC, 0x30, 0x1, 0x3F, 0x22};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(Field<int16_t>(file.written, n - 12 + 2 * size_t(k)), want[k]) << part << " wall " << k + 1;
        EXPECT_EQ(Field<uint32_t>(file.written, n - 16), 0x10u) << part;
        const Result back = Dispatch(part, file.written, Common(), Memory());
        EXPECT_EQ(back.written, grid) << part;
        EXPECT_EQ(back.consumed, int32_t(n)) << part;
    }
}

TEST(Grid3dRecords, AnOlderThirtyByteMinorGridIsReadAsItsGraphic)
{
    const Bytes graphic = Dispatch(kPartGraphicElement41, Bytes(30, 9), Memory(), Memory()).written;
    const Result file = Dispatch(kPartGraphicElement255, graphic, Memory(), Common());
    EXPECT_EQ(file.written, Dispatch(kPartGraphicElement41, graphic, Memory(), Common()).written);
    const Result back = Dispatch(kPartGraphicElement255, file.written, Common(), Memory());
    EXPECT_EQ(back.written, graphic) << "30 bytes: the masks read as none, the minor grid's own default";
}

}  // namespace
