// DocumentReadFuzz.cpp - arbitrary bytes as the "Contents" stream of a compound document, read through
// ReadFile as the application opens a document. A read either fails with a negative code and releases
// every block it made, or hands out a notebook that passed the read's checks; such a notebook is saved
// again through WriteFile. Nothing may crash, overrun or pass the read budget.
#include "document/notebook/Notebook.h"
#include "fileio/documents/DocumentFile.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/text/TextConverter.h"

#include "FuzzSupport.h"

#include <cstdlib>
#include <cstring>
#include <string>

using namespace QVIO;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = (InstallTextConversionForCommonFiles(), true);
    (void)installed;
    test_support::ScratchFolder folder("fileio-docfuzz");
    const std::string path = folder.Path("input.qv7");
    const TranslationParams params(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageOutput);
    const VPRInfo vpr(kVersion7, kPlatformMac, kRepresentationFile);
    try {
        QVStructuredStorageStream out(FileRef{path}, params, vpr);
        out.OpenDataFork(2);
        int32_t count = static_cast<int32_t>(size);
        if (size > 0 && out.PutBytesNoAlignment(data, count) != 0)
            return 0;
        out.MarkWriteComplete();
        out.CloseDataFork();
    } catch (const LException&) {
        return 0;
    }
    QVIOMemManager& memory = QVIOMemManager::Instance();
    MFileHeaderStruct summary{};
    Handle document;
    const int32_t status = ReadFileAt(&document, &summary, FileRef{path});
    if (status != 0) {
        if (memory.RecordedHandleCount() != 0 || memory.RecordedPtrCount() != 0)
            std::abort();   // a failed read keeps nothing
        return 0;
    }
    NoteBookRec nb;
    std::memcpy(&nb, *document, sizeof nb);
    WriteFileAt(document, 0, FileRef{folder.Path("again.qv7")}, nb.sheetCount, nb.drawingCount, true, false);
    memory.CleanUp();
    return 0;
}
