// SuspendedEvents.cpp - the queue of suspended events and the one kept event (see the header).
#include "toolbox/appleevents/SuspendedEvents.h"

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <new>

// Chains fixed-size blocks of AEDatum entries into a queue with the oldest entry in front, and
// separately keeps one suspended event. Push fills the last block and links a new one when it is
// full; Pull takes from the first block that holds anything, and emptied blocks stay linked until
// Clean. The free functions add null checks around the class. UpdateResumeAEEvt stores an event in
// aeDatum and sets gAEEvtTimer; CheckResumeAEEvt later clears both and resumes it.
QVIACStack* gFIFOStack = nullptr;
AEDatum* aeDatum = nullptr;
int32_t gAEEvtTimer = 0;

namespace {

constexpr OSErr kAlreadyFront = 1717;
constexpr OSErr kNothingKept = 1718;

}  // namespace

QVIACStack::QVIACStack() { Initialize(); }

QVIACStack::QVIACStack(const AEDatum& datum)
{
    Initialize();
    Push(datum);
}

QVIACStack::~QVIACStack()
{
    // Iteratively, so that a long chain does not recurse once per block.
    QVIACStack* block = next;
    next = nullptr;
    while (block) {
        QVIACStack* following = block->next;
        // Unlinked before the delete, so the block's own destructor finds no chain to follow.
        block->next = nullptr;
        delete block;
        block = following;
    }
}

QVIACStack* QVIACStack::Initialize()
{
    next = nullptr;
    capacity = kSlots;
    count = 0;
    return this;
}

int32_t QVIACStack::Push(const AEDatum& datum)
{
    QVIACStack* last = this;
    while (last->next)
        last = last->next;
    // Room in an earlier block is ignored on purpose: an entry put there would overtake older ones
    // behind it.
    if (last->count < last->capacity) {
        last->slots[last->count++] = datum;
        return 0;
    }
    QVIACStack* block = new (std::nothrow) QVIACStack(datum);
    if (!block)
        return kQVStackNoMemory;
    last->next = block;
    return 0;
}

int32_t QVIACStack::Insert(const AEDatum& datum)
{
    if (count < capacity) {
        // Copies from the end because source and target overlap by all but one slot.
        std::copy_backward(slots, slots + count, slots + count + 1);
        slots[0] = datum;
        ++count;
        return 0;
    }
    // Full: the whole first block moves into a new block behind it (its chain with it), and the first
    // block starts again with the new entry.
    QVIACStack* copy = new (std::nothrow) QVIACStack();
    if (!copy)
        return kQVStackNoMemory;
    // The copy takes over the chain and the entries before Initialize clears them here. A full
    // block A followed by B becomes the new entry alone, then A's copy, then B. The allocation
    // comes first, so a failure leaves the queue as it was.
    copy->next = next;
    copy->capacity = capacity;
    copy->count = count;
    std::copy(slots, slots + count, copy->slots);
    Initialize();
    next = copy;
    slots[0] = datum;
    count = 1;
    return 0;
}

int32_t QVIACStack::Pull(AEDatum* out)
{
    for (QVIACStack* block = this; block; block = block->next) {
        if (block->count == 0)
            continue;
        *out = block->slots[0];
        // Entries a, b, c become b, c, and the freed third slot is reset to an empty datum.
        std::copy(block->slots + 1, block->slots + block->count, block->slots);
        --block->count;
        block->slots[block->count] = AEDatum();
        return 0;
    }
    return kQVStackEmpty;
}

int32_t QVIACStack::RemoveLastStackElement(AEDatum* out)
{
    if (count == 0)
        return kQVStackEmpty;
    *out = slots[--count];
    slots[count] = AEDatum();
    return 0;
}

int32_t QVIACStack::Pop(AEDatum* out)
{
    // Blocks at the end may have been emptied by earlier calls, so the newest entry is in the last
    // block that still holds one.
    QVIACStack* deepest = nullptr;
    for (QVIACStack* block = this; block; block = block->next)
        if (block->count > 0)
            deepest = block;
    return deepest ? deepest->RemoveLastStackElement(out) : kQVStackEmpty;
}

QVIACStack* QVIACStack::Clean()
{
    // The chain behind this block without its empty blocks.
    QVIACStack* kept = nullptr;
    // Points at the link that the next kept block goes into, first kept itself and then the next
    // field of the last kept block.
    QVIACStack** tail = &kept;
    QVIACStack* block = next;
    next = nullptr;
    while (block) {
        QVIACStack* following = block->next;
        block->next = nullptr;
        if (block->count > 0) {
            *tail = block;
            tail = &block->next;
        } else {
            delete block;
        }
        block = following;
    }
    if (count > 0) {
        next = kept;
        return this;
    }
    return kept;   // this empty block is unlinked; its caller frees it
}

int32_t QVIACStack::Depth() const
{
    int32_t depth = 0;
    for (const QVIACStack* block = this; block; block = block->next)
        depth += block->count;
    return depth;
}

bool QVIACStack::Empty() const { return Depth() == 0; }

int32_t QVIACStack::NumStacks() const
{
    int32_t blocks = 0;
    for (const QVIACStack* block = this; block; block = block->next)
        ++blocks;
    return blocks;
}

int32_t InitQVIACStack(QVIACStack** stack)
{
    if (!stack)
        return kQVStackNoPointer;
    *stack = new (std::nothrow) QVIACStack();
    return *stack ? 0 : kQVStackNoMemory;
}

int32_t DisposeQVStack(QVIACStack** stack)
{
    if (!stack)
        return kQVStackNoPointer;
    delete *stack;
    *stack = nullptr;
    return 0;
}

int32_t Clean(QVIACStack* stack)
{
    if (!stack)
        return kQVStackNoPointer;
    // The first block stays the queue's head (the caller's pointer stays valid): when it is empty, the
    // entries of the first block behind it that holds any move into it.
    QVIACStack* first = stack->Clean();
    // Null means the whole chain was empty; the head then stays in use as an empty queue.
    if (first == stack || first == nullptr)
        return 0;
    stack->capacity = first->capacity;
    stack->count = first->count;
    std::copy(first->slots, first->slots + first->count, stack->slots);
    stack->next = first->next;
    // Cut off first, since deleting the block would otherwise free the chain that stack has just
    // taken over.
    first->next = nullptr;
    delete first;
    return 0;
}

bool Empty(const QVIACStack* stack) { return stack ? stack->Empty() : true; }

int32_t Insert(QVIACStack* stack, const AEDatum* datum)
{
    return stack && datum ? stack->Insert(*datum) : kQVStackNoPointer;
}

int32_t Pull(QVIACStack* stack, AEDatum* datum) { return stack && datum ? stack->Pull(datum) : kQVStackNoPointer; }
int32_t Pop(QVIACStack* stack, AEDatum* datum) { return stack && datum ? stack->Pop(datum) : kQVStackNoPointer; }
int32_t Push(QVIACStack* stack, const AEDatum* datum) { return stack && datum ? stack->Push(*datum) : kQVStackNoPointer; }

// True when the application is in front, which is how BringAppToForeGround reads it.
Boolean IsBackgroundApp() { return IsApplicationInFront(); }

OSErr BringAppToForeGround()
{
    if (IsBackgroundApp())
        return kAlreadyFront;
    if (WindowRef front = FrontNonFloatingWindow())
        SelectWindow(front);
    return noErr;
}

OSErr UpdateResumeAEEvt(const Boolean*, AppleEvent* event, AppleEvent* reply, int32_t refcon)
{
    // One event can be kept at a time; a second is refused with a beep and the first stays.
    if (gAEEvtTimer != 0 && aeDatum) {
        SysBeep(1);
        return errAEEventNotHandled;
    }
    if (BringAppToForeGround() == kAlreadyFront) {
        gAEEvtTimer = 0;
        return kNothingKept;
    }
    // Allocated before the event is suspended, so that running out of memory leaves no suspended
    // event without a record to resume it from.
    AEDatum* kept = new (std::nothrow) AEDatum(event, reply, refcon);
    if (!kept)
        return memFullErr;   // nothing kept, and so nothing armed
    aeDatum = kept;
    gAEEvtTimer = 1000;
    // The event's sender hears of it only once it is resumed.
    AESuspendTheCurrentEvent(event);
    if (WindowRef front = FrontNonFloatingWindow())
        SelectWindow(front);
    return noErr;
}

OSErr CheckResumeAEEvt(const Boolean* flag)
{
    // A null or true flag changes nothing, and a kept event goes on waiting.
    if (!flag || *flag)
        return kNothingKept;
    gAEEvtTimer = 0;
    if (!aeDatum)
        return noErr;
    AEDatum* const kept = aeDatum;
    // Cleared before the resume, so code reached from it finds no kept event and cannot resume
    // this one twice.
    aeDatum = nullptr;
    const OSErr err = AEResumeTheCurrentEvent(kept->event, kept->reply, kAENoDispatch,
                                              reinterpret_cast<SRefCon>(intptr_t(kept->refcon)));
    delete kept;
    return err;
}
