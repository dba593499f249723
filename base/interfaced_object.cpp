/*
 * Counts references, runs the last-release step, and reports each destroyed object's identity to
 * an installed hook. It also routes queries and counts between an aggregated object and its
 * controller. The count is raised to 1 around lastRelease and deletion, so references taken and
 * dropped there never bring it to zero a second time.
 */
#include "base/interfaced_object.h"

#include <cassert>

namespace {
std::atomic<ObjectDestroyedHook> destroyed_hook{nullptr};

void report_destroyed(IInterface* identity) {
    // Acquire pairs with the release store in SetObjectDestroyedHook, so a hook installed on one
    // thread is seen whole on another.
    if (auto hook = destroyed_hook.load(std::memory_order_acquire)) hook(identity);
}
}  // namespace

void SetObjectDestroyedHook(ObjectDestroyedHook hook) { destroyed_hook.store(hook, std::memory_order_release); }

CInterfacedObject::~CInterfacedObject() {
    // Direct destruction with live references is refused in destroy(); here the count is
    // either 0 (last release) or 1 (destruction from within a constructor that failed).
    report_destroyed(static_cast<IInterface*>(this));
}

void CInterfacedObject::destroy(CInterfacedObject* obj) {
    if (!obj) return;
    if (obj->_references.load() != 0) throw EInvalidPointer();
    obj->_references.store(1);  // references taken and dropped by destructors do not recurse
    delete obj;
}

bool CInterfacedObject::get_interface(const GUID& iid, void** obj) {
    return answer<IInterface>(this, iid, obj);
}

HRESULT CInterfacedObject::query_own(const GUID& iid, void** obj) {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (!get_interface(iid, obj)) {
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    add_ref_own();
    return S_OK;
}

int32_t CInterfacedObject::add_ref_own() { return _references.fetch_add(1) + 1; }

int32_t CInterfacedObject::release_own() {
    int32_t n = _references.fetch_sub(1) - 1;
    if (n != 0) return n;
    _references.fetch_add(1);
    // If lastRelease throws, the count drops back to 0 and the object is not deleted. If
    // lastRelease stored a lasting reference, the count stays above 0 and the object lives: a
    // count of 2 after lastRelease becomes 1 here.
    try {
        lastRelease();
    } catch (...) {
        _references.fetch_sub(1);
        throw;
    }
    n = _references.fetch_sub(1) - 1;
    if (n == 0) {
        _references.store(1);
        delete this;
        return 0;
    }
    return n;
}

bool CNestedObject::get_owner(const GUID& iid, void** obj) {
    // Only objects that are CNestedObject are asked; the walk stops at the first controller that
    // is not one, without asking it.
    for (CNestedObject* cur = this; cur;) {
        if (cur->QueryInterface(iid, obj) == S_OK) return true;
        cur = cur->_controller ? dynamic_cast<CNestedObject*>(cur->_controller) : nullptr;
    }
    return false;
}

CAggregatedObject::CAggregatedObject(IInterface* controller) : CContainedObject(controller) {}

// The aggregated object's identity is its inner face, not the IInterface of its base.
CAggregatedObject::~CAggregatedObject() { report_destroyed(inner()); }

bool CAggregatedObject::get_interface(const GUID& iid, void** obj) {
    return answer<IOuterObject>(this, iid, obj);
}

HRESULT CAggregatedObject::inner_query(const GUID& iid, void** obj) {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    // The inner face counts on the object itself, so the controller's hold on inner() keeps it
    // alive. Faces from the table are counted through _AddRef, which goes to the controller when
    // there is one.
    if (iid == IInterface::iid || iid == IInnerObject::iid) {
        if (iid == IInterface::iid)
            *obj = static_cast<IInterface*>(&_inner);
        else
            *obj = static_cast<IInnerObject*>(&_inner);
        _inner._AddRef();
        return S_OK;
    }
    // The object's own table: the outer faces it declares, counted as outer faces are.
    if (get_interface(iid, obj)) {
        _AddRef();
        return S_OK;
    }
    *obj = nullptr;
    return E_NOINTERFACE;
}

HRESULT CAggregatedObject::Inner::QueryInterface(const GUID& iid, void** obj) { return owner->inner_query(iid, obj); }

HRESULT CAggregatedObject::QueryInterface(const GUID& iid, void** obj) {
    // IInnerObject is always answered here, so InnerObject reaches the object's own identity even
    // from a face that forwards to its controller.
    if (iid == IInnerObject::iid || !_controller) return inner_query(iid, obj);
    return _controller->QueryInterface(iid, obj);
}

int32_t CAggregatedObject::_AddRef() { return _controller ? _controller->_AddRef() : add_ref_own(); }

int32_t CAggregatedObject::_Release() { return _controller ? _controller->_Release() : release_own(); }

ComPtr<IInterface> OuterObject(IInterface* obj) {
    if (!obj) return {};
    if (auto outer = query<IOuterObject>(obj)) return query<IInterface>(outer);
    return query<IInterface>(obj);
}

ComPtr<IInterface> InnerObject(IInterface* obj) {
    if (!obj) return {};
    if (auto inner = query<IInnerObject>(obj)) return query<IInterface>(inner);
    return query<IInterface>(obj);
}

bool same_object(IInterface* a, IInterface* b) {
    if (!a || !b) return a == b;
    // Compares inner identities, the same pointers the destroyed hook receives, so an aggregated
    // object's outer faces and its inner face all match.
    return InnerObject(a).get() == InnerObject(b).get();
}
