// ShowValuePlacementTest.cpp - where a value label lands against its bar, every cell of the placement table:
// each value edge (top, left, bottom, right), each rotation (flat, a quarter turn either way, a half turn)
// and each placement (outside the value end, inside it, centred, at the base), with the alignment each cell
// gives. The label is measured with its descent, so the cells that leave the descent out are told apart.
#include "chart/engine/ShowValues.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/support/FixedAdvanceFont.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

constexpr uint32_t kQuarterTurn = kElemFlagTurned | kElemFlagRightAngleTurn;
constexpr uint8_t kAtTheBase = 0;   // any placement byte other than 3, 4, 5 and 20

// One 12-point label "1234567890" in a table of its own, current as theEHH, on a column chart.
struct PlacedLabel {
    PlacedLabel()
    {
        savedType = theChartType;
        theChartType = 2;
        EXPECT_EQ(MakeNewElemTable(&theEHH, 0), 1);
        index = NewChartElement(kDrawingTypeLabel);
        ElementAt(theEHH, index)->attr.text = FixedAdvanceText(12);
        EXPECT_EQ(AddChartLabel(theEHH, "1234567890", index, 1), noErr);
    }
    ~PlacedLabel()
    {
        (*theEHH)->listsOwned = 1;
        DeleteATable(0, theEHH, 0);
        theEHH = nullptr;
        theChartType = savedType;
    }
    const ElementRec& Label() const { return *ElementAt(theEHH, index); }
    int16_t index = -1;
    int16_t savedType = 0;
};

// Coordinates of one direction: a flat label's (top, bottom) or (left, right) in a and b; a turned label's
// corners P1, P2, P3 in a, b and c.
struct Span {
    int32_t a, b, c;
};

// Across the bar, by rotation (index 1-4).
struct Across {
    int16_t rotation;
    Span span;
};

// Along the bar, by edge, rotation and placement, and the alignment byte the cell gives.
struct Along {
    int16_t edge, rotation;
    uint8_t placement;
    Span span;
    uint8_t alignment;
};

TEST(SetShowValue, EveryCellOfThePlacementTable)
{
    // A bar large enough for the label in every direction, so that nothing placed inside is moved out.
    const LargeRectRec bar{20000, 10000, 60000, 70000};
    const int32_t t = bar.top, l = bar.left, b = bar.bottom, r = bar.right;
    const int32_t cx = (l + r) / 2, cy = (t + b) / 2, g = 512;

    // The label's width, height and descent as placement sees them.
    int32_t W = 0, H = 0, d = 0;
    {
        PlacedLabel label;
        LabelTextRec header{};
        ASSERT_EQ(GetLabelRec(label.index, &header), noErr);
        ASSERT_EQ(ShrinkWrap(label.index, 0), noErr);
        W = label.Label().defRect.right;
        H = label.Label().defRect.bottom;
        d = header.descent;
    }
    ASSERT_GT(d, 0);
    ASSERT_LT(W, b - t - 2 * g);

    // Positions 0 and 2: horizontal coordinates across the bar.
    const Across acrossColumn[] = {
        {1, {cx - W / 2, cx - W / 2 + W, 0}},
        {4, {cx - (H - d) / 2, cx - (H - d) / 2, cx - (H - d) / 2 + H}},
        {3, {cx - W / 2 + W, cx - W / 2, cx - W / 2 + W}},
        {2, {cx + (H - d) / 2, cx + (H - d) / 2, cx + (H - d) / 2 - H}},
    };
    // Positions 1 and 3: vertical coordinates across the bar.
    const Across acrossBar[] = {
        {1, {cy - (H - d) / 2, cy - (H - d) / 2 + H, 0}},
        {4, {(t + b + W) / 2, (t + b + W) / 2 - W, (t + b + W) / 2}},
        {3, {(t + b + H - d) / 2, (t + b + H - d) / 2, (t + b + H - d) / 2 - H}},
        {2, {(t + b + W) / 2 - W, (t + b + W) / 2, (t + b + W) / 2 - W}},
    };
    const int32_t midW = (t + b - W) / 2;          // a turned label centred along a column
    const int32_t midH = cy - (H + d) / 2;         // a half-turned label centred along a column
    const int32_t midX = (l + r - W) / 2;          // a flat label centred along a bar
    const int32_t midXW = (l + r + W) / 2;         // a half-turned label centred along a bar
    const int32_t midXH = cx - (H - d) / 2;        // a label turned upward centred along a bar
    const int32_t midXD = (l + r - H - d) / 2;     // a label turned downward centred along a bar
    const Along along[] = {
        // Value end at the top.
        {kEdgeTop, 1, 5, {t - g - H, t - g, 0}, 2},
        {kEdgeTop, 1, 4, {t + g, t + g + H, 0}, 2},
        {kEdgeTop, 1, 3, {cy - (H - d) / 2, cy - (H - d) / 2 + H, 0}, 2},
        {kEdgeTop, 1, kAtTheBase, {b - g - H, b - g, 0}, 2},
        {kEdgeTop, 4, 5, {t - g, t - g - W, t - g}, 1},
        {kEdgeTop, 4, 4, {t + g + W, t + g, t + g + W}, 4},
        {kEdgeTop, 4, 3, {midW + W, midW, midW + W}, 2},
        {kEdgeTop, 4, kAtTheBase, {b - g, b - g - W, b - g}, 1},
        {kEdgeTop, 3, 5, {t - g, t - g, t - g - H}, 2},
        {kEdgeTop, 3, 4, {t + g + H, t + g + H, t + g}, 2},
        {kEdgeTop, 3, 3, {midH + H, midH + H, midH}, 2},
        {kEdgeTop, 3, kAtTheBase, {b - g, b - g, b - g - H}, 2},
        {kEdgeTop, 2, 5, {t - g - W, t - g, t - g - W}, 4},
        {kEdgeTop, 2, 4, {t + g, t + g + W, t + g}, 1},
        {kEdgeTop, 2, 3, {midW, midW + W, midW}, 2},
        {kEdgeTop, 2, kAtTheBase, {b - g - W, b - g, b - g - W}, 4},
        // Value end at the bottom.
        {kEdgeBottom, 1, 5, {b + g, b + g + H, 0}, 2},
        {kEdgeBottom, 1, 4, {b - g - H, b - g, 0}, 2},
        {kEdgeBottom, 1, 3, {cy - H / 2, cy - H / 2 + H, 0}, 2},
        {kEdgeBottom, 1, kAtTheBase, {t + g, t + g + H, 0}, 2},
        {kEdgeBottom, 4, 5, {b + g + W, b + g, b + g + W}, 4},
        {kEdgeBottom, 4, 4, {b - g, b - g - W, b - g}, 1},
        {kEdgeBottom, 4, 3, {midW + W, midW, midW + W}, 2},
        {kEdgeBottom, 4, kAtTheBase, {t + g + W, t + g, t + g + W}, 4},
        {kEdgeBottom, 3, 5, {b + g + H, b + g + H, b + g}, 2},
        {kEdgeBottom, 3, 4, {b - g, b - g, b - g - H}, 2},
        {kEdgeBottom, 3, 3, {midH + H, midH + H, midH}, 2},
        {kEdgeBottom, 3, kAtTheBase, {t + g + H, t + g + H, t + g}, 2},
        {kEdgeBottom, 2, 5, {b + g, b + g + W, b + g}, 1},
        {kEdgeBottom, 2, 4, {b - g - W, b - g, b - g - W}, 4},
        {kEdgeBottom, 2, 3, {midW, midW + W, midW}, 2},
        {kEdgeBottom, 2, kAtTheBase, {t + g, t + g + W, t + g}, 1},
        // Value end at the right.
        {kEdgeRight, 1, 5, {r + g, r + g + W, 0}, 1},
        {kEdgeRight, 1, 4, {r - g - W, r - g, 0}, 4},
        {kEdgeRight, 1, 3, {midX, midX + W, 0}, 2},
        {kEdgeRight, 1, kAtTheBase, {l + g, l + g + W, 0}, 1},
        {kEdgeRight, 4, 5, {r + g, r + g, r + g + H}, 2},
        {kEdgeRight, 4, 4, {r - g - H, r - g - H, r - g}, 2},
        {kEdgeRight, 4, 3, {midXH, midXH, midXH + H}, 2},
        {kEdgeRight, 4, kAtTheBase, {l + g, l + g, l + g + H}, 2},
        {kEdgeRight, 3, 5, {r + g + W, r + g, r + g + W}, 4},
        {kEdgeRight, 3, 4, {r - g, r - g - W, r - g}, 1},
        {kEdgeRight, 3, 3, {midXW, midXW - W, midXW}, 2},
        {kEdgeRight, 3, kAtTheBase, {l + g + W, l + g, l + g + W}, 4},
        {kEdgeRight, 2, 5, {r + g + H, r + g + H, r + g}, 2},
        {kEdgeRight, 2, 4, {r - g, r - g, r - g - H}, 2},
        {kEdgeRight, 2, 3, {midXD + H, midXD + H, midXD}, 2},
        {kEdgeRight, 2, kAtTheBase, {l + g + H, l + g + H, l + g}, 2},
        // Value end at the left.
        {kEdgeLeft, 1, 5, {l - g - W, l - g, 0}, 4},
        {kEdgeLeft, 1, 4, {l + g, l + g + W, 0}, 1},
        {kEdgeLeft, 1, 3, {midX, midX + W, 0}, 2},
        {kEdgeLeft, 1, kAtTheBase, {r - g - W, r - g, 0}, 1},
        {kEdgeLeft, 4, 5, {l - g - H, l - g - H, l - g}, 2},
        {kEdgeLeft, 4, 4, {l + g, l + g, l + g + H}, 2},
        {kEdgeLeft, 4, 3, {midXH, midXH, midXH + H}, 2},
        {kEdgeLeft, 4, kAtTheBase, {r - g - H, r - g - H, r - g}, 2},
        {kEdgeLeft, 3, 5, {l - g, l - g - W, l - g}, 1},
        {kEdgeLeft, 3, 4, {l + g + W, l + g, l + g + W}, 4},
        {kEdgeLeft, 3, 3, {midXW, midXW - W, midXW}, 2},
        {kEdgeLeft, 3, kAtTheBase, {r - g, r - g - W, r - g}, 1},
        {kEdgeLeft, 2, 5, {l - g, l - g, l - g - H}, 2},
        {kEdgeLeft, 2, 4, {l + g + H, l + g + H, l + g}, 2},
        {kEdgeLeft, 2, 3, {midXD + H, midXD + H, midXD}, 2},
        {kEdgeLeft, 2, kAtTheBase, {r - g, r - g, r - g - H}, 2},
    };
    ASSERT_EQ(std::size(along), 64u);

    for (const Along& c : along) {
        const bool column = c.edge == kEdgeTop || c.edge == kEdgeBottom;
        Span across{};
        for (const Across& a : column ? acrossColumn : acrossBar)
            if (a.rotation == c.rotation)
                across = a.span;
        // Vertical and horizontal spans of the expected placement.
        const Span& v = column ? c.span : across;
        const Span& h = column ? across : c.span;

        PlacedLabel label;
        ShowValuesRec record{};
        record.position = c.placement;
        record.rotation = c.rotation;
        record.text.option2 = 1;   // placed on the text's ink: the descent counts
        ASSERT_EQ(SetShowValue(label.index, &bar, c.edge, &record), noErr);
        const ElementRec& e = label.Label();
        SCOPED_TRACE(testing::Message() << "edge " << c.edge << " rotation " << c.rotation << " placement "
                                        << int(c.placement));
        EXPECT_EQ(e.attr.text.alignment, c.alignment);
        if (c.rotation == 1) {
            EXPECT_EQ(e.flags & kQuarterTurn, 0u);
            EXPECT_EQ(e.defRect.top, v.a);
            EXPECT_EQ(e.defRect.bottom, v.b);
            EXPECT_EQ(e.defRect.left, h.a);
            EXPECT_EQ(e.defRect.right, h.b);
        } else {
            EXPECT_EQ(e.flags & kQuarterTurn, kQuarterTurn);
            EXPECT_EQ(e.defRect.top, v.a) << "P1";
            EXPECT_EQ(e.defRect.left, h.a) << "P1";
            EXPECT_EQ(e.defRect.bottom, v.b) << "P2";
            EXPECT_EQ(e.defRect.right, h.b) << "P2";
            EXPECT_EQ(e.origin.v, v.c) << "P3";
            EXPECT_EQ(e.origin.h, h.c) << "P3";
        }
    }
}

}  // namespace
