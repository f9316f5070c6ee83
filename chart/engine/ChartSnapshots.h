// ChartSnapshots.h - a snapshot of a complete chart description (PlotInfoRec) and what another
// description differs from it in, as a bit mask. Nothing calls it yet.
//
// | function / class                                     | status | built by |
// |------------------------------------------------------|--------|----------|
// | ChartFactory, CreateChartFactory, DisposeChartFactory, | built |          |
// | ComparePlotInfoRec, ComparePlotRec                   |        |          |
//
// Difference bits. Plot settings: 0x1 plotFlags, 0x2 lastCell, 0x4 the template (any compared field),
// 0x8 plotOptions, 0x10 plotWindowItem; template detail: 0x8000 flags, 0x10000 class, 0x20000 source kind,
// 0x40000 chart type, 0x80000 name, 0x100000 item id, 0x200000 library reference, 0x400000 platform,
// 0x800000 version. Binning detail: 0x8000 the method. Attribute strings: 0x100 to 0x800 strings one to
// four. Advisor: 0x100 to 0x800 answers one to four, 0x1000 answer five, 0x2000 the 32-bit field. Whole
// parts: 0x8000000 plot settings, 0x10000000 attribute strings, 0x20000000 binning, 0x40000000 advisor.
// Save-mask bits (only these are kept): 0x1000000 binning detail (and no template detail), 0x2000000
// attribute-string detail, 0x4000000 advisor detail.
#pragma once

#include "chart/objects/PlotRecords.h"

#include <cstdint>

enum : uint32_t {
    kDiffPlotFlags = 0x1,
    kDiffLastCell = 0x2,
    kDiffTemplate = 0x4,
    kDiffPlotOptions = 0x8,
    kDiffPlotWindowItem = 0x10,
    kDiffTemplateDetail = 0xFF8000,     // 0x8000 to 0x800000
    kDiffBinningDetail = 0x3F8000,      // 0x8000 to 0x200000
    kDiffStringDetail = 0xF00,          // 0x100 to 0x800
    kDiffAdvisorDetail = 0x3F00,        // 0x100 to 0x2000
    kDiffPlot = 0x8000000,
    kDiffAttributes = 0x10000000,
    kDiffBinning = 0x20000000,
    kDiffAdvisor = 0x40000000,
    kSaveBinningDetail = 0x1000000,
    kSaveStringDetail = 0x2000000,
    kSaveAdvisorDetail = 0x4000000,
    kSaveMaskBits = 0x7000000,
};

class ChartFactory {
public:
    ChartFactory();                                   // an all-zero description, save mask 0
    explicit ChartFactory(const PlotInfoRec& plotInfo);
    virtual ~ChartFactory() = default;
    ChartFactory& operator=(const PlotInfoRec& plotInfo);
    virtual ChartFactory& InitDefaults();             // save mask 0

    // Keeps mask & kSaveMaskBits; answers the previous mask.
    uint32_t SetSaveDiffs(uint32_t mask);

    uint32_t Compare(const PlotInfoRec& other) const;
    uint32_t Compare(const PlotRec& other) const;
    uint32_t Compare(const TemplateDesc& other) const;
    uint32_t Compare(const CAttrRec& other) const;
    uint32_t Compare(const BinInfoRec& other) const;
    uint32_t Compare(const ChartAdvisorSettings& other) const;

private:
    uint32_t saveMask_ = 0;
    PlotInfoRec description_{};
};

// -50 when out is null; else a new factory (a copy of plotInfo, or all zero without one) in *out and 0,
// or -41 when it cannot be made.
OSErr CreateChartFactory(ChartFactory** out, const PlotInfoRec* plotInfo);
// -50 when ref or *ref is null; else the factory is destroyed and 0 (*ref is left as it was).
OSErr DisposeChartFactory(ChartFactory** ref);
// -1 when either is null; else the save mask becomes mask and the comparison is answered.
int32_t ComparePlotInfoRec(ChartFactory* factory, const PlotInfoRec* plotInfo, uint32_t mask);
// -1 when either is null; else the plot-settings bits.
int32_t ComparePlotRec(ChartFactory* factory, const PlotRec* plotRec);
