// HeadlessChooser.cpp - the file chooser and its questions, answered from the modal scripts
// (HeadlessModalScript.h); HeadlessDisplay.h lists what each kind of dialog reads of its script.
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/display/headless/HeadlessPrivate.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/files/Navigation.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

// Written by HeadlessRunFileChooser just before it looks for a script and read back through
// HeadlessLastChooserShown. The save and discard questions return earlier and leave it as it was.
HeadlessChooserShown gLastShown;

// The result serves twice: it is the kind handed to HeadlessTakeModalScript and the wording of the
// failure messages, so rewording a string here also changes what scripts are looked up by.
const char* WhatOf(NavChooserKind kind)
{
    switch (kind) {
    case NavChooserKind::GetFile: return "file chooser";
    case NavChooserKind::PutFile: return "save dialog";
    case NavChooserKind::ChooseFolder: return "folder chooser";
    case NavChooserKind::AskSaveChanges: return "save changes question";
    case NavChooserKind::AskDiscardChanges: return "discard changes question";
    }
    return "file chooser";
}

// The step that answers: the last Reply, Cancel, Return, Escape or item click of the script.
const HeadlessModalStep* Answer(const HeadlessModal& script)
{
    const HeadlessModalStep* answer = nullptr;
    // No break on a match, so a later answer overrides an earlier one: Cancel followed by
    // ClickItem 3 yields the click. Steps that act on the custom area or the Show menu are passed
    // over. The result points into script.steps and is good only while the script is neither
    // changed nor released.
    for (const HeadlessModalStep& step : script.steps)
        if (step.kind == HeadlessModalStepKind::Reply || step.kind == HeadlessModalStepKind::Cancel ||
            step.kind == HeadlessModalStepKind::Return || step.kind == HeadlessModalStepKind::Escape ||
            step.kind == HeadlessModalStepKind::ClickItem)
            answer = &step;
    return answer;
}

// A button answer: 1 for Return, 2 for Escape or Cancel, the item for a click; 0 for anything else.
int16_t Button(const HeadlessModalStep* step)
{
    if (!step)
        return 0;
    switch (step->kind) {
    case HeadlessModalStepKind::Return: return 1;
    case HeadlessModalStepKind::Escape:
    case HeadlessModalStepKind::Cancel: return 2;
    case HeadlessModalStepKind::ClickItem: return step->item;
    // A Reply lands here too: it carries paths, not a button, so a question scripted with one
    // counts as unanswered.
    default: return 0;
    }
}

// Takes the next script for a question and answers its button (0 when unscripted or unanswered).
int16_t Ask(const char* what, const std::string& text)
{
    HeadlessModal script;
    // Only a script that was really taken is released below; the unscripted case leaves before
    // that and reads as button 0, which no caller treats as consent.
    if (!HeadlessTakeModalScript(what, text.c_str(), &script))
        return 0;
    // Answer points into the script, so the button is reduced to a plain number before the
    // release.
    const int16_t button = Button(Answer(script));
    if (button == 0)
        HeadlessReportFailure(std::string("the ") + what + " \"" + text + "\" was scripted with no answer");
    HeadlessReleaseModalScript(&script);
    return button;
}

bool IsFolder(const std::string& path)
{
    // stat follows symbolic links, so a link to a directory counts as a folder. A path that cannot
    // be examined counts as no folder.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The reply's paths for an open or a folder choice; false (reported) when one is not offered.
bool TakeChoices(NavChooserRec* chooser, const std::vector<std::string>& paths, const std::string& prompt)
{
    const bool folders = chooser->kind == NavChooserKind::ChooseFolder;
    // An empty reply is refused whatever the options. Several paths pass only for a file chooser
    // that has kNavAllowMultipleFiles: two paths without the flag give "takes one item, not 2".
    if (paths.empty() || (paths.size() > 1 && (folders || !(chooser->optionFlags & kNavAllowMultipleFiles)))) {
        HeadlessReportFailure(std::string("the ") + WhatOf(chooser->kind) + " \"" + prompt + "\" takes " +
                              (folders || !(chooser->optionFlags & kNavAllowMultipleFiles) ? "one item" : "items") +
                              ", not " + std::to_string(paths.size()));
        return false;
    }
    // The whole reply is checked before anything is stored, so one bad path leaves the chooser's
    // paths and action as they were.
    for (const std::string& path : paths) {
        Boolean browseOnly = false;
        // An item the dialog lists merely for browsing cannot be picked, so it is refused like one
        // that is not listed.
        if (!NavDialogOffersItem(chooser->dialog, path.c_str(), &browseOnly) || browseOnly) {
            HeadlessReportFailure(std::string("the ") + WhatOf(chooser->kind) + " \"" + prompt +
                                  "\" does not offer " + path);
            return false;
        }
    }
    chooser->paths = paths;
    chooser->userAction = folders ? kNavUserActionChoose : kNavUserActionOpen;
    return true;
}

// A save's reply: one path, in a folder that exists; a file of that name is replaced only when the next
// script agrees.
bool TakeSave(NavChooserRec* chooser, const std::vector<std::string>& paths, const std::string& prompt)
{
    // A reply with no path or with several becomes the empty string, which then fails the folder
    // and name test below and is reported there.
    const std::string path = paths.size() == 1 ? paths.front() : std::string();
    const size_t slash = path.rfind('/');
    // "/tmp/a.txt" splits into "/tmp" and "a.txt". "/a.txt" has its slash at 0, where substr would
    // give an empty folder, hence the explicit "/". A bare "a.txt" has no folder and "/tmp/" has
    // no name; both are refused.
    const std::string folder = slash == 0 ? "/" : slash == std::string::npos ? "" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? "" : path.substr(slash + 1);
    if (folder.empty() || name.empty() || name == "." || name == ".." || !IsFolder(folder)) {
        HeadlessReportFailure("the save dialog \"" + prompt + "\" cannot save as \"" + path + "\"");
        return false;
    }
    struct stat info;
    bool replacing = false;
    // lstat looks at the name itself and does not follow a final link, so a dangling link still
    // counts as something to replace, and a link to a directory gets the replace question, not the
    // folder refusal.
    if (lstat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            HeadlessReportFailure("the save dialog \"" + prompt + "\" cannot save over the folder " + path);
            return false;
        }
        // Agreement means button 1, that is Return or a click on item 1. An unscripted question
        // answers 0, so the save is given up. With kNavDontConfirmReplacement no second script is
        // taken, yet replacing is still set.
        if (!(chooser->optionFlags & kNavDontConfirmReplacement) &&
            Ask("replace question", "\"" + name + "\" already exists. Do you want to replace it?") != 1)
            return false;
        replacing = true;
    }
    // The folder and the file name are stored apart: paths holds the folder alone.
    chooser->paths = {folder};
    chooser->saveFileName = name;
    chooser->replacing = replacing;
    chooser->userAction = kNavUserActionSaveAs;
    return true;
}

// Plays the script's control clicks in the custom area and its size changes, in order; false when one
// cancelled the dialog.
bool PlayCustomClicks(NavChooserRec* chooser, const HeadlessModal& script, const std::string& prompt)
{
    // A step that cannot be carried out is reported and skipped, and the later ones still play; a
    // false from the chooser's own handlers stops the script at once.
    for (const HeadlessModalStep& step : script.steps) {
        if (step.kind == HeadlessModalStepKind::ResizeCustomArea) {
            if (!chooser->customArea) {
                HeadlessReportFailure(std::string("the ") + WhatOf(chooser->kind) + " \"" + prompt +
                                      "\" has no custom area to resize");
                continue;
            }
            const Rect& area = step.area;
            // Zero-sized areas are refused as well as inverted ones: top 10 with bottom 10 fails
            // the first test.
            if (area.bottom <= area.top || area.right <= area.left || area.top < 0 || area.left < 0) {
                HeadlessReportFailure(std::string("the ") + WhatOf(chooser->kind) + " \"" + prompt +
                                      "\" cannot give its custom area an empty or negative rectangle");
                continue;
            }
            if (!NavChooserSetCustomArea(chooser, &area))
                return false;
            continue;
        }
        if (step.kind == HeadlessModalStepKind::ChooseShowItem) {
            const auto& items = chooser->popupItems;
            const auto found = std::find(items.begin(), items.end(), step.text);
            if (found == items.end()) {
                HeadlessReportFailure(std::string("the ") + WhatOf(chooser->kind) + " \"" + prompt +
                                      "\" shows no item \"" + step.text + "\"");
                continue;
            }
            // Pop-up items count from 1, so the first entry, at offset 0, is passed as 1. When two
            // entries share a text, the first is chosen.
            if (!NavChooserChoosePopupItem(chooser, int16_t(found - items.begin() + 1)))
                return false;
            continue;
        }
        if (step.kind != HeadlessModalStepKind::ClickControl)
            continue;
        ControlRef control = 0;
        Rect bounds{}, content{};
        // The order of the tests matters: the lookup needs a custom area, and the bounds need the
        // control that the lookup found.
        if (!chooser->customArea || GetControlByID(chooser->customArea, &step.control, &control) != noErr ||
            !GetControlBounds(control, &bounds) ||
            GetWindowBounds(chooser->customArea, kWindowContentRgn, &content) != noErr) {
            HeadlessReportFailure(std::string("the ") + WhatOf(chooser->kind) + " \"" + prompt +
                                  "\" has no custom control " + std::to_string(step.control.id));
            continue;
        }
        // Control bounds are relative to the window's content, so the content's origin is added.
        // With content top 100 and a control from 10 to 30, the vertical centre is 100 + 20 = 120.
        // Point takes the vertical value first.
        const Point centre = {static_cast<int16_t>(content.top + (bounds.top + bounds.bottom) / 2),
                              static_cast<int16_t>(content.left + (bounds.left + bounds.right) / 2)};
        if (!NavChooserCustomClick(chooser, centre))
            return false;
    }
    return true;
}

}  // namespace

HeadlessChooserShown HeadlessLastChooserShown() { return gLastShown; }

OSErr HeadlessRunFileChooser(NavChooserRec* chooser)
{
    const char* what = WhatOf(chooser->kind);
    const bool question =
        chooser->kind == NavChooserKind::AskSaveChanges || chooser->kind == NavChooserKind::AskDiscardChanges;
    // This text is matched against the script and quoted in failures: a question goes by its file
    // name, a chooser by its message, or by its title when the message is empty.
    const std::string prompt = question                  ? chooser->saveFileName
                               : !chooser->message.empty() ? chooser->message
                                                           : chooser->title;
    // Set ahead of the early returns, so a chooser that finds no script already reads as
    // cancelled.
    chooser->userAction = kNavUserActionCancel;
    if (question) {
        // Buttons: save changes 1 Save, 2 Cancel, 3 Don't Save; discard changes 1 Discard, 2 Cancel.
        const int16_t button = Ask(what, prompt);
        if (chooser->kind == NavChooserKind::AskSaveChanges)
            chooser->userAction = button == 1 ? kNavUserActionSaveChanges
                                  : button == 3 ? kNavUserActionDontSaveChanges
                                                : kNavUserActionCancel;
        else
            chooser->userAction = button == 1 ? kNavUserActionDiscardChanges : kNavUserActionCancel;
        // A question reports cancelling through userAction alone and still returns noErr, unlike
        // the choosers below, which return userCanceledErr.
        return noErr;
    }
    // Taken before the script plays, so it shows the Show menu as the chooser opened, not as
    // ChooseShowItem steps leave it, and it is recorded even when no script is found.
    gLastShown = HeadlessChooserShown{chooser->popupItems, chooser->popupItem};
    HeadlessModal script;
    if (!HeadlessTakeModalScript(what, prompt.c_str(), &script))
        return userCanceledErr;
    if (!PlayCustomClicks(chooser, script, prompt)) {
        HeadlessReleaseModalScript(&script);
        return userCanceledErr;
    }
    const HeadlessModalStep* answer = Answer(script);
    std::vector<std::string> paths;
    bool replied = false;
    if (answer && answer->kind == HeadlessModalStepKind::Reply) {
        // Copied out because answer points into the script, which is released before the paths are
        // used.
        paths = answer->paths;
        // Return and item clicks answer questions, not choosers: one that comes after a Reply
        // hides it, and the run is reported and treated as cancelled.
        replied = true;
    } else if (!answer || (answer->kind != HeadlessModalStepKind::Cancel && answer->kind != HeadlessModalStepKind::Escape)) {
        HeadlessReportFailure(std::string("the ") + what + " \"" + prompt + "\" was scripted with neither a reply nor a cancel");
    }
    // Released before TakeSave runs, since that may take a further script for its replace
    // question.
    HeadlessReleaseModalScript(&script);
    if (!replied)
        return userCanceledErr;
    const bool taken = chooser->kind == NavChooserKind::PutFile ? TakeSave(chooser, paths, prompt)
                                                                : TakeChoices(chooser, paths, prompt);
    // A refused reply must look like a cancel, so the paths are emptied too, including those the
    // chooser held on entry.
    if (!taken) {
        chooser->userAction = kNavUserActionCancel;
        chooser->paths.clear();
        return userCanceledErr;
    }
    return noErr;
}
