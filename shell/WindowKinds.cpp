// WindowKinds.cpp - the kind of view a document window shows.
#include "shell/WindowKinds.h"

#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"

namespace {

// Classifies a document window by the class procedure in its state; a null or tossed window is
// screened out before its state is requested and yields 0, which both tests answer with false, as
// they do for missing state.
ProcPtr ClassOf(DocWindow window)
{
    WStateHandle state = window && window != kTossedDocWindow ? GetWindowState(window) : WStateHandle();
    return state ? (**state).classProc : ProcPtr(0);
}

}   // namespace

Boolean DrawOrBackwindow(DocWindow window)
{
    const ProcPtr cls = ClassOf(window);
    return cls && (IsDrawWindow(window) || cls == ProcedureID(BackgroundWindClass)
                   || cls == ProcedureID(TemplateWindClass));
}

Boolean SlideWindow(DocWindow window)
{
    const ProcPtr cls = ClassOf(window);
    return cls && cls == ProcedureID(SlideClass);
}
