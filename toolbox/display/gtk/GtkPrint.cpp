// GtkPrint.cpp - printing on the desktop: GTK's page-setup and print dialogs over the printing layer's
// records, and a finished PDF sent whole to the chosen printer as one GtkPrintJob (GTK's file printer
// writes it to the file the dialog named).
//
// Margins: the records keep those of the upright paper; GtkPageSetup keeps those of the page as it lies,
// so they are turned with the orientation both ways.
#include "toolbox/display/gtk/GtkDisplayPrivate.h"

#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Responses for the caller's own buttons count up from here, so two buttons answer 1000 and 1001.
// GTK's built-in responses are negative and cannot collide with them.
constexpr gint kFirstButtonResponse = 1000;

// Margins of the page as it lies, from the upright paper's (top, left, bottom, right).
struct Margins {
    // All in points, the unit every GTK call here is given. The order differs from CSS and the
    // like: left comes second, right last.
    double top, left, bottom, right;
};

// Turns the margins with the page. In landscape the upright paper's right edge lies on top, so
// upright top 10, left 20, bottom 30, right 40 become top 40, left 10, bottom 20, right 30.
// Portrait passes through the default case unchanged.
Margins Lying(const DisplayPaperRec& p, DisplayOrientation o)
{
    switch (o) {
    case DisplayOrientation::Landscape: return {p.right, p.top, p.left, p.bottom};
    case DisplayOrientation::ReverseLandscape: return {p.left, p.bottom, p.right, p.top};
    case DisplayOrientation::ReversePortrait: return {p.bottom, p.right, p.top, p.left};
    default: return {p.top, p.left, p.bottom, p.right};
    }
}

// The exact inverse of Lying for each orientation: landscape's top 40, left 10, bottom 20, right
// 30 come back as 10, 20, 30, 40. If the two stopped matching, margins would wander to other edges
// each time a dialog is accepted. Reverse portrait swaps opposite edges, so it is its own inverse.
Margins Upright(const Margins& m, DisplayOrientation o)
{
    switch (o) {
    case DisplayOrientation::Landscape: return {m.left, m.bottom, m.right, m.top};
    case DisplayOrientation::ReverseLandscape: return {m.right, m.top, m.left, m.bottom};
    case DisplayOrientation::ReversePortrait: return {m.bottom, m.right, m.top, m.left};
    default: return m;
    }
}

GtkPageOrientation ToGtk(DisplayOrientation o)
{
    switch (o) {
    case DisplayOrientation::Landscape: return GTK_PAGE_ORIENTATION_LANDSCAPE;
    case DisplayOrientation::ReversePortrait: return GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT;
    case DisplayOrientation::ReverseLandscape: return GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
    default: return GTK_PAGE_ORIENTATION_PORTRAIT;
    }
}

// Mirrors ToGtk case by case; an orientation handled in only one of the two would come back from a
// dialog as portrait.
DisplayOrientation FromGtk(GtkPageOrientation o)
{
    switch (o) {
    case GTK_PAGE_ORIENTATION_LANDSCAPE: return DisplayOrientation::Landscape;
    case GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT: return DisplayOrientation::ReversePortrait;
    case GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE: return DisplayOrientation::ReverseLandscape;
    default: return DisplayOrientation::Portrait;
    }
}

// GTK's paper of that standard name when it is the same size, else a paper of its own.
GtkPaperSize* PaperOf(const DisplayPaperRec& p)
{
    if (!p.name.empty() && p.name != "custom") {
        // The name alone is not enough: the record's size decides. Within a point on both sides
        // counts as equal, so a record of 595 x 842 still matches iso_a4, which is about 595.3 x
        // 841.9. The caller frees whichever paper is returned.
        GtkPaperSize* named = gtk_paper_size_new(p.name.c_str());
        if (std::fabs(gtk_paper_size_get_width(named, GTK_UNIT_POINTS) - p.width) < 1 &&
            std::fabs(gtk_paper_size_get_height(named, GTK_UNIT_POINTS) - p.height) < 1)
            return named;
        gtk_paper_size_free(named);
    }
    // Reached with no name, the name "custom", or a standard name whose size differs. The paper
    // then carries the record's own dimensions, and its name stands in for an empty display name.
    const std::string name = p.name.empty() ? "custom" : p.name;
    return gtk_paper_size_new_custom(name.c_str(), p.displayName.empty() ? name.c_str() : p.displayName.c_str(),
                                     p.width, p.height, GTK_UNIT_POINTS);
}

// Builds a new set-up that the caller must unref. The scale is not carried, as GtkPageSetup has no
// place for it.
GtkPageSetup* SetupOf(const DisplayPageSetupRec& page)
{
    GtkPageSetup* setup = gtk_page_setup_new();
    GtkPaperSize* paper = PaperOf(page.paper);
    // The paper goes in upright and is copied, so it can be freed at once; turning it is left to
    // the orientation. This call does not set margins, hence the four explicit ones below.
    gtk_page_setup_set_paper_size(setup, paper);
    gtk_paper_size_free(paper);
    gtk_page_setup_set_orientation(setup, ToGtk(page.orientation));
    const Margins m = Lying(page.paper, page.orientation);
    gtk_page_setup_set_top_margin(setup, m.top, GTK_UNIT_POINTS);
    gtk_page_setup_set_left_margin(setup, m.left, GTK_UNIT_POINTS);
    gtk_page_setup_set_bottom_margin(setup, m.bottom, GTK_UNIT_POINTS);
    gtk_page_setup_set_right_margin(setup, m.right, GTK_UNIT_POINTS);
    return setup;
}

// The page set-up GTK chose; the scale stays the caller's.
void TakeSetup(GtkPageSetup* setup, DisplayPageSetupRec* page)
{
    // Borrowed from the setup, so it is not freed here; the names are copied into the record's
    // strings.
    GtkPaperSize* paper = gtk_page_setup_get_paper_size(setup);
    DisplayPaperRec& p = page->paper;
    p.name = gtk_paper_size_get_name(paper);
    p.displayName = gtk_paper_size_get_display_name(paper);
    // A GtkPaperSize measures the upright sheet whatever the orientation, which is what the record
    // wants: landscape A4 still gives a width of about 595 and a height of about 842.
    p.width = gtk_paper_size_get_width(paper, GTK_UNIT_POINTS);
    p.height = gtk_paper_size_get_height(paper, GTK_UNIT_POINTS);
    page->orientation = FromGtk(gtk_page_setup_get_orientation(setup));
    const Margins lying = {gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS),
                           gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS),
                           gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS),
                           gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS)};
    // Needs the orientation just stored above, since the margins were read for the page as it
    // lies.
    const Margins m = Upright(lying, page->orientation);
    p.top = m.top;
    p.left = m.left;
    p.bottom = m.bottom;
    p.right = m.right;
}

// Returns a new object that the caller must unref; GTK copies the strings, so values need not
// outlive the call.
GtkPrintSettings* SettingsOf(const DisplayPrintSettings& values)
{
    GtkPrintSettings* settings = gtk_print_settings_new();
    for (const auto& [key, value] : values)
        gtk_print_settings_set(settings, key.c_str(), value.c_str());
    return settings;
}

// Only keys present in GTK's settings are visited, so nothing is removed from values for a key GTK
// does not have.
void TakeSettings(GtkPrintSettings* settings, DisplayPrintSettings* values)
{
    gtk_print_settings_foreach(
        settings,
        [](const gchar* key, const gchar* value, gpointer data) {
            DisplaySetPrintSetting(static_cast<DisplayPrintSettings*>(data), key, value ? value : "");
        },
        values);
}

// Runs dialog until it answers: the response. The toolbox's windows keep their input queued meanwhile.
gint Run(GtkWidget* dialog)
{
    // Doubles as the "no answer yet" mark. Closing the window also ends the wait, because GTK
    // reports that as a delete-event response.
    gint response = GTK_RESPONSE_NONE;
    const gulong id = g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog*, gint r, gpointer data) {
                                           *static_cast<gint*>(data) = r;
                                       }),
                                       &response);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    GtkPresentInsideWorkArea(GTK_WINDOW(dialog));
    GtkIterateUntil([&] { return response != GTK_RESPONSE_NONE; }, -1);
    // The handler points at the local response, so it must be gone before this frame is. The
    // dialog itself stays alive for the caller to read and destroy.
    g_signal_handler_disconnect(dialog, id);
    return response;
}

}   // namespace

// Cancelling is not an error: the result is noErr either way, and the record, accepted included,
// is left as it came. Callers tell the outcome from accepted and button.
OSStatus GtkRunPageSetupDialog(DisplayPageSetupDialogRec* dialog)
{
    GtkWidget* window = gtk_page_setup_unix_dialog_new("Page Setup", nullptr);
    auto* unix = GTK_PAGE_SETUP_UNIX_DIALOG(window);
    GtkPageSetup* setup = SetupOf(dialog->page);
    gtk_page_setup_unix_dialog_set_page_setup(unix, setup);
    g_object_unref(setup);
    GtkPrintSettings* settings = SettingsOf(dialog->settings);
    gtk_page_setup_unix_dialog_set_print_settings(unix, settings);
    g_object_unref(settings);
    // The scale, which GTK's dialog leaves to the print dialog, and the caller's own buttons.
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_container_set_border_width(GTK_CONTAINER(row), 6);
    gtk_box_pack_start(GTK_BOX(row), gtk_label_new_with_mnemonic("_Scale:"), FALSE, FALSE, 0);
    // The spin button clamps to its range, so a scale of 0 is shown as 1 and, once accepted, is
    // returned as 1.
    GtkWidget* scale = gtk_spin_button_new_with_range(1, 1000, 1);
    gtk_widget_set_name(scale, "corvantine-scale");
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(scale), dialog->page.scale);
    gtk_box_pack_start(GTK_BOX(row), scale, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), gtk_label_new("%"), FALSE, FALSE, 0);
    gtk_box_pack_end(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(window))), row, FALSE, FALSE, 0);
    gtk_widget_show_all(row);
    for (size_t i = 0; i < dialog->buttons.size(); ++i)
        gtk_dialog_add_button(GTK_DIALOG(window), dialog->buttons[i].c_str(), kFirstButtonResponse + gint(i));
    const gint response = Run(window);
    // Both bounds matter: OK, Cancel and closing are below the range, and the upper bound limits
    // it to buttons that were added.
    const bool button = response >= kFirstButtonResponse && response < kFirstButtonResponse + gint(dialog->buttons.size());
    if (response == GTK_RESPONSE_OK || button) {
        // The caller's buttons take over the dialog's values just as OK does. Both getters lend
        // their objects, so nothing is unreffed, and everything must be read before the window is
        // destroyed.
        TakeSetup(gtk_page_setup_unix_dialog_get_page_setup(unix), &dialog->page);
        dialog->page.scale = gtk_spin_button_get_value(GTK_SPIN_BUTTON(scale));
        TakeSettings(gtk_page_setup_unix_dialog_get_print_settings(unix), &dialog->settings);
        dialog->accepted = true;
        // Buttons are numbered from 1, leaving 0 for OK: response 1001 is the second button and
        // gives 1001 - 1000 + 1 = 2.
        dialog->button = button ? int16_t(response - kFirstButtonResponse + 1) : 0;
    }
    gtk_widget_destroy(window);
    return noErr;
}

OSStatus GtkRunPrintDialog(DisplayPrintDialogRec* dialog)
{
    GtkWidget* window = gtk_print_unix_dialog_new("Print", nullptr);
    auto* unix = GTK_PRINT_UNIX_DIALOG(window);
    GtkPageSetup* setup = SetupOf(dialog->page);
    gtk_print_unix_dialog_set_page_setup(unix, setup);
    g_object_unref(setup);
    GtkPrintSettings* settings = SettingsOf(dialog->settings);
    gtk_print_unix_dialog_set_settings(unix, settings);
    g_object_unref(settings);
    // Puts paper and orientation controls in the print dialog itself, which is why the page set-up
    // is read back after it closes.
    gtk_print_unix_dialog_set_embed_page_setup(unix, TRUE);
    // Copies and collation named here are offered whichever printer is selected, and the PDF flag
    // lets the dialog accept printers that take PDF.
    gtk_print_unix_dialog_set_manual_capabilities(
        unix, GtkPrintCapabilities(GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
                                   GTK_PRINT_CAPABILITY_GENERATE_PDF));
    // The extensions' panels: a tab of check boxes each.
    std::vector<std::vector<GtkWidget*>> boxes;
    for (const DisplayPrintTabRec& tab : dialog->tabs) {
        GtkWidget* page = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
        gtk_container_set_border_width(GTK_CONTAINER(page), 12);
        // One row per tab, even for a tab without checks, so that boxes[t][c] always belongs to
        // tabs[t].checks[c] when the values are read back.
        boxes.emplace_back();
        for (const DisplayPrintCheckRec& check : tab.checks) {
            GtkWidget* box = gtk_check_button_new_with_label(check.label.c_str());
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), check.value);
            gtk_box_pack_start(GTK_BOX(page), box, FALSE, FALSE, 0);
            boxes.back().push_back(box);
        }
        gtk_widget_show_all(page);
        gtk_print_unix_dialog_add_custom_tab(unix, page, gtk_label_new(tab.label.c_str()));
    }
    for (size_t i = 0; i < dialog->buttons.size(); ++i)
        gtk_dialog_add_button(GTK_DIALOG(window), dialog->buttons[i].c_str(), kFirstButtonResponse + gint(i));
    const gint response = Run(window);
    const bool button = response >= kFirstButtonResponse && response < kFirstButtonResponse + gint(dialog->buttons.size());
    if (response == GTK_RESPONSE_OK || button) {
        GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(unix);   // a new object, with the printer
        TakeSettings(chosen, &dialog->settings);
        g_object_unref(chosen);
        // Stored after the settings so that the selected printer's name wins. GtkSubmitPrintJob
        // looks the printer up again by this key. The printer is borrowed and not unreffed.
        if (GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(unix))
            DisplaySetPrintSetting(&dialog->settings, "printer", gtk_printer_get_name(printer));
        const double scale = dialog->page.scale;
        TakeSetup(gtk_print_unix_dialog_get_page_setup(unix), &dialog->page);
        dialog->page.scale = scale;
        for (size_t t = 0; t < boxes.size(); ++t)
            for (size_t c = 0; c < boxes[t].size(); ++c)
                dialog->tabs[t].checks[c].value = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(boxes[t][c]));
        dialog->accepted = true;
        dialog->button = button ? int16_t(response - kFirstButtonResponse + 1) : 0;
    }
    gtk_widget_destroy(window);
    return noErr;
}

// Blocks until GTK reports the job sent or failed. A missing, empty or unmatched printer name
// gives kNoPrinter, and a failure to open or send the document gives ioErr. The descriptor is not
// closed here and must stay open throughout.
OSStatus GtkSubmitPrintJob(const DisplayPrintJobRec* job)
{
    constexpr OSStatus kNoPrinter = -30872;
    const std::string* wanted = DisplayPrintSetting(job->settings, "printer");
    if (!wanted || wanted->empty())
        return kNoPrinter;
    struct Search {
        std::string name;
        GtkPrinter* found = nullptr;
    } search{*wanted};
    // The final TRUE makes the enumeration wait until it is complete, so search can live on the
    // stack and found is settled on return.
    gtk_enumerate_printers(
        [](GtkPrinter* printer, gpointer data) -> gboolean {
            auto* s = static_cast<Search*>(data);
            if (s->name != gtk_printer_get_name(printer))
                return FALSE;
            // The reference keeps the printer alive after the enumeration; returning TRUE stops at
            // the first match.
            s->found = GTK_PRINTER(g_object_ref(printer));
            return TRUE;
        },
        &search, nullptr, TRUE);
    if (!search.found)
        return kNoPrinter;
    GtkPrintSettings* settings = SettingsOf(job->settings);
    GtkPageSetup* setup = SetupOf(job->page);
    GtkPrintJob* print = gtk_print_job_new(job->title.c_str(), search.found, settings, setup);
    // The job holds its own references to the set-up, settings and printer, so ours can go before
    // it is sent.
    g_object_unref(setup);
    g_object_unref(settings);
    g_object_unref(search.found);
    // The document has no name: GTK opens it again through the descriptor's own entry.
    char source[64];
    // Descriptor 7 becomes /proc/self/fd/7; the buffer has ample room for any int.
    std::snprintf(source, sizeof source, "/proc/self/fd/%d", job->fd);
    GError* error = nullptr;
    OSStatus result = noErr;
    if (!gtk_print_job_set_source_file(print, source, &error)) {
        result = ioErr;
    } else {
        struct Sent {
            bool done = false;
            bool failed = false;
        } sent;
        // Sending only starts here and the callback comes later from the main loop. It writes to
        // sent on this stack, so the wait below must not return before done is set.
        gtk_print_job_send(
            print,
            [](GtkPrintJob*, gpointer data, const GError* failure) {
                auto* s = static_cast<Sent*>(data);
                s->failed = failure != nullptr;
                s->done = true;
            },
            &sent, nullptr);
        GtkIterateUntil([&] { return sent.done; }, -1);
        result = sent.failed ? OSStatus(ioErr) : OSStatus(noErr);
    }
    // Set only when opening the source failed; the error given to the send callback belongs to
    // GTK.
    if (error)
        g_error_free(error);
    g_object_unref(print);
    return result;
}
