// RTFEditor.cpp - the modal rich-text editor window over a text element's text area.
#include "text/richtext/RTFEditor.h"

#include "drawing/editor/ToolPalette.h"
#include "shell/WindowPositioning.h"
#include "text/FontPanel.h"
#include "text/richtext/RichText.h"
#include "text/richtext/Spelling.h"
#include "text/richtext/SpellingPanel.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/fonts/ATSUI.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/windows/Nibs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The constructor looks controls up by signature and id together, so these pairs must agree with
// the nib. The three buttons use their command code as the signature, with id 0.
constexpr ControlID kContainerControlID = {FOUR_CHAR_CODE("Test"), 1};
constexpr ControlID kRulerControlID = {FOUR_CHAR_CODE("rulr"), 2};
constexpr ControlID kFindFieldID = {FOUR_CHAR_CODE("find"), 3};
constexpr ControlID kFindButtonID = {kEditorFindNext, 0};
constexpr ControlID kOKButtonID = {kEditorOK, 0};
constexpr ControlID kCancelButtonID = {kEditorCancel, 0};


// CopySelection writes both flavours. PasteScrap tries RTF first and uses the UTF-16 one only if
// the RTF gives no text.
constexpr ScrapFlavorType kRTFFlavor = FOUR_CHAR_CODE("RTF ");
constexpr ScrapFlavorType kUnicodeFlavor = FOUR_CHAR_CODE("utxt");

// The window's strips below the text: the find field and the buttons need this much width.
constexpr int16_t kMinimumWidth = 380;
// Layout also uses this height to centre the bottom row in the strip under the text.
constexpr int16_t kButtonHeight = 20;

// Mac virtual key codes.
enum : uint32_t {
    // These number key positions, not characters, so the Command shortcuts in Key follow the
    // position of the key whatever the keyboard layout prints there.
    kKeyA = 0x00, kKeyF = 0x03, kKeyZ = 0x06, kKeyX = 0x07, kKeyC = 0x08, kKeyV = 0x09, kKeyB = 0x0B,
    kKeyU = 0x20, kKeyI = 0x22, kKeyReturn = 0x24, kKeyDelete = 0x33, kKeyEscape = 0x35, kKeyEnter = 0x4C,
    kKeyHome = 0x73, kKeyForwardDelete = 0x75, kKeyEnd = 0x77, kKeyLeft = 0x7B, kKeyRight = 0x7C,
    kKeyDown = 0x7D, kKeyUp = 0x7E,
};

// Components run from 0 to 65535, so DrawText divides them by 65535 to get cairo's range of 0 to
// 1.
const RGBColor kSelection = {0xB4B4, 0xD5D5, 0xFEFE};

// Text-colour commands: items 1 to 122 of the text-colour menu carry n - 256.
bool IsColorCommand(uint32_t command, int16_t* index)
{
    // Command ids are unsigned, so the negative ids have to be cast back before the range test.
    const int32_t id = int32_t(command);
    // The range holds 122 ids. Item 1 arrives as -255 and gives index 0, and item 122 arrives as
    // -134 and gives index 121. The index is left untouched when the answer is false.
    if (id < -255 || id > -134)
        return false;
    *index = int16_t(id + 255);
    return true;
}

IBNibRef EditorNib()
{
    // One reference is kept for the life of the program and shared by all editors. While it is
    // still null, each call tries again to open the nib.
    static IBNibRef nib = nullptr;
    if (!nib)
        CreateNibReference(CFSTR("CarbonTextEdit"), &nib);
    return nib;
}

}  // namespace

std::u16string EditFieldText(ControlRef field)
{
    CFStringRef s = nullptr;
    // A missing field, a failed read and a null string all give an empty result, so a caller can't
    // tell them from an empty field.
    if (!field || GetControlData(field, 0, kControlEditTextCFStringTag, sizeof s, &s, nullptr) != noErr || !s)
        return {};
    std::u16string out = CFStringToUTF16(s);
    // The control hands over a string that the caller owns, so it is released once its characters
    // have been copied.
    CFRelease(s);
    return out;
}

// ---- Life ----------------------------------------------------------------------------------------------

CRTFTextEditor::CRTFTextEditor()
{
    IBNibRef nib = EditorNib();
    if (!nib || CreateWindowFromNib(nib, CFSTR("MainWindow"), &mWindow) != noErr) {
        // A zero window marks an editor that could not be made. Layout, EditRTF, Redraw and the
        // destructor test for it before they use the window.
        mWindow = 0;
        return;
    }
    // The ruler is not kept in a member; Layout looks it up again by its id whenever it places the
    // controls.
    ControlRef ruler = 0;
    GetControlByID(mWindow, &kContainerControlID, &mPane);
    GetControlByID(mWindow, &kRulerControlID, &ruler);
    GetControlByID(mWindow, &kFindFieldID, &mFind);
    GetControlByID(mWindow, &kFindButtonID, &mFindButton);
    GetControlByID(mWindow, &kOKButtonID, &mOK);
    GetControlByID(mWindow, &kCancelButtonID, &mCancel);
    // Both panes share one draw procedure, and DrawPane tells them apart by comparing the control
    // with mPane.
    const ControlUserPaneDrawUPP draw = DrawPane;
    const ControlUserPaneTrackingUPP track = TrackPane;
    for (ControlRef pane : {mPane, ruler}) {
        if (!pane)
            continue;
        // The callbacks are static, so the control's reference value is how they find their way
        // back to this editor.
        SetControlReference(pane, this);
        SetControlData(pane, 0, kControlUserPaneDrawProcTag, sizeof draw, &draw);
    }
    // Only the text pane tracks the mouse; the ruler is drawn but takes no clicks.
    if (mPane)
        SetControlData(mPane, 0, kControlUserPaneTrackingProcTag, sizeof track, &track);
    // These bounds only serve to create the bar. Layout moves it to the right edge of the text
    // area.
    const Rect barBounds{55, 380, 155, int16_t(380 + kEditorScrollBarWidth)};
    // Live tracking is on, so ScrollAction also runs while the thumb is being dragged. The range
    // stays 0 to 0 until UpdateScrollBar sets it.
    if (CreateScrollBarControl(mWindow, &barBounds, 0, 0, 0, 0, true, ScrollAction, &mBar) == noErr && mBar) {
        SetControlReference(mBar, this);
        SetControlID(mBar, &kEditorScrollBarID);
    } else {
        mBar = 0;
    }
    // A key press can come through twice: first as a raw key, then, if Key leaves that unhandled,
    // as text input with the characters it produced.
    static const EventTypeSpec events[] = {
        {kEventClassCommand, kEventCommandProcess},   {kEventClassCommand, kEventCommandUpdateStatus},
        {kEventClassKeyboard, kEventRawKeyDown},      {kEventClassKeyboard, kEventRawKeyRepeat},
        {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
        {font_event::kClass, font_event::kSelection},       {kEventClassWindow, kEventWindowActivated},
    };
    // The handler keeps this as its user data, so the editor must stay at the same address for as
    // long as the window exists.
    InstallWindowEventHandler(mWindow, WindowEvents, uint32_t(std::size(events)), events, this, &mHandler);
}

CRTFTextEditor::~CRTFTextEditor()
{
    // The font panel is detached only if it still points at this window, so another receiver is
    // left alone. This has to come before DisposeWindow, while the window's event target still
    // exists.
    if (QVFontPanelReceiver() && mWindow && QVFontPanelReceiver() == GetWindowEventTarget(mWindow))
        QVSetFontInfoForSelection(kFontSelectionCoreTextType, 0, nullptr, nullptr);
    if (mWindow)
        DisposeWindow(mWindow);
}

// ---- Data ----------------------------------------------------------------------------------------------

Boolean CRTFTextEditor::SetRTFData(Handle rtf, Point topLeft, Point size, double scale, Boolean plainText,
                                   uint32_t encoding)
{
    mRTFData.clear();
    if (rtf && GetHandleSize(rtf) > 0) {
        // The bytes are copied, so the caller keeps its own handle.
        mRTFData.assign(*rtf, size_t(GetHandleSize(rtf)));
        // One closing null byte is dropped here. GetRTFEditted puts one back when it hands the
        // data out.
        if (!mRTFData.empty() && mRTFData.back() == 0)
            mRTFData.pop_back();
    }
    mRuler = kEditorMinimumRulerHeight;
    const double bar = scrollBarWidth();
    mScroll = 0;
    Rect bounds;
    // The window starts one ruler height above topLeft, so the text itself lands exactly at
    // topLeft. A second strip of the same height is added below for the find field and buttons.
    // With topLeft.v 200, size.v 100 and a ruler of 30, the window runs from 170 to 330.
    bounds.top = int16_t(topLeft.v - mRuler);
    bounds.left = topLeft.h;
    bounds.bottom = int16_t(topLeft.v + size.v + mRuler);
    // Narrow text still gets a window wide enough for the bottom row. With left at 100 and a text
    // width of 200, the right edge is 480, set by the minimum width, not by the text and bar.
    bounds.right = int16_t(std::max<int>(topLeft.h + size.h + int(bar), topLeft.h + kMinimumWidth));
    if (mWindow)
        SetWindowBounds(mWindow, kWindowContentRgn, &bounds);
    // The scale has to be set before the view size is worked out below, because that divides by
    // the scale read back from the controller.
    mController.setScale(scale);
    AttributedText text;
    if (plainText) {
        if (!mRTFData.empty()) {
            CFStringRef s = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(mRTFData.data()),
                                                    CFIndex(mRTFData.size()), encoding, false);
            // A null string means the bytes are not valid in the given encoding; the editor then
            // opens with empty text.
            if (s) {
                std::u16string units(size_t(CFStringGetLength(s)), u'\0');
                CFStringGetCharacters(s, CFRange{0, CFIndex(units.size())}, reinterpret_cast<UniChar*>(units.data()));
                CFRelease(s);
                // Carriage returns become line feeds, the same break that Key inserts for Return.
                for (char16_t& u : units)
                    if (u == u'\r')
                        u = u'\n';
                text.Append(units, RichAttributes{});
            }
        }
    } else if (!mRTFData.empty()) {
        std::string error;
        ReadRTF(reinterpret_cast<const uint8_t*>(mRTFData.data()), mRTFData.size(), &text, &error);
    }
    mController.SetText(text);
    // The view size is held in unscaled text units, the units of the layout and of mScroll. At
    // scale 1.5, a size of 300 by 150 pixels becomes 200 by 100.
    mViewWidth = size.h / mController.getScale();
    mViewHeight = size.v / mController.getScale();
    mTextSize[0] = float(mViewWidth);
    mTextSize[1] = float(mViewHeight);
    Layout();
    return 1;
}

Rect CRTFTextEditor::TextArea() const
{
    // The result is in the window's local pixels, just under the ruler and without the scroll bar.
    // With a view of 200 by 100, scale 1.5 and a ruler of 30, it runs from 30 to 180 down and from
    // 0 to 300 across.
    const double scale = mController.getScale();
    Rect r;
    r.top = int16_t(mRuler);
    r.left = 0;
    r.bottom = int16_t(mRuler + std::lround(mViewHeight * scale));
    r.right = int16_t(std::lround(mViewWidth * scale));
    return r;
}

void CRTFTextEditor::Layout()
{
    if (!mWindow)
        return;
    Rect port{};
    GetWindowPortBounds(mWindow, &port);
    // The text area fixes where the pane, the bar, the ruler's lower edge and the bottom row go,
    // so mRuler, the view size and the scale must be up to date before Layout is called.
    const Rect area = TextArea();
    if (mPane)
        SetControlBounds(mPane, &area);
    if (mBar) {
        Rect r{area.top, area.right, area.bottom, int16_t(area.right + kEditorScrollBarWidth)};
        SetControlBounds(mBar, &r);
        // A new view size changes how much text is hidden, so the bar's range and the scroll
        // position are worked out again here.
        UpdateScrollBar();
    }
    ControlRef ruler = 0;
    if (GetControlByID(mWindow, &kRulerControlID, &ruler) == noErr && ruler) {
        Rect r{0, 0, area.top, port.right};
        SetControlBounds(ruler, &r);
    }
    // The row is centred in the lower strip: a strip of 30 leaves 5 pixels above and below a
    // button of 20.
    const int16_t top = int16_t(area.bottom + (mRuler - kButtonHeight) / 2);
    auto place = [&](ControlRef c, int16_t left, int16_t right, int16_t height = kButtonHeight) {
        if (!c)
            return;
        Rect r{top, left, int16_t(top + height), right};
        SetControlBounds(c, &r);
    };
    // The find controls hang from the left edge and the other two buttons from the right. At the
    // minimum width of 380, Cancel starts at 216, which leaves 16 pixels after the find button's
    // end at 200.
    place(mFind, 12, 132, 20);
    place(mFindButton, 140, 200);
    place(mCancel, int16_t(port.right - 164), int16_t(port.right - 90));
    place(mOK, int16_t(port.right - 82), int16_t(port.right - 12));
    InvalWindowRect(mWindow, &port);
}

// ---- The modal pass ------------------------------------------------------------------------------------

Boolean CRTFTextEditor::EditRTF(WindowRef parent, Boolean selectAll, const RichAttributes* font, Boolean paste,
                                Point size)
{
    if (!mWindow)
        return 0;
    // Into the screen's usable area: the bottom, top and right edges.
    Rect bounds{};
    // Each edge is pulled in by itself while the opposite one stays put, so a window that doesn't
    // fit is made smaller, not moved. If the usable area ends at 900 and the window at 1000, the
    // bottom becomes 898.
    GetWindowBounds(mWindow, kWindowContentRgn, &bounds);
    Rect available{};
    QVGetAvailableWindowPositioningBoundsForRect(&bounds, &available);
    if (bounds.bottom > available.bottom)
        bounds.bottom = int16_t(available.bottom - 2);
    if (bounds.top < available.top)
        bounds.top = int16_t(available.top + 2);
    if (bounds.right > available.right)
        bounds.right = int16_t(available.right - 2);
    SetWindowBounds(mWindow, kWindowContentRgn, &bounds);
    Layout();

    // The palette's state is remembered so that it comes back afterwards only if it was open
    // before.
    const bool palette = ToolPaletteIsOpen();
    if (palette)
        HideToolPalette();
    ShowWindow(mWindow);
    SelectWindow(mWindow);
    // From here on, choices in the font panel are sent to this window, where WindowEvents applies
    // them to the selection.
    QVSetFontInfoForSelection(kFontSelectionCoreTextType, 0, nullptr, GetWindowEventTarget(mWindow));

    // The order counts: select, then set the font, then paste. A font passed without selectAll is
    // ignored.
    if (selectAll) {
        mController.SelectAll();
        if (font)
            mController.SetFontOnAll(font->family, font->size);
    }
    if (paste)
        PasteScrap();
    // The view's size follows the size asked for (the scale read back from the view).
    const double scale = mController.getScale();
    mViewWidth = size.h / scale;
    mViewHeight = size.v / scale;
    Layout();

    // Both flags are cleared before the loop starts, because Process sets them from inside it.
    // Only Cancel sets mCancelled, so any other way out of the loop keeps the edits.
    mCancelled = false;
    mDone = false;
    // This call does not return until Process quits the loop for OK or Cancel; the window's events
    // are handled inside it.
    RunAppModalLoopForWindow(mWindow);

    QVSetFontInfoForSelection(kFontSelectionCoreTextType, 0, nullptr, nullptr);
    if (!mCancelled) {
        // The edited text is written back only when it is kept. After a Cancel, mRTFData still
        // holds the bytes given to SetRTFData.
        mRTFData = mController.RTF();
        // Multiplying by the scale turns the view size back into pixels, the unit of the size the
        // caller passed in.
        mTextSize[0] = float(mViewWidth * scale);
        mTextSize[1] = float(mViewHeight * scale);
    }
    HideWindow(mWindow);
    if (palette)
        ShowToolPalette();
    (void)parent;
    return !mCancelled;
}

Boolean CRTFTextEditor::GetRTFEditted(Handle* out, Point* size)
{
    *out = nullptr;
    if (!mRTFData.empty()) {
        // The handle gets one byte more than the text, for a closing null, and belongs to the
        // caller. If there is no text or no memory, *out stays null, though the method still
        // returns 1, so callers must test the handle.
        Handle h = NewHandle(Size(mRTFData.size() + 1));
        if (h) {
            std::memcpy(*h, mRTFData.data(), mRTFData.size());
            (*h)[mRTFData.size()] = 0;
            *out = h;
        }
    }
    // The conversion drops any fraction of a pixel.
    size->h = int16_t(mTextSize[0]);
    size->v = int16_t(mTextSize[1]);
    return 1;
}

// ---- Commands ------------------------------------------------------------------------------------------

CRTFTextEditor::CommandStatus CRTFTextEditor::StatusOf(uint32_t command)
{
    // This one table serves twice: WindowEvents uses it to set up menu items, and Process uses it
    // to refuse commands that are disabled. A new command needs a case in both StatusOf and
    // Process.
    CommandStatus s;
    const TextFormat f = mController.getSelectedTextFormat();
    int16_t color = 0;
    switch (command) {
    case FOUR_CHAR_CODE("TBLD"): s.enabled = mController.canBold(); s.checked = f.style & 0x01; break;
    case FOUR_CHAR_CODE("TITC"): s.enabled = mController.canItalic(); s.checked = f.style & 0x02; break;
    case FOUR_CHAR_CODE("TUNR"): s.enabled = true; s.checked = f.style & 0x04; break;
    case FOUR_CHAR_CODE("TCDN"): s.enabled = mController.canCondense(); s.checked = f.style & 0x20; break;
    case FOUR_CHAR_CODE("TEXD"): s.enabled = mController.canExtend(); s.checked = f.style & 0x40; break;
    // Plain is ticked only when no style bit at all is set, while each style item above tests just
    // its own bit.
    case FOUR_CHAR_CODE("TPLN"): s.enabled = true; s.checked = f.style == 0; break;
    case FOUR_CHAR_CODE("TSUP"): s.enabled = true; s.checked = f.superscript; break;
    case FOUR_CHAR_CODE("TSUB"): s.enabled = true; s.checked = f.subscript; break;
    case FOUR_CHAR_CODE("TNBL"): s.enabled = true; s.checked = !f.superscript && !f.subscript; break;
    case FOUR_CHAR_CODE("aspc"):
        s.enabled = SpellChecker::Shared().Available();
        s.checked = mController.checkSpellingAsYouType();
        break;
    case FOUR_CHAR_CODE("cksp"): s.enabled = SpellChecker::Shared().Available(); break;
    case FOUR_CHAR_CODE("SRCH"): s.enabled = mFind != 0; break;
    case FOUR_CHAR_CODE("shfp"):
        s.enabled = true;
        s.text = QVIsFontPanelVisible() ? "Hide Fonts" : "Show Fonts";
        break;
    case FOUR_CHAR_CODE("TEXC"): case FOUR_CHAR_CODE("SPMC"): case FOUR_CHAR_CODE("TSMC"):
        s.enabled = true;
        break;
    // Undo and redo act as a single item. As long as something can be redone, the item shows the
    // redo title and Process redoes; otherwise both go to undo.
    case FOUR_CHAR_CODE("undo"): case FOUR_CHAR_CODE("redo"):
        s.enabled = mController.CanUndo() || mController.CanRedo();
        s.text = mController.CanRedo() ? mController.RedoTitle() : mController.UndoTitle();
        break;
    case kEditorFindNext: s.enabled = true; break;
    default:
        // Colour commands are always enabled and any unknown command is disabled. The index is not
        // needed here; Process works it out again.
        s.enabled = IsColorCommand(command, &color);
        break;
    }
    return s;
}

OSStatus CRTFTextEditor::Process(uint32_t command)
{
    // OK and Cancel have no case in StatusOf, so they must be let through by name or the dialog
    // could not be closed. Other disabled or unknown commands are passed on as not handled.
    if (!StatusOf(command).enabled && command != kEditorOK && command != kEditorCancel)
        return eventNotHandledErr;
    const TextFormat f = mController.getSelectedTextFormat();
    int16_t color = 0;
    switch (command) {
    case FOUR_CHAR_CODE("TBLD"): mController.bold(); break;
    case FOUR_CHAR_CODE("TITC"): mController.italic(); break;
    case FOUR_CHAR_CODE("TUNR"): mController.underline(); break;
    case FOUR_CHAR_CODE("TCDN"): mController.condense(); break;
    case FOUR_CHAR_CODE("TEXD"): mController.extend(); break;
    case FOUR_CHAR_CODE("TPLN"): mController.plain(); break;
    // Choosing the script position that is already in effect skips the controller call, so the
    // text stays as it is.
    case FOUR_CHAR_CODE("TSUP"): if (!f.superscript) mController.superscript(); break;
    case FOUR_CHAR_CODE("TSUB"): if (!f.subscript) mController.subscript(); break;
    case FOUR_CHAR_CODE("TNBL"): mController.unscript(); break;
    case FOUR_CHAR_CODE("SRCH"):
        if (mWindow && mFind)
            SetKeyboardFocus(mWindow, mFind, kControlFocusNextPart);
        return noErr;
    case FOUR_CHAR_CODE("shfp"): QVShowHideFontPanel(); return noErr;
    case FOUR_CHAR_CODE("aspc"): mController.toggleCheckSpellingAsYouType(); break;
    case FOUR_CHAR_CODE("cksp"): {
        // The panel gets a callback to Redraw, so the window can follow what the panel does to the
        // text. If the panel can't be made, a plain spelling check runs instead, with a beep when
        // it returns false.
        CSpellingPanel panel(mController, [this] { Redraw(); });
        if (panel.Made())
            panel.Run();
        else if (!mController.checkSpelling())
            SysBeep(1);
        break;
    }
    case FOUR_CHAR_CODE("undo"): case FOUR_CHAR_CODE("redo"):
        if (mController.CanRedo())
            mController.Redo();
        else
            mController.Undo();
        break;
    case kEditorFindNext: FindNext(); return noErr;
    case kEditorCancel:
        // The flag has to be set before the loop is quit, since EditRTF reads it as soon as the
        // loop ends. The rest of the way out is shared with OK.
        mCancelled = true;
        [[fallthrough]];
    case kEditorOK:
        mDone = true;
        if (mWindow)
            QuitAppModalLoopForWindow(mWindow);
        return noErr;
    default:
        if (!IsColorCommand(command, &color))
            return eventNotHandledErr;
        mController.setTextColor(DocumentRichColor(color));
        break;
    }
    // Commands that change the text or its look break out of the switch to reach this redraw.
    // Those that return early either leave the text alone or, like FindNext, redraw for
    // themselves.
    Redraw();
    return noErr;
}

// ---- Events --------------------------------------------------------------------------------------------

OSStatus CRTFTextEditor::WindowEvents(EventHandlerCallRef, EventRef event, void* self)
{
    CRTFTextEditor* editor = static_cast<CRTFTextEditor*>(self);
    const uint32_t eventClass = GetEventClass(event), kind = GetEventKind(event);
    if (eventClass == kEventClassCommand) {
        HICommand command{};
        if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                              &command) != noErr)
            return eventNotHandledErr;
        if (kind == kEventCommandProcess)
            return editor->Process(command.commandID);
        if (kind != kEventCommandUpdateStatus)
            return eventNotHandledErr;
        CommandStatus s = editor->StatusOf(command.commandID);
        // Only a command that comes with a menu item has something to update; for others the
        // status is worked out and dropped.
        if ((command.attributes & kHICommandFromMenu) && command.menu.menuRef) {
            MenuRef menu = command.menu.menuRef;
            MenuItemIndex item = command.menu.menuItemIndex;
            s.enabled ? EnableMenuItem(menu, item) : DisableMenuItem(menu, item);
            CheckMenuItem(menu, item, s.checked);
            // An empty text means the item keeps the title it has.
            if (!s.text.empty()) {
                CFStringRef text = CFStringCreateWithCString(nullptr, s.text.c_str(), kCFStringEncodingUTF8);
                SetMenuItemTextWithCFString(menu, item, text);
                CFRelease(text);
            }
            // With nothing left to redo, the item goes back to the undo command, so that its id
            // matches the title just set.
            if (command.commandID == FOUR_CHAR_CODE("redo") && !editor->mController.CanRedo())
                SetMenuItemCommandID(menu, item, FOUR_CHAR_CODE("undo"));
        }
        // Status requests count as handled even for commands the editor doesn't know. Their menu
        // items were disabled above, so they can't be chosen while the editor has the events.
        return noErr;
    }
    if (eventClass == kEventClassKeyboard || eventClass == kEventClassTextInput)
        return editor->Key(event);
    if (eventClass == font_event::kClass && kind == font_event::kSelection) {
        int16_t family = 0, style = 0, size = 0;
        // Family, style and size must all be present; if one is missing, the event is passed on
        // and nothing changes.
        if (GetEventParameter(event, font_event::kFamily, font_event::kShort, nullptr, sizeof family, nullptr, &family) != noErr ||
            GetEventParameter(event, font_event::kStyle, font_event::kShort, nullptr, sizeof style, nullptr, &style) != noErr ||
            GetEventParameter(event, font_event::kSize, font_event::kShort, nullptr, sizeof size, nullptr, &size) != noErr)
            return eventNotHandledErr;
        std::string name = RichFontFamilyName(family);
        // A family number with no known name changes nothing, but the event still counts as
        // handled.
        if (!name.empty()) {
            editor->mController.breakUndoCoalescing();
            // Only the bold, italic, condensed and expanded bits are taken from the panel; others,
            // such as underline, are masked off. A size of zero or less becomes 12.
            editor->mController.SetFont(name, uint8_t(style) & (kRichBold | kRichItalic | kRichCondensed |
                                                                  kRichExpanded),
                                        size > 0 ? size : 12);
            editor->Redraw();
        }
        return noErr;
    }
    return eventNotHandledErr;
}

// Raw keys are used here for commands, movement and deletion. Plain character keys are returned as
// not handled, which makes the system send them again as text input for the first branch to
// insert.
OSStatus CRTFTextEditor::Key(EventRef event)
{
    uint32_t modifiers = 0;
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
    ControlRef focus = 0;
    GetKeyboardFocus(mWindow, &focus);
    const bool inFind = focus && focus == mFind;
    if (GetEventClass(event) == kEventClassTextInput) {
        // Text meant for the find field goes on to that control, and characters typed with Command
        // held are never inserted.
        if (inFind || (modifiers & cmdKey))
            return eventNotHandledErr;
        uint32_t size = 0;
        // The first call asks only for the length, which is in bytes; 6 bytes make room for 3
        // UTF-16 units. The second call fetches the text.
        if (GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size, nullptr) != noErr)
            return eventNotHandledErr;
        std::u16string typed(size / sizeof(char16_t), u'\0');
        GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, size, nullptr, typed.data());
        // One control character other than a tab makes the whole string be refused. Return, the
        // arrows and the delete keys are dealt with as raw keys instead.
        for (char16_t c : typed)
            if (c < 0x20 && c != u'\t')
                return eventNotHandledErr;
        mController.InsertText(typed);
        Redraw();
        return noErr;
    }
    uint32_t key = 0;
    GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof key, nullptr, &key);
    // Escape is tested before the focus, so it cancels the editor even while the find field is
    // active.
    if (key == kKeyEscape)
        return Process(kEditorCancel);
    // With the find field active, Return and Enter search and other keys go to the field. This
    // test comes before the Command shortcuts, so Command-C or Command-V there acts on the field,
    // not on the text.
    if (inFind) {
        if (key == kKeyReturn || key == kKeyEnter) {
            FindNext();
            return noErr;
        }
        return eventNotHandledErr;
    }
    const bool shift = modifiers & shiftKey;
    if (modifiers & cmdKey) {
        switch (key) {
        case kKeyB: return Process(FOUR_CHAR_CODE("TBLD"));
        case kKeyI: return Process(FOUR_CHAR_CODE("TITC"));
        case kKeyU: return Process(FOUR_CHAR_CODE("TUNR"));
        // The comma makes the result noErr even if Process refused, so the key is used up when
        // there is nothing to undo or redo.
        case kKeyZ: return Process(shift ? FOUR_CHAR_CODE("redo") : FOUR_CHAR_CODE("undo")), noErr;
        case kKeyF: return Process(FOUR_CHAR_CODE("SRCH"));
        case kKeyA: mController.SelectAll(); break;
        case kKeyC: CopySelection(); return noErr;
        case kKeyX:
            // The copy has to come first, because the deletion removes the selection it reads
            // from.
            CopySelection();
            mController.breakUndoCoalescing();
            mController.DeleteBackward();
            break;
        case kKeyV: PasteScrap(); break;
        default: return eventNotHandledErr;
        }
        Redraw();
        return noErr;
    }
    switch (key) {
    case kKeyLeft: mController.MoveCaret(TextViewController::kLeft, shift); break;
    case kKeyRight: mController.MoveCaret(TextViewController::kRight, shift); break;
    // Up and Down make the same moves as Home and End: to the start and to the end of the line.
    case kKeyUp: case kKeyHome: mController.MoveCaret(TextViewController::kLineStart, shift); break;
    case kKeyDown: case kKeyEnd: mController.MoveCaret(TextViewController::kLineEnd, shift); break;
    case kKeyDelete: mController.DeleteBackward(); break;
    case kKeyForwardDelete: mController.DeleteForward(); break;
    case kKeyReturn: case kKeyEnter: mController.InsertText(u"\n"); break;
    default: return eventNotHandledErr;   // typed characters come back as text input
    }
    Redraw();
    return noErr;
}

void CRTFTextEditor::CopySelection()
{
    AttributedText selected = mController.SelectedAttributedText();
    // With nothing selected the clipboard keeps its contents, which is why this test comes before
    // the clearing.
    if (selected.text.empty())
        return;
    // Clearing comes before the reference is fetched, because a scrap reference obtained earlier
    // is no longer valid after it.
    ClearCurrentScrap();
    ScrapRef scrap = 0;
    if (GetCurrentScrap(&scrap) != noErr)
        return;
    std::string rtf = WriteRTF(selected);
    PutScrapFlavor(scrap, kRTFFlavor, 0, Size(rtf.size()), rtf.data());
    // Sizes are in bytes, so five UTF-16 units are stored as 10. No closing null is written.
    PutScrapFlavor(scrap, kUnicodeFlavor, 0, Size(selected.text.size() * 2), selected.text.data());
}

void CRTFTextEditor::PasteScrap()
{
    ScrapRef scrap = 0;
    if (GetCurrentScrap(&scrap) != noErr)
        return;
    Size size = 0;
    AttributedText pasted;
    if (GetScrapFlavorSize(scrap, kRTFFlavor, &size) == noErr && size > 0) {
        std::string rtf(size_t(size), '\0');
        GetScrapFlavorData(scrap, kRTFFlavor, &size, rtf.data());
        std::string error;
        // A failed read may have filled in part of the text. It is thrown away so that the plain
        // flavour below gets its turn.
        if (!ReadRTF(reinterpret_cast<const uint8_t*>(rtf.data()), size_t(size), &pasted, &error))
            pasted = AttributedText{};
    }
    if (pasted.text.empty() && GetScrapFlavorSize(scrap, kUnicodeFlavor, &size) == noErr && size >= 2) {
        std::u16string units(size_t(size) / 2, u'\0');
        GetScrapFlavorData(scrap, kUnicodeFlavor, &size, units.data());
        for (char16_t& u : units)
            if (u == u'\r')
                u = u'\n';
        // Plain text has no formatting of its own, so it takes the attributes that typing would
        // have at this point. Pasted RTF keeps what it brought along.
        pasted.Append(units, mController.TypingAttributes());
    }
    mController.Paste(pasted);
}

void CRTFTextEditor::FindNext()
{
    const std::u16string what = EditFieldText(mFind);
    // An empty search text beeps just like a search without a match. The redraw that follows
    // scrolls to the end of the current selection, so a match comes into view.
    if (what.empty() || !mController.FindNext(what))
        SysBeep(1);
    Redraw();
}

// ---- Drawing and clicks --------------------------------------------------------------------------------

void CRTFTextEditor::UpdateScrollBar()
{
    const double scale = mController.getScale();
    const Rect area = TextArea();
    // Text units are used up to here, and the control gets pixels. With text 500 high, a view of
    // 200 and scale 1.5, 300 units are hidden and the bar's maximum is 450. Text that fits gives
    // 0.
    const double hidden = std::max(0.0, TextLayout().Height() - mViewHeight);
    // The scroll position is clamped even without a bar, so callers such as ScrollTo may pass
    // values outside the range.
    mScroll = std::clamp(mScroll, 0.0, hidden);
    if (!mBar)
        return;
    SetControl32BitMaximum(mBar, int32_t(std::ceil(hidden * scale)));
    // The view size makes the thumb's length match the visible share of the text.
    SetControlViewSize(mBar, area.bottom - area.top);
    SetControl32BitValue(mBar, int32_t(std::lround(mScroll * scale)));
}

void CRTFTextEditor::ScrollTo(double top)
{
    mScroll = top;
    UpdateScrollBar();
    // The caret is not followed here, or scrolling away from it would at once jump back.
    Redraw(false);
}

void CRTFTextEditor::ScrollAction(ControlRef bar, ControlPartCode part)
{
    CRTFTextEditor* editor = static_cast<CRTFTextEditor*>(GetControlReference(bar));
    if (!editor)
        return;
    const double scale = editor->mController.getScale();
    // A line step is 16 pixels on screen at any scale, so at scale 2 it is 8 text units. A page is
    // the view less one line, which keeps a line of overlap, but never less than a line.
    const double line = 16 / scale;
    const double page = std::max(line, editor->mViewHeight - line);
    switch (part) {
    case kControlUpButtonPart: editor->ScrollTo(editor->mScroll - line); break;
    case kControlDownButtonPart: editor->ScrollTo(editor->mScroll + line); break;
    case kControlPageUpPart: editor->ScrollTo(editor->mScroll - page); break;
    case kControlPageDownPart: editor->ScrollTo(editor->mScroll + page); break;
    // The thumb's value is in pixels and has to be divided by the scale to become a scroll
    // position.
    case kControlIndicatorPart: editor->ScrollTo(GetControl32BitValue(bar) / scale); break;
    default: break;
    }
}

void CRTFTextEditor::Redraw(bool followCaret)
{
    if (!mWindow || !mPane)
        return;
    // LocalToGlobal below converts in the current port, so this window's port has to be the
    // current one.
    const WindowPortSwitch port(GetWindowPort(mWindow));
    uint32_t start = 0, end = 0;
    mController.SelectedRange(&start, &end);
    double x = 0, top = 0, height = 0;
    // The end of the selection stands for the caret, also when a range is selected.
    TextLayout().CaretAt(end, &x, &top, &height);
    if (followCaret) {
        // The caret's line in view: scrolled up to its top, or down to its bottom.
        if (top + height > mScroll + mViewHeight)
            mScroll = top + height - mViewHeight;
        // The top is tested last, so it wins for a line taller than the view. With a view of 200
        // and a line at 100 that is 300 high, the first test scrolls to 200 and this one back to
        // 100, showing the start of the line.
        if (top < mScroll)
            mScroll = top;
    }
    // This may clamp mScroll, so it has to come before both the drawing and the caret's position,
    // which depend on it.
    UpdateScrollBar();
    // The pane is drawn at once, through DrawPane and DrawText, without waiting for an update
    // event. The drag loop in Track relies on this.
    Draw1Control(mPane);
    // The input method's candidates open at the caret.
    top -= mScroll;
    const double scale = mController.getScale();
    const Rect area = TextArea();
    Rect caret{int16_t(area.top + top * scale), int16_t(area.left + x * scale),
               int16_t(area.top + (top + height) * scale), int16_t(area.left + x * scale + 1)};
    Point topLeft{caret.top, caret.left};
    Point bottomRight{caret.bottom, caret.right};
    LocalToGlobal(&topLeft);
    LocalToGlobal(&bottomRight);
    Rect global{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    DisplaySetTextInputRect(mWindow, &global);
}

void CRTFTextEditor::DrawText()
{
    PortTextState port;
    if (GetPortTextState(&port, true) && port.cr) {
        cairo_t* cr = port.cr;
        const Rect area = TextArea();
        const double scale = mController.getScale();
        cairo_save(cr);
        // The clip keeps lines that are only partly in view from painting over the ruler and the
        // buttons.
        cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // The order of these three matters: first the area's corner in pixels, then the scale,
        // then the scroll in text units. At scale 2 with mScroll 100, a line at 120 is drawn 40
        // pixels below the top of the area. OffsetAt does the reverse.
        cairo_translate(cr, area.left, area.top);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, 0, -mScroll);
        const RichTextLayout& layout = TextLayout();
        uint32_t start = 0, end = 0;
        mController.SelectedRange(&start, &end);
        // The selection is filled before the text is drawn, so that it lies behind the letters.
        if (start < end) {
            cairo_set_source_rgb(cr, kSelection.red / 65535.0, kSelection.green / 65535.0, kSelection.blue / 65535.0);
            for (const auto& r : layout.SelectionRects(start, end))
                cairo_rectangle(cr, r[0], r[1], r[2], r[3]);
            cairo_fill(cr);
        }
        layout.Draw(cr);
        // Misspelled words: a red dotted line under each.
        cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
        // Line width and dots are divided by the scale so they stay 1.5 pixels on screen at any
        // zoom.
        cairo_set_line_width(cr, 1.5 / scale);
        const double dots[] = {1.5 / scale, 1.5 / scale};
        cairo_set_dash(cr, dots, 2, 0);
        for (const auto& word : mController.MisspelledWords())
            for (const auto& r : layout.SelectionRects(word.first, word.second)) {
                // The rectangles hold x, y, width and height, so the line runs one text unit above
                // the bottom of the word's box.
                cairo_move_to(cr, r[0], r[1] + r[3] - 1);
                cairo_line_to(cr, r[0] + r[2], r[1] + r[3] - 1);
            }
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // The caret shows only when nothing is selected, and is one pixel wide at any scale.
        if (start == end) {
            double x = 0, top = 0, height = 0;
            layout.CaretAt(end, &x, &top, &height);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_rectangle(cr, x, top, 1 / scale, height);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // The state is released whether or not a cairo context was obtained.
    ReleasePortTextState(&port);
}

void CRTFTextEditor::DrawRuler()
{
    PortTextState port;
    if (GetPortTextState(&port, true) && port.cr) {
        cairo_t* cr = port.cr;
        Rect bounds{};
        GetWindowPortBounds(mWindow, &bounds);
        const double scale = mController.getScale();
        // The base line of the ticks sits 4 pixels above the lower edge of the strip.
        const double bottom = mRuler - 4;
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, bounds.right, mRuler);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        cairo_set_line_width(cr, 1);
        // A tick every 9 points (an eighth of an inch), longer at half inches and inches.
        for (int i = 0; i * 9 * scale <= bounds.right; i++) {
            // The half pixel centres a line of width 1 on a pixel column, which keeps it sharp. At
            // scale 1.5, tick 3 falls at 40.5, is floored to 40 and drawn at 40.5.
            const double x = std::floor(i * 9 * scale) + 0.5;
            // Eight ticks make 72 points, or an inch. Tick 8 is 12 pixels long, tick 4, at half an
            // inch, is 8, and tick 3 is 4.
            const double length = i % 8 == 0 ? 12 : i % 4 == 0 ? 8 : 4;
            cairo_move_to(cr, x, bottom);
            cairo_line_to(cr, x, bottom - length);
        }
        cairo_move_to(cr, 0, bottom + 0.5);
        cairo_line_to(cr, bounds.right, bottom + 0.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    ReleasePortTextState(&port);
}

void CRTFTextEditor::DrawPane(ControlRef control, ControlPartCode)
{
    CRTFTextEditor* editor = static_cast<CRTFTextEditor*>(GetControlReference(control));
    // A control without an editor in its reference is simply not drawn.
    if (!editor)
        return;
    if (control == editor->mPane)
        editor->DrawText();
    else
        editor->DrawRuler();
}

uint32_t CRTFTextEditor::OffsetAt(Point local)
{
    const Rect area = TextArea();
    const double scale = mController.getScale();
    // This turns DrawText's transform around. At scale 2 with mScroll 100, a click 40 pixels below
    // the top of the area looks up height 120 in the layout.
    return TextLayout().OffsetAt((local.h - area.left) / scale, (local.v - area.top) / scale + mScroll);
}

const RichTextLayout& CRTFTextEditor::TextLayout()
{
    // The layout is rebuilt only when there is none yet or when the width or the text has changed,
    // so no edit has to announce itself. A rebuild frees the old layout, so a returned reference
    // must not be kept across an edit or a resize.
    if (!mLayout || mLaidOutWidth != mViewWidth || !(mLaidOut == mController.Text())) {
        mLayout = std::make_unique<RichTextLayout>(mController.Text(), mViewWidth);
        // A copy of the text is kept with the layout, as that is what the next call compares
        // against.
        mLaidOut = mController.Text();
        mLaidOutWidth = mViewWidth;
    }
    return *mLayout;
}

ControlPartCode CRTFTextEditor::TrackPane(ControlRef control, Point start, ControlActionUPP)
{
    CRTFTextEditor* editor = static_cast<CRTFTextEditor*>(GetControlReference(control));
    if (editor)
        editor->Track(start);
    // Track follows the mouse until the button is up, so no part is left to report as hit.
    return kControlNoPart;
}

void CRTFTextEditor::Track(Point local)
{
    // Focus leaves the find field, so that the keys typed next go to the text.
    ClearKeyboardFocus(mWindow);
    const uint32_t now = TickCount();
    // A second click counts as double if it comes within the system's double-click time and less
    // than 4 pixels away in each direction. The unsigned subtraction stays right when the tick
    // count wraps round.
    const bool twice = now - mLastClick <= GetDblTime() && std::abs(local.h - mLastClickWhere.h) < 4 &&
                       std::abs(local.v - mLastClickWhere.v) < 4;
    // Clearing the time after a double click makes a quick third click count as a new single one.
    mLastClick = twice ? 0 : now;
    mLastClickWhere = local;
    const bool shift = GetCurrentKeyModifiers() & shiftKey;
    mController.Click(OffsetAt(local), shift, twice ? 2 : 1);
    Redraw();
    // A double click ends here, so small movements before the button is released can't turn its
    // selection into a drag.
    if (twice)
        return;
    while (StillDown()) {
        Point mouse{};
        GetGlobalMouse(&mouse);
        WindowGlobalToLocal(mWindow, &mouse);
        // The mouse may leave the text area during a drag. The redraw then scrolls to keep the
        // moving end of the selection in view.
        mController.DragTo(OffsetAt(mouse));
        Redraw();
    }
}

// ---- The C interface -----------------------------------------------------------------------------------

Boolean TakeEditedRTF(Handle* caller, const std::string& rtf)
{
    // The new handle is made and filled before the old one is touched. If the text is empty or
    // memory runs out, the caller hears a beep, gets 0 and still has its old handle.
    Handle h = rtf.empty() ? nullptr : NewHandle(Size(rtf.size() + 1));
    if (!h) {
        SysBeep(1);
        return 0;
    }
    std::memcpy(*h, rtf.data(), rtf.size());
    (*h)[rtf.size()] = 0;
    // The old handle is disposed of here, so the caller must not hold on to other copies of it.
    if (*caller)
        DisposeHandle(*caller);
    *caller = h;
    return 1;
}

Boolean EditRTF(WindowRef parent, Handle* rtf, Point topLeft, Point* size, double scale, Boolean plainText,
                uint32_t encoding, Boolean selectAll, Boolean paste, Boolean useFont, const FmtRecord* run)
{
    // On every return of 0, the caller's handle and size are as they were: on Cancel, when no
    // window could be made, and when the result could not be stored.
    if (!rtf || !size)
        return 0;
    // The editor lives only for this call, and its destructor takes the window away on each way
    // out.
    CRTFTextEditor editor;
    if (!editor.Made())
        return 0;
    editor.SetRTFData(*rtf, topLeft, *size, scale, plainText, encoding);
    RichAttributes font;
    bool haveFont = false;
    if (useFont && run) {
        std::string name = RichFontFamilyName(run->font);
        // A font number without a known name leaves haveFont false, so the text keeps its own
        // font. A size of zero or less falls back to 12.
        if (!name.empty()) {
            font.family = name;
            font.size = run->size > 0 ? run->size : 12;
            haveFont = true;
        }
    }
    if (!editor.EditRTF(parent, selectAll, haveFont ? &font : nullptr, paste, *size))
        return 0;
    Handle edited = nullptr;
    Point newSize = *size;
    editor.GetRTFEditted(&edited, &newSize);
    std::string bytes;
    if (edited) {
        // GetRTFEditted added a null byte that is not part of the text, so it is left out here;
        // TakeEditedRTF adds its own.
        bytes.assign(*edited, size_t(GetHandleSize(edited)) - 1);
        DisposeHandle(edited);
    }
    // The size is passed back only after the new text has been stored, so the two always change
    // together.
    if (!TakeEditedRTF(rtf, bytes))
        return 0;
    *size = newSize;
    return 1;
}

void InitTextEdit()
{
    // Opening the nib early fills the shared reference, so the first editor doesn't have to load
    // it.
    EditorNib();
}
