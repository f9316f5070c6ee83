// TemplateMenus.cpp - template and library-item thumbnails (see the header).
#include "shell/TemplateMenus.h"

#include "document/windows/LibraryRecords.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>

namespace {

constexpr int16_t kTemplatePictureBase = 1000;

}  // namespace

Rect NicePicture(PicHandle picture, const Rect* box)
{
    const Rect frame = QDGetPictureFrame(picture);
    const int16_t width = int16_t(frame.right - frame.left), height = int16_t(frame.bottom - frame.top);
    const int16_t boxWidth = int16_t(box->right - box->left), boxHeight = int16_t(box->bottom - box->top);
    Rect used = *box;
    if (width > 0 && height > 0 && width <= boxWidth && height <= boxHeight) {
        used.left = int16_t(box->left + (boxWidth - width) / 2);
        used.top = int16_t(box->top + (boxHeight - height) / 2);
        used.right = int16_t(used.left + width);
        used.bottom = int16_t(used.top + height);
    }
    DrawPicture(picture, &used);
    return used;
}

void DrawTheTemplate(const TemplateDesc* desc, const Rect* r, int16_t wide)
{
    if (!desc || !r)
        return;
    TextFont(0);
    TextSize(9);
    Rect strip = *r;
    strip.top = int16_t(std::max<int>(r->top, r->bottom - kTemplateNameStrip));
    RgnHandle saved = NewRgn();
    RgnHandle clip = NewRgn();
    GetClip(saved);
    Rect grown = strip;
    InsetRect(&grown, -1, -1);
    RectRgn(clip, &grown);
    SectRgn(clip, saved, clip);
    SetClip(clip);
    if (CFStringRef name = CFStringCreateWithBytes(nullptr, desc->name + 1, desc->name[0], kCFStringEncodingUTF8,
                                                   false)) {
        DrawThemeTextBox(name, kThemeCurrentPortFont, kThemeStateActive, true, &strip, teCenter, nullptr);
        CFRelease(name);
    }
    SetClip(saved);
    DisposeRgn(clip);
    DisposeRgn(saved);
    TextFont(0);
    TextSize(0);
    TextFace(0);

    Rect box{r->top, r->left, int16_t(r->top + kTemplatePictureSize),
             int16_t(wide ? r->right : r->left + kTemplatePictureSize)};
    Handle picture = GetLibHandle(FOUR_CHAR_CODE("PICT"), desc->libraryRef, desc->itemId);
    bool resource = false;
    if (!picture && desc->chartType != 0) {
        picture = Get1Resource(FOUR_CHAR_CODE("PICT"), int16_t(kTemplatePictureBase + desc->chartType));
        resource = picture != nullptr;
    }
    Rect framed = box;
    if (picture && GetHandleSize(picture) >= 10)
        framed = NicePicture(PicHandle(picture), &box);
    if (picture) {
        if (resource)
            ReleaseResource(picture);
        else
            DisposeHandle(picture);
    }
    FrameRect(&framed);
}
