// DialogNib.h - the nib generator's model: a dialog's window description made from its 'DLGI' and a small
// overlay file saying what a 'DLGI' cannot.
//
// Overlay, a text file; '#' starts a comment up to the end of the line, words are separated by blanks and
// "quoted text" is one word (\" and \\ inside). One statement a line:
//   dialog N                   required, once: the dialog number (its 'DLGI' id, the nib's and window's name)
//   class NAME                 the window class of the nib ("movable-modal" when not given)
//   title "text"               the window title
//   default N | cancel N       the window's default or cancel button: push-button item N (kinds 0 to 2);
//                              a kItemDefaultButton item is the default button without saying so
//   tabs N "name" ...          the tab names of tab-control item N (required for every tab-control item)
//   pane P bounds T L B R [in N]   a panel's pane, control id {signature, P}, holding the controls of 'DLGI'
//                              P (with P's own signature); inside tab-control item N when given
//   check N "title" bounds T L B R   the companion check box of item N, id {signature, N + 100}
//   help bounds T L B R        the help button {'help', 5000}
//   slider N MIN MAX           user-pane item N is a slider from MIN to MAX (live, starting at MIN)
//   slider N MIN MAX bounds T L B R   a slider of its own (not an item), id {signature, N}
//   group N bounds T L B R     an invisible embedder, id {signature, N}, holding every control whose bounds
//                              lie inside its own (smaller groups inside larger ones), so that the group is
//                              shown, hidden, activated and deactivated as one
// Every statement except dialog, class and title may be given more than once where it names different
// items; the same item, pane or companion twice is refused.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/resources/ResourceFileFormat.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dlgnib {

struct PaneOverlay {
    int16_t paneID = 0;
    Rect bounds = {0, 0, 0, 0};
    int inTab = 0;   // the tab-control item holding it; 0 for the window's root
};

struct CheckOverlay {
    int item = 0;
    std::string title;   // UTF-8
    Rect bounds = {0, 0, 0, 0};
};

struct DialogOverlay {
    int16_t dialogID = 0;
    std::string windowClass = "movable-modal";
    std::string title;   // UTF-8
    int defaultItem = 0;
    int cancelItem = 0;
    std::map<int, std::vector<std::string>> tabs;   // tab-control item -> names (UTF-8)
    std::vector<PaneOverlay> panes;
    std::vector<CheckOverlay> checks;
    std::map<int, std::pair<int, int>> sliders;   // user-pane item -> minimum, maximum
    struct FreeSlider {
        int id = 0;
        int minimum = 0, maximum = 0;
        Rect bounds = {0, 0, 0, 0};
    };
    std::vector<FreeSlider> freeSliders;
    struct Group {
        int id = 0;
        Rect bounds = {0, 0, 0, 0};
    };
    std::vector<Group> groups;
    std::optional<Rect> help;
};

// Reads an overlay's text. False with *error as "line N: message" at the first fault.
bool ParseDialogOverlay(const std::string& text, DialogOverlay* out, std::string* error);

// The nib (an XML property list holding one window named by the dialog number) for the overlay's dialog,
// its 'DLGI' and those of its panes taken from resources ('MENU' and 'STR#' resources there fill pop-up
// menus and string texts when present). False with *error saying what is wrong: a missing or malformed
// 'DLGI', an item kind the table does not know, an empty control rectangle, an overlay naming an item
// that is not there or not of the right kind, or two controls with one id.
bool MakeDialogNib(const DialogOverlay& overlay, const toolbox_resources::ResourceFileImage& resources,
                   std::string* nib, std::string* error);

}  // namespace dlgnib
