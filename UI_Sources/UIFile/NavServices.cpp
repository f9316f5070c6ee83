// NavServices.cpp - the questions and file dialogs of opening and saving documents (see the header).
#include "UI_Sources/UIFile/NavServices.h"

#include "framework/Alerts.h"

#include <string>

namespace {
constexpr int16_t kSaveChangesMessage = 1;
}  // namespace

int16_t NSAskSave(const unsigned char* title, int16_t)
{
    const std::string text = title ? std::string(reinterpret_cast<const char*>(title + 1), title[0]) : std::string();
    // ThreeAlert: 1 save (item 1), -1 cancel (item 2), 0 do not save.
    switch (ThreeAlert(kSaveChangesMessage, text.c_str())) {
    case 1:
        return 1;
    case -1:
        return 0;
    default:
        return 2;
    }
}

int16_t LoadNotebook(FileParamRec*) { return 0; }

int16_t OpenDefault() { return 0; }
