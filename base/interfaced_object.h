#pragma once
// Reference-counted objects reached through interfaces, and aggregation of one object into
// another (its controller) so that the controller offers the aggregated object's interfaces
// as its own.
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "base/interface.h"
#include "platform/runtime/exception.h"

// Marks the face of an aggregated object that stands for its controller.
struct IOuterObject : virtual IInterface {
    static constexpr GUID iid = make_guid("{86BEDCE1-70C5-4D46-99B6-A5B65BC507D5}");
    using Parent = IInterface;
};

// Marks the face of an aggregated object that stands for the aggregated object itself.
struct IInnerObject : virtual IInterface {
    static constexpr GUID iid = make_guid("{15D91E18-DCE0-439C-92AF-0EE71FC11535}");
    using Parent = IInterface;
};

namespace interface_detail {
template <class I>
bool answer_one(I* face, const GUID& iid, void** obj) {
    if (iid == I::iid) {
        *obj = face;
        return true;
    }
    if constexpr (!std::is_same_v<I, IInterface>) {
        using P = typename I::Parent;
        return answer_one<P>(static_cast<P*>(face), iid, obj);
    }
    return false;
}
}  // namespace interface_detail

class CSafeBaseObject {
public:
    virtual ~CSafeBaseObject() = default;
};

class CInterfacedObject : public CSafeBaseObject, public virtual IInterface {
public:
    HRESULT QueryInterface(const GUID& iid, void** obj) override { return query_own(iid, obj); }
    int32_t _AddRef() override { return add_ref_own(); }
    int32_t _Release() override { return release_own(); }

    int32_t ref_count() const { return _references.load(); }

    // Creates an object: the count is 1 while the constructor runs (so it may hand out and drop
    // references to itself) and 0 afterwards, until the caller stores the first reference.
    template <class T, class... Args>
    static ComPtr<T> create(Args&&... args) {
        T* p = new T(std::forward<Args>(args)...);
        // An object that counts its own references keeps the constructor's count as the
        // caller's first reference: dropping it and taking it again would be two locked
        // operations, each waiting for the stores of the whole construction.
        if constexpr (std::is_same_v<decltype(&T::_AddRef), int32_t (CInterfacedObject::*)()>) {
            return ComPtr<T>::adopt(p);
        } else {
            p->_references.fetch_sub(1);
            ComPtr<T> r(p);
            return r;
        }
    }
    // The raw form, count 0 after construction.
    template <class T, class... Args>
    static T* create_raw(Args&&... args) {
        T* p = new T(std::forward<Args>(args)...);
        p->_references.fetch_sub(1);
        return p;
    }

    // Direct destruction; refused while references are held.
    static void destroy(CInterfacedObject* obj);

protected:
    CInterfacedObject() = default;
    ~CInterfacedObject() override;
    CInterfacedObject(const CInterfacedObject&) = delete;
    CInterfacedObject& operator=(const CInterfacedObject&) = delete;

    // Called when the count reaches 0, with the count raised to 1; a lasting reference taken
    // here keeps the object alive.
    virtual void lastRelease() {}

    // Answers the interfaces this class declares; subclasses extend it and call their base.
    virtual bool get_interface(const GUID& iid, void** obj);

    // Helper for get_interface: answers any of Is (and their parent interfaces) from self.
    template <class... Is, class Self>
    static bool answer(Self* self, const GUID& iid, void** obj) {
        return (interface_detail::answer_one<Is>(static_cast<Is*>(self), iid, obj) || ...);
    }

    // For get_interface: answers iid from an aggregated object this object owns (a face that
    // counts on this object). The count taken by the inner query is dropped again, since
    // query_own counts once for the whole answer.
    bool answer_from(IInterface* aggregated, const GUID& iid, void** obj) {
        if (!aggregated || aggregated->QueryInterface(iid, obj) != S_OK) return false;
        release_own();
        return true;
    }

    HRESULT query_own(const GUID& iid, void** obj);
    int32_t add_ref_own();
    int32_t release_own();

private:
    std::atomic<int32_t> _references{1};
};

// Called with an object's identity (the pointer InnerObject gives) while the object is being
// destroyed, so that a table keying objects by bare identity (the event registry) can drop
// them before the address is reused. One hook per module; nil uninstalls it.
using ObjectDestroyedHook = void (*)(IInterface* identity);
void SetObjectDestroyedHook(ObjectDestroyedHook hook);

// Creates an object of class T; the usual way to make a reference-counted object.
template <class T, class... Args>
ComPtr<T> make_object(Args&&... args) {
    return CInterfacedObject::create<T>(std::forward<Args>(args)...);
}

// An object that knows its controller without holding a reference to it.
class CNestedObject : public CInterfacedObject {
public:
    explicit CNestedObject(IInterface* controller) : _controller(controller) {}

    IInterface* controller() const { return _controller; }

    // The first object in the chain self, controller, controller's controller ... of class T.
    template <class T>
    bool get_owner(T*& out) {
        for (CNestedObject* cur = this; cur;) {
            if (auto* t = dynamic_cast<T*>(cur)) {
                out = t;
                return true;
            }
            cur = cur->_controller ? dynamic_cast<CNestedObject*>(static_cast<IInterface*>(cur->_controller)) : nullptr;
        }
        return false;
    }
    template <class T>
    bool getOwner(T*& out) { return get_owner(out); }
    // The first object in the same chain that answers iid.
    bool get_owner(const GUID& iid, void** obj);
    bool getOwner(const GUID& iid, void** obj) { return get_owner(iid, obj); }

protected:
    IInterface* _controller;  // weak
};

// Counts its own references, exactly like CInterfacedObject.
class CContainedObject : public CNestedObject {
public:
    using CNestedObject::CNestedObject;
};

// An object aggregated into a controller. Its main faces (IOuterObject and every interface a
// subclass declares) delegate query and counting to the controller; its inner face (IInterface
// and IInnerObject, reached through inner()) answers and counts for the object itself.
class CAggregatedObject : public CContainedObject, public IOuterObject {
public:
    explicit CAggregatedObject(IInterface* controller);
    ~CAggregatedObject() override;

    HRESULT QueryInterface(const GUID& iid, void** obj) override;
    int32_t _AddRef() override;
    int32_t _Release() override;

    // The inner IInterface: the reference a controller keeps to own the aggregated object.
    IInterface* inner() { return &_inner; }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    struct Inner final : IInnerObject {
        explicit Inner(CAggregatedObject* owner) : owner(owner) {}
        HRESULT QueryInterface(const GUID& iid, void** obj) override;
        int32_t _AddRef() override { return owner->add_ref_own(); }
        int32_t _Release() override { return owner->release_own(); }
        CAggregatedObject* owner;
    };
    HRESULT inner_query(const GUID& iid, void** obj);
    Inner _inner{this};
};

// The controlling identity of obj (obj itself unless it is an aggregated face); nil for nil.
ComPtr<IInterface> OuterObject(IInterface* obj);
// The object's own identity (an aggregated object's own, not its controller's); nil for nil.
ComPtr<IInterface> InnerObject(IInterface* obj);

template <class I>
ComPtr<IInterface> OuterObject(const ComPtr<I>& obj) { return OuterObject(static_cast<IInterface*>(obj.get())); }
template <class I>
ComPtr<IInterface> InnerObject(const ComPtr<I>& obj) { return InnerObject(static_cast<IInterface*>(obj.get())); }

// True when both references denote the same object (compared through InnerObject).
bool same_object(IInterface* a, IInterface* b);
