// FontPanel.cpp - the font panel's selection, receiver and visibility.
#include "text/FontPanel.h"

#include "toolbox/fonts/FontDescriptors.h"

#include <cmath>

namespace {

constexpr double kDefaultPoints = 12.0;   // a descriptor without a size selects its font at this size

// The panel's own watch on its receiver: a handler of a private kind that answers the panel's probe. A
// receiver that no longer answers it was disposed (its window went away, perhaps with a new target made
// where it was): the panel forgets it rather than send there.
constexpr uint32_t kEventFontReceiverProbe = FOUR_CHAR_CODE("qvrp");

struct PanelState {
    EventTargetRef receiver = nullptr;
    EventHandlerRef watch = nullptr;
    FontSelectionQDStyle style{};
    bool hasStyle = false;
    bool visible = false;
};

PanelState& Panel()
{
    static PanelState panel;
    return panel;
}

OSStatus AnswerProbe(EventHandlerCallRef, EventRef, void* data)
{
    return data == &Panel() ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
}

// True when the receiver is still the target the panel's watch was installed on.
bool ReceiverAnswers(const PanelState& panel)
{
    if (!panel.receiver || !panel.watch)
        return false;
    EventRef probe = nullptr;
    if (CreateEvent(nullptr, font_event::kClass, kEventFontReceiverProbe, 0, 0, &probe) != noErr)
        return false;
    const bool answered =
        SendEventToEventTargetWithOptions(probe, panel.receiver, kEventTargetDontPropagate) == noErr;
    ReleaseEvent(probe);
    return answered;
}

void Forget(PanelState& panel)
{
    // The watch is removed only while it is known to be ours: a dead one went with its target.
    if (ReceiverAnswers(panel))
        RemoveEventHandler(panel.watch);
    panel.watch = nullptr;
    panel.receiver = nullptr;
}

void SetReceiver(PanelState& panel, EventTargetRef receiver)
{
    if (receiver == panel.receiver && ReceiverAnswers(panel))
        return;
    Forget(panel);
    if (!receiver)
        return;
    panel.receiver = receiver;
    static const EventTypeSpec probe = {font_event::kClass, kEventFontReceiverProbe};
    if (InstallEventHandler(receiver, AnswerProbe, 1, &probe, &panel, &panel.watch) != noErr)
        panel.watch = nullptr;
}

}  // namespace

OSStatus QVSetFontInfoForSelection(OSType styleType, uint32_t count, const void* styles, EventTargetRef receiver)
{
    PanelState& panel = Panel();
    SetReceiver(panel, receiver);
    if (count == 0) {
        panel.hasStyle = false;
        return noErr;
    }
    if (count > 1 || !styles)
        return paramErr;
    if (styleType == kFontSelectionQDType) {
        panel.style = *static_cast<const FontSelectionQDStyle*>(styles);
        panel.hasStyle = true;
        QVFontChooserSelectionChanged();
        return noErr;
    }
    if (styleType != kFontSelectionCoreTextType)
        return paramErr;
    // The selection's font from the descriptor; one no installed font answers leaves the panel as it was.
    const CTFontDescriptorRef descriptor = *static_cast<const CTFontDescriptorRef*>(styles);
    FMFontFamily family = 0;
    FMFontStyle face = 0;
    double points = 0;
    if (FontDescriptorFamilyInstance(descriptor, &family, &face, &points)) {
        panel.style = FontSelectionQDStyle{};
        panel.style.fontFamily = family;
        panel.style.fontStyle = face;
        const double size = points > 0 ? points : kDefaultPoints;
        panel.style.size = uint16_t(size < 32768 ? std::trunc(size) : 0);
        panel.hasStyle = true;
        QVFontChooserSelectionChanged();
    }
    return noErr;
}

EventTargetRef QVFontPanelReceiver()
{
    PanelState& panel = Panel();
    if (panel.receiver && !ReceiverAnswers(panel)) {
        panel.watch = nullptr;
        panel.receiver = nullptr;
    }
    return panel.receiver;
}

bool QVFontPanelSelection(FontSelectionQDStyle* style)
{
    if (Panel().hasStyle && style)
        *style = Panel().style;
    return Panel().hasStyle;
}

OSStatus QVFontPanelChoose(int16_t fontFamily, int16_t fontStyle, double size)
{
    PanelState& panel = Panel();
    panel.style = FontSelectionQDStyle{};
    panel.style.fontFamily = fontFamily;
    panel.style.fontStyle = fontStyle;
    const int16_t points = size > 0 && size < 32768 ? int16_t(std::trunc(size)) : 0;
    panel.style.size = uint16_t(points);
    panel.hasStyle = true;
    if (!QVFontPanelReceiver())
        return eventNotHandledErr;
    EventRef event = nullptr;
    if (OSStatus err = CreateEvent(nullptr, font_event::kClass, font_event::kSelection, 0, 0, &event))
        return err;
    // The descriptor of the chosen face at the chosen size; null for a family no installed font draws. The
    // event does not keep it: it is released once the receiver has answered.
    CTFontDescriptorRef descriptor = FontDescriptorForFamilyInstance(fontFamily, fontStyle, size > 0 ? size : 0);
    SetEventParameter(event, font_event::kDescriptor, typeCTFontDescriptorRef, sizeof descriptor, &descriptor);
    SetEventParameter(event, font_event::kFamily, font_event::kShort, sizeof fontFamily, &fontFamily);
    SetEventParameter(event, font_event::kStyle, font_event::kShort, sizeof fontStyle, &fontStyle);
    SetEventParameter(event, font_event::kSize, font_event::kShort, sizeof points, &points);
    const OSStatus answer = SendEventToEventTarget(event, panel.receiver);
    ReleaseEvent(event);
    if (descriptor)
        CFRelease(descriptor);
    return answer;
}

Boolean QVIsFontPanelVisible() { return Panel().visible; }

OSStatus QVShowHideFontPanel()
{
    Panel().visible = !Panel().visible;
    QVFontChooserShow(Panel().visible);
    return noErr;
}
