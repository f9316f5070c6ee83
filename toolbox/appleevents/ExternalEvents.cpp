// ExternalEvents.cpp - the queue of other programs' events and their conversion (see the header).
#include "toolbox/appleevents/ExternalEvents.h"

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/CarbonEvents.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

namespace {

// Queues events from other programs, turns each into an Apple event, dispatches it and answers its
// poster with the reply converted back to plain records. AEPostExternalEvent appends to gPosted
// and wakes the display loop; AEProcessExternalEvents takes events out one by one. Each reply
// comes back through Answered, either during the dispatch or later, when a suspended event is
// resumed. gHandling keeps a nested loop from draining the whole queue, and gStop ends the loop
// between events.
struct PostedRec {
    ExternalEventRec event;
    ExternalReplyProc answer;
};

// Guards gPosted alone. It is not held while a handler or an answer callback runs, so either may
// post further events.
std::mutex gMutex;
std::deque<PostedRec> gPosted;
int gHandling = 0;                 // events being handled now (more than one only for a user function's)
std::atomic<bool> gStop{false};    // AEPostExternalStop: the loop ends before the next event

OSErr PutList(const std::vector<ExternalParamRec>& items, AEDescList* list)
{
    // Whatever was built stays in *list on failure; the caller disposes of it in both cases.
    OSErr err = AECreateList(nullptr, 0, false, list);
    for (const ExternalParamRec& item : items) {
        if (err != noErr)
            break;
        if (item.type == typeAEList) {
            AEDescList inner{typeNull, nullptr};
            err = PutList(item.items, &inner);
            // Index 0 appends, which keeps the items in their posted order.
            if (err == noErr)
                err = AEPutDesc(list, 0, &inner);
            AEDisposeDesc(&inner);
        } else {
            err = AEPutPtr(list, 0, item.type, item.bytes.data(), Size(item.bytes.size()));
        }
    }
    return err;
}

// depth is the number of list levels still allowed. With 1, a list of plain values converts, but a
// list inside it is entered with 0 and refused.
bool ReadDesc(const AEDesc& desc, int depth, ExternalParamRec* out)
{
    out->type = desc.descriptorType;
    if (desc.descriptorType != typeAEList) {
        out->bytes.resize(size_t(AEGetDescDataSize(&desc)));
        return AEGetDescData(&desc, out->bytes.data(), Size(out->bytes.size())) == noErr;
    }
    if (depth <= 0)
        return false;
    int32_t count = 0;
    if (AECountItems(&desc, &count) != noErr)
        return false;
    for (int32_t i = 1; i <= count; ++i) {
        AEDesc item{typeNull, nullptr};
        if (AEGetNthDesc(&desc, i, typeWildCard, nullptr, &item) != noErr)
            return false;
        ExternalParamRec converted;
        const bool ok = ReadDesc(item, depth - 1, &converted);
        AEDisposeDesc(&item);
        // An item that cannot be converted is left out and the list still succeeds, so later items
        // move up one place.
        if (ok)
            out->items.push_back(std::move(converted));
    }
    return true;
}

// Allocated on the heap because a suspended event may be answered long after the loop that
// dispatched it has returned; Answered deletes it.
struct AnswerRec {
    ExternalReplyProc answer;
    ExternalEventRec event;   // class and id only: what the error words name
};

// An 'errn' without 'errs' gets the words for its number.
void PutErrorWords(const ExternalEventRec& event, ExternalEventRec* reply)
{
    const ExternalParamRec* number = nullptr;
    for (const ExternalParamRec& p : reply->params) {
        // Words supplied by the handler win wherever they stand among the parameters.
        if (p.keyword == keyErrorString)
            return;
        if (p.keyword == keyErrorNumber)
            number = &p;
    }
    if (!number)
        return;
    int16_t code = 0;
    // The number may be stored in 2 or 4 bytes; any other size leaves the code at 0. Narrowing
    // keeps 16-bit error numbers intact, so a 4-byte -1708 is still -1708.
    if (number->bytes.size() == 2)
        std::memcpy(&code, number->bytes.data(), 2);
    else if (number->bytes.size() == 4) {
        int32_t wide = 0;
        std::memcpy(&wide, number->bytes.data(), 4);
        code = int16_t(wide);
    }
    // number points into this same vector, so it has to be read before push_back can move the
    // elements.
    reply->params.push_back(ExternalParamRec{keyErrorString, FOUR_CHAR_CODE("TEXT"), ExternalErrorWords(event, code), {}});
}

void Answered(const AppleEvent* reply, OSErr result, void* context)
{
    auto* record = static_cast<AnswerRec*>(context);
    ExternalEventRec converted;
    AEReadExternalEvent(reply, &converted);
    // Set after the conversion, which resets the whole record first. Even an unreadable reply thus
    // goes out as an 'aevt'/'ansr'.
    converted.eventClass = kCoreEventClass;
    converted.eventID = kAEAnswer;
    PutErrorWords(record->event, &converted);
    if (record->answer)
        record->answer(converted, result);
    delete record;
}

std::string CodeText(FourCharCode code)
{
    std::string text;
    // Highest byte first, so 0x71756974 reads 'quit'.
    for (int shift = 24; shift >= 0; shift -= 8)
        text.push_back(char(code >> shift));
    return "'" + text + "'";
}

}  // namespace

void AEPostExternalEvent(ExternalEventRec event, ExternalReplyProc answer)
{
    {
        // The lock ends with this block, before the wake-up call, so a woken loop does not find it
        // still held here.
        std::lock_guard<std::mutex> lock(gMutex);
        gPosted.push_back(PostedRec{std::move(event), std::move(answer)});
    }
    DisplayPostExternalInput();
}

size_t AEExternalEventsWaiting()
{
    std::lock_guard<std::mutex> lock(gMutex);
    return gPosted.size();
}

void AEPostExternalStop()
{
    // Set before the wake-up, so the loop that wakes finds it.
    gStop = true;
    DisplayPostExternalInput();
}

size_t AEProcessExternalEvents(AEEventClass onlyClass)
{
    // A loop run by the handler of the event under way: the queue waits for that event's answer.
    if (onlyClass == 0 && gHandling > 0)
        return 0;
    // Every event posted from here on wakes the loop again; those posted before are handled now.
    if (onlyClass == 0)
        DisplayClearExternalInput();
    size_t handled = 0;
    for (;;) {
        // Checked before each event, so a stop overtakes events still queued and leaves them
        // there. Inside a handler the flag is not taken and waits for the outer loop.
        if (gHandling == 0 && gStop.exchange(false)) {   // taken once: the loop it ends runs no more
            QuitApplicationEventLoop();
            return handled;
        }
        PostedRec posted;
        {
            std::lock_guard<std::mutex> lock(gMutex);
            auto it = gPosted.begin();
            // A filter passes over events of other classes, which keep their places and order.
            while (it != gPosted.end() && onlyClass != 0 && it->event.eventClass != onlyClass)
                ++it;
            if (it == gPosted.end())
                return handled;
            // Moved out and erased under the lock, so the event belongs to this call alone before
            // anything else runs.
            posted = std::move(*it);
            gPosted.erase(it);
        }
        ++handled;
        AppleEvent event{typeNull, nullptr};
        const OSErr err = AEMakeExternalEvent(posted.event, &event);
        // An event that could not be built reaches no handler, but its poster still gets an answer
        // with the error number and its words.
        if (err != noErr) {
            ExternalEventRec reply{kCoreEventClass, kAEAnswer, {}};
            const int16_t code = err;
            reply.params.push_back(ExternalParamRec{keyErrorNumber, typeSInt16,
                                                    std::string(reinterpret_cast<const char*>(&code), 2), {}});
            PutErrorWords(posted.event, &reply);
            if (posted.answer)
                posted.answer(reply, err);
            continue;
        }
        // Raised just around the dispatch, which is when a handler could run a loop of its own. A
        // suspended event stops counting once its handler returns.
        ++gHandling;
        AEDispatchWithReply(&event, Answered,
                            new AnswerRec{std::move(posted.answer),
                                          ExternalEventRec{posted.event.eventClass, posted.event.eventID, {}}});
        --gHandling;
    }
}

std::string ExternalErrorWords(const ExternalEventRec& event, int16_t code)
{
    // The same code also comes from a handler that declined the event, so the table is consulted,
    // wildcards included, before saying there is none.
    if (code == errAEEventNotHandled && !AEHasEventHandler(event.eventClass, event.eventID))
        return "the program has no handler for the event " + CodeText(event.eventClass) + " " +
               CodeText(event.eventID);
    switch (code) {
    case errAECoercionFail: return "a value cannot be given as the type the event needs";
    case errAEDescNotFound: return "a parameter the event needs is missing";
    case errAEWrongDataType: return "a value is of the wrong type for the event";
    case errAEEventNotHandled:
        // An open modal window is given as the likely reason, so the other program's user knows
        // what to close.
        return GetModalLoopWindow() != 0 ? "the event was not handled: a dialog of the program is open"
                                          : "the event was not handled";
    case errAETimeout: return "no answer came in the time allowed";
    case errAEIllegalIndex: return "a list has no item of that number";
    case errAEEventFailed: return "the event could not be carried out";
    case userCanceledErr: return "the request was cancelled";
    case fnfErr: return "no such file or folder";
    case memFullErr: return "there is not enough memory";
    default: return "the request failed (error " + std::to_string(code) + ")";
    }
}

OSErr AEMakeExternalEvent(const ExternalEventRec& event, AppleEvent* result)
{
    *result = AppleEvent{typeNull, nullptr};
    OSErr err = AECreateAppleEvent(event.eventClass, event.eventID, nullptr, kAutoGenerateReturnID, kAnyTransactionID,
                                   result);
    for (const ExternalParamRec& param : event.params) {
        // The first failure stops the loop, and the partly built event is disposed of below, so
        // the caller never gets one with parameters missing.
        if (err != noErr)
            break;
        if (param.type == typeAEList) {
            AEDescList list{typeNull, nullptr};
            err = PutList(param.items, &list);
            if (err == noErr)
                err = AEPutParamDesc(result, param.keyword, &list);
            AEDisposeDesc(&list);
        } else {
            err = AEPutParamPtr(result, param.keyword, param.type, param.bytes.data(), Size(param.bytes.size()));
        }
    }
    if (err != noErr)
        AEDisposeDesc(result);
    return err;
}

bool AEReadExternalEvent(const AppleEvent* event, ExternalEventRec* out, int depth)
{
    *out = ExternalEventRec{};
    uint32_t code = 0;
    if (AEGetAttributePtr(event, keyEventClassAttr, typeType, nullptr, &code, sizeof code, nullptr) != noErr)
        return false;
    out->eventClass = code;
    AEGetAttributePtr(event, keyEventIDAttr, typeType, nullptr, &code, sizeof code, nullptr);
    out->eventID = code;
    for (int32_t i = 1;; ++i) {
        AEKeyword keyword = 0;
        Size size = 0;
        // A size query that serves to learn the keyword. Running past the last parameter makes it
        // fail, which is the normal way out of the loop.
        if (AEGetNthParamPtr(event, i, typeWildCard, &keyword, nullptr, nullptr, 0, &size) != noErr)
            return true;
        AEDesc desc{typeNull, nullptr};
        // Fetching each value marks it read, so after a full conversion keyMissedKeywordAttr finds
        // nothing missed in this event.
        if (AEGetParamDesc(event, keyword, typeWildCard, &desc) != noErr)
            return false;
        ExternalParamRec param;
        const bool ok = ReadDesc(desc, depth, &param);
        AEDisposeDesc(&desc);
        param.keyword = keyword;
        // A value that cannot be converted, such as a list nested beyond depth, is dropped without
        // turning the result false.
        if (ok)
            out->params.push_back(std::move(param));
    }
}
