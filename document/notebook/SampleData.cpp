// SampleData.cpp - the 'WSTR' sample data pasted at the top-left of a sheet.
#include "document/notebook/SampleData.h"

#include "UI_Sources/UIFile/CellText.h"
#include "core/ResourceStrings.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/resources/Resources.h"

#include <cstring>
#include <string>

namespace {

constexpr ResType kSampleDataType = FOUR_CHAR_CODE("WSTR");
constexpr size_t kSampleHeader = 2;   // the stored byte count, not read: the resource's size says it

// The sample's bytes as UTF-8: decoded with the encoding that fits them best, a character that does not
// convert given as "?".
std::string SampleText(const uint8_t* bytes, size_t length)
{
    const TextEncoding encoding = GetBestEncodingForText(bytes, uint32_t(length));
    std::u16string units;
    if (!toolbox_intl::DecodeText(encoding, bytes, length, units, true)) {
        units.clear();
        for (size_t i = 0; i < length; i++)
            units.push_back(bytes[i] < 0x80 ? char16_t(bytes[i]) : u'?');
    }
    for (char16_t& c : units)
        if (c == 0xFFFD)
            c = u'?';
    return toolbox_intl::UTF8FromUTF16(units);
}

}  // namespace

void PasteSampleData(int16_t resourceID, int16_t updateView)
{
    Handle resource = GetResource(kSampleDataType, resourceID);
    if (!resource)
        return;
    DetachResource(resource);
    const Size size = GetHandleSize(resource);
    std::string text;
    if (size > Size(kSampleHeader))
        text = SampleText(reinterpret_cast<const uint8_t*>(*resource) + kSampleHeader, size_t(size) - kSampleHeader);
    DisposeHandle(resource);
    if (text.empty())
        return;
    Handle utf8 = NewHandle(Size(text.size()));
    if (!utf8)
        return;
    std::memcpy(*utf8, text.data(), text.size());
    Handle cells = TextToCell(utf8, '\t');
    DisposeHandle(utf8);
    if (!cells)
        return;
    const CellRect topLeft = {0, 0, 0, 0};
    MoveCellSelectionTo(&topLeft, true, true);
    PasteData(cells, updateView != 0, false);
    DisposeHandle(cells);
}
