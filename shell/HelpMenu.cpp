// HelpMenu.cpp - web pages of the Help menu and the update windows.
#include "shell/HelpMenu.h"

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/memory/Handles.h"   // memFullErr
#include "toolbox/net/Fetch.h"

#include <cstring>
#include <string>

OSStatus DisplayPageInDefaultBrowser(const char* url)
{
    if (!url)
        return memFullErr;
    const size_t length = ::strnlen(url, kPageAddressLimit);
    if (length == 0 || length >= kPageAddressLimit)
        return paramErr;
    const std::string address(url, length);
    if (!NetIsHTTPSAddress(address) || address.find_first_of(" \t\r\n") != std::string::npos)
        return paramErr;
    return DisplayOpenURI(address.c_str());
}
