// BaseTableFuzz.cpp - the chart advisor's table file, damaged, and the data measures and answers it is
// scored with: a table is taken only whole and sound (a count that agrees with the size, at most 77 rows,
// row 14 present, operators 0-9, chart types 1-76), nothing is read past it, and scoring any measures and
// answers over the collected templates gives at most ten suggestions that name templates of the collection
// within a quarter of the best score.
//
// Input: 28 bytes of data measures (ChartDataInfo as it lies in memory), 14 bytes of answers
// (ChartAdvisorSettings), then the table file's bytes.
#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "toolbox/resources/ShareFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = OpenApplicationResFile() >= 0 && CollectAllChartTemplates(FilterText, 0) == 1;
    if (!ready)
        std::abort();
    constexpr size_t kHead = sizeof(ChartDataInfo) + sizeof(ChartAdvisorSettings);
    if (size < kHead)
        return 0;
    ChartDataInfo measures{};
    ChartAdvisorSettings answers{};
    std::memcpy(&measures, data, sizeof measures);
    std::memcpy(&answers, data + sizeof measures, sizeof answers);
    // The table's bytes in a block of their own, so a read past them is caught.
    const size_t tableSize = size - kHead;
    std::vector<uint8_t> table(data + kHead, data + size);
    DeleteChartAdvisor();
    const int16_t refused = ReadBaseChartTable(table.empty() ? nullptr : table.data(), int32_t(tableSize));
    if (refused) {
        Check(numOfBaseChartTypes == 0 && !bctaHdl);
        return 0;
    }
    Check(numOfBaseChartTypes > kFallbackRow && numOfBaseChartTypes <= kMaxBaseRows &&
          tableSize == 2 + sizeof(BaseChartAttrRec) * size_t(numOfBaseChartTypes));
    Check(BaseTableUsable(&(*bctaHdl)[0], numOfBaseChartTypes));
    if (!InitChartAdvisor())
        return 0;
    cadi = measures;
    CalcChartAdvisor(&answers, 0);
    Check(numOfChartTypes == ChartFiller.count);
    if (answers.answers[0] >= 0) {
        Check(numOfSuggestions >= 0 && numOfSuggestions <= kMaxSuggestions);
        for (int16_t i = 0; i < numOfSuggestions; ++i) {
            Check(sugChartIndex[i] >= 0 && sugChartIndex[i] < ChartFiller.count);
            Check(sugChartScores[i] != 0 && sugChartScores[i] >= sugChartScores[0] / 4);
        }
    }
    const int16_t shown = SortPlotGallery(&answers);
    Check(shown >= 0 && shown <= numOfChartTypes);
    DeleteChartAdvisor();
    return 0;
}
