// ElementTableReadFuzz.cpp - arbitrary bytes read as a stored element table, through the element-head
// translator, into memory; a table that reads is then drawn, walked and disposed of. Every failure must be an
// LException whose blocks the library memory manager releases; nothing may crash, overrun or loop.
//
// The stored bytes are read from memory through a file stream's block protocol (no file is made per input).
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

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

// A file stream over the input bytes: linked blocks lie in line, as in a data fork.
class InputFileStream : public QVFileStream {
public:
    InputFileStream(const uint8_t* data, size_t size, const TranslationParams& params, const VPRInfo& vpr)
        : QVFileStream(params, vpr), data_(data)
    {
        length_ = static_cast<int32_t>(size);
    }
    int32_t GetBytes(void* p, int32_t& count) override { return Copy(p, count, CalculatePadBytes(count, false)); }
    int32_t GetBytesNoAlignment(void* p, int32_t& count) override { return Copy(p, count, 0); }

private:
    int32_t Copy(void* p, int32_t& count, int32_t pad)
    {
        if (count <= 0) {
            count = 0;
            return 0;
        }
        mark_ = std::min(length_, mark_ + pad);
        int32_t status = 0;
        if (count > length_ - mark_) {
            count = length_ - mark_;
            status = kQVErrReadPastEnd;
        }
        if (count > 0)
            std::memcpy(p, data_ + mark_, static_cast<size_t>(count));
        mark_ += count;
        return status;
    }
    const uint8_t* data_;
};

// Reads the stored table into memory; null when the translation failed (its blocks then released).
ElementTableHandle ReadTable(const uint8_t* data, size_t size, const Form& form)
{
    if (form.vpr.IsCommonFile())
        InstallTextConversionForCommonFiles();
    else
        InstallTextConversionForOldFiles();
    QVIOMemManager& memory = QVIOMemManager::Instance();
    memory.Initialize();
    memory.SetReadBudgetForInput(static_cast<int64_t>(size));
    Handle table;
    try {
        InputFileStream in(data, size, form.params, form.vpr);
        FileBlockClass::SetFirstBlockProcessed();   // inside a document: every block has its header
        QVHandleStream out(MacMemoryParams(), MacMemoryVPR());
        TranslationData td;
        ElementHeadClass().Translate(in, out, td);
        table = out.DetachDataHandle();
    } catch (const LException&) {
        memory.CleanUp();
        table = Handle();
    }
    memory.ClearReadBudget();
    return ElementTableHandle(table);
}

// Class procedures are not stored: each slot gets its type's class again, in nested tables too, as the
// document's linking does after a read. Placed PostScript gets none: it is rendered by a child process,
// which is not what this target reads, and would take most of each run's time.
void InstallClasses(ElementTableHandle table, int depth)
{
    if (depth > kMaxTableNesting || !IsElementTable(table))
        return;
    for (int16_t i = 0; i < (*table)->capacity; ++i) {
        ProcPtr classProc{};
        const int16_t type = ElementAt(table, i)->type;
        if (uint8_t(type) != kDrawingTypeFree && type != kDrawingTypeEPS)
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
    ElementTableHandle table = ReadTable(data + 1, size - 1, kForms[mode & 3]);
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
