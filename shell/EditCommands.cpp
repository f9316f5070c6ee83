// EditCommands.cpp - the Edit menu's forwarded commands, the save question and quitting.
#include "shell/EditCommands.h"

#include "UI_Sources/UIFile/NavServices.h"
#include "core/DocList.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "drawing/elements/placed/MovieClass.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/Preferences.h"
#include "shell/SaveCommands.h"
#include "shell/ShellUtilities.h"

#include <cstring>

Boolean notDone = true;

namespace {

constexpr uint32_t kSaveCommand = FOUR_CHAR_CODE("save");
constexpr int16_t kAnswerCancel = 0;
constexpr int16_t kAnswerSave = 1;

ProcPtr ClassOf(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).classProc : ProcPtr(0);
}

}  // namespace

int16_t GenericMenuDo(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !ClassOf(window))
        return 0;
    return QVSendMessage(ClassOf(window), kMsgMenuCommand, window, &command);
}

int16_t GenericMenuCheck(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !ClassOf(window))
        return 0;
    struct {
        DocWindow window;
        uint32_t command;
    } block{window, command};
    return QVSendMessage(ClassOf(window), kMsgCheckMenu, window, &block);
}

Boolean RequestSaving(Boolean quitting)
{
    if (!GetCurrentDocumentWindow() || !CheckIfDirty())
        return true;
    Str255 title{};
    if (Handle notebook = GetCurrentNoteBook(); notebook && GetHandleSize(notebook) >= Size(sizeof(NoteBookRec)))
        std::memcpy(title, reinterpret_cast<const NoteBookRec*>(*notebook)->title, sizeof title);
    FixWindowTitle(title);
    switch (NSAskSave(title, quitting ? 1 : 0)) {
    case kAnswerCancel:
        return false;
    case kAnswerSave:
        return SaveItemDo(kSaveCommand) != 0;
    default:
        return true;
    }
}

Boolean QuitItemDo()
{
    ClipToScrap(1);
    PushDoc();
    for (int16_t index = NextDocIndex(-1); index >= 0; index = NextDocIndex(index)) {
        SwitchToDoc(index);
        if (!RequestSaving(true)) {
            PopDoc();
            return false;
        }
    }
    PopDoc();
    DeactivateAllMovies();
    SavePrefsFile();
    notDone = false;
    return true;
}
