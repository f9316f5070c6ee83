// FontInfoDialog.cpp - the dialog of the fonts a document's drawings use.
#include "text/FontInfoDialog.h"

#include "core/DocList.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/core/FontRefs.h"
#include "framework/MultiLineText.h"
#include "text/richtext/RichText.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Nibs.h"

#include <stdexcept>

namespace {

constexpr ControlID kTextFieldID = {FOUR_CHAR_CODE("7000"), 3};
constexpr uint32_t kHelpTopic = 7000;
constexpr uint32_t kEventClassHelp = FOUR_CHAR_CODE("help");

// Carries a failed toolbox call out of the CFontInfoShower constructor to ShowFontInfo, which
// catches it and shows no dialog.
struct FontInfoFailure {
    OSStatus status;
};

void ThrowIfError(OSStatus err)
{
    if (err != noErr)
        throw FontInfoFailure{err};
}

// The line of one font: its PostScript name, marked when a stand-in draws it; empty when nothing names it.
std::string LineOf(int16_t family, int16_t style)
{
    Str255 name{};
    if (GetPSFntName(family, style, name) && name[0] > 0) {
        // A Pascal string holds its length in byte 0 and its characters from byte 1, hence the
        // explicit length.
        std::string line(reinterpret_cast<const char*>(name + 1), name[0]);
        const std::string own = RichFontFamilyName(family);
        const std::string drawnBy = FontFamilyDrawingName(family);
        // The remark needs both names, so a family with either one unknown is listed without it.
        if (!own.empty() && !drawnBy.empty() && own != drawnBy)
            line += " (substituted by " + drawnBy + ")";
        return line;
    }
    // Without a PostScript name there are two outcomes: a family with no name either, say 42,
    // gives "Font 42 (not installed)", while one with a family name gives an empty line that
    // CollectFontNames skips.
    if (RichFontFamilyName(family).empty())
        return "Font " + std::to_string(family) + " (not installed)";
    return {};
}

}  // namespace

// Makes one line per usage record, in record order, with returns between them. The handle is only
// read and remains the caller's to dispose; a null one gives an empty text.
std::string CollectFontNames(Handle usage)
{
    std::string text;
    if (!usage)
        return text;
    const size_t count = size_t(GetHandleSize(usage)) / sizeof(FontScanItemRec);
    for (size_t i = 0; i < count; i++) {
        // The record is copied and the handle dereferenced anew on each pass, so no pointer into
        // the relocatable block is held while LineOf calls the toolbox.
        const FontScanItemRec item = reinterpret_cast<const FontScanItemRec*>(*usage)[i];
        std::string line = LineOf(item.family, item.style);
        if (line.empty())
            continue;
        if (line.size() > 255)
            line.resize(255);
        // The return counts towards the 255: a line of 300 bytes is cut to 255, then to 254 plus
        // its return, while the last record's line may keep all 255.
        if (i + 1 < count) {
            if (line.size() == 255)
                line.pop_back();   // the line ends within 255 characters
            line += '\r';
        }
        text += line;
    }
    return text;
}

CFontInfoShower::CFontInfoShower()
{
    IBNibRef nib = nullptr;
    ThrowIfError(CreateNibReference(CFSTR("7000"), &nib));
    OSStatus err = CreateWindowFromNib(nib, CFSTR("7000"), &window_);
    // Released before the error is examined, because ThrowIfError would leave the constructor and
    // the destructor does not run for an object that was never completed.
    DisposeNibReference(nib);
    if (err != noErr) {
        window_ = 0;
        ThrowIfError(err);
    }
    // A missing text field is tolerated: the dialog then opens without the list, and the
    // destructor skips closing it.
    if (GetControlByID(window_, &kTextFieldID, &field_) != noErr)
        field_ = 0;
    if (field_) {
        DocWindow document = GetCurrentDocumentWindow();
        Handle usage = document ? CollectRangeTextUsage(document, 1) : nullptr;
        const std::string text = CollectFontNames(usage);
        DisposeHandle(usage);
        mUPOpenReadOnlyControl(field_);
        mUPSetAsciiText(field_, text.data(), uint32_t(text.size()));
        // Typed keys and menu updates are caught at the field itself, before its standard
        // handling. Both handlers get this as their data, so the object has to stay in place while
        // the window exists.
        static const EventTypeSpec keys[] = {{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
                                             {kEventClassCommand, kEventCommandUpdateStatus}};
        InstallControlEventHandler(field_, HandleKeys, 2, keys, this, &keyHandler_);
    }
    static const EventTypeSpec commands = {kEventClassCommand, kEventCommandProcess};
    InstallWindowEventHandler(window_, DialogWindowEventHandler, 1, &commands, this, &dialogHandler_);
}

// The field is closed first, since disposing of the window also destroys its controls.
CFontInfoShower::~CFontInfoShower()
{
    if (field_)
        mUPCloseControl(field_);
    if (window_)
        DisposeWindow(window_);   // the handlers go with the window and its controls
}

// Blocks in the modal loop until the OK command ends it. The window is only hidden afterwards; the
// destructor disposes of it.
void CFontInfoShower::ShowFontInfo()
{
    ShowWindow(window_);
    SelectWindow(window_);
    RunAppModalLoopForWindow(window_);
    HideWindow(window_);
}

// The toolbox needs a plain function, so the object passed at installation comes back as self and
// the member function does the work.
OSStatus CFontInfoShower::DialogWindowEventHandler(EventHandlerCallRef, EventRef event, void* self)
{
    return static_cast<CFontInfoShower*>(self)->HandleDialogEvent(event);
}

OSStatus CFontInfoShower::HandleKeys(EventHandlerCallRef, EventRef event, void* self)
{
    return static_cast<CFontInfoShower*>(self)->HandleKeyEvent(event);
}

OSStatus CFontInfoShower::HandleDialogEvent(EventRef event)
{
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr)
        return eventNotHandledErr;
    switch (command.commandID) {
    case FOUR_CHAR_CODE("help"): {
        EventRef help = nullptr;
        if (CreateEvent(nullptr, kEventClassHelp, FOUR_CHAR_CODE("help"), GetCurrentEventTime(), 0, &help) == noErr) {
            const uint32_t topic = kHelpTopic;
            SetEventParameter(help, FOUR_CHAR_CODE("help"), FOUR_CHAR_CODE("help"), sizeof topic, &topic);
            SendEventToApplication(help);
            ReleaseEvent(help);
        }
        // Reported as not handled even after the help event was sent, so the command still reaches
        // further handlers.
        return eventNotHandledErr;
    }
    case FOUR_CHAR_CODE("ok  "):
        // Ends the loop ShowFontInfo is waiting in, which then hides the window.
        QuitAppModalLoopForWindow(window_);
        return noErr;
    default:
        return eventNotHandledErr;
    }
}

OSStatus CFontInfoShower::HandleKeyEvent(EventRef event)
{
    // Answering noErr ends the event here, so the key never reaches the field's own text input.
    if (GetEventClass(event) == kEventClassTextInput)
        return noErr;   // typing changes nothing
    if (GetEventClass(event) != kEventClassCommand || GetEventKind(event) != kEventCommandUpdateStatus)
        return eventNotHandledErr;
    HICommand command{};
    // The menu part of the command is valid only when the command came from a menu, so that flag
    // is checked before menuRef is used.
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr ||
        !(command.attributes & kHICommandFromMenu))
        return eventNotHandledErr;
    switch (command.commandID) {
    case FOUR_CHAR_CODE("cut "): case FOUR_CHAR_CODE("past"): case FOUR_CHAR_CODE("clea"):
    case FOUR_CHAR_CODE("undo"): case FOUR_CHAR_CODE("redo"):
        // Answering noErr after disabling keeps later handlers from enabling the item again.
        // Commands not listed, such as copy, go on to the standard handling.
        DisableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
        return noErr;
    default:
        return eventNotHandledErr;
    }
}

void ShowFontInfo()
{
    try {
        // A new object for each call collects the fonts afresh from the current document, and its
        // destructor removes the window when the block ends.
        CFontInfoShower shower;
        shower.ShowFontInfo();
    } catch (const FontInfoFailure&) {
        // Nothing is shown without the dialog's description.
    }
}
