// TranslationParams.cpp - the parameter sets in use.
#include "fileio/streams/TranslationParams.h"

namespace QVIO {

// Builds the parameter sets for application memory and for common files; only the common file's
// usage is left for the caller to choose.
TranslationParams MacMemoryParams()
{
    return TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageOutput);
}

VPRInfo MacMemoryVPR()
{
    return VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory);
}

TranslationParams CommonFileParams(EStreamUsage usage)
{
    return TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, usage);
}

}  // namespace QVIO
