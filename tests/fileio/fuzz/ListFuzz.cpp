// ListFuzz.cpp - arbitrary bytes read as a stored keyed list: from a common file and from a big-endian
// old file into memory, items taken as opaque bytes, as formula token streams and as a gather list's
// ranges, heads and title links; a list read whole is checked by ListSanity and written back to a common
// file. Any failure must be an LException; nothing may crash, overrun or allocate past the read budget.
#include "core/SparseList.h"
#include "fileio/chartrecords/GatherRecords.h"
#include "fileio/lists/FormulaTokens.h"
#include "fileio/lists/ListClass.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/MemoryStreams.h"

#include <cstring>

using namespace QVIO;

namespace {

class OpaqueItems : public ListAdapter {
public:
    const char* GetName() const override { return "OpaqueItems"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t, TranslationData&) override
    {
        list_detail::CopyRaw(in, out, size);
    }
};

const VPRInfo kMemVPR(kVersion7, kPlatformMac, kRepresentationMemory);
const TranslationParams kMemOut(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageOutput);
const TranslationParams kMemIn(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput);
const TranslationParams kCommonIn(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput);
const TranslationParams kCommonOut(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageOutput);
const TranslationParams kOldIn(kEndianBig, kFloatFormatExtended80, kAlign2, kStreamUsageInput);
const VPRInfo kCommonVPR(kVersion7, kPlatformMac, kRepresentationFile);
const VPRInfo kOldVPR(kVersion5, kPlatformMac, kRepresentationFile);

template <typename Adapter>
void ReadOne(const uint8_t* data, size_t size, const TranslationParams& params, const VPRInfo& vpr)
{
    QVIOMemManager& memory = QVIOMemManager::Instance();
    memory.Initialize();
    memory.SetReadBudgetForInput(static_cast<int64_t>(size));
    try {
        Handle source = QVIONewHandle(static_cast<int32_t>(size));
        if (!source)
            LException::Throw(QVIOMemErrorCode());
        if (size > 0)
            std::memcpy(*source, data, size);
        QVHandleStream in(source, params, vpr);
        QVHandleStream out(kMemOut, kMemVPR);
        TranslationData td;
        ListClass<Adapter>().Translate(in, out, td);
        Handle list = out.DetachDataHandle();
        if (ListSanity(list, 0, 1) == noErr) {
            QVHandleStream again(list, kMemIn, kMemVPR);
            QVHandleStream file(kCommonOut, kCommonVPR);
            ListClass<Adapter>().Translate(again, file, td);
        } else {
            QVIODisposeHandle(list);
        }
    } catch (const LException&) {
    }
    memory.CleanUp();
    memory.ClearReadBudget();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    ReadOne<OpaqueItems>(data, size, kCommonIn, kCommonVPR);
    ReadOne<FormulaTokensAdapter>(data, size, kCommonIn, kCommonVPR);
    ReadOne<OpaqueItems>(data, size, kOldIn, kOldVPR);
    ReadOne<FormulaTokensAdapter>(data, size, kOldIn, kOldVPR);
    ReadOne<GatherAdapter>(data, size, kCommonIn, kCommonVPR);
    ReadOne<GatherAdapter>(data, size, kOldIn, kOldVPR);
    return 0;
}
