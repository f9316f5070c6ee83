// FileIdentifier.cpp - the four probes of a document file.
#include "fileio/streams/FileIdentifier.h"

#include "fileio/streams/CompoundFileStream.h"

#include <exception>
#include <memory>

namespace QVIO {

// Finds out which stored format a document has by trying to parse its header in several ways, and
// remembers what the first success revealed. IdentifyFile builds a stream and a header for each
// probe and passes them to TryParse, which fills params_, vpr_ and identified_ when the header
// reads well. The type query and the stream factory rest on that state, so IdentifyFile has to run
// before them; until it succeeds they answer 0 or null, and the parameter getters throw.
FileIdentifier::FileIdentifier(FileRef file) : file_(std::move(file)) {}

// A compound file probed is kept as libgsf read it, for the next probe or the read that follows (see
// CloseAndPark); it goes with the identifier.
FileIdentifier::~FileIdentifier()
{
    QVStructuredStorageStream::DropParkedReader();
}

namespace {

// Ends a probe the way its stream kind needs: a compound stream parks its reader for reuse, while
// a plain data fork is simply closed.
void CloseProbed(QVStream& stream)
{
    if (auto* compound = dynamic_cast<QVStructuredStorageStream*>(&stream))
        compound->CloseAndPark();
    else
        stream.CloseDataFork();
}

}  // namespace

// A probe can fail by a nonzero status or by an exception; the status and an LException's code go
// to lastError_, while another std::exception leaves the code of an earlier probe standing.
bool FileIdentifier::TryParse(Header& header, QVStream& stream)
{
    try {
        stream.OpenDataFork(1);
        const int32_t status = header.InitFromStream(stream);
        if (status != 0) {
            lastError_ = status;
            CloseProbed(stream);
            return false;
        }
        // The version and platform come from the header just read, not from the probe's guess.
        vpr_ = VPRPtr(new VPRInfo(header.GetFileVersion(), header.GetProducerPlatform(), kRepresentationFile));
        params_ = ParamsPtr(new TranslationParams(stream.GetTranslationParams()));
        identified_ = true;
        producerPlatform_ = header.GetProducerPlatform();
        CloseProbed(stream);
        return true;
    } catch (const LException& e) {
        lastError_ = e.GetErrorCode();
    } catch (const std::exception&) {
    }
    // Reached only after an exception. A failure to close is swallowed, so the parse error already
    // recorded stays the one reported.
    try {
        stream.CloseDataFork();
    } catch (const std::exception&) {
    }
    return false;
}

int16_t FileIdentifier::IdentifyFile()
{
    identified_ = false;
    lastError_ = 0;
    struct Probe {
        bool compound;
        TranslationParams params;
        VPRInfo vpr;
    };
    // The last two probes share a header class and differ in byte order, so the big-endian reading
    // is tried before the little-endian one.
    const Probe probes[] = {
        {true, TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
         VPRInfo(kVersion6, kPlatformAny, kRepresentationFile)},
        {true, TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
         VPRInfo(kVersion5, kPlatformWin, kRepresentationFile)},
        {false, TranslationParams(kEndianBig, kFloatFormatExtended80, kAlign2, kStreamUsageInput),
         VPRInfo(kVersion5, kPlatformMac, kRepresentationFile)},
        {false, TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign2, kStreamUsageInput),
         VPRInfo(kVersion3, kPlatformWin, kRepresentationFile)},
    };
    for (size_t step = 0; step < 4; ++step) {
        const Probe& probe = probes[step];
        std::unique_ptr<QVFileStream> stream(probe.compound ? CreateStructuredStorageStream(probe.params, probe.vpr)
                                                            : CreateMTypeFileStream(probe.params, probe.vpr));
        std::unique_ptr<Header> header;
        if (step == 0)
            header = std::make_unique<CommonFileHeader>();
        else if (step == 1)
            header = std::make_unique<PFileHeader>();
        else
            header = std::make_unique<MFileHeader>();
        if (TryParse(*header, *stream))
            return 0;
    }
    params_ = ParamsPtr();
    vpr_ = VPRPtr();
    identified_ = false;
    // If the second probe records -31103 and the later ones record nothing, the answer is -31103;
    // with no code recorded at all it is -31114.
    return static_cast<int16_t>(lastError_ != 0 ? lastError_ : kQVErrFileNotIdentified);
}

int16_t FileIdentifier::GetFileType() const
{
    if (!identified_ || !vpr_)
        return 0;
    const VPRInfo& vpr = *vpr_;
    if (vpr.IsWin50File())
        return 2;
    if (vpr.IsCommonFile())
        return 3;
    if (vpr.IsMFile())
        return 1;
    return 0;
}

QVFileStream* FileIdentifier::CreateAndInitializeFileStream() const
{
    if (!identified_ || !params_ || !vpr_)
        return nullptr;
    if (GetFileType() == 1)
        return CreateMTypeFileStream(*params_, *vpr_);
    // Every identified file whose type is not 1 gets a compound stream.
    return CreateStructuredStorageStream(*params_, *vpr_);
}

QVFileStream* FileIdentifier::CreateMTypeFileStream(const TranslationParams& params, const VPRInfo& vpr) const
{
    return new QVMTypeFileStream(file_, params, vpr);
}

QVFileStream* FileIdentifier::CreateStructuredStorageStream(const TranslationParams& params,
                                                            const VPRInfo& vpr) const
{
    return new QVStructuredStorageStream(file_, params, vpr);
}

TranslationParams FileIdentifier::GetTranslationParams() const
{
    if (!params_)
        LException::Throw(kQVErrFileNotIdentified, "File Type Not Identified");
    return *params_;
}

VPRInfo FileIdentifier::GetVPRInfo() const
{
    if (!params_ || !vpr_)
        LException::Throw(kQVErrFileNotIdentified, "File Type Not Identified");
    return *vpr_;
}

}  // namespace QVIO
