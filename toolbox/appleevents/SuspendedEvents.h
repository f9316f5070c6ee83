// SuspendedEvents.h - Apple events that cannot be answered at once: the record of one (AEDatum), a queue of
// them in chained blocks of 32 (QVIACStack) with a plain entry point per operation, the one suspended event
// the application keeps at a time (aeDatum) with its resume calls, and the calls that bring the application
// to the front.
//
// A block owns the blocks behind it. Entries fill each block from slot 0 without gaps. A kept event holds
// its event and reply as the Apple Event Manager gave them (AESuspendTheCurrentEvent keeps both valid); a
// transport's caller hears of the reply only when the event is resumed. Main thread only.
#pragma once

#include "toolbox/appleevents/AppleEvents.h"

#include <cstdint>

struct AEDatum {
    AppleEvent* event = nullptr;
    AppleEvent* reply = nullptr;
    int32_t refcon = 0;
    AEDatum() = default;
    AEDatum(AppleEvent* e, AppleEvent* r, int32_t c) : event(e), reply(r), refcon(c) {}
};

enum : int32_t {
    kQVStackEmpty = 1001,   // nothing to take
    kQVStackNoMemory = -41,
    kQVStackNoPointer = -50,
};

class QVIACStack {
public:
    static constexpr int32_t kSlots = 32;

    QVIACStack();
    explicit QVIACStack(const AEDatum& datum);
    ~QVIACStack();
    QVIACStack(const QVIACStack&) = delete;
    QVIACStack& operator=(const QVIACStack&) = delete;

    QVIACStack* Initialize();
    int32_t Push(const AEDatum& datum);     // at the end of the queue
    int32_t Insert(const AEDatum& datum);   // at the front
    int32_t Pull(AEDatum* out);             // the oldest entry
    int32_t Pop(AEDatum* out);              // the newest entry
    // Frees the empty blocks behind this one and relinks the rest; answers the first block of the chain that
    // holds entries (null when none). An empty block it is called on is unlinked and left to its caller.
    QVIACStack* Clean();
    int32_t CurCnt() const { return count; }
    int32_t Depth() const;
    bool Empty() const;
    int32_t NumStacks() const;

    QVIACStack* next = nullptr;
    int32_t capacity = kSlots;
    int32_t count = 0;
    AEDatum slots[kSlots];

private:
    int32_t RemoveLastStackElement(AEDatum* out);
};

extern QVIACStack* gFIFOStack;   // the application's one queue
extern AEDatum* aeDatum;         // the one kept suspended event, or null
extern int32_t gAEEvtTimer;      // 1000 while an event is kept, else 0

int32_t InitQVIACStack(QVIACStack** stack);
int32_t DisposeQVStack(QVIACStack** stack);
int32_t Clean(QVIACStack* stack);   // keeps the first block; no entry is lost
bool Empty(const QVIACStack* stack);
int32_t Insert(QVIACStack* stack, const AEDatum* datum);
int32_t Pull(QVIACStack* stack, AEDatum* datum);
int32_t Pop(QVIACStack* stack, AEDatum* datum);
int32_t Push(QVIACStack* stack, const AEDatum* datum);

// True when the application is the front one: a window of its own has the focus (headless: always).
Boolean IsBackgroundApp();
// 1717 when it is in front already; else its front window is brought forward: 0.
OSErr BringAppToForeGround();
// Keeps event to be resumed once the application is in front: -1708 (after a beep) while one is kept
// already; 1718 (nothing kept) when it is in front already; -108 when the record cannot be made.
OSErr UpdateResumeAEEvt(const Boolean* flag, AppleEvent* event, AppleEvent* reply, int32_t refcon);
// With flag given and false: resumes the kept event without dispatching it again (0 when none is kept, else
// the resume's status). Otherwise 1718 and the event stays kept.
OSErr CheckResumeAEEvt(const Boolean* flag);
