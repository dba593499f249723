#pragma once
// A window's handler ends only itself on an error: no exception may unwind through the toolkit's
// event loop. Wrap what a signal runs, and run the toolkit's virtual handlers through
// run_guarded:
//
//   connect(button, &QPushButton::clicked, this, ui::guarded(this, &TToolsForm::BuAddClick));
//   connect(box, &QCheckBox::clicked, this, ui::guarded([this](bool checked) { ... }));
//
// The error's message is shown in a message box; what the handler did before it stays, so the
// window keeps its state and the user goes on from there.
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace ui {

// Shows the exception's message as an error; never throws.
void show_handler_error(std::exception_ptr error) noexcept;

// Runs the handler; an exception is shown. True when the handler returned.
template <class F>
bool run_guarded(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        show_handler_error(std::current_exception());
        return false;
    }
}

// The handler as a slot that takes as many of the signal's arguments as the handler does.
template <class F>
auto guarded(F handler) {
    return [handler = std::move(handler)]<class... A>(A&&... args) -> void
        requires std::invocable<const F&, A&&...>
    { run_guarded([&] { std::invoke(handler, std::forward<A>(args)...); }); };
}

// A member function of the object as such a slot.
template <class T, class M>
auto guarded(T* object, M method) {
    return guarded([object, method]<class... A>(A&&... args) -> void
                       requires std::invocable<M, T*, A&&...>
                   { std::invoke(method, object, std::forward<A>(args)...); });
}

}  // namespace ui
