// Display.h - choosing the display backend at start-up: the desktop (GTK on X11) or headless.
//
// The one place that knows which backends exist. The application loads the desktop's backend as a module
// when it first opens the desktop (DisplayModule.cpp, the toolbox_desktop library), so a headless command
// maps no GTK; the desktop tests link the backend itself (Display.cpp, the toolbox_gtk library).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Makes the chosen backend current: headless when asked, else the desktop's. False, with a one-line reason
// and the headless backend still current, when no desktop display can be opened.
bool OpenDisplay(bool headless, std::string* reason);

// For the desktop application, after OpenDisplay (nothing happens on the headless backend):
// Registers the program as the one instance of appID (a D-Bus name such as org.corvantine.Corvantine) in
// the user's session. When another instance already runs, hands it paths (absolute; none: it is only
// started again) and, with newDocument, the request for a new document, and answers true: this process
// should then end. Else (and when there is no session bus) answers false, with paths (if any) queued as an
// OpenDocuments input and the new-document request as the command kDisplayNewDocumentCommand (a Command
// input for the application); what later starts hand over arrives the same way.
constexpr uint32_t kDisplayNewDocumentCommand = 0x6E657720;   // 'new '
bool DisplayHandToRunningInstance(const char* appID, const std::vector<std::string>& paths,
                                  bool newDocument = false);
// SIGTERM, SIGINT and SIGHUP become the desktop's quit request (an AppQuit input) instead of ending the
// process at once.
void DisplayWatchQuitSignals();
