// FuzzDocument.h - the current document of a fuzz target, made once for the whole replay: a document
// window whose state names a registered notebook (no sheets, no lists until the target gives it some).
// The window is closed at exit, before the toolbox's own tables go.
#pragma once

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <cstdlib>
#include <new>

namespace test_support {

// The notebook of the current document.
inline Handle OpenFuzzDocument()
{
    static Handle notebook = [] {
        Rect content = {40, 40, 140, 140};
        DocWindow window = 0;
        WStateHandle state(NewHandleClear(sizeof(WStateRec)));
        Handle book = NewHandleClear(sizeof(NoteBookRec));
        if (CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &window) != noErr || !state || !book)
            __builtin_trap();
        new (*state) WStateRec();
        SetWRefCon(window, state.Id());
        InitDocHandles();
        (**state).docIndex = AddNewDoc(window, book);
        SwitchToDoc((**state).docIndex);
        if (GetCurrentNoteBook() != book)
            __builtin_trap();
        static DocWindow opened = window;
        std::atexit([] { DisposeWindow(opened); });
        return book;
    }();
    return notebook;
}

}  // namespace test_support
