// DialogData.cpp - making the dialog data record and filling its items from a description. Built with the
// description reader (it needs only the toolbox), so the description fuzz target reaches the records too.
#include "framework/dialogs/DialogData.h"

#include <algorithm>
#include <cstring>

DialogDataHandle NewDialogData(int16_t count)
{
    if (count < 1)
        return nullptr;
    DialogDataHandle data(NewHandleClear(DialogDataSize(count)));
    if (!data)
        return nullptr;
    (**data).itemCount = count;
    (**data).currentPanel = 0;
    return data;
}

DialogItemRec* DialogItem(DialogDataHandle data, int16_t n)
{
    if (!data || !*data || n < 1 || n > (**data).itemCount)
        return nullptr;
    return &(**data).items[0] + (n - 1);
}

void FillItemFromDescription(DialogItemRec* item, const DialogItemDesc& desc)
{
    item->rect = desc.rect;
    item->kind = desc.kind;
    item->flags = desc.flags;
    item->resID = desc.resID;
    // The four extra bytes go as they stand into every field that holds them until installation.
    std::memcpy(&item->control, desc.extra, 4);
    std::memcpy(&item->counter, desc.extra, 4);
    std::memcpy(item->swatch, desc.extra, 4);
    std::memcpy(&item->auxValue, desc.extra, 4);
    item->textScroll = nullptr;
    item->value = desc.value;
    // The count stays L; the last stored byte (a description's closing zero) is written as a zero.
    const size_t length = std::min<size_t>(desc.text.size(), kDialogItemTextMax);
    std::memset(item->text, 0, sizeof item->text);
    item->text[0] = uint8_t(length);
    if (length > 0)
        std::memcpy(item->text + 1, desc.text.data(), length - 1);
}

std::string ItemTextBytes(const DialogItemRec* item)
{
    if (!item)
        return {};
    const size_t length = std::min<size_t>(item->text[0], kDialogItemTextMax);
    return std::string(reinterpret_cast<const char*>(item->text + 1), length);
}

std::string ItemTextString(const DialogItemRec* item)
{
    std::string bytes = ItemTextBytes(item);
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return bytes;
}
