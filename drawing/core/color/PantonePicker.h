// PantonePicker.h - the spot colour picker: a modal dialog with a pop-up of the colour books found in the
// "Color Swatches" folder, the chosen book's colours as a list of swatches and names, OK, Cancel and Help.
//
// Book numbers are 1-based positions in the list of books, colour numbers 1-based positions in a book;
// both are stored in documents (ExtendedPantoneColor), so the books are always listed in the same order:
// the folder is walked depth-first with each folder's entries sorted by name.
//
// The picker is built, run once and destroyed by PickAPantoneColor (ColorProfiles.h). Building it throws
// PantonePickerFailure when the internal profile, the nib, its window or one of its three controls
// cannot be had.
#pragma once

#include "drawing/core/color/ColorProfiles.h"
#include "drawing/core/color/SwatchFiles.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <stdexcept>
#include <string>
#include <vector>

// What made building the picker fail, with the status of the call that failed.
class PantonePickerFailure : public std::runtime_error {
public:
    PantonePickerFailure(const std::string& what, OSStatus status) : std::runtime_error(what), status_(status) {}
    OSStatus status() const { return status_; }

private:
    OSStatus status_;
};

// One colour book: the file's name without its extension (empty when it has none) and its colours.
struct PantoneBook {
    std::string bookname;
    SwatchList colorlist;
};

// Command ids of the dialog's controls, and the help topic the Help command asks for.
enum : uint32_t {
    kPantoneBookCommand = FOUR_CHAR_CODE("book"),
    kPantoneHelpCommand = FOUR_CHAR_CODE("help"),
    kPantoneCancelCommand = FOUR_CHAR_CODE("not!"),
    kPantoneOKCommand = FOUR_CHAR_CODE("ok  "),
    kPantoneHelpEventClass = FOUR_CHAR_CODE("help"),
    kPantoneHelpEventKind = FOUR_CHAR_CODE("help"),
    kPantoneHelpParam = FOUR_CHAR_CODE("help"),     // name and type of the topic parameter
    kPantoneHelpTopic = 1901,
    kPantoneSwatchProperty = FOUR_CHAR_CODE("colr"),
    kPantoneNameProperty = FOUR_CHAR_CODE("name"),
};

class CPantonePicker {
public:
    // Builds the hidden dialog for color's book and colour (color null, or numbers 0: the first book).
    explicit CPantonePicker(const ExtendedPantoneColor* color);
    virtual ~CPantonePicker();
    CPantonePicker(const CPantonePicker&) = delete;
    CPantonePicker& operator=(const CPantonePicker&) = delete;

    // Shows the dialog and runs it until OK, Cancel or a double click ends it; the window is gone after.
    // True when a colour was picked (result 0).
    Boolean PickAPantoneColor();
    ExtendedPantoneColor GetPantoneColorPicked() const { return pickedColor_; }

    // The CMYK-to-display colour world, remade when the main display changed; null when it cannot be made.
    CMWorldRef GetMyColorConversionWorld();
    static DisplayIDType GetCurrentDeviceAVID();   // the main display's id, 0 when none

    int16_t BookNumberForBookIndex(int16_t index) const { return index; }
    int16_t BookIndexForBookNumber(int16_t number) const;

    // The list's callbacks: each finds the picker through the list control's reference.
    static OSStatus GetItemData(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                                DataBrowserItemDataRef itemData, Boolean setValue);
    static void DataBrowserNotification(ControlRef browser, DataBrowserItemID item,
                                        DataBrowserItemNotification message);
    static void CustomDrawItem(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                               DataBrowserItemState itemState, const Rect* theRect, int16_t gdDepth,
                               Boolean colorDevice);
    static OSStatus DialogWindowEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData);
    static DataBrowserItemDataUPP GetMyDataBrowserItemDataProc();
    static DataBrowserItemNotificationUPP GetMyDataBrowserItemNotificationProc();
    static DataBrowserDrawItemUPP GetMyDataBrowsrDrawItemProc();

    // What tests and the colour editor may look at.
    WindowRef window() const { return window_; }
    ControlRef colorList() const { return colorList_; }
    ControlRef bookMenu() const { return bookMenu_; }
    ControlRef okButton() const { return okButton_; }
    OSStatus result() const { return result_; }
    int16_t currentBook() const { return currentBook_; }
    int32_t currentColor() const { return currentColor_; }
    const std::vector<PantoneBook>& books() const { return books_; }
    DisplayIDType colorWorldDisplay() const { return displayID_; }   // the display the world was made for

private:
    void AddBooksFromSwatchFiles();
    void AddBooksFromFolder(const std::string& folder, int depth);
    void AddBookFromSwatchFile(const std::string& path);
    void SetBrowserForCurrentBook();
    OSStatus HandleDialogEvent(EventRef event);
    void ColorPickerNotification(DataBrowserItemID item, DataBrowserItemNotification message);
    void CopyASwatchColorToPicked(int16_t book, DataBrowserItemID item);
    void DrawColorPickerItem(DataBrowserItemID item, DataBrowserPropertyID property, DataBrowserItemState state,
                             const Rect* rect);
    OSStatus GetColorPickerData(DataBrowserItemID item, DataBrowserPropertyID property,
                                DataBrowserItemDataRef itemData);
    void EndDialog(OSStatus result);
    const SwatchEntry* SwatchOf(int16_t book, DataBrowserItemID item) const;
    uint32_t ListedColorCount(int16_t book) const;   // items the list shows for book; 0 for no book
    void DisposeDialogWindow();
    void DisposeDisplayWorld();
    void Release();

    Boolean done_ = false;
    EventHandlerUPP eventHandlerProc_ = nullptr;
    EventHandlerRef eventHandler_ = nullptr;
    ControlRef colorList_ = 0;
    ControlRef bookMenu_ = 0;
    ControlRef okButton_ = 0;
    ExtendedPantoneColor pickedColor_{};
    WindowRef window_ = 0;
    OSStatus result_ = 0;
    int16_t currentBook_ = 0;
    int32_t currentColor_ = 0;
    CMProfileRef internalProfile_ = nullptr;   // borrowed: the cached internal profile
    CMProfileRef displayProfile_ = nullptr;    // owned
    CMWorldRef displayWorld_ = nullptr;        // owned
    DisplayIDType displayID_ = 0;
    std::vector<PantoneBook> books_;
};

// A swatch colour in device RGB or device CMYK, components 0 to 1 (Lab through the D50 Lab space to
// sRGB, then to CMYK). False when the colour has no such form.
bool SwatchColorToDeviceRGB(const SwatchColor& c, float rgb[3]);
bool SwatchColorToDeviceCMYK(const SwatchColor& c, float cmyk[4]);
