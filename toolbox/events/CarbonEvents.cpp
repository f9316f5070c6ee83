// CarbonEvents.cpp - events, targets and handlers.
//
// Owns the live targets and handlers. The queue, timers and loops are in EventLoop.cpp; input turned
// into events in InputEvents.cpp.
//  (1) A send first collects the matching handlers of the whole chain (newest first on each target, then
//      the parent's), holding each by a shared reference, and then runs them in that order. A handler
//      removed meanwhile, or whose target was disposed meanwhile, is marked dead and skipped; its memory
//      lives until the send ends. So a handler may dispose of its own window.
//  (2) A handler that called CallNextEventHandler has run the rest of the chain: its own answer ends the
//      send, whatever it is, so no handler runs twice.
//  (3) A target's children lose their parent (pass to nobody) when the parent is disposed.
#include "toolbox/events/CarbonEvents.h"

#include "toolbox/events/EventsPrivate.h"

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/memory/NeverDestroyed.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr OSStatus errAECoercionFail = -1700;

struct EventParam {
    EventParamType type = 0;
    std::vector<uint8_t> bytes;
};

struct HandlerRec;

}   // namespace

struct OpaqueEventRef {
    int32_t refCount = 1;
    uint32_t eventClass = 0;
    uint32_t kind = 0;
    EventTime when = 0;
    std::map<EventParamName, EventParam> params;
};

struct OpaqueEventTargetRef {
    EventTargetRef parent = nullptr;
    std::vector<std::shared_ptr<HandlerRec>> handlers;   // in install order: the last one runs first
};

// The handler reference handed out is the address of this record.
struct OpaqueEventHandlerRef {};

namespace {

struct HandlerRec : OpaqueEventHandlerRef {
    EventTargetRef target = nullptr;
    EventHandlerUPP proc = nullptr;
    std::vector<EventTypeSpec> types;
    void* userData = nullptr;
    bool dead = false;

    bool Takes(uint32_t eventClass, uint32_t kind) const
    {
        return std::any_of(types.begin(), types.end(), [&](const EventTypeSpec& t) {
            return t.eventClass == eventClass && t.eventKind == kind;
        });
    }
};

using HandlerList = std::vector<std::shared_ptr<HandlerRec>>;

// The targets and handlers stay to the very end: those of windows and controls still open at exit are not lost.
toolbox_memory::NeverDestroyed<OpaqueEventTargetRef> gApplicationTarget;
// No parent: what its handlers leave is delivered (InputEvents.cpp).
toolbox_memory::NeverDestroyed<OpaqueEventTargetRef> gDispatcherTarget;
toolbox_memory::NeverDestroyed<std::set<EventTargetRef>> gLiveTargets{
    std::set<EventTargetRef>{&*gApplicationTarget, &*gDispatcherTarget}};
toolbox_memory::NeverDestroyed<std::set<const OpaqueEventHandlerRef*>> gLiveHandlers;

bool IsLiveTarget(EventTargetRef target)
{
    return target && gLiveTargets->count(target) != 0;
}

}   // namespace

// The position of a running handler in its send's list; CallNextEventHandler continues from next.
struct OpaqueEventHandlerCallRef {
    const HandlerList* list;
    size_t next;
    bool calledNext;
};

namespace {

OSStatus RunHandlers(const HandlerList& list, size_t from, EventRef event)
{
    for (size_t i = from; i < list.size(); i++) {
        const HandlerRec& h = *list[i];
        if (h.dead)
            continue;
        OpaqueEventHandlerCallRef call{&list, i + 1, false};
        OSStatus result = h.proc(&call, event, h.userData);
        if (call.calledNext || result != eventNotHandledErr)
            return result;
    }
    return eventNotHandledErr;
}

HandlerList CollectHandlers(EventRef event, EventTargetRef target, bool propagate = true)
{
    HandlerList list;
    // The chain cannot loop: a target's parent is set once, to a target that already existed.
    for (EventTargetRef t = target; IsLiveTarget(t); t = propagate ? t->parent : nullptr) {
        for (auto it = t->handlers.rbegin(); it != t->handlers.rend(); ++it) {
            if (!(*it)->dead && (*it)->Takes(event->eventClass, event->kind))
                list.push_back(*it);
        }
    }
    return list;
}

void KillHandler(HandlerRec* h)
{
    h->dead = true;
    gLiveHandlers->erase(h);
}

}   // namespace

// ---- Events ---------------------------------------------------------------------------------------------

// No attribute changes how an event is sent here, so none is kept.
OSStatus CreateEvent(void*, uint32_t inClassID, uint32_t inKind, EventTime inWhen, EventAttributes, EventRef* outEvent)
{
    if (!outEvent)
        return paramErr;
    EventRef e = new OpaqueEventRef;
    e->eventClass = inClassID;
    e->kind = inKind;
    e->when = inWhen == 0 ? GetCurrentEventTime() : inWhen;
    *outEvent = e;
    return noErr;
}

EventRef RetainEvent(EventRef inEvent)
{
    if (inEvent)
        inEvent->refCount++;
    return inEvent;
}

void ReleaseEvent(EventRef inEvent)
{
    if (inEvent && --inEvent->refCount == 0)
        delete inEvent;
}

uint32_t GetEventClass(EventRef inEvent)
{
    return inEvent ? inEvent->eventClass : 0;
}

uint32_t GetEventKind(EventRef inEvent)
{
    return inEvent ? inEvent->kind : 0;
}

EventTime GetEventTime(EventRef inEvent)
{
    return inEvent ? inEvent->when : 0;
}

EventTime GetCurrentEventTime()
{
    return DisplayNow();
}

OSStatus SetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inType, uint32_t inSize,
                           const void* inPtr)
{
    if (!inEvent || (inSize && !inPtr))
        return paramErr;
    EventParam& p = inEvent->params[inName];
    p.type = inType;
    const auto* bytes = static_cast<const uint8_t*>(inPtr);
    p.bytes.assign(bytes, bytes + inSize);
    return noErr;
}

OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, uint32_t inBufferSize, uint32_t* outActualSize,
                           void* outData)
{
    if (!inEvent)
        return paramErr;
    auto it = inEvent->params.find(inName);
    if (it == inEvent->params.end())
        return eventParameterNotFoundErr;
    const EventParam& p = it->second;
    if (inDesiredType != typeWildCard && inDesiredType != p.type)
        return errAECoercionFail;
    if (outActualType)
        *outActualType = p.type;
    if (outActualSize)
        *outActualSize = static_cast<uint32_t>(p.bytes.size());
    if (outData && !p.bytes.empty())
        std::memcpy(outData, p.bytes.data(), std::min<size_t>(inBufferSize, p.bytes.size()));
    return noErr;
}

// ---- Targets and handlers -------------------------------------------------------------------------------

EventTargetRef GetApplicationEventTarget()
{
    return &*gApplicationTarget;
}

EventTargetRef GetEventDispatcherTarget()
{
    return &*gDispatcherTarget;
}

bool IsLiveEventTarget(EventTargetRef target)
{
    return IsLiveTarget(target);
}

EventTargetRef NewEventTarget(EventTargetRef parent)
{
    EventTargetRef t = new OpaqueEventTargetRef;
    t->parent = IsLiveTarget(parent) ? parent : nullptr;
    gLiveTargets->insert(t);
    return t;
}

OSStatus SetEventTargetParent(EventTargetRef target, EventTargetRef parent)
{
    if (!IsLiveTarget(target) || target == &*gApplicationTarget || target == &*gDispatcherTarget)
        return paramErr;
    if (!IsLiveTarget(parent))
        parent = nullptr;
    for (EventTargetRef t = parent; t; t = t->parent)
        if (t == target)
            return paramErr;
    target->parent = parent;
    return noErr;
}

void DisposeEventTarget(EventTargetRef target)
{
    if (!IsLiveTarget(target) || target == &*gApplicationTarget || target == &*gDispatcherTarget)
        return;
    for (auto& h : target->handlers)
        KillHandler(h.get());
    gLiveTargets->erase(target);
    for (EventTargetRef t : *gLiveTargets) {
        if (t->parent == target)
            t->parent = nullptr;
    }
    delete target;   // a send in progress holds its handlers, never the target
}

OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler, uint32_t inNumTypes,
                             const EventTypeSpec* inList, void* inUserData, EventHandlerRef* outRef)
{
    if (outRef)
        *outRef = nullptr;
    if (!IsLiveTarget(inTarget) || !inHandler || (inNumTypes && !inList))
        return paramErr;
    auto h = std::make_shared<HandlerRec>();
    h->target = inTarget;
    h->proc = inHandler;
    h->types.assign(inList, inList + inNumTypes);
    h->userData = inUserData;
    inTarget->handlers.push_back(h);
    gLiveHandlers->insert(h.get());
    if (outRef)
        *outRef = h.get();
    return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef)
{
    if (!inHandlerRef || gLiveHandlers->count(inHandlerRef) == 0)
        return paramErr;
    auto* h = static_cast<HandlerRec*>(inHandlerRef);
    KillHandler(h);
    auto& list = h->target->handlers;   // h may be freed by this erase: use nothing of it after
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& p) { return p->dead; }), list.end());
    return noErr;
}

OSStatus SendEventToEventTarget(EventRef inEvent, EventTargetRef inTarget)
{
    if (!inEvent || !IsLiveTarget(inTarget))
        return paramErr;
    RetainEvent(inEvent);   // a handler may release the caller's reference
    HandlerList list = CollectHandlers(inEvent, inTarget);
    OSStatus result = RunHandlers(list, 0, inEvent);
    if (result == eventNotHandledErr && inTarget == &*gDispatcherTarget)
        result = DeliverDispatchedEvent(inEvent);
    ReleaseEvent(inEvent);
    return result;
}

OSStatus SendEventToEventTargetWithOptions(EventRef inEvent, EventTargetRef inTarget, uint32_t inOptions)
{
    if (!(inOptions & kEventTargetDontPropagate))
        return SendEventToEventTarget(inEvent, inTarget);
    if (!inEvent || !IsLiveTarget(inTarget))
        return paramErr;
    RetainEvent(inEvent);
    HandlerList list = CollectHandlers(inEvent, inTarget, false);
    const OSStatus result = RunHandlers(list, 0, inEvent);
    ReleaseEvent(inEvent);
    return result;
}

OSStatus CallNextEventHandler(EventHandlerCallRef inCallRef, EventRef inEvent)
{
    if (!inCallRef || !inEvent)
        return paramErr;
    inCallRef->calledNext = true;
    return RunHandlers(*inCallRef->list, inCallRef->next, inEvent);
}

OSStatus ProcessHICommandToTarget(const HICommand* command, EventTargetRef target)
{
    if (!command || !IsLiveTarget(target))
        return paramErr;
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, GetCurrentEventTime(), 0, &event);
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof(HICommand), command);
    OSStatus result = SendEventToEventTarget(event, target);
    ReleaseEvent(event);
    return result;
}
