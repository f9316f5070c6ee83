// HelpMenu.cpp - web pages of the Help menu and the update windows.
#include "shell/HelpMenu.h"

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/memory/Handles.h"   // memFullErr
#include "shell/update/UpdateCheck.h"
#include "toolbox/net/Fetch.h"
#include "toolbox/resources/ShareFolder.h"

#include <glib.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

// Turns Help menu commands and the help-request event into opened documents, an update check or an
// https page. InstallHelpProc registers HandleHelpMenu, which picks the action by command ID; the
// document handlers go through OpenDocument, which hands the desktop a file URI.
// DisplayPageInDefaultBrowser is a separate entry that checks its address before passing it on.
OSStatus DisplayPageInDefaultBrowser(const char* url)
{
    if (!url)
        return memFullErr;
    // The scan stops at the limit, so an unterminated string is not read past 2,000 bytes: 1,999
    // characters pass, 2,000 give paramErr.
    const size_t length = ::strnlen(url, kPageAddressLimit);
    if (length == 0 || length >= kPageAddressLimit)
        return paramErr;
    const std::string address(url, length);
    if (!NetIsHTTPSAddress(address) || address.find_first_of(" \t\r\n") != std::string::npos)
        return paramErr;
    return DisplayOpenURI(address.c_str());
}

namespace {

constexpr EventTypeSpec kHelpEvents[2] = {{kEventClassCommand, kEventCommandProcess}, {kHelpCommand, kHelpCommand}};

OSStatus OpenDocument(const char* name)
{
    const std::string path = HelpDocumentPath(name);
    struct stat st{};
    // stat follows symbolic links, so a link to a regular file passes while a folder of that name
    // does not.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return noErr;   // a missing document opens nothing
    OSStatus opened = noErr;
    // The conversion escapes characters such as spaces and allocates the string, hence g_free; if
    // it fails, nothing opens and the result stays noErr.
    if (gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr)) {
        opened = DisplayOpenURI(uri);
        g_free(uri);
    }
    return opened;
}

}  // namespace

std::string HelpDocumentPath(const char* name) { return ShareFolderPath() + "/help/" + name + ".pdf"; }

OSStatus DisplayHelpPage(EventHandlerCallRef, EventRef, void*) { return OpenDocument("UserGuide"); }

OSStatus DisplayReadMe(EventHandlerCallRef, EventRef, void*) { return OpenDocument("ReadMe"); }

OSStatus HandleHelpMenu(EventHandlerCallRef call, EventRef event, void* userData)
{
    HICommand command{};
    // The help-request event carries no command: it opens the guide whatever page it names.
    if (GetEventClass(event) == kHelpCommand ||
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr)
        return DisplayHelpPage(call, event, userData);
    switch (command.commandID) {
    case kHelpCommand:
        return DisplayHelpPage(call, event, userData);
    case kReadMeCommand:
        return DisplayReadMe(call, event, userData);
    case kCheckUpdatesCommand:
        return CheckForApplicationUpdates(false);
    // Other commands stay unhandled so that further handlers can receive them.
    default:
        return eventNotHandledErr;
    }
}

// The count 2 must match the length of kHelpEvents.
OSStatus InstallHelpProc() { return InstallApplicationEventHandler(HandleHelpMenu, 2, kHelpEvents, nullptr, nullptr); }
