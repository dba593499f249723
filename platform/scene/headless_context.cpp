/*
 * Creates a desktop OpenGL context on Mesa's surfaceless EGL display, with no window or surface,
 * and turns EGL failures into std::runtime_error messages that name the failing step, add a plain
 * meaning where one is known and end with the EGL code in hex. The constructor checks for the
 * platform extension, initialises the display, binds the desktop API, picks a pbuffer config if
 * one exists, creates the context and makes it current. Once the display is initialised, any later
 * failure releases what was made before the exception goes on. release() serves both the
 * destructor and that failure path, and does nothing once _display is null.
 */
#include "platform/scene/headless_context.h"

#include <epoxy/egl.h>

#include <stdexcept>

namespace scene {

namespace {

// Builds the digits from the lowest nibble up, inserting each at the front, with no leading zeros;
// the do-while makes 0 give "0", and 0x3003 gives "3003".
std::string hex(unsigned value) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    do text.insert(text.begin(), digits[value & 15]);
    while (value >>= 4);
    return text;
}

// What an error means to the person who meets it, where it can say more than its code.
std::string meaning(EGLint error) {
    switch (error) {
        case EGL_NOT_INITIALIZED:
        case EGL_BAD_DISPLAY: return ": the system's OpenGL driver (Mesa) did not start";
        case EGL_BAD_ACCESS: return ": another OpenGL context is in use on this thread";
        case EGL_BAD_ALLOC: return ": the OpenGL driver has no memory left";
        case EGL_CONTEXT_LOST: return ": the graphics device was reset";
        default: return "";
    }
}

// eglGetError reports the most recent EGL call on this thread, so this must be built right after
// the failing call, before any other EGL call replaces the error.
std::runtime_error egl_error(const std::string& what) {
    const EGLint error = eglGetError();
    return std::runtime_error("OpenGL without a window: " + what + meaning(error) + " (EGL error 0x" +
                              hex(static_cast<unsigned>(error)) + ")");
}

EGLDisplay surfaceless_display() {
    // The extension is checked on EGL_NO_DISPLAY because it is a client extension, known before
    // any display exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        throw std::runtime_error(
            "OpenGL without a window: the system's EGL has no surfaceless platform (install Mesa's libegl-mesa0)");
    const EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) throw egl_error("no surfaceless display");
    return display;
}

}  // namespace

HeadlessContext::HeadlessContext() {
    const EGLDisplay display = surfaceless_display();
    // One display serves every headless context and stays initialised until the process ends:
    // terminating it would break the other contexts and unload the driver under its own
    // allocations.
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) throw egl_error("cannot initialise the display");
    _display = display;
    try {
        if (!eglBindAPI(EGL_OPENGL_API)) throw egl_error("no desktop OpenGL");
        const EGLint config_attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                            EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // Asks for at most one config; when none matches, count stays 0 and the context is created
        // without one.
        eglChooseConfig(display, config_attributes, &config, 1, &count);
        // Without a config the context still draws into framebuffer objects.
        const EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR,
                                                    EGL_NO_CONTEXT, nullptr);
        if (context == EGL_NO_CONTEXT) throw egl_error("cannot create a context");
        _context = context;
        make_current();
    } catch (...) {
        release();
        throw;
    }
}

HeadlessContext::~HeadlessContext() { release(); }

void HeadlessContext::release() {
    if (!_display) return;
    const EGLDisplay display = static_cast<EGLDisplay>(_display);
    if (_context) {
        // A context that is current on this thread is unbound first; EGL would otherwise keep it
        // alive for as long as it stays current.
        if (eglGetCurrentContext() == static_cast<EGLContext>(_context))
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(_context));
        _context = nullptr;
    }
    _display = nullptr;
}

void HeadlessContext::make_current() {
    if (!eglMakeCurrent(static_cast<EGLDisplay>(_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(_context)))
        throw egl_error("cannot make the context current");
}

// Unbinds any context from this thread; a failure here is ignored, unlike in make_current().
void HeadlessContext::done_current() {
    eglMakeCurrent(static_cast<EGLDisplay>(_display), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

}  // namespace scene
