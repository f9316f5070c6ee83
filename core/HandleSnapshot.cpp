// HandleSnapshot.cpp - copying a handle's bytes aside and putting them back.
#include "core/HandleSnapshot.h"

#include <cstdlib>
#include <cstring>

HandleSnapshot::~HandleSnapshot() { std::free(bytes_); }

bool HandleSnapshot::Take(Handle h)
{
    size_ = GetHandleSize(h);
    bytes_ = static_cast<char*>(std::malloc(size_ > 0 ? static_cast<size_t>(size_) : 1));
    if (!bytes_)
        return false;
    std::memcpy(bytes_, *h, static_cast<size_t>(size_));
    return true;
}

void HandleSnapshot::Restore(Handle h)
{
    if (!bytes_)
        return;
    SetHandleSize(h, size_);   // the handle only grew since the copy: shrinking cannot fail
    std::memcpy(*h, bytes_, static_cast<size_t>(size_));
}
