// ToolTips.cpp - tool tips over the strip's buttons and the template tools, and PopUpInfo.
#include "framework/ToolTips.h"

#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowState.h"
#include "toolbox/dialogs/HelpTags.h"
#include "toolbox/windows/Windows.h"

namespace {

struct TipRec {
    Rect rect;       // local
    int16_t index;   // in kToolTipStrings
};

// The tip of the strip button under where (local) in the current document window, whose class is cls.
// The last button holding the point gives it; a button that has none ends the search with none.
bool StripTip(ProcPtr cls, Point where, TipRec* tip)
{
    if (!SBarButtons)
        return false;
    bool found = false;
    const int16_t count = (*SBarButtons)[0].rect.right;
    for (int16_t i = 1; i <= count; i++) {
        const ButtonRec button = (*SBarButtons)[i];
        if (!PtInRect(where, &button.rect))
            continue;
        const bool none =
            button.id == kNewDataButton ||
            (button.id == kSplitButton && cls != ProcedureID(DrawWindClass) && cls != ProcedureID(DataWindClass)) ||
            (button.id == kNewDrawingButton &&
             (cls == ProcedureID(OutlinerClass) || cls == ProcedureID(SorterClass) || cls == ProcedureID(SlideClass)));
        if (none)
            return false;
        *tip = TipRec{button.rect, button.messageIndex};
        found = true;
    }
    return found;
}

bool TemplateToolTip(Point where, TipRec* tip)
{
    for (int16_t i = 0; i < 5; i++) {
        const Rect r = ToolBoundN(i);
        if (PtInRect(where, &r)) {
            *tip = TipRec{r, kTemplateToolTips[i]};
            return true;
        }
    }
    return false;
}

void ShowTag(const Rect& local, int16_t id, int16_t index)
{
    HMHelpContentRec content{};
    content.version = kMacHelpVersion;
    content.absHotRect = local;
    LocalToGlobalRect(&content.absHotRect);
    content.tagSide = kHMDefaultSide;
    for (HMHelpContent& c : content.content) {
        c.contentType = kHMStringResContent;
        c.u.tagStringRes = {id, index};
    }
    HMDisplayTag(&content);
}

}   // namespace

void LocalToGlobalRect(Rect* rect)
{
    if (!rect)
        return;
    Point topLeft = {rect->top, rect->left}, bottomRight = {rect->bottom, rect->right};
    LocalToGlobal(&topLeft);
    LocalToGlobal(&bottomRight);
    *rect = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

int16_t PopUpInfo(const Rect* rect, int16_t id, int16_t index)
{
    if (rect)
        ShowTag(*rect, id, index);
    return 1;
}

void DoToolTips(DocWindow window, Point where)
{
    if (!IsValidWindowRef(window))
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    GlobalToLocal(&where);
    TipRec tip{};
    bool found = false;
    if (window == GetCurrentDocumentWindow()) {
        WStateHandle state = GetWindowState(window);
        found = StripTip(state ? (**state).classProc : ProcPtr(), where, &tip);
    } else if (window == TemplateToolWindow) {
        found = TemplateToolTip(where, &tip);
    }
    if (found) {
        // Moves within the same button leave its tag as it shows.
        Rect global = tip.rect;
        LocalToGlobalRect(&global);
        HMShownTagRec shown;
        if (!HMGetShownTag(&shown) || !EqualRect(&shown.hotRect, &global))
            ShowTag(tip.rect, kToolTipStrings, tip.index);
    }
    SetPort(saved);
}
