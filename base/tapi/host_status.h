#pragma once
// Status codes of the host's type-library calls turned into exceptions, and back.
//
// Every type-library operation returns a status and delivers its result through its last
// argument. Callers test the status at once:
//
//   auto project = ole_get(app, &IApplication::GetProject);   // raises EOleSysError on failure
//   auto item = ole_get(list, &IEntityList::GetItem, 0);
//   ole_call(selection, &ISelection::Clear);
//
// Operations that a plug-in offers with a status catch every exception at their boundary:
//
//   HRESULT CPlugin::GetName(std::string& name) { return safecall([&] { name = "edit.cnc"; }); }
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/interface.h"
#include "platform/runtime/exception.h"

// "0x8000FFFF".
std::string status_text(HRESULT code);

// A host call that returned a failure status.
class EOleSysError : public Exception {
public:
    explicit EOleSysError(HRESULT code);
    HRESULT ErrorCode() const { return _code; }

private:
    HRESULT _code;
};

// Raises EOleSysError for a failure status.
inline void OleCheck(HRESULT hr) {
    if (!succeeded(hr)) throw EOleSysError(hr);
}

// Delivers the result of a status operation through its out argument: S_OK.
template <class T, class V>
HRESULT deliver(T& out, V&& value) {
    out = std::forward<V>(value);
    return S_OK;
}

// Runs f; S_OK when it returns, E_UNEXPECTED when any exception escapes it.
template <class F>
HRESULT safecall(F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

namespace host_status_detail {
template <class Obj>
auto* raw(const Obj& obj) {
    if constexpr (requires { obj.get(); })
        return obj.get();
    else
        return obj;
}

template <class... P>
using last_t = std::remove_cvref_t<std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>>;
}  // namespace host_status_detail

// Calls a status operation on obj (a raw or ComPtr interface reference); a nil obj raises
// EOleSysError(E_POINTER) instead of crashing.
template <class Obj, class C, class... P, class... A>
void ole_call(const Obj& obj, HRESULT (C::*method)(P...), A&&... args) {
    auto* p = host_status_detail::raw(obj);
    if (!p) throw EOleSysError(E_POINTER);
    OleCheck((p->*method)(std::forward<A>(args)...));
}

// Calls a status operation whose last argument is its result, and returns that result.
template <class Obj, class C, class... P, class... A>
auto ole_get(const Obj& obj, HRESULT (C::*method)(P...), A&&... args) {
    host_status_detail::last_t<P...> out{};
    auto* p = host_status_detail::raw(obj);
    if (!p) throw EOleSysError(E_POINTER);
    OleCheck((p->*method)(std::forward<A>(args)..., out));
    return out;
}
