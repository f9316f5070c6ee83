// LibraryItems.cpp - chart-library parts between their stored and memory forms (see the header).
#include "fileio/library/LibraryItems.h"

#include "fileio/chartrecords/ChartFormatAdapter.h"
#include "fileio/chartrecords/GatherRecords.h"
#include "fileio/drawingrecords/ElementTables.h"
#include "fileio/lists/ListClass.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/streams/LException.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/StreamUtils.h"
#include "fileio/text/TextConverter.h"

using namespace QVIO;

namespace {

// Converts one part of a library item at a time between its stored form and the memory form. The
// exported functions name the part and go through Native, which works out from the version code
// how a stored handle is laid out, or Library, which picks the layout to store. Both end in
// Convert, which wraps the two handles in streams and lets Translate choose the record class.
// After a successful Convert the given handle is gone and a new one is returned; after a failure
// the result is null and the given handle stays with the caller.
enum class Part { kChart, kData, kGather, kFont, kObject };

EVersion StoredVersion(int code)
{
    if (code <= 36)
        return kVersion3;
    return code == 38 ? kVersion6 : kVersion7;
}

const TranslationParams kMemoryIn(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput);
const TranslationParams kMemoryOut(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageOutput);
const VPRInfo kMemory(kVersion7, kPlatformMac, kRepresentationMemory);

void InstallText(EVersion version)
{
    if (version < kVersion6)
        InstallTextConversionForOldFiles();
    else
        InstallTextConversionForCommonFiles();
}

void Translate(Part part, QVStream& in, QVStream& out, const TranslationParams& sourceParams,
               const VPRInfo& sourceVpr, int32_t givenSize)
{
    TranslationData td;
    switch (part) {
    case Part::kChart:
        ListClass<ChartAdapter>().Translate(in, out, td);
        break;
    case Part::kData:
        ListClass<CellListAdapter>().Translate(in, out, td);
        break;
    case Part::kGather:
        ListClass<GatherAdapter>().Translate(in, out, td);
        break;
    case Part::kObject:
        PackedElementHeadClass().Translate(in, out, td);
        break;
    // The number of font records follows from the handle's size: if a record took 20 bytes, 60
    // would make 3 and 65 would throw. The record size depends on the source's packing and
    // version, so it is asked for with those, and testing it for zero first keeps the remainder
    // from dividing by zero.
    case Part::kFont: {
        const int32_t record = StreamUtils::GetSizeForAlignment(FileFontListClass::data{}, sourceParams, sourceVpr);
        if (record <= 0 || givenSize % record != 0)
            LException::Throw(kQVErrWrongItemSize, "font part not a whole number of records");
        for (int32_t n = givenSize / record; n > 0; --n)
            FileFontListClass().Translate(in, out, td);
        break;
    }
    }
}

// One translation from given (read with in/inVpr) into a new handle (written with out/outVpr). The given
// handle is disposed of only when the translation succeeded.
Handle Convert(Part part, Handle given, const TranslationParams& inParams, const VPRInfo& inVpr,
               const TranslationParams& outParams, const VPRInfo& outVpr)
{
    if (!given)
        return nullptr;
    try {
        QVIOMemManager::Instance().Initialize();
        // Text conversion follows the source's version, so a memory handle, which counts as
        // version 7, takes the common one.
        InstallText(inVpr.GetVersion());
        Handle made = QVIONewHandle(0);
        if (!made)
            LException::Throw(memFullErr);
        QVHandleStream source(given, inParams, inVpr);
        QVHandleStream destination(made, outParams, outVpr);
        // On failure only the source is detached: the destination stream still holds the new
        // handle and disposes of it.
        try {
            Translate(part, source, destination, inParams, inVpr, GetHandleSize(given));
        } catch (...) {
            source.DetachDataHandle();   // the caller keeps the given handle
            throw;
        }
        // Both streams must let go here, the source because the given handle is disposed of just
        // below, the destination because its handle is the result.
        source.DetachDataHandle();
        Handle result = destination.DetachDataHandle();
        DisposeHandle(given);
        return result;
    } catch (const LException&) {
        try {
            QVIOMemManager::Instance().CleanUp();
        } catch (...) {
        }
        return nullptr;
    }
}

Handle Native(Part part, Handle stored, int code, bool bigEndian, bool memoryImage = false)
{
    // Gather records of the older resource-file libraries are of the version-3 form.
    const EVersion version = part == Part::kGather && code == 38 ? kVersion3 : StoredVersion(code);
    const bool modern = code >= 70;
    // Cell lists of the older resource-file libraries are memory images, and so are the drawing objects of
    // layout files of version 8 when the caller says so; every other stored form is a file.
    const bool image = (part == Part::kData && version == kVersion6) || (part == Part::kObject && code == 38 && memoryImage);
    // Reals: doubles in an object memory image and in gather records before code 70, else 80-bit extended.
    const bool doubles = (part == Part::kObject && image) || (part == Part::kGather && !modern);
    // For code 38 a chart is a version-6 file with extended reals, a cell list a version-6 memory
    // image with extended reals, and a gather part a version-3 file with doubles, each packed to 2
    // bytes. Code 70 makes each part a version-7 file with extended reals, packed to 8.
    const TranslationParams in(bigEndian ? kEndianBig : kEndianLittle,
                               doubles ? kFloatFormatDouble : kFloatFormatExtended80, modern ? kAlign8 : kAlign2,
                               kStreamUsageInput);
    const VPRInfo vpr(version, modern ? kPlatformAny : kPlatformMac, image ? kRepresentationMemory : kRepresentationFile);
    return Convert(part, stored, in, vpr, kMemoryOut, kMemory);
}

// Only 38 selects the old form; other codes give version 7 packed to 8 bytes. The result is
// little-endian whatever order the part was once stored in.
Handle Library(Part part, Handle native, int code)
{
    const bool old = code == 38;
    const TranslationParams out(kEndianLittle, kFloatFormatExtended80, old ? kAlign2 : kAlign8, kStreamUsageOutput);
    const VPRInfo vpr(old ? kVersion6 : kVersion7, kPlatformMac, kRepresentationFile);
    return Convert(part, native, kMemoryIn, kMemory, out, vpr);
}

}  // namespace

Handle MakeANativeChartHandle(Handle stored, int versionCode, bool bigEndian)
{
    return Native(Part::kChart, stored, versionCode, bigEndian);
}

Handle MakeANativeDataHandle(Handle stored, int versionCode, bool bigEndian)
{
    return Native(Part::kData, stored, versionCode, bigEndian);
}

Handle MakeANativeGatherHandle(Handle stored, int versionCode, bool bigEndian)
{
    return Native(Part::kGather, stored, versionCode, bigEndian);
}

// memoryImage changes the reading only for code 38; with other codes the object is taken as a file
// form.
Handle MakeANativeObjectHandle(Handle stored, int versionCode, bool bigEndian, bool memoryImage)
{
    return Native(Part::kObject, stored, versionCode, bigEndian, memoryImage);
}

Handle MakeALibraryObjectHandle(Handle native, int versionCode)
{
    return Library(Part::kObject, native, versionCode);
}

Handle MakeALibraryGatherHandle(Handle native, int versionCode)
{
    // The native handle itself comes back, not a copy, so it must not be disposed of apart from
    // the result.
    if (versionCode == 38)
        return native;
    return Library(Part::kGather, native, versionCode);
}

Handle MakeANativeFontHandle(Handle stored, int versionCode, bool bigEndian)
{
    return Native(Part::kFont, stored, versionCode, bigEndian);
}

Handle MakeALibraryChartHandle(Handle native, int versionCode)
{
    return Library(Part::kChart, native, versionCode);
}

Handle MakeALibraryDataHandle(Handle native, int versionCode)
{
    // As with gather parts, the result for code 38 is the very handle passed in.
    if (versionCode == 38)
        return native;
    return Library(Part::kData, native, versionCode);
}

Handle MakeALibraryFontHandle(Handle native, int versionCode)
{
    return Library(Part::kFont, native, versionCode);
}
