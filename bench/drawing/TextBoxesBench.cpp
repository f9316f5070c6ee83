// TextBoxesBench.cpp - a page of 200 text boxes, each ten words of rich text (a bold word among them), drawn
// into a 1224 x 1584 world (a Letter page at 200 %) through the page's element walk, beside the same page with
// the texts as chart labels (the label path). Goal: the text boxes take at most 1.3 times the labels' time.
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/LabelText.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "text/TextElementClass.h"
#include "text/richtext/AttributedText.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Both kinds of page hold this many elements, and Run multiplies it by the iterations, so the
// items-per-second figures of the two benchmarks compare directly.
constexpr int kBoxes = 200;
constexpr int kWidth = 1224, kHeight = 1584;   // pixels: a Letter page at 200 %
// Element coordinates are in 1/256 point: a box 14 points high spans 14 * 256 = 3584 units.
constexpr int32_t kPt = 256;

const char* const kWords[] = {"quarterly", "revenue", "grew", "in", "every", "region", "while", "costs",
                              "held", "steady", "the", "forecast", "for", "next", "year", "is", "bright"};

// Text k starts at word 3k modulo 17 and wraps round the list: k = 5 starts at index 15 and reads
// "is bright quarterly revenue ...". As 3 and 17 share no factor, 17 different texts come up
// before the first returns.
std::string TenWords(int k)
{
    std::string s;
    for (int w = 0; w < 10; ++w)
        s += std::string(w ? " " : "") + kWords[(k * 3 + w) % (sizeof kWords / sizeof *kWords)];
    return s;
}

int16_t Helvetica()
{
    int16_t family = 0;
    // A Pascal string: the leading byte is the length, 9, and must change with the name.
    const unsigned char name[] = "\x09Helvetica";
    GetFNum(name, &family);
    return family;
}

// Ten words in 9 points, the third bold, as the box's rich text.
void SetRichText(ElementRec* e, int k)
{
    AttributedText rich;
    RichAttributes plain;
    plain.size = 9;
    RichAttributes bold = plain;
    bold.traits = kRichBold;
    for (int w = 0; w < 10; ++w) {
        // The same indexing as in TenWords, so box k and label k show the same characters. The
        // space belongs to the word after it, so the bold run begins with its space.
        const std::string word = std::string(w ? " " : "") + kWords[(k * 3 + w) % (sizeof kWords / sizeof *kWords)];
        rich.Append(std::u16string(word.begin(), word.end()), w == 2 ? bold : plain);
    }
    const std::string rtf = WriteRTF(rich);
    TXHandle text = ExtractTX(0, e, 0);
    if (!text)
        return;
    // The extra byte holds the closing zero. Resizing can move the block, so the text pointer is
    // fetched again from the handle below rather than kept across this call.
    SetHandleSize((**text).hText, Size(rtf.size() + 1));
    std::memcpy(*(**text).hText, rtf.data(), rtf.size());
    (*(**text).hText)[rtf.size()] = 0;
    TXSettleRichText(text);
    // The element's old data is disposed only once the packed replacement exists; if packing
    // yields nothing, the element keeps what it had. The unpacked record is disposed in either
    // case.
    if (Handle packed = TXPack(text)) {
        DisposeHandle(e->data);
        e->data = packed;
    }
    TXDispose(text);
}

// A window at 200 % whose table holds the page: 200 boxes or 200 labels of the same texts, in a grid of four
// columns.
struct Page {
    // Members are made in this order: the resource file is open before the fixtures are built, and
    // the notebook fixture needs the window fixture above it.
    int16_t resources = OpenApplicationResFile();
    test_support::WindowFixture shown;
    test_support::NotebookFixture book{shown};
    DocWindow window = shown.window;
    WStateHandle state = shown.state;
    ElementTableHandle table;

    explicit Page(bool boxes)
    {
        book.UseGreyColors();
        SetQuartzAvailable(1);
        (**state).scale = 0x00020001;
        MakeNewElemTable(&table, 0);
        (**state).classData = table;
        for (int k = 0; k < kBoxes; ++k) {
            // Box 5 stands in row 1, column 1: top 35 points, left 160. The last, 199, has its top
            // at 755 and its left at 460, so with 14 by 145 points it ends at 769 and 605, inside
            // a 792 x 612 page. Steps of 15 and 150 points keep neighbours from overlapping.
            const int32_t top = (20 + (k / 4) * 15) * kPt, left = (10 + (k % 4) * 150) * kPt;
            const std::string text = TenWords(k);
            if (boxes) {
                const int16_t i = MakeNewElement(window, table, kDrawingTypeTX, ProcedureID(TXClass));
                ElementAt(table, i)->bounds = ElementAt(table, i)->defRect = {top, left, top + 14 * kPt, left + 145 * kPt};
                ElementAt(table, i)->attr.graphic.fillPattern = ElementAt(table, i)->attr.graphic.linePattern = 1;
                InitATXClassObject(window, table, i, "");
                SetRichText(ElementAt(table, i), k);
            } else {
                ProcPtr proc = 0;
                ToolToClass(kDrawingTypeLabel, &proc);
                const int16_t i = MakeNewElement(window, table, kDrawingTypeLabel, proc);
                // Font size and grid place match the rich text boxes, so that the two pages differ
                // in how the text is drawn and not in how much of it there is.
                ElementAt(table, i)->attr.text.font = Helvetica();
                ElementAt(table, i)->attr.text.size = 9;
                ElementAt(table, i)->attr.text.color = 1;
                ElementAt(table, i)->attr.text.option2 = 1;   // no box
                AddChartLabel(table, text, i, 0);
                OffsetLabel(ElementAt(table, i), left, top);
            }
        }
    }
    // This body runs before the members are destroyed, so the window is still there for
    // DeleteATable. The window state lets go of the table first and so never points at a deleted
    // one.
    ~Page()
    {
        (**state).classData = Handle();
        DeleteATable(window, table, 0);
        if (resources >= 0)
            CloseResFile(resources);
    }
    // Draws one full frame into the world and puts back the port, the device and LUpdateRect
    // afterwards, so that each call starts from the same state.
    void Draw(GWorldPtr world)
    {
        CGrafPtr savedPort;
        GDHandle savedDevice;
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        Rect bounds = {0, 0, kHeight, kWidth};
        EraseRect(&bounds);
        CGContextRef context = nullptr;
        QDBeginCGContext(world, &context);
        (**state).quartzContext = context;
        (**state).quartzPort = world;
        // LUpdateRect is shared outside this class, so its value is saved and restored round the
        // walk. It is set to cover the whole world, which takes in every row of the grid.
        const LargeRectRec was = LUpdateRect;
        LUpdateRect = {0, 0, kHeight * kPt, kWidth * kPt};
        UpdateATable(window, table);
        LUpdateRect = was;
        (**state).quartzContext = nullptr;
        (**state).quartzPort = nullptr;
        // The state's context and port are cleared before the context ends, so nothing can reach
        // it through the window later. Flushing inside Draw counts any pending drawing in the
        // timed frame.
        CGContextFlush(context);
        QDEndCGContext(world, &context);
        SetGWorld(savedPort, savedDevice);
    }
};

void Run(benchmark::State& state, bool boxes)
{
    // Building the page and the world stays outside the timed loop; only Draw is measured.
    Page page(boxes);
    Rect bounds = {0, 0, kHeight, kWidth};
    GWorldPtr world = nullptr;
    NewGWorld(&world, 32, &bounds, CTabHandle(), nullptr, 0);
    page.Draw(world);   // once before timing: what the page keeps between drawings is made
    for (auto _ : state)
        page.Draw(world);
    DisposeGWorld(world);
    state.SetItemsProcessed(state.iterations() * kBoxes);
}

void BM_TextBoxesPage(benchmark::State& state) { Run(state, true); }
void BM_ChartLabelsPage(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_TextBoxesPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLabelsPage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
