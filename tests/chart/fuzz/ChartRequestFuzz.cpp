// ChartRequestFuzz.cpp - another program's chart request, as the clipboard brings it: any text gives a
// request whose texts end within their 64 bytes, whose sizes lie within +-32,767 and whose library name is
// taken only as a plain file name of the share folder's library folder; the frame it asks for stays within
// the coordinate range, and the cells after the line make a sound block.
//
// Input: the clipboard text.
#include "UI_Sources/UIFile/ChartRequestHeader.h"
#include "chart/objects/ChartRequests.h"
#include "core/CellBlock.h"
#include "toolbox/resources/ShareFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = OpenApplicationResFile() >= 0;
    if (!ready)
        std::abort();
    Handle text = NewHandle(Size(size));
    if (!text)
        return 0;
    if (size)
        std::memcpy(*text, data, size);
    ExternChartRequestRec request{};
    Handle cells = ExtenalToCell(text, &request);
    DisposeHandle(text);
    if (!cells)
        return 0;
    Check(CellSanity(cells) == noErr);
    DisposeHandle(cells);
    for (const char* field : {request.templateName, request.note, request.fontName, request.library})
        Check(std::memchr(field, 0, 64) != nullptr);
    Check(request.width >= -32767 && request.height >= -32767 && request.fontSize >= -32767);
    std::string path;
    if (ChartRequestLibraryPath(request.library, &path)) {
        const std::string name(request.library);
        Check(!name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
              name.find("..") == std::string::npos);
        Check(path == ShareFolderPath() + "/Libraries/" + name);
    }
    XData = request;
    LargeRectRec frame{0, 0, 100 * 256, 100 * 256};
    MakeUserRequestPlotFrame(kChartTypeColumn, &frame);
    Check(frame.right >= 0 && frame.right <= 32767 * 256 && frame.bottom >= 0 && frame.bottom <= 32767 * 256);
    XData = ExternChartRequestRec{};
    return 0;
}
