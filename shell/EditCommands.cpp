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

int16_t CutItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t CutItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t CopyItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t CopyItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t PasteItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t PasteItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t PasteDelimitedItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t PasteDelimitedItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t ClearItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t ClearItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t SelectAllItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t SelectAllItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t DuplicateCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t DuplicateDo(uint32_t command) { return GenericMenuDo(command); }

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

// Menu commands not built yet (see the header).
int16_t InsertEquationItemCheck(MenuRef, uint32_t) { return 0; }
int16_t InsertEquationDo(uint32_t) { return 0; }
int16_t ColorItemCheck(MenuRef, uint32_t) { return 0; }
int16_t SetupSheetSubMenu(MenuRef, uint32_t) { return 0; }
int16_t ApplyTemplateCheck(MenuRef, uint32_t) { return 0; }
int16_t LayoutDo(uint32_t) { return 0; }
int16_t ClipboardItemCheck(MenuRef, uint32_t) { return 0; }
int16_t ClipboardItemDo(uint32_t) { return 0; }
int16_t FontItemCheck(MenuRef, uint32_t) { return 0; }
int16_t FontItemDo(uint32_t) { return 0; }
int16_t StyleItemCheck(MenuRef, uint32_t) { return 0; }
int16_t StyleItemDo(uint32_t) { return 0; }
int16_t AlignmentItemCheck(MenuRef, uint32_t) { return 0; }
int16_t AlignmentItemDo(uint32_t) { return 0; }
int16_t TextColorItemCheck(MenuRef, uint32_t) { return 0; }
int16_t HideTextCheck(MenuRef, uint32_t) { return 0; }
int16_t HideTextDo(uint32_t) { return 0; }
int16_t SetAllItemCheck(MenuRef, uint32_t) { return 0; }
int16_t SetAllStylesDo(uint32_t) { return 0; }
int16_t SpecialCharsCheck(MenuRef, uint32_t) { return 0; }
int16_t SpecialCharsDo(uint32_t) { return 0; }
int16_t ToolItemCheck(MenuRef, uint32_t) { return 0; }
int16_t ToolItemDo(uint32_t) { return 0; }

MenuRef gDataSheetsSubMenu = 0;
MenuRef gChartSheetsSubMenu = 0;
MenuRef gLayoutSubMenu = 0;

int16_t TextColorItemDo(int16_t) { return 1; }
