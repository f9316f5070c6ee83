// DesktopServicesTest.cpp - the desktop's services through the GTK backend: the user's settings, the
// clipboard shared with another X client (xclip), the colour picker and the file chooser answered by real
// clicks on their buttons.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/color/ColorPicker.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Navigation.h"
#include "toolbox/scrap/Scrap.h"

#include <gtk/gtk.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

// Acts on the first shown window of type, from inside the wait of the dialog that shows it: at each 50 ms
// tick step(window, tick) runs until it answers true (tick 0 is the first tick the window is mapped).
void WhenShown(GType type, std::function<bool(GtkWidget*, int)> step)
{
    // State that has to outlast WhenShown, which returns before the first tick. GLib's callback is
    // a plain function pointer, so its lambda captures nothing and gets this through the data
    // pointer; it is deleted on the tick where step answers true.
    struct Watch {
        GType type;
        std::function<bool(GtkWidget*, int)> step;
        int tick = 0;
    };
    // A timeout on the default main context also fires inside the loop a modal dialog runs. That
    // is why the tests arm the watch first and then make the call that blocks.
    g_timeout_add(50,
                  [](gpointer data) -> gboolean {
                      auto* w = static_cast<Watch*>(data);
                      GtkWidget* found = nullptr;
                      GList* tops = gtk_window_list_toplevels();
                      for (GList* l = tops; l; l = l->next)
                          if (G_TYPE_CHECK_INSTANCE_TYPE(l->data, w->type) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
                              found = GTK_WIDGET(l->data);
                      // GTK hands over the list but not references to the windows in it, so the
                      // cells are freed and the windows left alone.
                      g_list_free(tops);
                      // The short circuit keeps both step and the count from moving while no
                      // window is found. Ticks therefore count from the first sighting: a step
                      // that waits for tick 2 acts about 100 ms after it.
                      if (!found || !w->step(found, w->tick++))
                          return G_SOURCE_CONTINUE;
                      delete w;
                      return G_SOURCE_REMOVE;
                  },
                  new Watch{type, std::move(step)});
}

// A real click on the centre of a dialog's button for response.
void ClickResponse(GtkWidget* dialog, gint response)
{
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
    // In a helper, ASSERT returns from the helper alone; the failure is recorded and the caller
    // goes on.
    ASSERT_NE(button, nullptr);
    GtkAllocation a;
    gtk_widget_get_allocation(button, &a);
    int x = 0, y = 0, ox = 0, oy = 0;
    // Goes from the button's middle to the dialog's coordinates, then adds the dialog's origin on
    // the screen. An 80 x 30 button at (200, 150) in a dialog at (400, 300) gives (40, 15), then
    // (240, 165), and a click at (640, 465).
    gtk_widget_translate_coordinates(button, dialog, a.width / 2, a.height / 2, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(dialog), &ox, &oy);
    XTestClick(ox + x, oy + y);
}

using DesktopServices = DesktopTest;

TEST_F(DesktopServices, UserSettingsComeFromTheDesktop)
{
    GtkSettings* settings = gtk_settings_get_default();
    g_object_set(settings, "gtk-double-click-time", 250, "gtk-cursor-blink-time", 1000, nullptr);
    ASSERT_TRUE(XTestSetKeyRepeat(500, 50));
    // The toolbox counts in ticks, 60 to the second: 250 ms is 250 * 60 / 1000 = 15 ticks. In the
    // same way 500 ms, be it half the blink or the repeat delay, is 30, and 50 ms is 3.
    EXPECT_EQ(GetDblTime(), 15u) << "250 ms";
    EXPECT_EQ(GetCaretTime(), 30u) << "half of a 1000 ms blink";
    EXPECT_EQ(LMGetKeyThresh(), 30) << "500 ms before a repeat";
    EXPECT_EQ(LMGetKeyRepThresh(), 3) << "50 ms between repeats";
    // The settings object is shared by the whole process, so later tests would otherwise inherit
    // the short times set above. These are GTK's usual values.
    g_object_set(settings, "gtk-double-click-time", 400, "gtk-cursor-blink-time", 1200, nullptr);
}

// Runs argv as another X client on our display, iterating the loop (whose backend answers its requests)
// until it ends; its standard output.
std::string RunClient(const std::vector<const char*>& argv, const char* input = nullptr)
{
    std::vector<const char*> args = argv;
    // g_subprocess_newv finds the end of the arguments by a null entry, which the caller's list
    // does not have.
    args.push_back(nullptr);
    GError* error = nullptr;
    GSubprocess* child = g_subprocess_newv(args.data(),
                                           GSubprocessFlags(G_SUBPROCESS_FLAGS_STDOUT_PIPE |
                                                            (input ? G_SUBPROCESS_FLAGS_STDIN_PIPE : 0)),
                                           &error);
    if (!child) {
        ADD_FAILURE() << argv[0] << ": " << error->message;
        g_error_free(error);
        return {};
    }
    // Lives on this function's stack while the callback holds its address, so the function tries
    // to see the callback through before it returns.
    struct Result {
        bool done = false;
        std::string out;
    } result;
    g_subprocess_communicate_utf8_async(
        child, input, nullptr,
        [](GObject* source, GAsyncResult* res, gpointer data) {
            auto* r = static_cast<Result*>(data);
            gchar* out = nullptr;
            g_subprocess_communicate_utf8_finish(G_SUBPROCESS(source), res, &out, nullptr, nullptr);
            // out stays null when the communication fails, and a std::string must not be built
            // from null.
            r->out = out ? out : "";
            g_free(out);
            r->done = true;
        },
        &result);
    EXPECT_TRUE(RunLoopUntil([&] { return result.done; }, 10)) << argv[0] << " did not end";
    if (!result.done)
        g_subprocess_force_exit(child);
    // Killing the child lets the pending communication complete, but its callback still needs the
    // loop. This second wait gives it the chance to run while result exists.
    RunLoopUntil([&] { return result.done; }, 2);
    g_object_unref(child);
    return result.out;
}

std::string ScrapText(OSType flavor)
{
    ScrapRef scrap = 0;
    GetCurrentScrap(&scrap);
    Size size = 0;
    // The marker tells a flavour that is absent from one that is present but empty.
    if (GetScrapFlavorSize(scrap, flavor, &size) != noErr)
        return "<none>";
    // The size comes first, then a buffer of that size is filled. The bytes are returned raw, so
    // for utxt the caller has to read them as 16-bit units.
    std::string bytes(size_t(size), '\0');
    GetScrapFlavorData(scrap, flavor, &size, bytes.data());
    return bytes;
}

TEST_F(DesktopServices, ClipboardTextGoesToAndComesFromAnotherProgram)
{
    gchar* xclip = g_find_program_in_path("xclip");
    const bool installed = xclip != nullptr;
    // The path is a fresh allocation and only its presence matters, so it is freed before the skip
    // can leave the test.
    g_free(xclip);
    if (!installed)
        GTEST_SKIP() << "xclip is not installed";
    // Ours to theirs: UTF-16 on the scrap, UTF-8 for xclip.
    const std::u16string ours = u"Gr\u00FC\u00DFe, toolbox";
    ClearCurrentScrap();
    ScrapRef scrap = 0;
    GetCurrentScrap(&scrap);
    // The size is in bytes: 14 UTF-16 units make 28.
    ASSERT_EQ(PutScrapFlavor(scrap, FOUR_CHAR_CODE("utxt"), 0, Size(ours.size() * 2), ours.data()), noErr);
    // The literal is split because a hex escape takes as many hex digits as follow, and the e
    // would become part of \x9F. RunClient keeps the loop turning, so this process can answer
    // xclip's request for the text.
    EXPECT_EQ(RunClient({"xclip", "-o", "-selection", "clipboard"}), "Gr\xC3\xBC\xC3\x9F" "e, toolbox");

    // Theirs to ours: xclip holds the clipboard (in the foreground, until we end it).
    GError* error = nullptr;
    GSubprocess* holder = g_subprocess_new(GSubprocessFlags(G_SUBPROCESS_FLAGS_STDIN_PIPE | G_SUBPROCESS_FLAGS_STDOUT_SILENCE | G_SUBPROCESS_FLAGS_STDERR_SILENCE), &error, "xclip", "-quiet", "-i",
                                           "-selection", "clipboard", nullptr);
    ASSERT_NE(holder, nullptr);
    GOutputStream* in = g_subprocess_get_stdin_pipe(holder);
    const char theirs[] = "caf\xC3\xA9 from xclip";
    g_output_stream_write_all(in, theirs, std::strlen(theirs), nullptr, nullptr, nullptr);
    // xclip reads its input to the end before it offers the text, so the pipe has to be closed for
    // the clipboard to change hands.
    g_output_stream_close(in, nullptr, nullptr);
    // The scrap is fetched anew on each try instead of relying on the reference taken before xclip
    // took over. The test itself put only utxt there, so a TEXT flavour is the sign that the other
    // program's text has arrived.
    EXPECT_TRUE(RunLoopUntil([&] { GetCurrentScrap(&scrap); return ScrapText(FOUR_CHAR_CODE("TEXT")) != "<none>"; }))
        << "the scrap never became xclip's";
    // The two UTF-8 bytes C3 A9 are U+00E9, which Mac Roman holds in the single byte 8E.
    EXPECT_EQ(ScrapText(FOUR_CHAR_CODE("TEXT")), "caf\x8E from xclip") << "Mac Roman";
    const std::string utf16 = ScrapText(FOUR_CHAR_CODE("utxt"));
    // The size is halved to go from bytes to units: 30 bytes are the 15 characters of the text.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(utf16.data()), utf16.size() / 2), u"caf\u00E9 from xclip");
    g_subprocess_force_exit(holder);
    g_object_unref(holder);
}

struct PickCase {
    const char* name;
    gint response;
    bool chosen;
    CMRGBColor want;
};

TEST_F(DesktopServices, ColourPickerAnswersTheColourChosenOrNoneOnCancel)
{
    const CMRGBColor start = {0xFFFF, 0, 0};
    // A channel is its fraction of 65535: 0.2 gives 13107 or 0x3333, 0.4 gives 0x6666 and 0.6
    // gives 0x9999. Cancel expects the colour the call started with.
    const PickCase cases[] = {
        {"Select", GTK_RESPONSE_OK, true, {0x3333, 0x6666, 0x9999}},
        {"Cancel", GTK_RESPONSE_CANCEL, false, start},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        WhenShown(GTK_TYPE_COLOR_CHOOSER_DIALOG, [&](GtkWidget* dialog, int tick) {
            if (tick < 2)
                return false;   // laid out and drawn first
            const GdkRGBA rgba = {0.2, 0.4, 0.6, 1};
            // Set before Cancel as well, so that case proves a colour picked in the dialog is
            // dropped and not merely left unchanged.
            gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
            ClickResponse(dialog, c.response);
            return true;
        });
        NColorPickerInfo info{};
        info.theColor.color.rgb = start;
        // The prompt is a Pascal string: the length byte 6, then six characters with no
        // terminator.
        info.prompt[0] = 6;
        std::memcpy(info.prompt + 1, "Colour", 6);
        ASSERT_EQ(NPickColor(&info), noErr);
        EXPECT_EQ(bool(info.newColorChosen), c.chosen);
        EXPECT_EQ(info.theColor.color.rgb.red, c.want.red);
        EXPECT_EQ(info.theColor.color.rgb.green, c.want.green);
        EXPECT_EQ(info.theColor.color.rgb.blue, c.want.blue);
    }
}

TEST_F(DesktopServices, ColourPickerGivesAColourChosenFromCmykBackInAnRgbProfile)
{
    CMProfileRef cmyk = nullptr;
    ASSERT_EQ(CMGetDefaultProfileBySpace(cmCMYKData, &cmyk), noErr);
    WhenShown(GTK_TYPE_COLOR_CHOOSER_DIALOG, [&](GtkWidget* dialog, int tick) {
        if (tick < 2)
            return false;
        const GdkRGBA rgba = {0.2, 0.4, 0.6, 1};
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
        ClickResponse(dialog, GTK_RESPONSE_OK);
        return true;
    });
    NColorPickerInfo info{};
    info.theColor.profile = cmyk;
    // Full magenta and yellow with no cyan or black, which is red. The caller starts in CMYK while
    // the dialog works in RGB.
    info.theColor.color.cmyk = {0, 0xFFFF, 0xFFFF, 0};
    ASSERT_EQ(NPickColor(&info), noErr);
    ASSERT_TRUE(info.newColorChosen);
    ASSERT_NE(info.theColor.profile, cmyk) << "a profile of the caller's own";
    OSType space = 0;
    // The profile decides how the colour's members are to be read, so its space is checked before
    // rgb.green is.
    CMGetProfileSpace(info.theColor.profile, &space);
    EXPECT_EQ(space, cmRGBData);
    EXPECT_EQ(info.theColor.color.rgb.green, 0x6666);
    // The profile that came back and the one passed in are different objects, and the caller
    // closes both.
    CMCloseProfile(info.theColor.profile);
    CMCloseProfile(cmyk);
}

TEST_F(DesktopServices, FileChooserReturnsThePathChosen)
{
    test_support::ScratchFolder folder("gtk-desktop-chooser");
    const std::string path = folder.Path("chosen.txt");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // chooser lists the folder.
    std::ofstream(path) << "cells\n";
    WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [&](GtkWidget* dialog, int tick) {
        // The chooser loads its folder in the background, so a selection does not take effect at
        // once. It is asked for at tick 1, and from tick 2 on each tick reads it back until it is
        // the wanted path; only then is the button clicked.
        if (tick == 1)
            gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(dialog), path.c_str());
        gchar* selected = tick > 1 ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)) : nullptr;
        // The null test comes first, because comparing a std::string with a null pointer is
        // undefined.
        const bool ready = selected && path == selected;
        g_free(selected);
        if (ready)
            ClickResponse(dialog, GTK_RESPONSE_ACCEPT);
        return ready;
    });
    NavDialogRef dialog = nullptr;
    ASSERT_EQ(NavCreateGetFileDialog(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &dialog), noErr);
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetUserAction(dialog), kNavUserActionOpen);
    NavReplyRecord reply{};
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    FSRef ref{};
    // Apple event lists count from 1, so this is the first and expected item.
    ASSERT_EQ(AEGetNthPtr(&reply.selection, 1, typeFSRef, nullptr, nullptr, &ref, sizeof ref, nullptr), noErr);
    UInt8 chosen[4096] = {};
    ASSERT_EQ(FSRefMakePath(&ref, chosen, sizeof chosen), noErr);
    EXPECT_EQ(reinterpret_cast<const char*>(chosen), path);
    NavDisposeReply(&reply);
    NavDialogDispose(dialog);
}

// The application's own pop-up items are the chooser's filters: choosing one tells the dialog, whose filter
// procedure then decides what is shown and what can be chosen.
struct FormatHeard {
    // Written by the event procedure and read by the filter procedure; both receive the same
    // FormatHeard as their user data.
    std::string current;
    std::vector<std::string> heard;
};

TEST_F(DesktopServices, FileChooserShowsTheApplicationsFormatsAsFilters)
{
    test_support::ScratchFolder folder("gtk-desktop-formats");
    const std::string text = folder.Path("notes.txt");
    std::ofstream(text) << "cells\n";
    std::ofstream(folder.Path("page.pdf")) << "%PDF";
    std::vector<std::string> shown;
    WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [&](GtkWidget* dialog, int tick) {
        GtkFileChooser* files = GTK_FILE_CHOOSER(dialog);
        if (tick == 1) {
            GSList* filters = gtk_file_chooser_list_filters(files);
            for (GSList* f = filters; f; f = f->next)
                shown.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
            if (filters && filters->next)
                gtk_file_chooser_set_filter(files, GTK_FILE_FILTER(filters->next->data));   // "Text files"
            g_slist_free(filters);
            // Comes after the change of filter: under "PDF files" the filter procedure turns
            // notes.txt down, so it could not be chosen.
            gtk_file_chooser_select_filename(files, text.c_str());
        }
        gchar* selected = tick > 1 ? gtk_file_chooser_get_filename(files) : nullptr;
        const bool ready = selected && text == selected;
        g_free(selected);
        if (ready)
            ClickResponse(dialog, GTK_RESPONSE_ACCEPT);
        return ready;
    });
    NavDialogCreationOptions options{};
    NavGetDefaultDialogCreationOptions(&options);
    CFStringRef names[] = {CFSTR("PDF files"), CFSTR("Text files")};
    // The type callbacks make the array retain its strings, and the release at the end of the test
    // lets go of the array.
    options.popupExtension = CFArrayCreate(nullptr, reinterpret_cast<const void**>(names), 2, &kCFTypeArrayCallBacks);
    FormatHeard format;
    const NavEventProcPtr events = [](NavEventCallbackMessage selector, NavCBRec* parms, void* data) {
        if (selector != kNavCBPopupMenuSelect)
            return;
        auto* f = static_cast<FormatHeard*>(data);
        const auto* item = static_cast<const NavMenuItemSpec*>(parms->eventData.eventDataParms);
        // A menu item's name is a Pascal string: for "PDF files" the first byte is 9 and the text
        // starts at the next one.
        f->current.assign(reinterpret_cast<const char*>(item->menuItemName + 1), item->menuItemName[0]);
        f->heard.push_back(f->current);
    };
    const NavObjectFilterProcPtr byFormat = [](AEDesc* item, void*, void* data, NavFilterModes) -> Boolean {
        FSSpec spec{};
        AEGetDescData(item, &spec, sizeof spec);
        const std::string name(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
        // Whatever is not "Text files" counts as PDF, which also covers calls that come before the
        // first selection event.
        const std::string tail = static_cast<FormatHeard*>(data)->current == "Text files" ? ".txt" : ".pdf";
        // Compares the end of the name: "notes.txt" has 9 characters and ".txt" 4, so the
        // comparison starts at 5. A name that is nothing but the extension is refused by the size
        // test, which also keeps the subtraction from wrapping.
        return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    NavDialogRef dialog = nullptr;
    ASSERT_EQ(NavCreateGetFileDialog(&options, nullptr, events, nullptr, byFormat, &format, &dialog), noErr);
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(shown, (std::vector<std::string>{"PDF files", "Text files"}));
    EXPECT_EQ(format.heard, (std::vector<std::string>{"PDF files", "Text files"})) << "the first shown, then the one chosen";
    EXPECT_EQ(NavDialogGetUserAction(dialog), kNavUserActionOpen);
    NavReplyRecord reply{};
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    FSRef ref{};
    ASSERT_EQ(AEGetNthPtr(&reply.selection, 1, typeFSRef, nullptr, nullptr, &ref, sizeof ref, nullptr), noErr);
    UInt8 chosen[4096] = {};
    ASSERT_EQ(FSRefMakePath(&ref, chosen, sizeof chosen), noErr);
    EXPECT_EQ(reinterpret_cast<const char*>(chosen), text);
    NavDisposeReply(&reply);
    NavDialogDispose(dialog);
    CFRelease(options.popupExtension);
}

}  // namespace

namespace {

struct QuestionCase {
    const char* name;
    bool save;           // the save question, else the discard one
    gint button;         // the response of the button clicked
    NavUserAction want;
};

TEST_F(DesktopServices, QuestionsAboutChangesAnswerWithTheButtonClicked)
{
    // The responses are the question dialogs' own positive numbers, where GTK's predefined ones
    // are negative. A number has meaning within its dialog only: 1 is Save in one question and
    // Discard in the other.
    const QuestionCase cases[] = {
        {"Save", true, 1, kNavUserActionSaveChanges},
        {"Don't Save", true, 3, kNavUserActionDontSaveChanges},
        {"Cancel", true, 2, kNavUserActionCancel},
        {"Discard", false, 1, kNavUserActionDiscardChanges},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        WhenShown(GTK_TYPE_MESSAGE_DIALOG, [&](GtkWidget* dialog, int tick) {
            // The buttons need their place and size before a click can be aimed at them.
            if (tick < 2)
                return false;
            ClickResponse(dialog, c.button);
            return true;
        });
        NavDialogRef dialog = nullptr;
        ASSERT_EQ(c.save ? NavCreateAskSaveChangesDialog(nullptr, kNavSaveChangesClosingDocument, nullptr, nullptr, &dialog)
                         : NavCreateAskDiscardChangesDialog(nullptr, nullptr, nullptr, &dialog),
                  noErr);
        ASSERT_EQ(NavDialogRun(dialog), noErr);
        EXPECT_EQ(NavDialogGetUserAction(dialog), c.want);
        NavDialogDispose(dialog);
    }
}

}  // namespace

namespace {

// A save dialog's custom area with one check box; the box's state when the dialog ended.
struct BoxArea {
    // Stays -1 unless the terminate event finds the box, so a dialog that ends without it cannot
    // pass for an unchecked box, which reads 0.
    int32_t choice = -1;
    int clicks = 0;
};

// The events after the start find the check box again through this id, so no control reference has
// to be kept between calls.
constexpr ControlID kBoxID = {FOUR_CHAR_CODE("cmpd"), 100};
constexpr Rect kBoxBounds = {10, 20, 28, 200};   // in the area's window, whose customRect starts at (8, 8)

// Follows the area through the dialog's life: customize asks for its size, start creates the box,
// an event toggles it, and terminate reads it into the BoxArea passed as user data. The value is
// taken at terminate because the box belongs to the dialog's window.
void BoxAreaEvents(NavEventCallbackMessage selector, NavCBRec* parms, void* data)
{
    auto* area = static_cast<BoxArea*>(data);
    ControlRef box = 0;
    switch (selector) {
    case kNavCBCustomize:
        // The size is asked for by moving the bottom and right edges from the corner given. From
        // (8, 8) they become 48 and 308, which leaves room for the box, whose bottom is 28 and
        // right edge 200.
        parms->customRect.bottom = int16_t(parms->customRect.top + 40);
        parms->customRect.right = int16_t(parms->customRect.left + 300);
        break;
    case kNavCBStart:
        CreateCheckBoxControl(parms->window, &kBoxBounds, CFSTR("Old format"), 0, true, &box);
        SetControlID(box, &kBoxID);
        break;
    case kNavCBEvent:
        area->clicks++;
        // The value flips between 0 and 1, so one click leaves 1 and a second would bring back 0.
        // The click is counted before the lookup, whether the box is found or not.
        if (GetControlByID(parms->window, &kBoxID, &box) == noErr)
            SetControl32BitValue(box, 1 - GetControl32BitValue(box));
        break;
    case kNavCBTerminate:
        if (GetControlByID(parms->window, &kBoxID, &box) == noErr)
            area->choice = GetControl32BitValue(box);
        break;
    default: break;
    }
}

TEST_F(DesktopServices, SaveChooserShowsTheCustomAreaAndHandsItsClicksToTheToolbox)
{
    test_support::ScratchFolder folder("gtk-desktop-save");
    std::string title;
    WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [&](GtkWidget* dialog, int tick) {
        // GTK returns null for a window without a title, and a std::string cannot be assigned from
        // null.
        if (tick == 1)
            title = gtk_window_get_title(GTK_WINDOW(dialog)) ? gtk_window_get_title(GTK_WINDOW(dialog)) : "";
        if (tick == 2) {
            // A real click on the box's centre in the area shown under the chooser.
            GtkWidget* custom = gtk_file_chooser_get_extra_widget(GTK_FILE_CHOOSER(dialog));
            int x = 0, y = 0, ox = 0, oy = 0;
            // The box's centre is (110, 19) in the area's window, while the widget begins at the
            // area's corner, so that offset is taken off. With the corner at (8, 8) the point in
            // the widget is (102, 11).
            gtk_widget_translate_coordinates(custom, dialog, (kBoxBounds.left + kBoxBounds.right) / 2 - kNavCustomAreaLeft,
                                             (kBoxBounds.top + kBoxBounds.bottom) / 2 - kNavCustomAreaTop, &x, &y);
            gdk_window_get_origin(gtk_widget_get_window(dialog), &ox, &oy);
            XTestClick(ox + x, oy + y);
        }
        // The steps are two ticks apart, about 100 ms, so the loop can deal with the click before
        // the name is set, and with the name before Save is pressed.
        if (tick == 4) {
            gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder.Path().c_str());
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), "report.qv6");
        }
        if (tick < 6)
            return false;
        ClickResponse(dialog, GTK_RESPONSE_ACCEPT);
        return true;
    });
    BoxArea area;
    NavDialogCreationOptions options{};
    ASSERT_EQ(NavGetDefaultDialogCreationOptions(&options), noErr);
    options.message = CFSTR("Save the report as:");
    NavDialogRef dialog = nullptr;
    ASSERT_EQ(NavCreatePutFileDialog(&options, FOUR_CHAR_CODE("QVU7"), FOUR_CHAR_CODE("VAZ7"), BoxAreaEvents, &area,
                                     &dialog),
              noErr);
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetUserAction(dialog), kNavUserActionSaveAs);
    // Exactly one event for one real click: a click delivered twice would also toggle the box
    // back.
    EXPECT_EQ(area.clicks, 1);
    EXPECT_EQ(area.choice, 1) << "the click toggled the box";
    EXPECT_EQ(CFStringToUTF8(NavDialogGetSaveFileName(dialog)), "report.qv6");
    EXPECT_EQ(title, "Save the report as:") << "the message, what the file is for, is the chooser's title";
    NavDialogDispose(dialog);
}

}  // namespace
