// ProcessData.cpp - the process-data state machine the chart build drives.
#include "chart/derived/ProcessData.h"

#include "chart/derived/DerivedData.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"

namespace {

// Runs the derived-data side of a chart build: the stored settings decide whether a derived slick
// is wanted, a procedure chosen by kind computes it, and it then replaces the chart's own slick as
// the current one for a second pass. One static record carries the state between calls, so their
// order matters. StartProcessData must set the chart's slick aside before DoProcessData computes
// and switches, MakeChartNeedsRefresh asks for another pass until DoProcessData has been entered a
// second time, and CleanProcess comes last to release what was set aside and forget both slicks.
struct ProcessDataStateRec {
    uint32_t state;
    SlickRec chartSlick;
    SlickRec derivedSlick;
    ProcessDataFormatRec settings;
};

ProcessDataStateRec s_pds{};

constexpr int16_t kPartProcessData = 285;

bool Has(uint32_t bits) { return (s_pds.state & bits) != 0; }

bool KnownKind(int16_t kind)
{
    return kind == kProcessBinning || kind == kProcessBoxStatistics || kind == kProcessQualityControl;
}

OSErr RunProcedure(int16_t kind, SlickRec* slick)
{
    // The default case stands for quality control alone, because kPdsRequested is set only for a
    // kind that KnownKind accepts.
    switch (kind) {
    case kProcessBinning: return DoProcBinning(slick);
    case kProcessBoxStatistics: return DoProcBox(slick);
    default: return DoProcQC(slick);
    }
}

void FreeDerivedSlick()
{
    if (s_pds.derivedSlick.form)
        DisposeHandle(s_pds.derivedSlick.form);
    if (s_pds.derivedSlick.cells)
        DisposeHandle(s_pds.derivedSlick.cells);
    s_pds.derivedSlick = SlickRec{};
}

// Steps b to f of the computation: keep the result, store its copies and the settings. On failure the
// derived slick, never switched in, is freed here.
OSErr KeepDerivedData(const SlickRec& derived)
{
    s_pds.derivedSlick = derived;
    OSErr err = SetFormatHandle(derived.form, -kPartProcessData, kProcessFormId, 0, 0);
    if (err == noErr && (s_pds.settings.processFlags & kProcessKeepCells)) {
        err = SaveProcessData();
        // Set before SetFormat below, so the stored settings record that the cells were kept.
        if (err == noErr)
            s_pds.settings.processFlags |= kProcessCellsSaved;
    }
    if (err == noErr) {
        err = SetFormat(kPartProcessData, 0, 0, &s_pds.settings, sizeof s_pds.settings);
        if (err <= 0)   // -1 (stored where it was absent) counts as success
            err = noErr;
    }
    if (err != noErr) {
        FreeDerivedSlick();
        return err;
    }
    s_pds.settings.processFlags |= kProcessComputed;   // after the write: the stored record never has it
    return noErr;
}

}  // namespace

void InitProcessStatics()
{
    s_pds = ProcessDataStateRec{};
}

OSErr StartProcessData()
{
    GetSlick(&s_pds.chartSlick);
    s_pds.settings = ProcessDataFormatRec{};
    // After a positive status the record is emptied again, so its kind is 0 and nothing is
    // requested.
    if (GetFormat(kPartProcessData, 0, 0, &s_pds.settings, sizeof s_pds.settings) > 0)
        s_pds.settings = ProcessDataFormatRec{};
    s_pds.settings.processFlags &= ~kProcessComputed;
    if (KnownKind(s_pds.settings.kind))
        s_pds.state |= kPdsRequested;
    return noErr;
}

int16_t ProcessDataNeedsStart() { return Has(kPdsStarted) ? 0 : 1; }
int16_t ProcessDataStarted() { return Has(kPdsStarted) ? 1 : 0; }
int16_t ProcessDataRequested() { return Has(kPdsRequested) ? 1 : 0; }

int16_t MakeChartNeedsRefresh()
{
    if (Has(kPdsRequested) && !Has(kPdsRefreshed))
        return 1;
    s_pds.state = 0;
    return 0;
}

OSErr DoProcessData()
{
    // Second entry in a build: the derived slick is already current, so only the refresh bit is
    // added, which lets MakeChartNeedsRefresh answer 0 and end the loop.
    if (Has(kPdsStarted)) {
        s_pds.state |= kPdsRefreshed;
        return noErr;
    }
    const uint32_t done = kProcessCellsSaved | kProcessComputed;
    // StartProcessData cleared kProcessComputed, so a first entry computes even when the stored
    // flags already hold kProcessCellsSaved.
    if (Has(kPdsRequested) && (s_pds.settings.processFlags & done) != done) {
        SlickRec derived{};
        if (OSErr err = RunProcedure(s_pds.settings.kind, &derived); err != noErr)
            return err;
        if (OSErr err = KeepDerivedData(derived); err != noErr)
            return err;
    }
    // An error above returns before this point, leaving the chart's own slick current and the
    // build not started.
    s_pds.state |= kPdsStarted;
    SwitchInProcessData();
    return noErr;
}

OSErr SaveProcessData()
{
    return SetFormatHandle(s_pds.derivedSlick.cells, -kPartProcessData, PROC_CELLS_ID, 0, 0);
}

void SwitchInProcessData()
{
    if (!Has(kPdsRequested))
        return;
    SetSlick(&s_pds.derivedSlick);
    s_pds.state |= kPdsSwitchedIn;
}

void SwitchOutProcessData()
{
    if (!Has(kPdsRequested))
        return;
    SetSlick(&s_pds.chartSlick);
    s_pds.state &= ~kPdsSwitchedIn;
}

void CleanProcess()
{
    s_pds.state = 0;
    // A handle here means a derived slick was kept and switched in, so the chart's own slick was
    // no longer the current one and still has to be freed. Without one, the chart's own slick
    // stayed current and is not touched here.
    if (s_pds.derivedSlick.form || s_pds.derivedSlick.cells) {
        SlickRec current;
        GetSlick(&current);
        const SlickRec& own = s_pds.chartSlick;
        // The comparison keeps a handle that is still current from being disposed under its user.
        if (own.form && own.form != current.form)
            DisposeHandle(own.form);
        if (own.cells && own.cells != current.cells)
            ReleaseSlickCells(own.cells);
    }
    s_pds.chartSlick = SlickRec{};
    s_pds.derivedSlick = SlickRec{};
}
