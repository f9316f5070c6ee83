// SheetChoiceDialog.cpp - the sheet choice of a workbook import.
#include "UI_Sources/UIFile/SheetChoiceDialog.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/windows/Nibs.h"

#include <algorithm>

namespace {

// Shows a workbook's sheets in a modal window and answers the chosen one. The constructor builds
// the window from the nib, copies the kept settings into answers_ and hands this to the list
// callback and the command handler. While Run is in its modal loop, HandleCommand copies control
// values into answers_ and sets chosen_; afterwards Run disposes the window and stores answers_
// only with a choice. A zero window_ marks a dialog that was not built or has already run.
constexpr OSType kListSignature = FOUR_CHAR_CODE("wkss");
constexpr OSType kLocationSignature = FOUR_CHAR_CODE("sloc");
constexpr OSType kPlacementSignature = FOUR_CHAR_CODE("cloc");
constexpr OSType kLinkSignature = FOUR_CHAR_CODE("lnkf");
constexpr uint32_t kCommandOK = FOUR_CHAR_CODE("ok  ");
constexpr uint32_t kCommandCancel = FOUR_CHAR_CODE("not!");
constexpr uint32_t kCommandHelp = FOUR_CHAR_CODE("help");
constexpr DataBrowserPropertyID kNameProperty = FOUR_CHAR_CODE("name");
constexpr OSStatus kNotHandled = -9874;

}  // namespace

// One object for the life of the process, answered by reference so that Run can assign to it.
SheetChoiceKept& SheetChoiceSettings()
{
    static SheetChoiceKept kept;
    return kept;
}

SheetChoiceDialog::SheetChoiceDialog(const std::vector<std::string>& names) : names_(names)
{
    answers_ = SheetChoiceSettings();
    IBNibRef nib = nullptr;
    if (CreateNibReference(CFSTR("importExcel"), &nib) != noErr)
        return;
    const OSStatus made = CreateWindowFromNib(nib, CFSTR("importexcel"), &window_);
    DisposeNibReference(nib);
    if (made != noErr || !window_) {
        window_ = 0;
        return;
    }
    list_ = control(kListSignature);
    location_ = control(kLocationSignature);
    placement_ = control(kPlacementSignature);
    link_ = control(kLinkSignature);
    // Dispose clears window_, which is how Valid() and Run learn that the dialog cannot be shown.
    if (!list_ || !location_ || !placement_ || !link_) {
        Dispose();
        return;
    }
    // Kept values out of range are brought to ones the controls have: any location but 2 shows 1,
    // a placement of 9 shows 4.
    SetControl32BitValue(location_, answers_.location == 2 ? 2 : 1);
    SetControl32BitValue(placement_, std::clamp<int32_t>(answers_.placement, 1, 4));
    SetControl32BitValue(link_, answers_.link ? 1 : 0);

    // GetItemData finds the dialog through this reference, so it is set before the callback and
    // the items.
    SetControlReference(list_, this);
    DataBrowserCallbacks callbacks;
    InitDataBrowserCallbacks(&callbacks);
    callbacks.itemDataCallback = NewDataBrowserItemDataUPP(GetItemData);
    SetDataBrowserCallbacks(list_, &callbacks);
    if (!names_.empty()) {
        // Items 1 to n in the workbook's order; none selected, the first in view.
        AddDataBrowserItems(list_, kDataBrowserNoItem, uint32_t(names_.size()), nullptr, 0);
        RevealDataBrowserItem(list_, 1, kNameProperty, kDataBrowserRevealWithoutSelecting);
    }
    handler_ = NewEventHandlerUPP(CommandHandler);
    const EventTypeSpec commands = {kEventClassCommand, kEventCommandProcess};
    if (InstallWindowEventHandler(window_, handler_, 1, &commands, this, nullptr) != noErr)
        Dispose();
}

SheetChoiceDialog::~SheetChoiceDialog()
{
    Dispose();
}

// Runs from a failed constructor, from Run and again from the destructor, so each field is cleared
// once released. The event procedure goes after the window it was installed on.
void SheetChoiceDialog::Dispose()
{
    if (window_) {
        if (list_)
            SetControlReference(list_, nullptr);   // no callback reaches a dialog going away
        DisposeWindow(window_);
    }
    window_ = 0;
    list_ = location_ = placement_ = link_ = 0;
    if (handler_) {
        DisposeEventHandlerUPP(handler_);
        handler_ = nullptr;
    }
}

ControlRef SheetChoiceDialog::control(OSType signature) const
{
    ControlRef found = 0;
    const ControlID id = {signature, 0};
    return window_ && GetControlByID(window_, &id, &found) == noErr ? found : ControlRef(0);
}

int32_t SheetChoiceDialog::Run()
{
    if (!window_)
        return -1;
    chosen_ = -1;
    ShowWindow(window_);
    RunAppModalLoopForWindow(window_);
    HideWindow(window_);
    Dispose();
    // answers_ already holds the control values, so it can be stored after the window is gone.
    if (chosen_ >= 0)
        SheetChoiceSettings() = answers_;
    return chosen_;
}

OSStatus SheetChoiceDialog::GetItemData(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                                        DataBrowserItemDataRef itemData, Boolean setValue)
{
    const auto* self = static_cast<const SheetChoiceDialog*>(GetControlReference(browser));
    if (!self || setValue || property != kNameProperty)
        return noErr;
    // Item 1 is names_[0]; an id of 0 or past the last sheet is refused before it indexes names_.
    if (item < 1 || item > self->names_.size())
        return errDataBrowserItemNotFound;
    CFStringRef text = CFStringCreateWithUTF8(self->names_[item - 1]);
    if (!text)
        return noErr;
    SetDataBrowserItemDataText(itemData, text);
    CFRelease(text);
    return noErr;
}

OSStatus SheetChoiceDialog::CommandHandler(EventHandlerCallRef, EventRef event, void* self)
{
    HICommand command;
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command)
        != noErr)
        return kNotHandled;
    return static_cast<SheetChoiceDialog*>(self)->HandleCommand(command.commandID);
}

OSStatus SheetChoiceDialog::HandleCommand(uint32_t command)
{
    switch (command) {
    case FOUR_CHAR_CODE("sloc"):
        answers_.location = int16_t(GetControl32BitValue(location_));
        return noErr;
    case FOUR_CHAR_CODE("cloc"):
        answers_.placement = int16_t(GetControl32BitValue(placement_));
        return noErr;
    case FOUR_CHAR_CODE("lnkf"):
        answers_.link = int16_t(GetControl32BitValue(link_) ? 1 : 0);
        return noErr;
    case kCommandOK: {
        // The first selected item in list order wins, and item 3 answers 2. With none selected the
        // loop still ends, with -1.
        chosen_ = -1;
        for (DataBrowserItemID item = 1; item <= names_.size(); ++item)
            if (IsDataBrowserItemSelected(list_, item)) {
                chosen_ = int32_t(item) - 1;
                break;
            }
        QuitAppModalLoopForWindow(window_);
        return noErr;
    }
    case kCommandCancel:
        chosen_ = -1;
        QuitAppModalLoopForWindow(window_);
        return userCanceledErr;
    case kCommandHelp: {
        EventRef help = nullptr;
        if (CreateEvent(nullptr, FOUR_CHAR_CODE("help"), FOUR_CHAR_CODE("help"), GetCurrentEventTime(), 0, &help)
            == noErr) {
            const uint32_t topic = kHelpTopic;
            SetEventParameter(help, FOUR_CHAR_CODE("help"), FOUR_CHAR_CODE("help"), sizeof topic, &topic);
            SendEventToApplication(help);
            ReleaseEvent(help);
        }
        // The command is reported as not handled even after the help event was sent, so other
        // handlers may still see it, and the modal loop goes on.
        return kNotHandled;
    }
    default:
        return kNotHandled;
    }
}
