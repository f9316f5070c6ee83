// FormulaConverterTest.cpp - the column-formula callbacks the cell translators call.
#include "fileio/formulas/FormulaConverter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace QVIO;

namespace {

// Stands for the application's calculation list: one formula handle per (column, sheet id).
struct CalcListStub {
    // Get logs every lookup here, found or not, so the test can check how many calls arrived and
    // in what argument order.
    std::vector<std::pair<int, int>> asked;
    std::vector<std::pair<std::pair<int, int>, Handle>> stored;

    Handle Get(int column, int sheet)
    {
        asked.push_back({column, sheet});
        // One pair has a formula; for the others the default Handle tests false, which the loop in
        // the test takes as "no formula".
        return column == 3 && sheet == 12 ? Handle::FromId(77) : Handle();
    }
    void Set(int column, int sheet, Handle formula) { stored.push_back({{column, sheet}, formula}); }
};

}  // namespace

TEST(FormulaConverterTest, InstalledCallbacksReceiveColumnAndSheetAndEmptyOnesDoNothing)
{
    FormulaConverter& converter = FormulaConverter::Instance();
    // Empty callbacks go in first, so the two checks below do not depend on what was bound before
    // the test ran.
    QVIOLibSetColumnFormulaSetterForRead(ColumnFormulaSetter());
    QVIOLibSetColumnFormulaGetterForWrite(ColumnFormulaGetter());
    EXPECT_FALSE(converter.ApplicationGetFormulaForColumnInSheet(3, 12));
    converter.ApplicationSetFormulaForColumnInSheet(3, 12, Handle::FromId(5));   // dropped, no crash

    CalcListStub calc;
    QVIOLibSetColumnFormulaGetterForWrite(ColumnFormulaGetter(&calc, &CalcListStub::Get));
    QVIOLibSetColumnFormulaSetterForRead(ColumnFormulaSetter(&calc, &CalcListStub::Set));
    int found = 0;
    // Both ends count: columns 0 to 255 make 256 lookups, the last of them {255, 12}, and column 3
    // alone yields a handle.
    for (int column = 0; column <= 255; ++column)
        if (Handle h = converter.ApplicationGetFormulaForColumnInSheet(column, 12)) {
            EXPECT_EQ(column, 3);
            EXPECT_EQ(h.Id(), 77u);
            ++found;
        }
    EXPECT_EQ(found, 1);
    ASSERT_EQ(calc.asked.size(), 256u);
    EXPECT_EQ(calc.asked.back(), (std::pair<int, int>{255, 12}));

    // Column and sheet differ, so a swapped pair would be stored as {4, 7} and fail below.
    converter.ApplicationSetFormulaForColumnInSheet(7, 4, Handle::FromId(9));
    ASSERT_EQ(calc.stored.size(), 1u);
    EXPECT_EQ(calc.stored[0].first, (std::pair<int, int>{7, 4}));
    EXPECT_EQ(calc.stored[0].second.Id(), 9u);

    // Leave nothing bound to this test's stack frame.
    QVIOLibSetColumnFormulaSetterForRead(ColumnFormulaSetter());
    QVIOLibSetColumnFormulaGetterForWrite(ColumnFormulaGetter());
}
