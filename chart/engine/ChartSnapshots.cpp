// ChartSnapshots.cpp - comparing chart descriptions with a snapshot.
#include "chart/engine/ChartSnapshots.h"

#include <cstring>
#include <new>

namespace {

constexpr OSErr kParamErr = -50;
constexpr OSErr kNoMemory = -41;

// The bit when the fields differ, else 0, so a comparison is one OR of separate terms and a
// difference found early does not hide a later one.
uint32_t If(bool differs, uint32_t bit) { return differs ? bit : 0; }

// Length-prefixed names: equal when their lengths and bytes are.
bool NamesDiffer(const unsigned char* a, const unsigned char* b)
{
    // The length bytes are tested first, so memcmp runs only when both names have a[0] bytes;
    // whatever lies past the length does not count.
    return a[0] != b[0] || std::memcmp(a + 1, b + 1, a[0]) != 0;
}

}  // namespace

ChartFactory::ChartFactory() = default;

ChartFactory::ChartFactory(const PlotInfoRec& plotInfo) : description_(plotInfo) {}

// Replaces the snapshot but keeps the save mask set earlier.
ChartFactory& ChartFactory::operator=(const PlotInfoRec& plotInfo)
{
    description_ = plotInfo;
    return *this;
}

// Resets only the save mask; the description held for comparing stays.
ChartFactory& ChartFactory::InitDefaults()
{
    saveMask_ = 0;
    return *this;
}

uint32_t ChartFactory::SetSaveDiffs(uint32_t mask)
{
    const uint32_t previous = saveMask_;
    saveMask_ = mask & kSaveMaskBits;
    return previous;
}

uint32_t ChartFactory::Compare(const TemplateDesc& other) const
{
    const TemplateDesc& mine = description_.plot.plotTemplate;
    return If(mine.flags != other.flags, 0x8000) | If(mine.chartClass != other.chartClass, 0x10000)
           | If(mine.sourceKind != other.sourceKind, 0x20000) | If(mine.chartType != other.chartType, 0x40000)
           | If(NamesDiffer(mine.name, other.name), 0x80000) | If(mine.itemId != other.itemId, 0x100000)
           | If(mine.libraryRef != other.libraryRef, 0x200000) | If(mine.platform != other.platform, 0x400000)
           | If(mine.version != other.version, 0x800000);
}

// Does not look at the save mask. A template difference shows twice, as the summary bit and as its
// detail: a different chart type alone gives 0x4 | 0x40000 = 0x40004.
uint32_t ChartFactory::Compare(const PlotRec& other) const
{
    const PlotRec& mine = description_.plot;
    const uint32_t templateBits = Compare(other.plotTemplate);
    return If(mine.plotFlags != other.plotFlags, kDiffPlotFlags)
           | If(mine.lastCell[0] != other.lastCell[0] || mine.lastCell[1] != other.lastCell[1], kDiffLastCell)
           | If(templateBits != 0, kDiffTemplate) | templateBits
           | If(mine.plotOptions != other.plotOptions, kDiffPlotOptions)
           | If(mine.plotWindowItem != other.plotWindowItem, kDiffPlotWindowItem);
}

uint32_t ChartFactory::Compare(const CAttrRec& other) const
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)   // bounded: a string that fills its 128 bytes has no terminator
        bits |= If(std::strncmp(description_.attributes.strings[i], other.strings[i], 128) != 0, 0x100u << i);
    return bits;
}

uint32_t ChartFactory::Compare(const BinInfoRec& other) const
{
    return If(description_.binning.binMethod != other.binMethod, 0x8000);
}

uint32_t ChartFactory::Compare(const ChartAdvisorSettings& other) const
{
    const ChartAdvisorSettings& mine = description_.advisor;
    uint32_t bits = 0;
    // Shifts of 0 to 4 put answer five on 0x1000, just below the 0x2000 used for extra.
    for (int i = 0; i < 5; ++i)
        bits |= If(mine.answers[i] != other.answers[i], 0x100u << i);
    return bits | If(mine.extra != other.extra, 0x2000);
}

uint32_t ChartFactory::Compare(const PlotInfoRec& other) const
{
    // For each part the whole-part bit is added before the detail is masked off, so a difference
    // still shows when its detail is not asked for.
    uint32_t p = Compare(other.plot);
    if (p != 0)
        p |= kDiffPlot;
    // Template and binning detail share values from 0x8000 up, so only one of them is kept. With
    // binning detail asked for, a different method alone gives 0x20000000 | 0x8000 | 0x1000000 =
    // 0x21008000.
    if (saveMask_ & kSaveBinningDetail)
        p &= ~kDiffTemplateDetail;
    uint32_t b = Compare(other.binning);
    if (b != 0)
        b |= kDiffBinning;
    if (!(saveMask_ & kSaveBinningDetail))
        b &= ~kDiffBinningDetail;
    uint32_t a = Compare(other.attributes);
    if (a != 0)
        a |= kDiffAttributes;
    if (!(saveMask_ & kSaveStringDetail))
        a &= ~kDiffStringDetail;
    uint32_t c = Compare(other.advisor);
    if (c != 0)
        c |= kDiffAdvisor;
    if (!(saveMask_ & kSaveAdvisorDetail))
        c &= ~kDiffAdvisorDetail;
    const uint32_t result = p | b | a | c;
    // Equal descriptions give 0 whatever the mask is; otherwise the mask goes along, telling the
    // caller which detail the bits carry.
    return result != 0 ? result | saveMask_ : 0;
}

OSErr CreateChartFactory(ChartFactory** out, const PlotInfoRec* plotInfo)
{
    if (!out)
        return kParamErr;
    *out = plotInfo ? new (std::nothrow) ChartFactory(*plotInfo) : new (std::nothrow) ChartFactory();
    return *out ? static_cast<OSErr>(noErr) : kNoMemory;
}

OSErr DisposeChartFactory(ChartFactory** ref)
{
    if (!ref || !*ref)
        return kParamErr;
    // The caller's pointer keeps the old address, so it must not be used or passed in again.
    delete *ref;
    return noErr;
}

int32_t ComparePlotInfoRec(ChartFactory* factory, const PlotInfoRec* plotInfo, uint32_t mask)
{
    if (!factory || !plotInfo)
        return -1;
    factory->SetSaveDiffs(mask);
    // The highest bit in use is 0x40000000, so the signed result is never negative and cannot be
    // taken for the -1 above.
    return static_cast<int32_t>(factory->Compare(*plotInfo));
}

int32_t ComparePlotRec(ChartFactory* factory, const PlotRec* plotRec)
{
    if (!factory || !plotRec)
        return -1;
    return static_cast<int32_t>(factory->Compare(*plotRec));
}
