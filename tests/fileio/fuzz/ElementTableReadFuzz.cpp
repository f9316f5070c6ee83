// ElementTableReadFuzz.cpp - arbitrary bytes read as a stored element table, through the element-head
// translator, into memory; a table that reads is then drawn, walked and disposed of. Every failure must be an
// LException whose blocks the library memory manager releases; nothing may crash, overrun or loop.
//
// Input: byte 0 picks the stored form (bits 0-1: version-7 common file, version-6 common file, old big-endian
// Macintosh file, Windows version-5 file) and the drawing path (bit 6 QuickDraw, else Quartz); the rest is the
// stored table as a data fork holds it: the table, then its linked blocks in line.
#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "core/MemReserve.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "fileio/drawingrecords/ElementTables.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/text/TextConverter.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include "FuzzSupport.h"

#include <cstdlib>

using namespace QVIO;

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// What the application's start-up sets up for drawing, once for the run, and a small document window.
struct Drawing {
    Drawing()
    {
        Check(OpenApplicationResFile() >= 0);
        initQuartzCFMDrawing();
        Check(InstallDrawingFlippers() == noErr);
        Check(InstallChartFlippers() == noErr);
        SetupBeziers();
        Check(CreateHitPort() != nullptr);
        Check(LoadConfig() == noErr);
        InitDashes();
        InitPatterns();
        InitTheColors();
        Check(GutsInit() == noErr);
        InitPolyBuilder();
        InitChartGlobals();
        book.UseGreyColors();
    }
    test_support::WindowFixture window{0, Rect{40, 40, 160, 200}};
    test_support::NotebookFixture book{window};
};

Drawing* gDrawing = nullptr;

Drawing& TheDrawing()
{
    if (!gDrawing) {
        gDrawing = new Drawing;
        std::atexit([] {
            delete gDrawing;
            gDrawing = nullptr;
        });
    }
    return *gDrawing;
}

struct Form {
    TranslationParams params;
    VPRInfo vpr;
};

const Form kForms[4] = {
    {TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
     VPRInfo(kVersion7, kPlatformMac, kRepresentationFile)},
    {TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
     VPRInfo(kVersion6, kPlatformWin, kRepresentationFile)},
    {TranslationParams(kEndianBig, kFloatFormatExtended80, kAlign2, kStreamUsageInput),
     VPRInfo(kVersion5, kPlatformMac, kRepresentationFile)},
    {TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
     VPRInfo(kVersion5, kPlatformWin, kRepresentationFile)},
};

// Reads the stored table into memory; null when the translation failed (its blocks then released).
ElementTableHandle ReadTable(const std::string& path, const Form& form, size_t inputBytes)
{
    if (form.vpr.IsCommonFile())
        InstallTextConversionForCommonFiles();
    else
        InstallTextConversionForOldFiles();
    QVIOMemManager& memory = QVIOMemManager::Instance();
    memory.Initialize();
    memory.SetReadBudgetForInput(static_cast<int64_t>(inputBytes));
    Handle table;
    try {
        QVMTypeFileStream in(FileRef{path}, form.params, form.vpr);
        in.OpenDataFork(1);
        FileBlockClass::SetFirstBlockProcessed();   // inside a document: every block has its header
        QVHandleStream out(MacMemoryParams(), MacMemoryVPR());
        TranslationData td;
        ElementHeadClass().Translate(in, out, td);
        table = out.DetachDataHandle();
        in.CloseDataFork();
    } catch (const LException&) {
        memory.CleanUp();
        table = Handle();
    }
    memory.ClearReadBudget();
    return ElementTableHandle(table);
}

// Class procedures are not stored: each slot gets its type's class again, in nested tables too, as the
// document's linking does after a read.
void InstallClasses(ElementTableHandle table, int depth)
{
    if (depth > kMaxTableNesting || !IsElementTable(table))
        return;
    for (int16_t i = 0; i < (*table)->capacity; ++i) {
        ProcPtr classProc{};
        if (uint8_t(ElementAt(table, i)->type) != kDrawingTypeFree)
            ToolToClass(ElementAt(table, i)->type, &classProc);
        ElementAt(table, i)->classProc = classProc;
        const ElementRec* e = ElementAt(table, i);
        if (e->flags & kElemFlagGroupTable)
            InstallClasses(ElementTableHandle(e->data), depth + 1);
        if (HoldsSubTable(e->flags))
            InstallClasses(ElementTableHandle(ElementAt(table, i)->subTable), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool booted = [] {
        MemBoot();
        TheDrawing();
        return true;
    }();
    (void)booted;
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    fuzz_support::TempInput input(data + 1, size - 1);
    ElementTableHandle table = ReadTable(input.Path(), kForms[mode & 3], size - 1);
    if (!table)
        return 0;
    InstallClasses(table, 0);
    Drawing& drawing = TheDrawing();
    const DocWindow window = drawing.window.window;
    drawing.window.State().classData = table;
    const auto path = (mode & 0x40) ? render_support::DrawPath::QuickDraw : render_support::DrawPath::Quartz;
    const OSErr status = render_support::DrawElementTable(window, table, path);
    Check(status == noErr || status == kElemTableDamaged);
    const int16_t count = CountTable(table, 0);
    Check(count >= 0 && count <= ((*table)->capacity > 0 ? (*table)->capacity : 0));
    drawing.window.State().classData = nullptr;
    DeleteATable(window, table, 0);
    return 0;
}
