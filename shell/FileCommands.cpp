// FileCommands.cpp - new, open, revert, close and about.
#include "shell/FileCommands.h"

#include "UI_Sources/UIFile/NavServices.h"
#include "chart/objects/ChartAppend.h"
#include "core/DocList.h"
#include "core/ResourceStrings.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "framework/AboutWindow.h"
#include "framework/Alerts.h"
#include "framework/AppendWindow.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"
#include "shell/EditCommands.h"
#include "shell/RecentItems.h"
#include "shell/SaveCommands.h"
#include "document/notebook/DocumentState.h"

#include <algorithm>
#include <cstring>

int16_t NoLoadDefault = 0;

namespace {

constexpr int16_t kFilingPromptList = 7777;
constexpr int16_t kRevertUnreadableMessage = 23;
constexpr int16_t kOpenPrompt = 1;

// A new document's window: 576,360 points high and 20,880 wide (in 1/256 point), the two view points,
// document kind.
WindowCreationRec NewDocumentCreationRec()
{
    WindowCreationRec record{};
    record.docHeight = 576360 * 256;
    record.docWidth = 20880 * 256;
    record.topInset = 36;
    record.leftInset = 0;
    record.labelHeight = 15;
    record.labelWidth = 30;
    record.kind = 1;
    return record;
}

}  // namespace

int16_t LoadedDocCheck(MenuRef, uint32_t) { return GetCurrentDocumentWindow() != 0 ? 1 : 0; }

int16_t NewItemDo(uint32_t)
{
    CancelAppendWind();
    int16_t made = 0;
    if (!NoLoadDefault && !ShiftKey())
        made = OpenDefault();
    if (!made) {
        WindowCreationRec record = NewDocumentCreationRec();
        made = DataWindClass(kMsgNew, 0, &record);
    }
    return made != 0 ? 1 : 0;
}

int16_t OpenItemDo(uint32_t)
{
    FileParamRec record{};
    Str255 prompt{};
    QVGetIndString(prompt, kFilingPromptList, kOpenPrompt);
    const uint8_t length = std::min<uint8_t>(prompt[0], sizeof record.prompt - 1);   // the record holds 63
    record.prompt[0] = length;
    std::memcpy(record.prompt + 1, prompt + 1, length);
    DataWindClass(kMsgGetFilingInfo, GetCurrentDocumentWindow(), &record);
    if (!FileClass(kMsgGetFile, GetCurrentDocumentWindow(), &record))
        return 0;
    return OpenItemDoEnd(&record);
}

int16_t OpenItemDoEnd(FileParamRec* record)
{
    if (!record)
        return 0;
    CancelAppendWind();
    const int16_t opened = LoadNotebook(record);
    if (opened)
        AddRecentItem(&record->spec);
    return opened;
}

int16_t CloseNotebookDo(uint32_t data)
{
    CancelAppendWind();   // a pending append-data window ends first
    if (AppendingData)
        return 0;
    if (!RequestSaving(false))
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    CommitUndo(window);
    QVSendMessage((**state).classProc, kMsgClose, window, &data);
    Stop_Watch(0);
    return 1;
}

int16_t RevertItemCheck(MenuRef, uint32_t)
{
    return GetCurrentDocumentWindow() && !AppendingData && !IsNotebookNew(GetCurrentDocumentWindow()) && CheckIfDirty()
               ? 1
               : 0;
}

int16_t RevertItemDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!window || !nb)
        return 0;
    Str255 title;
    std::memcpy(title, nb->title, sizeof title);
    if (!NSDoRevert(title))
        return 0;
    CancelAppendWind();
    SetDirty(0);   // closing below does not ask to save what is thrown away
    SheetRef front = kNoSheet;
    GetFrontSheet(window, &front);
    if (const SheetRec* sheet = CurrentSheet(notebook))
        SetFrontSheet(window, notebook, SheetRef{sheet->id, kSheetData});
    FileParamRec record{};
    GetFileStuffFromNotebook(&record);
    auto giveUp = [&]() {
        SetFrontSheet(window, GetCurrentNoteBook(), front);
        SetDirty(1);
        return int16_t(0);
    };
    record.quiet = 1;
    if (!FileClass(kMsgOpenFile, window, &record)) {
        OKAlert(kRevertUnreadableMessage);
        return giveUp();
    }
    FileClass(kMsgCloseFile, window, &record);
    record.quiet = 0;
    record.refNum = 0;
    if (!CloseNotebookDo(static_cast<uint32_t>(-1)))
        return giveUp();
    return LoadNotebook(&record);
}

// Menu commands not built yet (see the header).
int16_t UserSignatureItemDo(uint32_t) { return 0; }

int16_t AboutItemDo(uint32_t)
{
    TheAboutBox();
    return 1;
}
