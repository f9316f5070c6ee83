// PantonePicker.cpp - the spot colour picker dialog and PickAPantoneColor, which runs it.
//
// The dialog is the nib "pantonecolors": a pop-up 'book' listing the books, a list 'clrs' with a swatch
// column ('colr', drawn here) and a name column ('name', text from here), and the buttons OK ('ok  ',
// command 'ok  '), Cancel (command 'not!') and Help (command 'help'). OK starts disabled; it is enabled
// while a colour is selected.
#include "drawing/core/color/PantonePicker.h"

#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Windows.h"

#include <lcms2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Reads colour book files from the share folder, shows them in a modal Carbon dialog and hands
// back the chosen colour as name, numbers, CMYK and RGB. PickAPantoneColor drives it: the
// constructor loads the books, settles the starting position, then makes the window and its
// callbacks; the modal loop runs; the destructor frees what is left. While the loop runs, the
// pop-up command changes currentBook_ and refills the list, and list notifications keep
// currentColor_ and pickedColor_ in step. EndDialog stops the loop, after which result_ decides
// whether pickedColor_ is copied to the caller. List item ids equal colour numbers and menu
// positions equal book numbers.
constexpr int kMaxSwatchFolderDepth = 8;   // subfolders below "Color Swatches" that are searched
// Space reserved up front, not a limit; the list of books grows past it when the folder holds
// more.
constexpr size_t kInitialBookCapacity = 25;
// Book and colour numbers are stored as 16-bit signed numbers: books past the last number that fits are
// not listed, and the list shows no colours past it, so every pick is a number the record can hold.
constexpr size_t kMaxPantoneNumber = INT16_MAX;
constexpr OSStatus kModalResultCancel = userCanceledErr;   // -128

// A UTF-8 text cut to at most max bytes without splitting a character.
size_t UTF8PrefixLength(const std::string& s, size_t max)
{
    // A text that fits is returned whole, which also guarantees that s[n] below exists.
    if (s.size() <= max)
        return s.size();
    size_t n = max;
    // Bytes of the form 10xxxxxx continue a character, so a cut in front of one would split it;
    // the loop backs up to the lead byte. For "abc" followed by a two-byte character and max 4,
    // s[4] is a continuation byte, s[3] is the lead byte, and the result is 3.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// 0.5 gives 32767, because 32767.5 is truncated. Pinning comes first because converting a negative
// or too large float to uint16_t is undefined.
uint16_t UnitToComponent(float v)
{
    // Truncated, as the colour's components scaled to 16 bits; out-of-range values are pinned first.
    float pinned = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint16_t>(pinned * 65535.0f);
}

// Lab (D50, the colour books' space) to sRGB, made once; null when LittleCMS cannot make it.
cmsHTRANSFORM LabToSRGBTransform()
{
    // The static keeps a failure as well as a success: if the first attempt yields null, later
    // calls return null without trying again. The transform is kept until the program ends, so
    // callers must not delete it.
    static cmsHTRANSFORM transform = [] {
        cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHTRANSFORM t = nullptr;
        if (lab && srgb)
            t = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_PERCEPTUAL, 0);
        // The transform does not need its profiles once it is made, so they are closed on success
        // and failure alike.
        if (lab)
            cmsCloseProfile(lab);
        if (srgb)
            cmsCloseProfile(srgb);
        return t;
    }();
    return transform;
}

std::string FileNameWithoutExtension(const std::string& name)
{
    // Only the last extension goes: "a.b.c" becomes "a.b". A name whose only dot comes first, such
    // as ".inks", is kept whole, since cutting there would leave it empty.
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The folder's name in the user's language; a translation that is not a plain name falls back to the
// default, so a string table cannot point the picker outside the share folder.
std::string LocalizedSwatchFolderName()
{
    static const char kDefault[] = "Color Swatches";
    CFStringRef key = CFSTR("Color Swatches");
    // The key is passed as the default value too, so a missing translation yields the English
    // name.
    CFStringRef localized = CFBundleCopyLocalizedString(CFBundleGetMainBundle(), key, key, nullptr);
    std::string name = CFStringToUTF8(localized);
    if (localized)
        CFRelease(localized);
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return kDefault;
    return name;
}

}   // namespace

// ---- Colour forms ---------------------------------------------------------------------------------------

bool SwatchColorToDeviceRGB(const SwatchColor& c, float rgb[3])
{
    const float* v = c.components;
    switch (c.space) {
    case SwatchSpace::Gray:
        rgb[0] = rgb[1] = rgb[2] = v[0];
        return true;
    case SwatchSpace::RGB:
        std::copy(v, v + 3, rgb);
        return true;
    case SwatchSpace::CMYK:
        // Each ink dims its opposite primary and black dims all three: cyan 0.2 with black 0.5
        // gives red 0.8 * 0.5 = 0.4.
        for (int i = 0; i < 3; ++i)
            rgb[i] = (1 - std::clamp(v[i], 0.0f, 1.0f)) * (1 - std::clamp(v[3], 0.0f, 1.0f));
        return true;
    case SwatchSpace::Lab: {
        cmsHTRANSFORM t = LabToSRGBTransform();
        if (!t)
            return false;
        // TYPE_Lab_DBL takes real Lab values (L 0 to 100, a and b signed) as doubles, hence the
        // copy out of the float components; the RGB result is on a 0 to 1 scale.
        double lab[3] = {v[0], v[1], v[2]}, out[3] = {0, 0, 0};
        cmsDoTransform(t, lab, out, 1);
        for (int i = 0; i < 3; ++i)
            rgb[i] = std::clamp(static_cast<float>(out[i]), 0.0f, 1.0f);
        return true;
    }
    }
    // Reached only when the stored space is none of the four cases; rgb is then left unwritten.
    return false;
}

// CMYK is copied unchanged and Gray becomes black ink alone, so neither takes a detour through RGB
// that would redistribute the inks. Other spaces go through SwatchColorToDeviceRGB and fail when
// it fails.
bool SwatchColorToDeviceCMYK(const SwatchColor& c, float cmyk[4])
{
    if (c.space == SwatchSpace::CMYK) {
        std::copy(c.components, c.components + 4, cmyk);
        return true;
    }
    if (c.space == SwatchSpace::Gray) {
        cmyk[0] = cmyk[1] = cmyk[2] = 0;
        cmyk[3] = 1 - c.components[0];
        return true;
    }
    float rgb[3];
    if (!SwatchColorToDeviceRGB(c, rgb))
        return false;
    // Black takes the darkness all three share; the inks take the rest in proportion to the brightest
    // component. Below one 16-bit step that component is black (dividing by it would only magnify noise).
    float brightest = std::max({rgb[0], rgb[1], rgb[2]});
    if (brightest <= 1.0f / 65535) {
        cmyk[0] = cmyk[1] = cmyk[2] = 0;
        cmyk[3] = 1;
        return true;
    }
    // RGB 0.8, 0.4, 0.2 has brightest 0.8, giving cyan 0, magenta 0.5, yellow 0.75 and black 0.2.
    // The CMYK branch of SwatchColorToDeviceRGB turns these back into the same RGB.
    for (int i = 0; i < 3; ++i)
        cmyk[i] = (brightest - rgb[i]) / brightest;
    cmyk[3] = 1 - brightest;
    return true;
}

// ---- Building and ending --------------------------------------------------------------------------------

CPantonePicker::CPantonePicker(const ExtendedPantoneColor* color)
{
    books_.reserve(kInitialBookCapacity);
    if (color) {
        currentBook_ = color->bookNumber;
        currentColor_ = color->colorNumber;
    }
    // The pick starts out empty rather than as the caller's colour; a selection notification from
    // the list fills it.
    InitAnExtendedPantoneColor(&pickedColor_);
    try {
        // A call that reports success but yields no profile would carry status 0, so -1 stands in
        // to keep the failure's status nonzero.
        if (CMError err = GetQVInternalSpaceProfile(&internalProfile_); err || !internalProfile_)
            throw PantonePickerFailure("no internal colour profile", err ? err : -1);

        AddBooksFromSwatchFiles();
        // A book number that names no book (0, or a book since removed from the folder) starts at the
        // first book with no colour: the list and the pop-up must show the same book.
        if (currentBook_ <= 0 || static_cast<size_t>(currentBook_) > books_.size()) {
            currentBook_ = 1;
            currentColor_ = 0;
        }
        // Likewise a colour number past the book's colours (the book file changed) picks nothing.
        if (currentColor_ < 0 || static_cast<uint32_t>(currentColor_) > ListedColorCount(currentBook_))
            currentColor_ = 0;

        IBNibRef nib = nullptr;
        if (OSStatus err = CreateNibReference(CFSTR("pantonecolors"), &nib))
            throw PantonePickerFailure("the nib \"pantonecolors\" cannot be read", err);
        OSStatus err = CreateWindowFromNib(nib, CFSTR("pantonecolors"), &window_);
        // Released before err is examined, so the nib reference is freed whether or not the window
        // was made.
        DisposeNibReference(nib);
        if (err)
            throw PantonePickerFailure("the window \"pantonecolors\" cannot be made", err);

        const ControlID bookID = {FOUR_CHAR_CODE("book"), 0};
        const ControlID listID = {FOUR_CHAR_CODE("clrs"), 0};
        const ControlID okID = {FOUR_CHAR_CODE("ok  "), 0};
        if ((err = GetControlByID(window_, &bookID, &bookMenu_)) || (err = GetControlByID(window_, &listID, &colorList_))
            || (err = GetControlByID(window_, &okID, &okButton_)))
            throw PantonePickerFailure("a control of the spot colour dialog is missing", err);
        // The callbacks are static and find the picker through this reference, so it is set before
        // they are installed and before any items are added.
        SetControlReference(colorList_, this);

        DataBrowserCallbacks callbacks;
        InitDataBrowserCallbacks(&callbacks);
        callbacks.itemDataCallback = GetMyDataBrowserItemDataProc();
        callbacks.itemNotificationCallback = GetMyDataBrowserItemNotificationProc();
        DataBrowserCustomCallbacks custom;
        InitDataBrowserCustomCallbacks(&custom);
        custom.drawItemCallback = GetMyDataBrowsrDrawItemProc();
        if ((err = SetDataBrowserCallbacks(colorList_, &callbacks))
            || (err = SetDataBrowserCustomCallbacks(colorList_, &custom)))
            throw PantonePickerFailure("the colour list takes no callbacks", err);

        MenuRef menu = GetControlPopupMenuHandle(bookMenu_);
        if (!menu)
            throw PantonePickerFailure("the book control has no menu", errUnknownControl);
        // Whatever items the nib's menu holds are removed, so that item 1 is book 1.
        DeleteMenuItems(menu, 1, CountMenuItems(menu));
        for (const PantoneBook& book : books_) {
            CFStringRef title = book.bookname.empty() ? nullptr : CFStringCreateWithUTF8(book.bookname);
            // A book without a usable title still gets an item; skipping it would shift every
            // later menu position away from its book number.
            AppendMenuItemTextWithCFString(menu, title ? title : CFSTR("No Name - YET!"), 0, 0, nullptr);
            if (title)
                CFRelease(title);
        }
        // A control's value is limited by its maximum, so this must come before
        // SetBrowserForCurrentBook sets the pop-up to the current book.
        SetControl32BitMaximum(bookMenu_, CountMenuItems(menu));

        SetBrowserForCurrentBook();

        eventHandlerProc_ = NewEventHandlerUPP(DialogWindowEventHandler);
        const EventTypeSpec commands = {kEventClassCommand, kEventCommandProcess};
        if ((err = InstallWindowEventHandler(window_, eventHandlerProc_, 1, &commands, this, &eventHandler_)))
            throw PantonePickerFailure("the dialog's command handler cannot be installed", err);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the window and
        // the handler procedure are freed here. Release copes with a picker that is only partly
        // built.
        Release();
        throw;
    }
}

CPantonePicker::~CPantonePicker()
{
    Release();
}

// May be called repeatedly: PickAPantoneColor calls it after the loop and Release again from the
// destructor, where the null window ends it at once. Clearing the handles keeps later code from
// using controls that died with the window.
void CPantonePicker::DisposeDialogWindow()
{
    if (!window_)
        return;
    // The list's callbacks must not reach a picker that is going away.
    SetControlReference(colorList_, nullptr);
    DisposeWindow(window_);   // its controls and its command handler go with it
    window_ = 0;
    colorList_ = bookMenu_ = okButton_ = 0;
    eventHandler_ = nullptr;
    if (eventHandlerProc_) {
        // Disposed after the window, because until then the installed handler still refers to this
        // procedure.
        DisposeEventHandlerUPP(eventHandlerProc_);
        eventHandlerProc_ = nullptr;
    }
}

void CPantonePicker::DisposeDisplayWorld()
{
    if (displayWorld_) {
        CWDisposeColorWorld(displayWorld_);
        displayWorld_ = nullptr;
    }
    if (displayProfile_) {
        CMCloseProfile(displayProfile_);
        displayProfile_ = nullptr;
    }
}

// Shared by the destructor and the constructor's failure path. The window goes before the books,
// since its list draws from them.
void CPantonePicker::Release()
{
    DisposeDialogWindow();
    DisposeDisplayWorld();
    books_.clear();
}

// Good for one run: the window is disposed of at the end, so a second call returns false.
Boolean CPantonePicker::PickAPantoneColor()
{
    if (!window_)
        return false;
    ShowWindow(window_);
    // Blocks here until EndDialog quits the loop; commands and list notifications are handled
    // meanwhile.
    OSStatus loop = RunAppModalLoopForWindow(window_);
    // done_ tells a loop that failed by itself from one ended by EndDialog, whose result must not
    // be overwritten.
    if (loop != noErr && !done_)
        result_ = loop;   // the loop could not run: nothing was picked
    HideWindow(window_);
    DisposeDialogWindow();
    return result_ == noErr;
}

void CPantonePicker::EndDialog(OSStatus result)
{
    result_ = result;
    // From here on ColorPickerNotification ignores the list, so a deselection during the closing
    // steps cannot wipe pickedColor_ before the caller reads it.
    done_ = true;
    QuitAppModalLoopForWindow(window_);
}

// ---- Books ----------------------------------------------------------------------------------------------

int16_t CPantonePicker::BookIndexForBookNumber(int16_t number) const
{
    // With 3 books, 1 to 3 are returned as they are, while 0 and 4 give 1. The answer is also 1
    // when there are no books, so it is a menu position and no proof that a book exists.
    return number >= 1 && static_cast<size_t>(number) <= books_.size() ? number : 1;
}

void CPantonePicker::AddBooksFromSwatchFiles()
{
    AddBooksFromFolder(ShareFolderPath() + "/" + LocalizedSwatchFolderName(), 0);
}

void CPantonePicker::AddBooksFromFolder(const std::string& folder, int depth)
{
    namespace fs = std::filesystem;
    // The error code form of the iterator does not throw for a missing or unreadable folder. An
    // error simply ends the loop, and the entries gathered so far are still used.
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    // Directory order is unspecified, but book numbers are stored in documents, so entries are
    // sorted. The comparison is by bytes, not by language: "Z" comes before "a".
    std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        return a.path().filename().native() < b.path().filename().native();
    });
    for (const fs::directory_entry& entry : entries) {
        // Folders (not links to them, which could loop) are searched; other entries are read as books.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            // The share folder's swatch folder is depth 0, so folders at depth 8 are still read
            // and those below them are passed over. A subfolder's books are numbered at its place
            // in the sort: file "A", folder "B" with one book, file "C" become 1, 2 and 3.
            if (depth < kMaxSwatchFolderDepth)
                AddBooksFromFolder(entry.path().native(), depth + 1);
        } else if (!entry.is_directory(ec)) {
            AddBookFromSwatchFile(entry.path().native());
        }
    }
}

void CPantonePicker::AddBookFromSwatchFile(const std::string& path)
{
    // ReadAPantoneColorArray: a book for every file that reads as a colour list.
    if (books_.size() >= kMaxPantoneNumber)
        return;
    PantoneBook book;
    // A file that does not read as a colour list takes no number, so stray files in the folder
    // leave the numbering alone. A file that reads but holds no colours still becomes a book.
    if (SpotPickerReadColoursFromFile(path, &book.colorlist) != noErr)
        return;
    book.bookname = FileNameWithoutExtension(std::filesystem::path(path).filename().native());
    books_.push_back(std::move(book));
}

uint32_t CPantonePicker::ListedColorCount(int16_t book) const
{
    if (book < 1 || static_cast<size_t>(book) > books_.size())
        return 0;
    // The cap keeps each item id within int16_t, the type it is cast to when stored as a colour
    // number.
    return static_cast<uint32_t>(std::min(books_[book - 1].colorlist.size(), kMaxPantoneNumber));
}

// Turns 1-based book and item numbers into an entry, or null when either is out of range. The
// pointer refers into books_, so it holds only until that list changes or Release clears it.
const SwatchEntry* CPantonePicker::SwatchOf(int16_t book, DataBrowserItemID item) const
{
    if (item < 1 || item > ListedColorCount(book))
        return nullptr;
    return &books_[book - 1].colorlist[item - 1];
}

// Brings the pop-up and the list in line with currentBook_ and currentColor_. Callers set both
// fields first.
void CPantonePicker::SetBrowserForCurrentBook()
{
    int16_t index = BookIndexForBookNumber(currentBook_);
    if (GetControl32BitValue(bookMenu_) != index)
        SetControl32BitValue(bookMenu_, index);
    // No parent and no id array means every top-level item is removed.
    RemoveDataBrowserItems(colorList_, kDataBrowserNoItem, 0, nullptr, 0);
    const uint32_t count = ListedColorCount(currentBook_);
    // With a null id array the data browser numbers the new items 1 to count, which is why an item
    // id can serve directly as a colour number.
    if (count)
        AddDataBrowserItems(colorList_, kDataBrowserNoItem, count, nullptr, 0);
    // Despite its name, kDataBrowserRevealOnly also selects the item, which restores the earlier
    // colour as the selection. With no colour, the other option scrolls to the top and leaves the
    // selection alone.
    if (currentColor_ != 0)
        RevealDataBrowserItem(colorList_, static_cast<DataBrowserItemID>(currentColor_), kPantoneNameProperty,
                              kDataBrowserRevealOnly);
    else
        RevealDataBrowserItem(colorList_, 1, kPantoneNameProperty, kDataBrowserRevealWithoutSelecting);
}

// ---- Commands and the list ------------------------------------------------------------------------------

OSStatus CPantonePicker::HandleDialogEvent(EventRef event)
{
    // Returning this status lets the command travel on to other handlers; cases that deal fully
    // with a command replace it.
    OSStatus result = eventNotHandledErr;
    HICommand command;
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr)
        return result;
    switch (command.commandID) {
    case kPantoneBookCommand: {
        int32_t value = GetControl32BitValue(bookMenu_);
        // Choosing the book already shown changes nothing, so the selected colour survives and the
        // list is not refilled.
        if (value != BookIndexForBookNumber(currentBook_)) {
            currentBook_ = BookNumberForBookIndex(static_cast<int16_t>(value));
            // The old number counted positions in the previous book and must be cleared before the
            // list is rebuilt, or the same position in the new book would be selected.
            currentColor_ = 0;
            SetBrowserForCurrentBook();
            result = noErr;
        }
        break;
    }
    case kPantoneHelpCommand: {
        EventRef help = nullptr;
        if (CreateEvent(nullptr, kPantoneHelpEventClass, kPantoneHelpEventKind, GetCurrentEventTime(), 0, &help)
            == noErr) {
            const uint32_t topic = kPantoneHelpTopic;
            SetEventParameter(help, kPantoneHelpParam, kPantoneHelpParam, sizeof topic, &topic);
            SendEventToApplication(help);
            ReleaseEvent(help);
        }
        break;
    }
    case kPantoneCancelCommand:
        result = kModalResultCancel;
        EndDialog(result);
        break;
    case kPantoneOKCommand:
        result = noErr;
        EndDialog(result);
        break;
    default:
        break;
    }
    // For OK and Cancel this repeats the value EndDialog has just stored.
    result_ = result;
    return result;
}

void CPantonePicker::ColorPickerNotification(DataBrowserItemID item, DataBrowserItemNotification message)
{
    if (done_)
        return;
    switch (message) {
    case kDataBrowserItemSelected:
    case kDataBrowserItemDoubleClicked:
        // Set first, so that a late deselection of the previous item no longer matches and is
        // ignored.
        currentColor_ = static_cast<int32_t>(item);
        if (SwatchOf(currentBook_, item))
            CopyASwatchColorToPicked(currentBook_, item);
        // CopyASwatchColorToPicked fills in the name, colours and colour number but not the book,
        // so the book is recorded here.
        pickedColor_.bookNumber = currentBook_;
        pickedColor_.colorNumber = static_cast<int16_t>(currentColor_);
        ActivateControl(okButton_);
        EnableControl(okButton_);
        // Ends the dialog after pickedColor_ is complete, so a double click gives the same pick as
        // selecting and pressing OK.
        if (message == kDataBrowserItemDoubleClicked)
            EndDialog(noErr);
        break;
    case kDataBrowserItemDeselected:
        // Moving from item 3 to 7 can report the two changes in either order. If 7 is selected
        // first, the deselection of 3 does not match and the new pick stays; if 3 is deselected
        // first, the pick is cleared and then filled again.
        if (static_cast<int32_t>(item) == currentColor_) {
            currentColor_ = 0;
            InitAnExtendedPantoneColor(&pickedColor_);
            DeactivateControl(okButton_);
            DisableControl(okButton_);
        }
        break;
    default:
        break;
    }
}

void CPantonePicker::CopyASwatchColorToPicked(int16_t book, DataBrowserItemID item)
{
    const SwatchEntry* entry = SwatchOf(book, item);
    if (!entry)
        return;
    // The name is a Pascal string: byte 0 holds the length and the text follows, so one byte of
    // the field is not available for text.
    size_t n = UTF8PrefixLength(entry->name, sizeof pickedColor_.color.name - 1);
    pickedColor_.color.name[0] = static_cast<uint8_t>(n);
    std::memcpy(pickedColor_.color.name + 1, entry->name.data(), n);
    pickedColor_.colorNumber = static_cast<int16_t>(item);
    float cmyk[4], rgb[3];
    // The two forms are converted independently; one that cannot be made leaves its components in
    // pickedColor_ as they were.
    if (SwatchColorToDeviceCMYK(entry->colour, cmyk)) {
        pickedColor_.color.cmyk.cyan = UnitToComponent(cmyk[0]);
        pickedColor_.color.cmyk.magenta = UnitToComponent(cmyk[1]);
        pickedColor_.color.cmyk.yellow = UnitToComponent(cmyk[2]);
        pickedColor_.color.cmyk.black = UnitToComponent(cmyk[3]);
    }
    if (SwatchColorToDeviceRGB(entry->colour, rgb)) {
        pickedColor_.color.rgb.red = UnitToComponent(rgb[0]);
        pickedColor_.color.rgb.green = UnitToComponent(rgb[1]);
        pickedColor_.color.rgb.blue = UnitToComponent(rgb[2]);
    }
}

void CPantonePicker::DrawColorPickerItem(DataBrowserItemID item, DataBrowserPropertyID property,
                                         DataBrowserItemState state, const Rect* cell)
{
    if (property != kPantoneSwatchProperty)
        return;
    RGBColor saved;
    GetForeColor(&saved);
    Rect r = *cell;
    // In a cell 60 wide and 16 high the selection frame is 50 by 16, and the second inset leaves a
    // swatch of 46 by 12 inside it with a visible gap.
    InsetRect(&r, 5, 0);
    if (state & kDataBrowserItemIsSelected)
        FrameRect(&r);
    InsetRect(&r, 2, 2);
    const SwatchEntry* entry = SwatchOf(currentBook_, item);
    float rgb[3];
    // An item without a drawable colour shows at most its selection frame. Nothing has changed the
    // fore colour yet, so this return needs no restoring.
    if (!entry || !SwatchColorToDeviceRGB(entry->colour, rgb))
        return;
    const RGBColor swatch = {UnitToComponent(rgb[0]), UnitToComponent(rgb[1]), UnitToComponent(rgb[2])};
    RGBForeColor(&swatch);
    PaintRect(&r);
    // Restored before framing, so the outline has the original colour and the port is left with
    // the fore colour it came with.
    RGBForeColor(&saved);
    FrameRect(&r);
}

OSStatus CPantonePicker::GetColorPickerData(DataBrowserItemID item, DataBrowserPropertyID property,
                                            DataBrowserItemDataRef itemData)
{
    // The swatch column has no data to supply; DrawColorPickerItem paints it.
    if (property != kPantoneNameProperty)
        return noErr;
    const SwatchEntry* entry = SwatchOf(currentBook_, item);
    if (!entry)
        return noErr;
    CFStringRef text = CFStringCreateWithUTF8(entry->name);
    if (!text)
        return noErr;
    OSStatus err = SetDataBrowserItemDataText(itemData, text);
    CFRelease(text);
    return err;
}

// ---- Class-wide procedures ------------------------------------------------------------------------------

OSStatus CPantonePicker::GetItemData(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                                     DataBrowserItemDataRef itemData, Boolean setValue)
{
    auto* picker = static_cast<CPantonePicker*>(GetControlReference(browser));
    // The reference is null once DisposeDialogWindow has cleared it. Requests to store a value are
    // answered with noErr and ignored, as the list is not editable.
    if (!picker || setValue)
        return noErr;
    return picker->GetColorPickerData(item, property, itemData);
}

void CPantonePicker::DataBrowserNotification(ControlRef browser, DataBrowserItemID item,
                                             DataBrowserItemNotification message)
{
    if (auto* picker = static_cast<CPantonePicker*>(GetControlReference(browser)))
        picker->ColorPickerNotification(item, message);
}

void CPantonePicker::CustomDrawItem(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                                    DataBrowserItemState itemState, const Rect* theRect, int16_t, Boolean)
{
    if (auto* picker = static_cast<CPantonePicker*>(GetControlReference(browser)))
        picker->DrawColorPickerItem(item, property, itemState, theRect);
}

OSStatus CPantonePicker::DialogWindowEventHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    // userData is the picker given at installation. It stays valid because the window, and the
    // handler with it, is disposed of before the picker is gone.
    return static_cast<CPantonePicker*>(userData)->HandleDialogEvent(event);
}

DataBrowserItemDataUPP CPantonePicker::GetMyDataBrowserItemDataProc()
{
    // Made on first use and shared by all pickers for the life of the program, so unlike
    // eventHandlerProc_ it must not be disposed of with a dialog. The two procedures below work
    // the same way.
    static const DataBrowserItemDataUPP upp = NewDataBrowserItemDataUPP(GetItemData);
    return upp;
}

DataBrowserItemNotificationUPP CPantonePicker::GetMyDataBrowserItemNotificationProc()
{
    static const DataBrowserItemNotificationUPP upp = NewDataBrowserItemNotificationUPP(DataBrowserNotification);
    return upp;
}

DataBrowserDrawItemUPP CPantonePicker::GetMyDataBrowsrDrawItemProc()
{
    static const DataBrowserDrawItemUPP upp = NewDataBrowserDrawItemUPP(CustomDrawItem);
    return upp;
}

// ---- The display colour world ---------------------------------------------------------------------------

DisplayIDType CPantonePicker::GetCurrentDeviceAVID()
{
    DisplayIDType id = 0;
    if (DMGetDisplayIDByGDevice(GetMainDevice(), &id, false) != noErr)
        return 0;
    return id;
}

CMWorldRef CPantonePicker::GetMyColorConversionWorld()
{
    DisplayIDType display = GetCurrentDeviceAVID();
    // The cached world is reused while the main display keeps its id; callers must not dispose of
    // it, since the picker owns it.
    if (displayWorld_ && display == displayID_)
        return displayWorld_;
    DisposeDisplayWorld();
    CMProfileRef cmyk = nullptr;
    // The steps run in order and stop at the first failure. A display profile already obtained
    // stays in displayProfile_, and the next call or Release closes it.
    if (GetProfileForCurrentDisplay(&displayProfile_) != noErr || GetDefaultCMYKProfile(&cmyk) != noErr || !cmyk
        || NCWNewColorWorld(&displayWorld_, cmyk, displayProfile_) != noErr) {
        displayWorld_ = nullptr;
        return nullptr;
    }
    // Recorded only on success, so the id describes the display of a world that was really made.
    displayID_ = display;
    return displayWorld_;
}

// ---- The entry point ------------------------------------------------------------------------------------

Boolean PickAPantoneColor(ExtendedPantoneColor* color)
{
    if (!color)
        return false;
    try {
        CPantonePicker picker(color);
        // On false the caller's colour is left untouched, so cancelling keeps the previous choice.
        if (!picker.PickAPantoneColor())
            return false;
        // Taken as a copy while the picker still exists; its destructor runs as this block is
        // left.
        ExtendedPantoneColor picked = picker.GetPantoneColorPicked();
        CopyAnExtendedPantoneColor(&picked, color);
        return true;
    } catch (const std::exception&) {
        // PantonePickerFailure, and running out of memory while the books are read: nothing picked.
        return false;
    }
}
