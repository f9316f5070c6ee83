// NavServices.cpp - the questions and file dialogs of opening and saving documents (see the header).
#include "UI_Sources/UIFile/NavServices.h"

#include "chart/objects/ChartObjects.h"
#include "framework/Alerts.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/files/Navigation.h"

namespace {
constexpr int16_t kSaveChangesMessage = 1;
}  // namespace

int16_t NSAskSave(const char* name, int16_t quitting)
{
    if (ShowNoWindows) {
        ThreeAlert(kSaveChangesMessage, name ? name : "");   // logged, never shown
        return -1;
    }
    NavDialogCreationOptions options;
    NavGetDefaultDialogCreationOptions(&options);
    options.saveFileName = name && *name ? CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8) : nullptr;
    NavDialogRef dialog = nullptr;
    int16_t answer = 0;
    if (NavCreateAskSaveChangesDialog(&options,
                                      quitting ? kNavSaveChangesQuittingApplication : kNavSaveChangesClosingDocument,
                                      nullptr, nullptr, &dialog) == noErr) {
        if (NavDialogRun(dialog) == noErr)
            switch (NavDialogGetUserAction(dialog)) {
            case kNavUserActionSaveChanges: answer = 1; break;
            case kNavUserActionDontSaveChanges: answer = -1; break;
            default: answer = 0; break;
            }
        NavDialogDispose(dialog);
    }
    if (options.saveFileName)
        CFRelease(options.saveFileName);
    return answer;
}

int16_t LoadNotebook(FileParamRec*) { return 0; }

int16_t OpenDefault() { return 0; }
