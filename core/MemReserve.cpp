// MemReserve.cpp - MemBoot/MemInit/MemCheck over the toolbox heap, and the GutsInit step table.
#include "core/MemReserve.h"

#include "formula/UserFunctions.h"

#include "chart/engine/Dirt.h"
#include "core/CanonFormats.h"
#include "core/DateScan.h"
#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "toolbox/quickdraw/QuickDraw.h"


Handle ReserveOne = nullptr;
Handle ReserveTwo = nullptr;
Handle ReserveThree = nullptr;
int16_t MemState = 0;

namespace {

bool IsEmptyBlock(Handle h) { return !h || *h == nullptr; }

// A reserve handle: a real block when memory allows, else an emptied handle that MemInit refills.
Handle NewReserve()
{
    Handle h = NewHandle(kReserveBlockSize);
    if (h)
        return h;
    h = NewHandle(0);
    if (h)
        EmptyHandle(h);
    return h;
}

}  // namespace

OSErr BarUpdate() { return noErr; }

OSErr MemBoot()
{
    if (!ReserveOne) ReserveOne = NewReserve();
    if (!ReserveTwo) ReserveTwo = NewReserve();
    if (!ReserveThree) ReserveThree = NewReserve();
    MemState = 0;
    // A block that could not be had now is a shortage MemOK must keep repairing.
    if (IsEmptyBlock(ReserveOne) || IsEmptyBlock(ReserveTwo) || IsEmptyBlock(ReserveThree))
        MemInit();
    BarUpdate();
    return noErr;
}

int16_t MemInit()
{
    Handle* blocks[3] = {&ReserveThree, &ReserveTwo, &ReserveOne};
    for (int16_t i = 0; i < 3; ++i) {
        Handle& h = *blocks[i];
        if (!IsEmptyBlock(h))
            continue;
        if (!h)
            h = NewHandle(kReserveBlockSize);
        else
            ReallocateHandle(h, kReserveBlockSize);
        if (!h || MemError() != noErr) {
            MemState = static_cast<int16_t>(3 - i);
            BarUpdate();
            return MemState;
        }
    }
    MemState = 0;
    BarUpdate();
    return 0;
}

int16_t MemOK() { return MemState == 0 ? 0 : MemInit(); }
int16_t MemStatus() { return MemState; }

int16_t MemCheck(Size size)
{
    for (int pass = 0; pass < 2; ++pass) {
        if (size <= 0)
            return 0;
        if (MemState > 1) {
            MemInit();
            if (MemState > 1)
                return -1;
        }
        if (CompactMem(size) >= size)
            return 0;
        PurgeMem(size);
        if (MemError() == noErr || CompactMem(size) >= size)
            return 0;
        if (IsEmptyBlock(ReserveOne))
            return -1;
        EmptyHandle(ReserveOne);
        MemState = 1;
        BarUpdate();
    }
    return -1;
}

OSErr GutsIdle()
{
    if (MemOK() != 0)
        MemInit();
    return noErr;
}

OSErr GutsInit()
{
    TextFont(0);   // the system font in the current port
    // The formula engine's user-function Apple-event handlers ('QVUF').
    InstallUserFunctionHandlers();
    struct Step {
        OSErr (*run)();
        OSErr code;
    };
    static constexpr Step kSteps[] = {
        {MyFormatInit, 6005},  {MemBoot, 6006},    {StrDataInit, 6007}, {InitGetAToken, 6008},
        {SKeyInit, 6009},      {NPartsInit, 6010}, {InitDirt, 6011},    {[] { return GetCoreCanon(0); }, 6012},
    };
    for (const Step& step : kSteps)
        if (step.run() != noErr)
            return step.code;
    return noErr;
}
