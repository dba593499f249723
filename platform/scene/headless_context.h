#pragma once
// An OpenGL context without any window or display: Mesa's surfaceless EGL platform. Pictures
// are drawn into an OffscreenTarget while the context is current.
//
//   scene::HeadlessContext context;         // throws when EGL offers no such context
//   scene::OffscreenTarget target(800, 600);
//   renderer.render(root, camera, {800, 600}, white);
//   scene::RgbaImage picture = target.read();
#include <string>

namespace scene {

class HeadlessContext {
public:
    // Creates the context and makes it current; std::runtime_error says why it cannot.
    HeadlessContext();
    // Releases the context (current or not).
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    void make_current();
    void done_current();

private:
    void release();

    void* _display = nullptr;
    void* _context = nullptr;
};

}  // namespace scene
