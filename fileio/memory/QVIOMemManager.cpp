// QVIOMemManager.cpp - recording allocator, clean-up after a failed translation, ownership check.
#include "fileio/memory/QVIOMemManager.h"

#include <loki/Singleton.h>

#include <algorithm>

namespace QVIO {

void OwnerHandle::AddOwnedHandleAtOffset(Handle h, int32_t offset) const
{
    if (!owned_)
        owned_ = std::make_shared<std::set<HandleOffsetPair>>();
    owned_->insert(HandleOffsetPair(h, offset));   // a handle already held keeps its first offset
}

bool OwnerHandle::Query_HandleOwnsHandle(Handle h) const
{
    return owned_ && owned_->count(HandleOffsetPair(h, 0)) != 0;
}

void OwnerHandle::GetOwnedHandlesSortedByOffset(std::vector<HandleOffsetPair>& out) const
{
    out.clear();
    if (!owned_)
        return;
    out.assign(owned_->begin(), owned_->end());
    std::stable_sort(out.begin(), out.end(), HandleOffsetPair::offset_less);
}

void HandleTreeNode::AddChild(const HandleTreeNode& node)
{
    if (!children_)
        children_ = std::make_shared<std::vector<HandleTreeNode>>();
    children_->push_back(node);
}

void HandleTreeNode::BuildReport(int32_t level, std::map<uint32_t, int32_t>& serials) const
{
    serials.erase(pair_.handle.Id());
    if (children_)
        for (const HandleTreeNode& child : *children_)
            child.BuildReport(level + 1, serials);
}

QVIOMemManager::~QVIOMemManager() = default;

Handle QVIOMemManager::RecordHandle(Handle h)
{
    if (!h || MemError() != noErr)
        return nullptr;
    handles_.insert(h.Id());
    serials_[h.Id()] = ++handlesAllocated_;
    return h;
}

Ptr QVIOMemManager::RecordPtr(Ptr p)
{
    if (!p || MemError() != noErr)
        return nullptr;
    pointers_.insert(p);
    ++pointersAllocated_;
    return p;
}

void QVIOMemManager::SetReadBudgetForInput(int64_t inputBytes)
{
    budget_ = (int64_t{512} << 20) + 16 * std::max<int64_t>(inputBytes, 0);
}

bool QVIOMemManager::ChargeBytes(int64_t bytes)
{
    if (bytes <= 0)
        return true;
    if (budget_ >= 0 && handedOut_ + bytes > budget_)
        return false;
    handedOut_ += bytes;
    return true;
}

Handle QVIOMemManager::QVIONewHandle(int32_t size)
{
    if (!ChargeBytes(size))
        return nullptr;
    return RecordHandle(NewHandle(size));
}

Handle QVIOMemManager::QVIONewHandleClear(int32_t size)
{
    if (!ChargeBytes(size))
        return nullptr;
    return RecordHandle(NewHandleClear(size));
}

void QVIOMemManager::QVIODisposeHandle(Handle h)
{
    std::set<OwnerHandle>::const_iterator it;
    if (FindHandleInOwners(h, it))
        return;   // an owner record's handle is released by CleanUp only
    if (handles_.erase(h.Id())) {
        DisposeHandle(h);
        ++handlesDisposed_;
    }
    serials_.erase(h.Id());
}

Ptr QVIOMemManager::QVIONewPtr(int32_t size)
{
    if (!ChargeBytes(size))
        return nullptr;
    return RecordPtr(NewPtr(size));
}

Ptr QVIOMemManager::QVIONewPtrClear(int32_t size)
{
    if (!ChargeBytes(size))
        return nullptr;
    return RecordPtr(NewPtrClear(size));
}

void QVIOMemManager::QVIODisposePtr(Ptr p)
{
    pointers_.erase(p);
    DisposePtr(p);
    ++pointersDisposed_;
}

void QVIOMemManager::HandleOwnsHandle(Handle owner, Handle owned, int32_t offset)
{
    auto it = owners_.insert(OwnerHandle(owner)).first;
    it->AddOwnedHandleAtOffset(owned, offset);
}

void QVIOMemManager::ReleaseAll()
{
    owners_.clear();
    handles_.clear();
    pointers_.clear();
    printObjects_.clear();
    serials_.clear();
    handlesAllocated_ = handlesDisposed_ = pointersAllocated_ = pointersDisposed_ = 0;
}

void QVIOMemManager::Initialize()
{
    ReleaseAll();
    handedOut_ = 0;
}

bool QVIOMemManager::FindHandleInOwners(Handle h, std::set<OwnerHandle>::const_iterator& it) const
{
    it = owners_.find(OwnerHandle(h));
    return it != owners_.end();
}

HandleTreeNode QVIOMemManager::BuildTree(const OwnerHandle& owner, int32_t offset, std::set<uint32_t>& path) const
{
    HandleTreeNode node(HandleOffsetPair(owner.GetHandle(), offset));
    path.insert(owner.GetHandle().Id());
    std::vector<HandleOffsetPair> pairs;
    owner.GetOwnedHandlesSortedByOffset(pairs);
    for (const HandleOffsetPair& pair : pairs) {
        std::set<OwnerHandle>::const_iterator it;
        if (FindHandleInOwners(pair.handle, it) && !path.count(pair.handle.Id()))
            node.AddChild(BuildTree(*it, pair.offset, path));
        else
            node.AddChild(HandleTreeNode(pair));
    }
    path.erase(owner.GetHandle().Id());
    return node;
}

HandleTreeNode QVIOMemManager::BuildTreeFromOwner(const OwnerHandle& owner, int32_t offset) const
{
    std::set<uint32_t> path;
    return BuildTree(owner, offset, path);
}

void QVIOMemManager::ReportAllocations()
{
    leaks_.clear();
}

void QVIOMemManager::ReportLeaks()
{
    leaks_.clear();
    for (const auto& [id, serial] : serials_)
        leaks_.push_back(Handle::FromId(id));
}

int32_t QVIOMemManager::CheckHandleHierarchy()
{
    ReportAllocations();
    std::vector<const OwnerHandle*> roots;
    for (const OwnerHandle& candidate : owners_) {
        bool held = false;
        for (const OwnerHandle& other : owners_)
            held = held || other.Query_HandleOwnsHandle(candidate.GetHandle());
        if (!held)
            roots.push_back(&candidate);
    }
    lastDiagnostic_ = roots.size() > 1 ? kMoreThanOneRoot : roots.empty() ? kNoRoot : 0;
    if (!roots.empty())
        BuildTreeFromOwner(*roots.front(), 0).BuildReport(0, serials_);
    ReportLeaks();
    return 0;
}

void QVIOMemManager::CleanUp()
{
    for (uint32_t id : handles_) {
        const Handle h = Handle::FromId(id);
        HUnlock(h);
        DisposeHandle(h);
    }
    for (Ptr p : pointers_)
        DisposePtr(p);
    for (PMObject object : printObjects_)
        PMRelease(object);
    // Forget what was released, so nothing can be disposed twice.
    owners_.clear();
    handles_.clear();
    pointers_.clear();
    printObjects_.clear();
    serials_.clear();
}

int32_t QVIOMemManager::SerialOf(Handle h) const
{
    auto it = serials_.find(h.Id());
    return it == serials_.end() ? 0 : it->second;
}

QVIOMemManager& QVIOMemManager::Instance()
{
    return Loki::SingletonHolder<QVIOMemManager, Loki::CreateStatic>::Instance();
}

}  // namespace QVIO

Handle QVIONewHandle(int32_t size) { return QVIO::QVIOMemManager::Instance().QVIONewHandle(size); }
Handle QVIONewHandleClear(int32_t size) { return QVIO::QVIOMemManager::Instance().QVIONewHandleClear(size); }
void QVIODisposeHandle(Handle h) { QVIO::QVIOMemManager::Instance().QVIODisposeHandle(h); }
Ptr QVIONewPtr(int32_t size) { return QVIO::QVIOMemManager::Instance().QVIONewPtr(size); }
Ptr QVIONewPtrClear(int32_t size) { return QVIO::QVIOMemManager::Instance().QVIONewPtrClear(size); }
void QVIODisposePtr(Ptr p) { QVIO::QVIOMemManager::Instance().QVIODisposePtr(p); }
void HandleOwnsHandle(Handle owner, Handle owned, int32_t offset)
{
    QVIO::QVIOMemManager::Instance().HandleOwnsHandle(owner, owned, offset);
}
