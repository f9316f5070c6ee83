// MemReserve.cpp - MemBoot/MemInit/MemCheck over the toolbox heap, and the GutsInit step table.
#include "core/MemReserve.h"

#include <initializer_list>

Handle ReserveOne = nullptr;
Handle ReserveTwo = nullptr;
Handle ReserveThree = nullptr;
int16_t MemState = 0;

namespace {

GutsStepProc gGutsSteps[kGutsStepCount] = {};

struct GutsCode {
    GutsStepID step;
    OSErr code;
};
constexpr GutsCode kGutsCodes[] = {
    {kGutsMyFormatInit, 6005}, {kGutsMemBoot, 6006},       {kGutsStrDataInit, 6007},
    {kGutsInitGetAToken, 6008}, {kGutsSKeyInit, 6009},     {kGutsNPartsInit, 6010},
    {kGutsInitDirt, 6011},      {kGutsGetCoreCanon, 6012},
};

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

void SetGutsStep(GutsStepID step, GutsStepProc proc)
{
    if (step >= 0 && step < kGutsStepCount && step != kGutsMemBoot)
        gGutsSteps[step] = proc;
}

OSErr GutsInit()
{
    for (GutsStepID setup : {kGutsSelectSystemFont, kGutsInstallUFHandlers})
        if (gGutsSteps[setup])
            gGutsSteps[setup]();   // failures here are ignored
    for (const GutsCode& step : kGutsCodes) {
        OSErr err = step.step == kGutsMemBoot ? MemBoot()
                  : gGutsSteps[step.step] ? gGutsSteps[step.step]() : OSErr(noErr);
        if (err != noErr)
            return step.code;
    }
    return noErr;
}
