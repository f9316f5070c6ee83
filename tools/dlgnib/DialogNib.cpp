// DialogNib.cpp - overlay reader and nib writer of the dialog nib generator.
//
// Item kinds become controls as the dialog toolkit binds them: every control of item n carries the id
// {signature of the dialog, n}; a list's scroll bar and a counter's little arrows n + 1000. The window is
// the description's size, placed at the origin: the toolkit takes the size from the window's port when it
// binds a button and then makes the window one pixel wider and higher, and centres it.
// Texts of 'DLGI', 'MENU' and 'STR#' resources are Mac Roman; the nib is UTF-8.
#include "tools/dlgnib/DialogNib.h"

#include "framework/DialogDescription.h"
#include "toolbox/ByteOrder.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

namespace dlgnib {

namespace {

// Carries an error message out of however deep the reading or building has gone.
// ParseDialogOverlay catches it and puts the line number in front; MakeDialogNib passes the
// message on as it is. Helpers here therefore throw instead of returning a status, and their
// callers need not test for failure.
struct Fault {
    std::string message;
};

// ---- Overlay ------------------------------------------------------------------------------------------

struct Word {
    // The word without its outer quotes and with its escapes resolved, which is why quoted is kept
    // apart: "" is still a word, and "tabs" in quotes is a text and not a keyword.
    std::string text;
    bool quoted = false;
};

// Cuts one overlay line into bare and quoted words. A '#' outside quotes ends the line, so title
// "A # b" # note gives the bare word title and the quoted word A # b. A line that is blank or only
// a comment gives no words, which ParseDialogOverlay skips.
std::vector<Word> SplitLine(const std::string& line)
{
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // std::getline removes only the newline, so in a file with CR LF line ends each line still
        // ends in '\r'; it must count as a blank or it would stick to the last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Word w{"", true};
            for (++i;; ++i) {
                // The end of the line is tested inside the loop because reaching it is an error:
                // the closing quote is the one regular way out.
                if (i >= line.size())
                    throw Fault{"unterminated quoted text"};
                if (line[i] == '"')
                    break;
                // A backslash escapes only a quote or another backslash. Before anything else it
                // is an ordinary character, so \n in a title stays two characters.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                w.text += line[i];
            }
            ++i;
            words.push_back(std::move(w));
        } else {
            Word w;
            // The branches above have taken blanks, '#' and '"', so at least one character is
            // consumed here and the outer loop always moves on. A quote also ends a bare word:
            // title"X" is read as two words.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#' &&
                   line[i] != '"')
                w.text += line[i++];
            words.push_back(std::move(w));
        }
    }
    return words;
}

// A cursor over the words of one line. The reading methods take the next word and throw a Fault
// when it is missing or of the wrong sort; More and PeekKeyword look without moving.
// ParseStatement calls End last, so that words left over are reported.
class Statement {
public:
    explicit Statement(std::vector<Word> words) : words_(std::move(words)) {}

    bool More() const { return at_ < words_.size(); }

    // The reference points into words_, which does not change after construction, so it holds as
    // long as the Statement does. The argument what completes the message "expected ...".
    const Word& Next(const char* what)
    {
        if (!More())
            throw Fault{std::string("expected ") + what};
        return words_[at_++];
    }

    std::string Keyword(const char* what)
    {
        const Word& w = Next(what);
        if (w.quoted)
            throw Fault{std::string("expected ") + what + ", not quoted text"};
        return w.text;
    }

    bool PeekKeyword(const char* word) const { return More() && !words_[at_].quoted && words_[at_].text == word; }

    std::string Text(const char* what)
    {
        const Word& w = Next(what);
        if (!w.quoted)
            throw Fault{std::string("expected ") + what + " in double quotes"};
        return w.text;
    }

    // Reads a whole word as a decimal number within low to high, both included. "12x" is refused
    // because strtol stops at the x, and a number too long for long comes back as the nearest
    // limit of long, which the range test then refuses.
    long Integer(long low, long high, const char* what)
    {
        const Word& w = Next(what);
        char* end = nullptr;
        const long v = w.quoted ? 0 : std::strtol(w.text.c_str(), &end, 10);
        // The quoted test must come first: strtol is not called for a quoted word, and end is
        // still null then.
        if (w.quoted || w.text.empty() || *end != '\0' || v < low || v > high)
            throw Fault{std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not '" + w.text + "'"};
        return v;
    }

    // Reads 'bounds' and four numbers in the order of Rect's fields: bounds 10 20 30 120 is 20
    // pixels high and 100 wide. Empty and reversed rectangles are refused here, so rectangles from
    // the overlay need no further check in Build.
    Rect Bounds()
    {
        if (Keyword("'bounds'") != "bounds")
            throw Fault{"expected 'bounds T L B R'"};
        int16_t v[4];
        for (int16_t& side : v)
            side = static_cast<int16_t>(Integer(-32768, 32767, "a bounds coordinate"));
        const Rect r = {v[0], v[1], v[2], v[3]};
        if (r.bottom <= r.top || r.right <= r.left)
            throw Fault{"bounds are top left bottom right, with bottom below top and right of left"};
        return r;
    }

    void End()
    {
        if (More())
            throw Fault{"unexpected '" + words_[at_].text + "' at the end of the statement"};
    }

private:
    std::vector<Word> words_;
    size_t at_ = 0;
};

// The upper limit for item numbers and for the ids of groups and free sliders. It is one more than
// an int16_t holds, so these numbers are kept as int.
constexpr long kMaxItem = 32768;

// Reads one statement into o. Statements may come in any order, because item numbers are compared
// with the dialog's items only later, in Build. The set once holds the keywords already used among
// those allowed a single time; ParseDialogOverlay also looks in it to see whether 'dialog' was
// given.
void ParseStatement(Statement& s, DialogOverlay& o, std::set<std::string>& once)
{
    const std::string key = s.Keyword("a statement");
    // Called only by the statements that may appear once. The others may repeat for different
    // items or panes and look for duplicates by number instead.
    auto single = [&] {
        if (!once.insert(key).second)
            throw Fault{"'" + key + "' is given twice"};
    };
    if (key == "dialog") {
        single();
        o.dialogID = static_cast<int16_t>(s.Integer(-32768, 32767, "the dialog number"));
    } else if (key == "class") {
        single();
        o.windowClass = s.Keyword("a window class");
    } else if (key == "title") {
        single();
        o.title = s.Text("the title");
    } else if (key == "default" || key == "cancel") {
        single();
        (key == "default" ? o.defaultItem : o.cancelItem) = static_cast<int>(s.Integer(1, kMaxItem, "an item"));
    } else if (key == "tabs") {
        const int item = static_cast<int>(s.Integer(1, kMaxItem, "an item"));
        std::vector<std::string> names;
        while (s.More())
            names.push_back(s.Text("a tab name"));
        if (names.empty())
            throw Fault{"'tabs' needs at least one name"};
        // emplace leaves an existing entry alone and reports it through second, so a repeated item
        // is an error and does not replace the first list.
        if (!o.tabs.emplace(item, std::move(names)).second)
            throw Fault{"the tabs of item " + std::to_string(item) + " are given twice"};
    } else if (key == "pane") {
        PaneOverlay pane;
        pane.paneID = static_cast<int16_t>(s.Integer(-32768, 32767, "the pane's 'DLGI' number"));
        pane.bounds = s.Bounds();
        // The 'in' part is optional. Item numbers start at 1, so Build can take a zero inTab to
        // mean that the pane stands in the window itself.
        if (s.PeekKeyword("in")) {
            s.Keyword("'in'");
            pane.inTab = static_cast<int>(s.Integer(1, kMaxItem, "a tab-control item"));
        }
        for (const PaneOverlay& other : o.panes)
            if (other.paneID == pane.paneID)
                throw Fault{"pane " + std::to_string(pane.paneID) + " is given twice"};
        o.panes.push_back(pane);
    } else if (key == "check") {
        CheckOverlay check;
        check.item = static_cast<int>(s.Integer(1, kMaxItem, "an item"));
        check.title = s.Text("the check box's title");
        check.bounds = s.Bounds();
        for (const CheckOverlay& other : o.checks)
            if (other.item == check.item)
                throw Fault{"the check box of item " + std::to_string(check.item) + " is given twice"};
        o.checks.push_back(check);
    } else if (key == "help") {
        single();
        o.help = s.Bounds();
    } else if (key == "slider") {
        const int item = static_cast<int>(s.Integer(1, kMaxItem, "an item"));
        const int minimum = static_cast<int>(s.Integer(-32768, 32767, "the slider's minimum"));
        const int maximum = static_cast<int>(s.Integer(-32768, 32767, "the slider's maximum"));
        if (minimum > maximum)
            throw Fault{"the slider of item " + std::to_string(item) + " has its minimum above its maximum"};
        // The statement has two forms. slider 5 0 100 turns the user pane of item 5 into a slider
        // in its own rectangle; slider 40 0 100 bounds 10 10 26 110 adds a new control with id 40.
        // Each form looks for duplicates only among its own kind; an id used by both is caught by
        // CheckUniqueIDs.
        if (s.PeekKeyword("bounds")) {
            DialogOverlay::FreeSlider slider{item, minimum, maximum, s.Bounds()};
            for (const DialogOverlay::FreeSlider& other : o.freeSliders)
                if (other.id == item)
                    throw Fault{"the slider " + std::to_string(item) + " is given twice"};
            o.freeSliders.push_back(slider);
        } else if (!o.sliders.emplace(item, std::pair{minimum, maximum}).second) {
            throw Fault{"the slider of item " + std::to_string(item) + " is given twice"};
        }
    } else if (key == "group") {
        DialogOverlay::Group group;
        group.id = static_cast<int>(s.Integer(1, kMaxItem, "the group's control id"));
        group.bounds = s.Bounds();
        for (const DialogOverlay::Group& other : o.groups)
            if (other.id == group.id)
                throw Fault{"group " + std::to_string(group.id) + " is given twice"};
        o.groups.push_back(group);
    } else {
        throw Fault{"unknown statement '" + key +
                    "' (dialog, class, title, default, cancel, tabs, pane, check, help, slider, group)"};
    }
    // Each branch reads just the words it knows, so dialog 5 6 gets this far and fails on the 6.
    s.End();
}

// ---- Resources ----------------------------------------------------------------------------------------

const std::vector<uint8_t>* FindResource(const toolbox_resources::ResourceFileImage& resources, ResType type,
                                         int16_t id)
{
    // The first match wins. The pointer leads into the image's own data, so it is good only while
    // resources stays alive and unchanged. Null means not found: ReadDescription makes that an
    // error, while pop-ups and string texts go without their items or title.
    for (const toolbox_resources::StoredResource& r : resources.resources)
        if (r.type == type && r.id == id)
            return &r.data;
    return nullptr;
}

std::string FromMacRoman(const uint8_t* bytes, size_t length)
{
    std::u16string text;
    toolbox_intl::DecodeText(kTextEncodingMacRoman, bytes, length, text);
    return toolbox_intl::UTF8FromUTF16(text);
}

std::string FromMacRoman(const std::string& bytes)
{
    return FromMacRoman(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The strings of a 'STR#' (a 16-bit count, then length-prefixed strings); stops at the data's end.
std::vector<std::string> StringList(const std::vector<uint8_t>& data)
{
    std::vector<std::string> strings;
    if (data.size() < 2)
        return strings;
    const int count = ReadBE16(data.data());
    size_t at = 2;
    // The test at < data.size() must stand first, or the unsigned subtraction could wrap. A string
    // that runs past the end is dropped whole: in the 7 bytes 00 03 02 'H' 'i' 05 'a' the string
    // at 2 fits (2 <= 4), the one at 5 does not (5 > 1), and the result is the one string "Hi"
    // although the count says 3.
    for (int i = 0; i < count && at < data.size() && data[at] <= data.size() - at - 1; ++i) {
        strings.push_back(FromMacRoman(data.data() + at + 1, data[at]));
        at += 1 + data[at];
    }
    return strings;
}

// The item texts of a 'MENU' (header of 14 bytes, the title, then per item its text and 4 bytes, ending in
// a zero byte); stops at the data's end. A separator is "-".
std::vector<std::string> MenuItems(const std::vector<uint8_t>& data)
{
    std::vector<std::string> items;
    size_t at = 14;
    // Data too short for the header and the whole title gives no items, and the check keeps the
    // step over the title within the data.
    if (data.size() <= at || data[at] > data.size() - at - 1)
        return items;
    at += 1 + data[at];
    // The 4 bytes after the text must fit as well, or the item is dropped. An item "Cut" takes 1 +
    // 3 + 4 = 8 bytes, so the next length byte is 8 further on.
    while (at < data.size() && data[at] != 0 && size_t(data[at]) + 4 <= data.size() - at - 1) {
        items.push_back(FromMacRoman(data.data() + at + 1, data[at]));
        at += 1 + data[at] + 4;
    }
    return items;
}

// ---- Controls and the nib -----------------------------------------------------------------------------

struct Control {
    // The control's kind as the nib names it. In a companion an empty kind means there is none to
    // add.
    std::string kind;
    Rect bounds = {0, 0, 0, 0};
    OSType signature = 0;
    // Signature and id together identify a control and must be unique in the whole window, nested
    // controls included.
    int id = 0;
    std::optional<std::string> title;   // UTF-8
    std::vector<std::string> items;     // pop-up items or tab names
    // Left unset, value is not written at all, which differs from writing a 0.
    std::optional<int> value;
    bool isDefault = false, isCancel = false, active = true, visible = true;
    std::optional<bool> singleLine;
    // Set both or neither: WriteControl tests minimum alone and then reads both.
    std::optional<int> minimum, maximum;   // a slider's range
    std::vector<Control> children;
};

// Meant for text between tags, where quotes may stand as they are; it does not suit attribute
// values. Bytes of multi-byte UTF-8 characters are never equal to one of the three characters, so
// they pass through whole.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string RectXML(const Rect& r)
{
    return "<array><integer>" + std::to_string(r.top) + "</integer><integer>" + std::to_string(r.left) +
           "</integer><integer>" + std::to_string(r.bottom) + "</integer><integer>" + std::to_string(r.right) +
           "</integer></array>";
}

// A signature of four printable ASCII characters is written as text, any other as its number.
std::string SignatureXML(OSType signature)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((signature >> shift) & 0xFF);
        // A byte above 0x7F fails whether char is signed (it is negative) or unsigned (it is above
        // 0x7E). Markup characters go the number's way too, so the text needs no escaping.
        // 0x41424344 is written as ABCD, 0x41420044 as 1094844484.
        if (c < 0x21 || c > 0x7E || c == '&' || c == '<' || c == '>')
            return "<integer>" + std::to_string(signature) + "</integer>";
        text += c;
    }
    return "<string>" + text + "</string>";
}

// Writes the control and, through recursion, its children, indented four more spaces. Optional
// keys appear only when they say something: active and visible are written only when false,
// default and cancel only when true.
void WriteControl(std::ostringstream& out, const Control& c, const std::string& indent)
{
    out << indent << "<dict><key>kind</key><string>" << c.kind << "</string>\n"
        << indent << "  <key>bounds</key>" << RectXML(c.bounds) << "\n"
        << indent << "  <key>signature</key>" << SignatureXML(c.signature) << "<key>id</key><integer>" << c.id
        << "</integer>\n";
    if (c.title)
        out << indent << "  <key>title</key><string>" << Escape(*c.title) << "</string>\n";
    if (!c.items.empty()) {
        out << indent << "  <key>" << (c.kind == "tabs" ? "tabs" : "items") << "</key><array>";
        for (const std::string& item : c.items)
            out << "<string>" << Escape(item) << "</string>";
        out << "</array>\n";
    }
    if (c.minimum)
        out << indent << "  <key>minimum</key><integer>" << *c.minimum << "</integer><key>maximum</key><integer>"
            << *c.maximum << "</integer>\n";
    if (c.value)
        out << indent << "  <key>value</key><integer>" << *c.value << "</integer>\n";
    if (c.isDefault)
        out << indent << "  <key>default</key><true/>\n";
    if (c.isCancel)
        out << indent << "  <key>cancel</key><true/>\n";
    if (!c.active)
        out << indent << "  <key>active</key><false/>\n";
    if (!c.visible)
        out << indent << "  <key>visible</key><false/>\n";
    if (c.singleLine)
        out << indent << "  <key>single-line</key>" << (*c.singleLine ? "<true/>" : "<false/>") << "\n";
    if (!c.children.empty()) {
        out << indent << "  <key>controls</key><array>\n";
        for (const Control& child : c.children)
            WriteControl(out, child, indent + "    ");
        out << indent << "  </array>\n";
    }
    out << indent << "</dict>\n";
}

DialogDescription ReadDescription(const toolbox_resources::ResourceFileImage& resources, int16_t id)
{
    const std::vector<uint8_t>* data = FindResource(resources, kDialogDescResType, id);
    if (!data)
        throw Fault{"there is no 'DLGI' " + std::to_string(id)};
    DialogDescription description;
    std::string error;
    if (!ReadDialogDescription(data->data(), data->size(), true, &description, &error))
        throw Fault{"'DLGI' " + std::to_string(id) + " is malformed: " + error};
    return description;
}

std::string ItemName(int16_t dialogID, int n)
{
    return "'DLGI' " + std::to_string(dialogID) + " item " + std::to_string(n);
}

// Edges that coincide count as empty too. Placeholders are skipped before this check, so their
// rectangles may be empty.
void CheckBounds(const Rect& r, const std::string& what)
{
    if (r.bottom <= r.top || r.right <= r.left)
        throw Fault{what + " has an empty rectangle (" + std::to_string(r.top) + " " + std::to_string(r.left) + " " +
                    std::to_string(r.bottom) + " " + std::to_string(r.right) + ")"};
}

constexpr int16_t kScrollBarWidth = 16;
constexpr int16_t kSharedItemsWindow = 1595;
constexpr int16_t kSharedItemsDescription = 1594;
constexpr int16_t kArrowsGap = 2;
constexpr int16_t kArrowsWidth = 13;

// Appends the controls of description's items (dialog dialogID) to *out.
void ItemControls(const DialogDescription& description, int16_t dialogID, const DialogOverlay* overlay,
                  const toolbox_resources::ResourceFileImage& resources, std::vector<Control>* out)
{
    // The signature comes from the dialogID passed in, so the items of a pane's panel carry the
    // panel's own signature and item 1 of a panel does not clash with item 1 of the dialog.
    const OSType signature = ProcIDToSignature(dialogID);
    for (size_t i = 0; i < description.items.size(); ++i) {
        const DialogItemDesc& item = description.items[i];
        // Items are numbered from 1 by position, placeholders included: when item 2 is a
        // placeholder, the next control still has id 3.
        const int n = static_cast<int>(i + 1);
        const std::string name = ItemName(dialogID, n);
        // Has to come before the switch, whose default case would turn an unknown kind into a user
        // pane.
        if (item.kind >= kDialogItemKindCount)
            throw Fault{name + " has the unknown kind " + std::to_string(item.kind)};
        if (item.kind == kItemPlaceholder)
            continue;
        CheckBounds(item.rect, name + " (" + DialogItemKindName(item.kind) + ")");
        Control c;
        c.bounds = item.rect;
        c.signature = signature;
        c.id = n;
        c.active = !(item.flags & kItemFlagDisabled);
        c.visible = !(item.flags & kItemFlagHidden);
        const std::string text = FromMacRoman(item.Text());
        Control companion;   // a list's scroll bar or a counter's arrows, when kind is set
        switch (item.kind) {
        case kItemDefaultButton:
        case kItemExitButton:
        case kItemPushButton:
            c.kind = "push-button";
            c.title = text;
            // A kItemDefaultButton is the default without any statement; 'default' can name
            // another button, and Build refuses the dialog if that makes two. For a panel's items
            // overlay is null and only the kind counts.
            c.isDefault = item.kind == kItemDefaultButton || (overlay && overlay->defaultItem == n);
            c.isCancel = overlay && overlay->cancelItem == n;
            break;
        case kItemCheckBox:
        case kItemRadioButton:
            c.kind = item.kind == kItemCheckBox ? "check-box" : "radio-button";
            c.title = text;
            // 253 is tested first because it is nonzero too and would otherwise give 1.
            c.value = item.value == 253 ? 2 : item.value != 0 ? 1 : 0;
            break;
        case kItemPopup:
        case kItemStaticPopup: {
            c.kind = "popup-button";
            if (item.kind == kItemPopup)
                c.title = text;
            // The two kinds take their entries from different resources: a kItemPopup from a
            // 'MENU', a kItemStaticPopup from a 'STR#'. When the resource is missing, the control
            // is still made, with neither items nor a value.
            const std::vector<uint8_t>* menu =
                FindResource(resources, item.kind == kItemPopup ? FOUR_CHAR_CODE("MENU") : FOUR_CHAR_CODE("STR#"),
                             item.resID);
            if (menu)
                c.items = item.kind == kItemPopup ? MenuItems(*menu) : StringList(*menu);
            if (c.items.size() > 32767)
                c.items.resize(32767);
            if (!c.items.empty())
                c.value = 1;
            break;
        }
        case kItemEditText:
            // A multi-line field becomes a user pane, and its text is not carried into the nib.
            if (item.flags & kItemFlagMultiLine) {
                c.kind = "user-pane";
            } else {
                c.kind = "edit-text";
                c.title = text;
                c.singleLine = true;
            }
            break;
        case kItemStaticText:
            c.kind = "static-text";
            c.title = text;
            break;
        case kItemStringText: {
            c.kind = "static-text";
            const std::vector<uint8_t>* list = FindResource(resources, FOUR_CHAR_CODE("STR#"), item.resID);
            const std::vector<std::string> strings = list ? StringList(*list) : std::vector<std::string>();
            // The stored value counts from 1, so 3 means strings[2], and 1 or less means the
            // first. The comparison comes before the conversion to size_t, which would turn a
            // negative value into a huge index. A number past the end leaves the control without a
            // title.
            const size_t index = item.value <= 1 ? 0 : size_t(item.value) - 1;
            if (index < strings.size())
                c.title = strings[index];
            break;
        }
        case kItemBorder:
            // Height alone decides: up to 4 pixels it is a separator and any text is dropped, from
            // 5 pixels on a group box with the text as its title.
            if (item.rect.bottom - item.rect.top <= 4) {
                c.kind = "separator";
            } else {
                c.kind = "group-box";
                c.title = text;
            }
            break;
        case kItemList:
            if (item.rect.right - item.rect.left <= kScrollBarWidth)
                throw Fault{name + " (kItemList) is too narrow for its scroll bar (" +
                            std::to_string(kScrollBarWidth + 1) + " pixels at least)"};
            c.kind = "user-pane";
            // The scroll bar is cut from the item's own rectangle. An item from left 10 to right
            // 130 gives a pane from 10 to 114 and a bar from 114 to 130; the width check above
            // leaves the pane at least one pixel.
            c.bounds.right = static_cast<int16_t>(item.rect.right - kScrollBarWidth);
            companion.kind = "scroll-bar";
            companion.bounds = {item.rect.top, c.bounds.right, item.rect.bottom, item.rect.right};
            break;
        case kItemCounter:
            // The arrows end 15 pixels to the right of the item, and that edge must still fit an
            // int16_t, so the item's right edge may be 32752 at most.
            if (item.rect.right > 32767 - kArrowsGap - kArrowsWidth)
                throw Fault{name + " (kItemCounter) leaves no room for its arrows"};
            c.kind = "edit-text";
            c.title = text;
            c.singleLine = true;
            companion.kind = "little-arrows";
            // Unlike a list's scroll bar, the arrows stand outside the item: with its right edge
            // at 100 they reach from 102 to 115.
            companion.bounds = {item.rect.top, static_cast<int16_t>(item.rect.right + kArrowsGap), item.rect.bottom,
                                static_cast<int16_t>(item.rect.right + kArrowsGap + kArrowsWidth)};
            break;
        case kItemTabControl: {
            c.kind = "tabs";
            // Without an overlay this is an iterator of no map; the !overlay test below comes
            // first, so it is neither compared nor followed. Panels are read without an overlay,
            // so a tab control in a panel ends in this fault.
            const auto names = overlay ? overlay->tabs.find(n) : std::map<int, std::vector<std::string>>::const_iterator();
            if (!overlay || names == overlay->tabs.end())
                throw Fault{name + " (kItemTabControl) has no tab names: give them with 'tabs " + std::to_string(n) +
                            " \"name\" ...' in the overlay"};
            if (names->second.size() > 32767)
                throw Fault{name + " (kItemTabControl) has too many tab names"};
            c.items = names->second;
            break;
        }
        default:   // icons, pictures, user panes, pop-up menus, toggles, data ranges, colour pop-ups
            c.kind = "user-pane";
            break;
        }
        out->push_back(std::move(c));
        if (!companion.kind.empty()) {
            companion.signature = signature;
            companion.id = n + kCompanionArrowsOffset;
            // c has been moved into *out, so its flags are read back from there. This must happen
            // before the companion is appended and becomes the last element itself.
            companion.active = out->back().active;
            companion.visible = out->back().visible;
            out->push_back(std::move(companion));
        }
    }
}

// The item control with id n of the window's top level, or null.
Control* ItemControl(std::vector<Control>& controls, OSType signature, int n)
{
    // Looks only at the vector it is given, not at children. The pointer is good only until a
    // control is added to that vector or the vector is replaced.
    for (Control& c : controls)
        if (c.signature == signature && c.id == n)
            return &c;
    return nullptr;
}

// The same seen set goes through the whole recursion, so a clash between a nested control and one
// at the top level is found as well.
void CheckUniqueIDs(const std::vector<Control>& controls, std::set<std::pair<OSType, int>>& seen, int16_t dialogID)
{
    for (const Control& c : controls) {
        if (!seen.emplace(c.signature, c.id).second)
            throw Fault{"two controls of dialog " + std::to_string(dialogID) + " have the id " + std::to_string(c.id) +
                        " with one signature"};
        CheckUniqueIDs(c.children, seen, dialogID);
    }
}

// Checks an item number from the overlay before it is used as an index, and then the item's kind.
// An empty kinds accepts any item, as 'check' needs; wanted is not used then.
void CheckItemKind(const DialogDescription& d, int16_t dialogID, int n, const char* statement,
                   std::initializer_list<uint8_t> kinds, const char* wanted)
{
    if (n < 1 || size_t(n) > d.items.size())
        throw Fault{std::string("'") + statement + " " + std::to_string(n) + "': 'DLGI' " + std::to_string(dialogID) +
                    " has " + std::to_string(d.items.size()) + " items"};
    if (kinds.size() == 0)
        return;
    for (uint8_t k : kinds)
        if (d.items[size_t(n) - 1].kind == k)
            return;
    throw Fault{std::string("'") + statement + " " + std::to_string(n) + "': " + ItemName(dialogID, n) + " is not " +
                wanted};
}

// Checks the overlay against the description first, then makes the controls of the items and adds
// check boxes, panes and free sliders. Only then are groups formed, since they can take only what
// is already there. The help button follows, and unique ids are checked last, when the list is
// complete.
std::string Build(const DialogOverlay& overlay, const toolbox_resources::ResourceFileImage& resources)
{
    static const std::set<std::string> kClasses = {"document", "modal", "movable-modal", "alert", "movable-alert",
                                                   "floating"};
    if (!kClasses.count(overlay.windowClass))
        throw Fault{"unknown window class '" + overlay.windowClass +
                    "' (document, modal, movable-modal, alert, movable-alert, floating)"};
    const int16_t dialogID = overlay.dialogID;
    // The preferences dialog's window is 1595, but its items, and so its controls' signature, are those of
    // 'DLGI' 1594, as the toolkit reads them.
    const int16_t itemsID = dialogID == kSharedItemsWindow ? kSharedItemsDescription : dialogID;
    const DialogDescription description = ReadDescription(resources, itemsID);
    // The limit is 32766 and not 32767 because the toolkit makes the window one pixel wider and
    // higher, and the result must still fit 16 bits.
    if (description.width < 0 || description.width > 32766 || description.height < 0 || description.height > 32766)
        throw Fault{"'DLGI' " + std::to_string(itemsID) + " is " + std::to_string(description.width) + " by " +
                    std::to_string(description.height) + " pixels (0 to 32766 each)"};
    if (overlay.defaultItem)
        CheckItemKind(description, itemsID, overlay.defaultItem, "default",
                      {kItemDefaultButton, kItemExitButton, kItemPushButton}, "a push button");
    if (overlay.cancelItem)
        CheckItemKind(description, itemsID, overlay.cancelItem, "cancel",
                      {kItemDefaultButton, kItemExitButton, kItemPushButton}, "a push button");
    for (const auto& [item, names] : overlay.tabs)
        CheckItemKind(description, itemsID, item, "tabs", {kItemTabControl}, "a tab control");
    for (const CheckOverlay& check : overlay.checks)
        CheckItemKind(description, itemsID, check.item, "check", {}, "");
    for (const auto& [item, range] : overlay.sliders)
        CheckItemKind(description, itemsID, item, "slider", {kItemUserPane}, "a user pane");

    std::vector<Control> controls;
    ItemControls(description, itemsID, &overlay, resources, &controls);
    for (const auto& [item, range] : overlay.sliders) {
        // Not null: CheckItemKind has confirmed that the item is a kItemUserPane, and ItemControls
        // makes a control for each of those. It keeps its rectangle, id and flags; only the kind
        // and the range change, and the slider starts at its minimum.
        Control* c = ItemControl(controls, ProcIDToSignature(itemsID), item);
        c->kind = "slider";
        c->minimum = range.first;
        c->maximum = range.second;
        c->value = range.first;
    }
    // Counts over the dialog's own items only, before panes are added. A kItemDefaultButton at
    // item 1 with 'default 2' makes 2 and is refused; 'default 1' names the same button and still
    // makes 1.
    int defaults = 0;
    for (const Control& c : controls)
        defaults += c.isDefault;
    if (defaults > 1)
        throw Fault{"'DLGI' " + std::to_string(itemsID) + " has " + std::to_string(defaults) +
                    " default buttons (kItemDefaultButton items and 'default'): a window has one"};

    const OSType signature = ProcIDToSignature(itemsID);
    for (const CheckOverlay& check : overlay.checks) {
        Control c;
        c.kind = "check-box";
        c.bounds = check.bounds;
        c.signature = signature;
        // The check box is an additional control beside the item, so its id is shifted away from
        // the item's own. The item may be of any kind.
        c.id = check.item + kCompanionCheckBoxOffset;
        c.title = check.title;
        c.value = 0;
        controls.push_back(std::move(c));
    }
    for (const PaneOverlay& pane : overlay.panes) {
        Control c;
        c.kind = "user-pane";
        c.bounds = pane.bounds;
        c.signature = signature;
        c.id = pane.paneID;
        const DialogDescription panel = ReadDescription(resources, pane.paneID);
        // The children keep the rectangles of the panel's description; they are not shifted by the
        // pane's bounds.
        ItemControls(panel, pane.paneID, nullptr, resources, &c.children);
        for (Control& child : c.children)
            child.isDefault = false;   // the window's default button is the dialog's own
        Control* tab = nullptr;
        if (pane.inTab) {
            CheckItemKind(description, itemsID, pane.inTab, "pane ... in", {kItemTabControl}, "a tab control");
            // Looked up anew for each pane, since adding a pane to the top level may move the
            // elements of controls and leave an earlier pointer dangling. The check before it
            // guarantees that the tab control is found.
            tab = ItemControl(controls, signature, pane.inTab);
        }
        (tab ? tab->children : controls).push_back(std::move(c));
    }
    for (const DialogOverlay::FreeSlider& slider : overlay.freeSliders) {
        Control c;
        c.kind = "slider";
        c.bounds = slider.bounds;
        c.signature = signature;
        c.id = slider.id;
        c.minimum = slider.minimum;
        c.maximum = slider.maximum;
        c.value = slider.minimum;
        controls.push_back(std::move(c));
    }
    // Groups take what lies inside them, the smallest first, so that a larger group takes a smaller one
    // whole. Their controls keep their order, and a group stands where the first of them stood.
    std::vector<DialogOverlay::Group> groups = overlay.groups;
    // Sorts by area. Being stable, it leaves groups of equal size in the overlay's order.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return long(a.bounds.bottom - a.bounds.top) * (a.bounds.right - a.bounds.left) <
               long(b.bounds.bottom - b.bounds.top) * (b.bounds.right - b.bounds.left);
    });
    // Each finished group goes back into controls, where a later, larger one can take it. With
    // group 10 at 0 0 100 100 and group 11 at 10 10 50 50, group 11 collects its controls first
    // and 10 then takes 11 as a single control. In the reverse order 10 would take them all and 11
    // would fail as empty.
    for (const DialogOverlay::Group& group : groups) {
        Control g;
        g.kind = "user-pane";
        g.bounds = group.bounds;
        g.signature = signature;
        g.id = group.id;
        std::vector<Control> kept;
        // The group's place, as an index into kept: the number of controls that stay outside and
        // come before its first member. With controls A B C D and B and D inside, at is 1, kept is
        // A C, and the result is A, group, C.
        size_t at = std::string::npos;
        for (Control& c : controls) {
            // Touching edges count as inside, but a control that sticks out by one pixel stays
            // out. Only top-level controls are compared; children of panes and tabs move along
            // with their parent.
            const bool inside = c.bounds.top >= group.bounds.top && c.bounds.left >= group.bounds.left &&
                                c.bounds.bottom <= group.bounds.bottom && c.bounds.right <= group.bounds.right;
            if (inside) {
                if (at == std::string::npos)
                    at = kept.size();
                g.children.push_back(std::move(c));
            } else {
                kept.push_back(std::move(c));
            }
        }
        // Must precede the insertion: without a member, at is still npos and no valid position.
        if (g.children.empty())
            throw Fault{"group " + std::to_string(group.id) + " holds no control"};
        kept.insert(kept.begin() + long(at), std::move(g));
        controls = std::move(kept);
    }
    // Added after the groups, so no group takes it even when its rectangle lies inside one. Its
    // signature and id are fixed and do not depend on the dialog.
    if (overlay.help) {
        Control c;
        c.kind = "push-button";
        c.bounds = *overlay.help;
        c.signature = kHelpButtonSignature;
        c.id = kHelpButtonID;
        c.title = "?";
        controls.push_back(std::move(c));
    }
    // Offsets can collide with plain item numbers: the arrows of counter 3 and an item 1003 would
    // both have id 1003. Sorting that out is left to whoever edits the dialog; here it is an
    // error.
    std::set<std::pair<OSType, int>> seen;
    CheckUniqueIDs(controls, seen, itemsID);

    // The window goes by the overlay's number, while signatures come from itemsID: for 1595 the
    // window is named 1595 and its controls carry the signature of 1594.
    const std::string name = std::to_string(dialogID);
    // Rect starts with top and left, so height comes before width: a dialog 300 wide and 200 high
    // gives 0 0 200 300. Swapped values would compile just as well.
    const Rect window = {0, 0, description.height, description.width};
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!-- Made by dlgnib from 'DLGI' " << name << " and its overlay: edit those, not this file. -->\n"
        << "<plist version=\"1.0\">\n<dict>\n<key>windows</key>\n<dict>\n<key>" << name << "</key>\n<dict>\n"
        << "  <key>class</key><string>" << overlay.windowClass << "</string>\n";
    // A title given as "" is treated like none, and the key is left out.
    if (!overlay.title.empty())
        out << "  <key>title</key><string>" << Escape(overlay.title) << "</string>\n";
    out << "  <key>bounds</key>" << RectXML(window) << "\n";
    if (!controls.empty()) {
        out << "  <key>controls</key><array>\n";
        for (const Control& c : controls)
            WriteControl(out, c, "    ");
        out << "  </array>\n";
    }
    out << "</dict>\n</dict>\n</dict>\n</plist>\n";
    return out.str();
}

}  // namespace

bool ParseDialogOverlay(const std::string& text, DialogOverlay* out, std::string* error)
{
    // Filled separately and moved to *out only at the end, so a failed parse leaves the caller's
    // overlay as it was. Reading stops at the first fault.
    DialogOverlay overlay;
    std::set<std::string> once;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    try {
        while (std::getline(lines, line)) {
            // Counts blank and comment lines too, so the number in a message matches the one a
            // text editor shows.
            ++number;
            Statement s(SplitLine(line));
            if (s.More())
                ParseStatement(s, overlay, once);
        }
    } catch (const Fault& f) {
        *error = "line " + std::to_string(number) + ": " + f.message;
        return false;
    }
    // This can be known only after the last line, so the message carries no line number.
    if (!once.count("dialog")) {
        *error = "the overlay names no dialog ('dialog N')";
        return false;
    }
    *out = std::move(overlay);
    return true;
}

bool MakeDialogNib(const DialogOverlay& overlay, const toolbox_resources::ResourceFileImage& resources,
                   std::string* nib, std::string* error)
{
    // *nib is assigned only once Build has returned, so after a fault it still holds what it held
    // before. Only Fault is caught here; an exception of another type, such as std::bad_alloc,
    // goes through to the caller.
    try {
        *nib = Build(overlay, resources);
    } catch (const Fault& f) {
        *error = f.message;
        return false;
    }
    return true;
}

}  // namespace dlgnib
