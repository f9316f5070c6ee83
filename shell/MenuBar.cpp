// MenuBar.cpp - menu bars, toolbars, the close command and window titles, as the framework asks them.
#include "shell/MenuBar.h"

#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/windows/Windows.h"

void QVSetMenuBar(DocWindow) {}

OSStatus InstallToolbar(DocWindow, const char*, Boolean) { return noErr; }

void QVIntlSetWTitle(DocWindow window, const unsigned char* title)
{
    if (!title)
        return;
    CFStringRef s = CFStringCreateWithBytes(nullptr, title + 1, title[0], kCFStringEncodingUTF8, false);
    if (!s)
        s = CFStringCreateWithBytes(nullptr, title + 1, title[0], kCFStringEncodingMacRoman, false);
    if (!s)
        return;
    SetWindowTitleWithCFString(window, s);
    CFRelease(s);
}

MenuRef gChartMenu = 0;
MenuRef gAxisSubMenu = 0;
MenuRef gGridSubMenu = 0;
MenuRef gLabelsSubMenu = 0;
MenuRef gChartContextualMenu = 0;
MenuRef gObjectContextualMenu = 0;
MenuRef gTextColorMenu = 0;
