// Undo.cpp - the pending undo record of a window.
#include "document/notebook/Undo.h"

#include <algorithm>
#include <cstring>

#include "core/ResourceStrings.h"
#include "framework/ClassMessages.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/menus/Menus.h"
#include "framework/WindowState.h"

namespace {

// The window's pending record, or null; state is null for a window with no state.
UndoHandle Pending(DocWindow window, WStateHandle* state)
{
    // The state is handed back even when no record is pending, and the caller uses it only after
    // testing the record.
    const WStateHandle s = window ? GetWindowState(window) : WStateHandle();
    *state = s;
    return s ? UndoHandle((**s).undo) : UndoHandle();
}

}   // namespace

// size covers the whole record, UndoRec and whatever a class adds behind it, so anything smaller
// is refused. A record already pending is replaced here without being freed; CommitUndo has to run
// first.
UndoHandle NewUndo(DocWindow window, int32_t size)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state || size < int32_t(sizeof(UndoRec)))
        return UndoHandle();
    // Cleared memory leaves the data handle and the dispose procedure empty until the class sets
    // them.
    UndoHandle record(NewHandleClear(size));
    if (!record)
        return UndoHandle();
    (**record).window = window;
    (**record).action = 1;
    (**state).undo = record;
    return record;
}

void CommitUndo(DocWindow window)
{
    WStateHandle state;
    const UndoHandle record = Pending(window, &state);
    if (!record)
        return;
    // A class that commits frees the record and answers 1; 0 means no class took it, so it is freed here.
    if (QVSendMessage((**state).classProc, kMsgCommit, window, reinterpret_cast<void*>(uintptr_t(record.Id()))) == 0)
        DisposeComObject(record);
    // The class may have given the window another state while committing; only the state the
    // record came from is cleared.
    if (GetWindowState(window) == state)
        (**state).undo = Handle();
}

int16_t DoUndo(DocWindow window)
{
    WStateHandle state;
    const UndoHandle record = Pending(window, &state);
    if (!record)
        return 0;
    const int16_t result =
        QVSendMessage((**state).classProc, kMsgUndo, window, reinterpret_cast<void*>(uintptr_t(record.Id())));
    // The sign tells undo from redo: action 3 becomes -3 after an undo and 3 again after the redo.
    // The record stays pending, and it is tested again because the class may have freed it.
    if (result != 0 && IsValidHdl(record))
        (**record).action = int16_t(-(**record).action);
    return result;
}

void DisposeComObject(UndoHandle record)
{
    if (!record || !IsValidHdl(record))
        return;
    // A dispose procedure takes care of what the record holds, otherwise its data handle is
    // deleted. The record itself is freed below in both cases, so the procedure must leave it
    // alone.
    if (UndoDisposeProc* dispose = ProcedureOf<UndoDisposeProc>((**record).disposeProc)) {
        dispose(record);
    } else {
        DeleteHandle((**record).data);
    }
    DisposeHandle(record);
}

Boolean SetUndoMessage(DocWindow window)
{
    constexpr int16_t kUndoWordings = 1000;   // 1 undo, 2 redo, 3 nothing to undo
    constexpr int16_t kUndoNames = 1001;
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    UndoHandle record = state ? UndoHandle((**state).undo) : UndoHandle();
    // A stale handle is treated as no record, so the menu reads that there is nothing to undo.
    if (record && !IsValidHdl(record))
        record = UndoHandle();
    const int16_t action = record ? (**record).action : 0;
    unsigned char wording[256] = {};
    unsigned char name[256] = {};
    QVGetIndString(wording, kUndoWordings, !record ? 3 : action >= 0 ? 1 : 2);
    // Undo and redo share one name: actions 3 and -3 both take item 3. Action 0 has none and shows
    // the wording alone.
    if (record && action != 0)
        QVGetIndString(name, kUndoNames, int16_t(action < 0 ? -action : action));
    char text[256] = {};
    const size_t first = wording[0];
    // The name is cut so that both fit in 255 bytes: after a wording of 5 bytes at most 250 of it
    // are kept.
    const size_t second = std::min<size_t>(name[0], 255 - first);
    std::memcpy(text, wording + 1, first);
    std::memcpy(text + first, name + 1, second);
    SetUndoItemText(text, first + second);
    return record ? true : false;
}

void SetUndoItemText(const char* utf8, size_t length)
{
    MenuRef menu = nullptr;
    MenuItemIndex item = 0;
    if (GetIndMenuItemWithCommandID(nullptr, FOUR_CHAR_CODE("undo"), 1, &menu, &item) == noErr && menu) {
        CFStringRef string = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(utf8), CFIndex(length),
                                                     kCFStringEncodingUTF8, false);
        // Bytes that are not valid UTF-8 give no string, and the item then keeps its old text.
        if (string) {
            SetMenuItemTextWithCFString(menu, item, string);
            CFRelease(string);
        }
    }
}
