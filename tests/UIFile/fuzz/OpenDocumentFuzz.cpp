// OpenDocumentFuzz.cpp - any bytes opened as the Open command opens a document, the whole way after the read:
// the file identified and read, the notebook's older parts converted, its windows, pages, print records,
// backgrounds, outline and data links linked, and the document closed again. Nothing may crash, overrun or
// leave the document half open: a refused file leaves no document, an opened one has sound cell blocks and
// closes with its windows.
//
// Input: byte 0 bit 0 set: the file as it stands (an older document's data fork, or anything else); clear: the
// rest is the "Contents" stream of a compound document, written into one as a save writes it.
#include "UI_Sources/UIFile/NavServices.h"
#include "chart/objects/ChartObjects.h"
#include "core/CellBlock.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "fileio/streams/CompoundFileStream.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowTable.h"
#include "shell/Startup.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

int OpenDocuments()
{
    int n = 0;
    for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i))
        ++n;
    return n;
}

bool WriteCompound(const std::string& path, const uint8_t* data, size_t size)
{
    using namespace QVIO;
    const TranslationParams params(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageOutput);
    try {
        QVStructuredStorageStream out(FileRef{path}, params, VPRInfo(kVersion7, kPlatformMac, kRepresentationFile));
        out.OpenDataFork(2);
        int32_t count = static_cast<int32_t>(size);
        if (count > 0 && out.PutBytesNoAlignment(data, count) != 0)
            return false;
        out.MarkWriteComplete();
        out.CloseDataFork();
    } catch (const LException&) {
        return false;
    }
    return true;
}

}  // namespace

// libFuzzer looks each feature an execution reaches up in its list of rare features, and trims that list only
// once its most frequent entry was seen 255 times. An open reaches some 30,000 features, so in a worker's first
// minutes the list ran to thousands and the lookups took up to half of each execution. Counting a feature seen
// more than 8 times as abundant keeps the list short. Flags given on the command line come after this one and
// win.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static char abundant[] = "-entropic_feature_frequency_threshold=8";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, abundant);   // after the program's name
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    static const bool started = [] {
        static test_support::ScratchFolder settings("open-fuzz-settings");
        ::setenv("XDG_CONFIG_HOME", settings.Path().c_str(), 1);
        // A small screen: every input makes and draws whole windows, and drawing a full-screen window's
        // cells, rulers and controls pixel by pixel took most of each execution.
        const ScreenDeviceRec screen = {{0, 0, 240, 320}, 32, false, 22};
        return HeadlessSetScreens(&screen, 1) == noErr && InitSystem(StartupScope::kWithoutUserState) == 1;
    }();
    Check(started);
    ShowNoWindows = 1;
    gWriteUnshownAlerts = false;
    static const test_support::ScratchFolder folder("open-fuzz");
    const std::string path = folder.Path("document.qv7");
    std::remove(path.c_str());
    if (data[0] & 1) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        Check(file != nullptr);
        Check(size == 1 || std::fwrite(data + 1, 1, size - 1, file) == size - 1);
        std::fclose(file);
    } else if (!WriteCompound(path, data + 1, size - 1)) {
        return 0;
    }
    const int before = OpenDocuments();
    FileParamRec record{};
    Check(FSPathMakeFSSpec(path.c_str(), &record.spec) == noErr);
    DataWindClass(kMsgGetFilingInfo, 0, &record);
    record.utf8Name[0] = 12;
    std::memcpy(record.utf8Name + 1, "document.qv7", 12);
    if (!LoadNotebook(&record)) {
        Check(OpenDocuments() == before);   // a refused file leaves no document behind
        return 0;
    }
    Check(OpenDocuments() == before + 1);
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; i < NotebookHeader(notebook)->sheetCount; ++i)
        if (const SheetRec* sheet = NotebookSheetAt(notebook, i);
            sheet && !(sheet->flags & kSheetFlagsNotData) && IsValidHdl(sheet->content))
            Check(CellSanity(sheet->content) == noErr);
    if (const DocWindow window = GetCurrentDocumentWindow(); window && GetWindowState(window))
        DataWindClass(kMsgClose, window, nullptr);
    if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
        DisposeWindow(gSharedDrawingWindow);
    gSharedDrawingWindow = 0;
    Check(OpenDocuments() == before);
    return 0;
}
