/*
 * Lets a picture drawn once be laid over a framebuffer as if drawn there again. begin() binds a
 * framebuffer with colour and depth-stencil renderbuffers, end() copies the drawn region through a
 * pixel pack buffer into two RGBA8 textures, one for colours and one for packed depth codes, and
 * ImageMerger::merge() draws one triangle whose fragment shader writes those colours and depths
 * back. The merger checks once per context, on a test image, that the depths come back bit for
 * bit, and only then reports itself usable. MergedImage and ImageMerger must be used in the same
 * context, and the merge needs end() to have succeeded.
 */
#include "platform/scene/merged_image.h"

#include <epoxy/gl.h>

#include <vector>

namespace scene {

namespace {

// One triangle over the whole viewport.
const char* const vertex_source = R"(#version 400 compatibility
void main() {
    gl_Position = vec4(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0, 0.0, 1.0);
})";

// The depth comes as three bytes of a colour, the highest in red, and in alpha whether anything
// was drawn. It is written as the float that the depth test turns back into those very bits:
// the nearest one to the quotient, stepped until its product with the scale gives them.
const char* const fragment_source = R"(#version 400 compatibility
uniform sampler2D colours;
uniform sampler2D depths;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    uvec4 code = uvec4(texelFetch(depths, at, 0) * 255.0 + 0.5);
    if (code.a == 0u) discard;
    float stored = float((code.r << 16) | (code.g << 8) | code.b);
    precise float depth = stored * (1.0 / 16777215.0);
    for (int i = 0; i < 4; ++i) {
        precise float back = depth * 16777215.0;
        if (back < stored) depth = uintBitsToFloat(floatBitsToUint(depth) + 1u);
        else if (back > stored) depth = uintBitsToFloat(floatBitsToUint(depth) - 1u);
    }
    gl_FragDepth = depth;
    gl_FragColor = texelFetch(colours, at, 0);
})";

// Returns 0 for a shader that does not compile, deleting it, so callers test a single value.
GLuint compiled(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Drains errors left by earlier calls, so the glGetError() checks that follow see only their own;
// the cap of 16 stops the loop where a lost context keeps reporting errors.
void clear_errors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Leaves the new texture bound on the given unit, with nearest filtering, so the shader's
// texelFetch and any sampling get exact texel values.
GLuint texture(GLenum unit) {
    GLuint id = 0;
    glActiveTexture(unit);
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

}  // namespace

// The GL objects are remade only on the first call or when the size changes; otherwise they are
// reused and only the part is cleared again. Returns false on any GL error from the setup or an
// incomplete framebuffer.
bool MergedImage::begin(int width, int height, const Color& background, const ScreenRect& part) {
    clear_errors();
    if (!_fbo || width != _width || height != _height) {
        release();
        _width = width;
        _height = height;
        GLint unit = 0;
        // The active unit is saved and restored around creating both textures on unit 0.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        _colour = texture(GL_TEXTURE0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        _depths = texture(GL_TEXTURE0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(static_cast<GLenum>(unit));
        glGenRenderbuffers(1, &_drawn_colour);
        glBindRenderbuffer(GL_RENDERBUFFER, _drawn_colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &_depth_stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth_stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenBuffers(1, &_pack);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, _pack);
        // One buffer of 4 bytes per pixel at full size serves both copies in end(): an RGBA8 pixel
        // and a DEPTH24_STENCIL8 word are each 4 bytes.
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(width) * height * 4, nullptr, GL_STREAM_COPY);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        glGenFramebuffers(1, &_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _drawn_colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth_stencil);
    }
    _made = false;
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    if (glGetError() != GL_NO_ERROR || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    glEnable(GL_SCISSOR_TEST);
    // The scissor takes a width and height, so a part {0, 0, 800, 600} lets through 800 x 600
    // pixels from the corner.
    glScissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepth(1);
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Every fragment that passes the depth test writes stencil 1. That byte becomes the alpha of
    // the depth code, and the shader discards pixels where it is 0, so only drawn pixels take part
    // in a merge.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    return true;
}

bool MergedImage::end(const ScreenRect& region) {
    glDisable(GL_STENCIL_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    GLint unit = 0, bound = 0, pack_alignment = 4;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack_alignment);
    // An alignment of 4 matches the 4-byte pixels, so rows in the pack buffer have no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Depth and stencil as one word each, into a colour texture: depth in red, green and blue,
    // the stencil's mark in alpha.
    copy_through_pack(region, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, _depths, GL_UNSIGNED_INT_8_8_8_8);
    // The colours were drawn into a renderbuffer and reach their texture the same way: a texture
    // drawn into stays tied to that drawing in the driver, which then waits for the frame's
    // rasterizing at every merge that samples it.
    copy_through_pack(region, GL_RGBA, GL_UNSIGNED_BYTE, _colour, GL_UNSIGNED_BYTE);
    glPixelStorei(GL_PACK_ALIGNMENT, pack_alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glActiveTexture(static_cast<GLenum>(unit));
    // Both copies count: the image is made only if neither left a GL error.
    _made = glGetError() == GL_NO_ERROR;
    return _made;
}

// Reads the region into the pack buffer (the null pointer is offset 0 in it) and then uploads from
// that buffer into the texture, so the pixels never pass through client memory. Rows are packed at
// the region's width.
void MergedImage::copy_through_pack(const ScreenRect& region, unsigned read_format, unsigned read_type,
                                    unsigned texture, unsigned texture_type) {
    const int width = region.x1 - region.x0, height = region.y1 - region.y0;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, _pack);
    glReadPixels(region.x0, region.y0, width, height, read_format, read_type, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, _pack);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Uploaded as RGBA, a 24_8 depth-stencil word read as GL_UNSIGNED_INT_8_8_8_8 puts its bytes
    // from high to low into red, green, blue and alpha: the depth's three bytes, then the stencil
    // mark.
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x0, region.y0, width, height, GL_RGBA, texture_type, nullptr);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

void MergedImage::release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    const GLuint textures[] = {_colour, _depths};
    // GL ignores name 0, so both textures can go in one call when either exists.
    if (_colour || _depths) glDeleteTextures(2, textures);
    if (_depth_stencil) glDeleteRenderbuffers(1, &_depth_stencil);
    if (_drawn_colour) glDeleteRenderbuffers(1, &_drawn_colour);
    if (_pack) glDeleteBuffers(1, &_pack);
    _fbo = _colour = _depths = _depth_stencil = _drawn_colour = _pack = 0;
    _made = false;
}

ImageMerger::~ImageMerger() {
    if (_program) glDeleteProgram(_program);
}

// Runs check() only on the first call and caches the answer, so a failed check is not retried. The
// framebuffer bindings and all attribute state are saved and restored around it, because check()
// binds its own framebuffers and sets depth and viewport state; errors it leaves are drained.
bool ImageMerger::usable() {
    if (_usable < 0) {
        GLint framebuffer = 0, read_framebuffer = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_framebuffer);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        _usable = check() ? 1 : 0;
        glPopAttrib();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_framebuffer));
        clear_errors();
    }
    return _usable == 1;
}

// Needs a usable() that returned true, since _program is built there. Colours go to unit 0 and
// depths to unit 1, matching the sampler uniforms set in check().
void ImageMerger::merge(const MergedImage& image) {
    glUseProgram(_program);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, image._depths);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image._colour);
    // Blending off and the depth mask on, so the image's colours replace what is there and its
    // depths are written for later drawing to test against.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const bool vertex_array = glIsEnabled(GL_VERTEX_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // The vertex shader builds the corners from gl_VertexID alone: 0 gives (-1, -1), 1 gives (3,
    // -1) and 2 gives (-1, 3), a triangle covering the whole viewport. No vertex array is read, so
    // the client array is turned off for the draw.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (vertex_array) glEnableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
}

// Merges an image of every depth the test may meet, the far end's densest, over a cleared
// framebuffer, and reads the depths and colours back.
bool ImageMerger::check() {
    clear_errors();
    // Both sources ask for GLSL 4.00 with compatibility; a context that cannot compile them makes
    // the check fail.
    const GLuint vertex = compiled(GL_VERTEX_SHADER, vertex_source);
    const GLuint fragment = compiled(GL_FRAGMENT_SHADER, fragment_source);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    // A program that fails to link stays in _program; the destructor deletes it.
    if (!linked) return false;
    glUseProgram(_program);
    glUniform1i(glGetUniformLocation(_program, "colours"), 0);
    glUniform1i(glGetUniformLocation(_program, "depths"), 1);
    glUseProgram(0);

    constexpr int width = 256, height = 256;
    std::vector<uint32_t> codes(width * height), colours(width * height);
    for (uint32_t i = 0; i < codes.size(); ++i) {
        // There are 65536 codes. The first 32768 count down from 0xFFFFFF, the farthest depths: i
        // = 0 gives 0xFFFFFF and i = 1 gives 0xFFFFFE. The rest take the top 24 bits of a 32-bit
        // product that wraps, spread over the whole range.
        const uint32_t depth = i < codes.size() / 2 ? 0xFFFFFFu - i : (i * 2654435761u) >> 8;
        // The depth fills the top three bytes and alpha is 1, as end() would store a drawn pixel.
        codes[i] = depth << 8 | 1;
        colours[i] = i * 2246822519u;
    }
    MergedImage image;
    if (!image.begin(width, height, {0, 0, 0, 0}, {0, 0, width, height})) return false;
    // begin() turned the stencil test on; it is not needed here because the textures are filled
    // directly rather than drawn.
    glDisable(GL_STENCIL_TEST);
    glBindTexture(GL_TEXTURE_2D, image._depths);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, codes.data());
    glBindTexture(GL_TEXTURE_2D, image._colour);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, colours.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // The image counts as made, as after end(), without anything being drawn into it.
    image._made = true;

    GLuint target = 0, buffers[2] = {};
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    // The readback target has a 24-bit depth buffer, the same precision the images are taken from.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    bool exact = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (exact) {
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        // GL_ALWAYS lets every fragment write, so the test compares the depth values written, not
        // which fragment won.
        glDepthFunc(GL_ALWAYS);
        merge(image);
        std::vector<uint32_t> depths(width * height), drawn(width * height);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depths.data());
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
        exact = glGetError() == GL_NO_ERROR;
        for (std::size_t i = 0; exact && i < codes.size(); ++i)
            exact = depths[i] >> 8 == codes[i] >> 8 && drawn[i] == colours[i];
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target);
    glDeleteRenderbuffers(2, buffers);
    return exact;
}

}  // namespace scene
