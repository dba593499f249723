#pragma once
// COM-style interfaces: every interface derives (virtually) from IInterface, declares its
// GUID as `iid` and its parent interface as `Parent`, and holds pure virtual methods only.
// Interfaces and implementation classes inherit interfaces `virtual`: one IInterface (and one
// copy of each interface) per object, so an implementation class can add a derived interface
// on top of a base class that already implements the parent, and the base's methods serve it.
//
//   class CFoo : public CInterfacedObject, public virtual IFoo {
//   protected:
//       bool get_interface(const GUID& iid, void** obj) override {
//           return answer<IFoo>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
//       }
//   };
//
//   struct IFoo : virtual IInterface {
//       static constexpr GUID iid = make_guid("{...}");
//       using Parent = IInterface;
//       virtual int foo() = 0;
//   };
#include <cstdint>
#include <utility>

#include "base/guid.h"

using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

inline constexpr bool succeeded(HRESULT hr) { return hr >= 0; }

struct IInterface {
    static constexpr GUID iid = make_guid("{00000000-0000-0000-C000-000000000046}");
    virtual HRESULT QueryInterface(const GUID& iid, void** obj) = 0;
    virtual int32_t _AddRef() = 0;
    virtual int32_t _Release() = 0;

protected:
    ~IInterface() = default;
};

// The one intrusive smart pointer for interface references (and for implementation classes).
template <class I>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(I* p) : p_(p) {  // NOLINT: implicit like an interface assignment
        if (p_) p_->_AddRef();
    }
    ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class J, class = std::enable_if_t<std::is_convertible_v<J*, I*>>>
    ComPtr(const ComPtr<J>& o) : ComPtr(static_cast<I*>(o.get())) {}
    template <class J, class = std::enable_if_t<std::is_convertible_v<J*, I*>>>
    ComPtr(ComPtr<J>&& o) noexcept : p_(o.detach()) {}
    ~ComPtr() { reset(); }

    ComPtr& operator=(const ComPtr& o) {
        ComPtr(o).swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& o) noexcept {
        ComPtr(std::move(o)).swap(*this);
        return *this;
    }
    ComPtr& operator=(I* p) {
        ComPtr(p).swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    void reset() {
        if (I* p = std::exchange(p_, nullptr)) p->_Release();
    }
    // Takes over a reference that was already counted (QueryInterface out parameters).
    static ComPtr adopt(I* p) {
        ComPtr r;
        r.p_ = p;
        return r;
    }
    I* detach() { return std::exchange(p_, nullptr); }
    void swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }

    I* get() const { return p_; }
    I* operator->() const { return p_; }
    I& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    I* p_ = nullptr;
};

// Asks an object for another of its interfaces; nil when it has none (or when p is nil).
template <class I, class P>
ComPtr<I> query(const P& p) {
    IInterface* obj = nullptr;
    if constexpr (requires { p.get(); })
        obj = p.get();
    else
        obj = p;
    if (!obj) return {};
    void* out = nullptr;
    if (obj->QueryInterface(I::iid, &out) != S_OK || !out) return {};
    return ComPtr<I>::adopt(static_cast<I*>(out));
}

// Like query, and true when the object answers I.
template <class I, class P>
bool supports(const P& p, ComPtr<I>& out) {
    out = query<I>(p);
    return static_cast<bool>(out);
}
template <class I, class P>
bool supports(const P& p) {
    return static_cast<bool>(query<I>(p));
}
