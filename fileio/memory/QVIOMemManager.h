// QVIOMemManager.h - the library memory manager: records every handle and pointer block a translation
// allocates, so that a failed translation can release all of them at once.
//
// Calling order: Initialize before a translation; every allocation of the translation goes through
// QVIONewHandle and its companions; on an LException the entry point calls CleanUp, which unlocks and
// disposes every block still recorded and then forgets the records (so a second CleanUp, or a later
// QVIODisposeHandle of a block it released, disposes nothing twice). A successful translation hands its
// blocks to the caller; the next Initialize forgets them. The print settings and page formats a read
// makes from their stored form are recorded the same way (RecordPrintObject): CleanUp releases them with
// the blocks, and the next Initialize leaves them to the caller.
//
// The ownership tree (HandleOwnsHandle, CheckHandleHierarchy) is a diagnostic: it finds recorded
// handles that no owner accounts for. Ownership records must form a tree; a cycle is cut where the walk
// meets a handle already on its path.
//
// Read budget: a small file can ask for a large memory form. The manager counts the bytes it hands out
// (and the bytes memory streams grow by) since Initialize, and refuses an allocation that would pass the
// budget: the allocation answers null with memFullErr (-108), so the read fails with that code instead of
// the process running out of memory. A reader sets the budget from its input's size with
// SetReadBudgetForInput; with no budget set nothing is refused.
//
// One instance per process, created on first use; no locking: one translation at a time, main thread.
#pragma once

#include "toolbox/memory/Handles.h"
#include "toolbox/printing/Printing.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace QVIO {

struct HandleOffsetPair {
    HandleOffsetPair(Handle h, int32_t off) : handle(h), offset(off < 0 ? -1 : off) {}
    Handle handle;
    int32_t offset;   // byte offset of the handle field inside its owner; -1 when given negative
    bool operator<(const HandleOffsetPair& o) const { return handle.Id() < o.handle.Id(); }
    static bool offset_less(const HandleOffsetPair& a, const HandleOffsetPair& b) { return a.offset < b.offset; }
};

class OwnerHandle {
public:
    explicit OwnerHandle(Handle h) : handle_(h) {}
    Handle GetHandle() const { return handle_; }
    // Copies share the set: a pair added through any copy is seen by all.
    void AddOwnedHandleAtOffset(Handle h, int32_t offset) const;
    bool Query_HandleOwnsHandle(Handle h) const;
    void GetOwnedHandlesSortedByOffset(std::vector<HandleOffsetPair>& out) const;
    bool operator<(const OwnerHandle& o) const { return handle_.Id() < o.handle_.Id(); }

private:
    Handle handle_;
    mutable std::shared_ptr<std::set<HandleOffsetPair>> owned_;
};

class HandleTreeNode {
public:
    explicit HandleTreeNode(const HandleOffsetPair& pair) : pair_(pair) {}
    virtual ~HandleTreeNode() = default;
    virtual void AddChild(const HandleTreeNode& node);
    // Takes every handle of the tree off serials, depth first.
    virtual void BuildReport(int32_t level, std::map<uint32_t, int32_t>& serials) const;
    const HandleOffsetPair& GetPair() const { return pair_; }
    size_t ChildCount() const { return children_ ? children_->size() : 0; }

private:
    HandleOffsetPair pair_;
    std::shared_ptr<std::vector<HandleTreeNode>> children_;
};

class QVIOMemManager {
public:
    // Diagnostic codes of CheckHandleHierarchy.
    static constexpr uint32_t kMoreThanOneRoot = 0xEC01EE01;
    static constexpr uint32_t kNoRoot = 0xEC01EE02;

    virtual ~QVIOMemManager();
    virtual Handle QVIONewHandle(int32_t size);
    virtual Handle QVIONewHandleClear(int32_t size);
    virtual void QVIODisposeHandle(Handle h);
    virtual Ptr QVIONewPtr(int32_t size);
    virtual Ptr QVIONewPtrClear(int32_t size);
    virtual void QVIODisposePtr(Ptr p);
    virtual void HandleOwnsHandle(Handle owner, Handle owned, int32_t offset);
    virtual void ReleaseAll();
    virtual void Initialize();
    // Answers 0; the diagnostic code of the last check is LastDiagnostic(), the leaks LeakedHandles().
    virtual int32_t CheckHandleHierarchy();
    virtual void CleanUp();
    // A print object the translation made: released by CleanUp, the caller's after a successful one.
    void RecordPrintObject(PMObject object) { printObjects_.push_back(object); }

    // The budget for reading inputBytes of stored data: 512 MiB plus 16 bytes per input byte.
    void SetReadBudgetForInput(int64_t inputBytes);
    void SetReadBudget(int64_t bytes) { budget_ = bytes; }
    void ClearReadBudget() { budget_ = -1; }
    int64_t ReadBudget() const { return budget_; }
    int64_t BytesHandedOut() const { return handedOut_; }
    // Counts bytes about to be allocated; false (nothing counted) when they would pass the budget.
    bool ChargeBytes(int64_t bytes);

    bool FindHandleInOwners(Handle h, std::set<OwnerHandle>::const_iterator& it) const;
    HandleTreeNode BuildTreeFromOwner(const OwnerHandle& owner, int32_t offset) const;
    void ReportAllocations();
    void ReportLeaks();

    // Inspection (tests, diagnostics).
    size_t RecordedHandleCount() const { return handles_.size(); }
    size_t RecordedPtrCount() const { return pointers_.size(); }
    size_t RecordedPrintObjectCount() const { return printObjects_.size(); }
    int32_t SerialOf(Handle h) const;   // 0 when not recorded
    int32_t HandlesAllocated() const { return handlesAllocated_; }
    int32_t HandlesDisposed() const { return handlesDisposed_; }
    uint32_t LastDiagnostic() const { return lastDiagnostic_; }
    const std::vector<Handle>& LeakedHandles() const { return leaks_; }

    static QVIOMemManager& Instance();

private:
    HandleTreeNode BuildTree(const OwnerHandle& owner, int32_t offset, std::set<uint32_t>& path) const;
    // Records a fresh allocation, or answers null when the allocation failed.
    Handle RecordHandle(Handle h);
    Ptr RecordPtr(Ptr p);

    std::set<OwnerHandle> owners_;
    std::set<uint32_t> handles_;           // handle ids
    std::set<Ptr> pointers_;
    std::vector<PMObject> printObjects_;
    std::map<uint32_t, int32_t> serials_;  // handle id -> allocation serial number
    int32_t handlesAllocated_ = 0;
    int32_t handlesDisposed_ = 0;
    int32_t pointersAllocated_ = 0;
    int32_t pointersDisposed_ = 0;
    uint32_t lastDiagnostic_ = 0;
    std::vector<Handle> leaks_;
    int64_t budget_ = -1;      // bytes; -1: no budget
    int64_t handedOut_ = 0;    // bytes counted since Initialize
};

}  // namespace QVIO

// The Memory Manager's error after a failed allocation, as a library code (memFullErr when unset).
inline int32_t QVIOMemErrorCode()
{
    const OSErr err = MemError();
    return err != noErr ? int32_t{err} : int32_t{memFullErr};
}

// Entry points: each calls the same-named operation of the single manager.
Handle QVIONewHandle(int32_t size);
Handle QVIONewHandleClear(int32_t size);
void QVIODisposeHandle(Handle h);
Ptr QVIONewPtr(int32_t size);
Ptr QVIONewPtrClear(int32_t size);
void QVIODisposePtr(Ptr p);
void HandleOwnsHandle(Handle owner, Handle owned, int32_t offset);
