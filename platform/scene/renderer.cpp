#include "platform/scene/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/scene/render_batch.h"

namespace scene {

// A batch's vertex and index lists in buffer objects of the context.
struct Renderer::Uploaded {
    struct Lines {
        const LineRun* run;
        GLuint xyz, indices;
    };
    struct Solids {
        const SolidRun* run;
        GLuint xyz, normals, indices;
    };
    struct Texts {
        const TextRun* run;
        GLuint xyz, uv;
    };
    std::vector<Lines> lines;
    std::vector<Solids> solids;
    std::vector<Texts> texts;
    std::vector<GLuint> buffers;
    bool blended = false;  // has anything for the second pass

    explicit Uploaded(const Batch& batch) {
        for (const LineRun& r : batch.lines) blended = blended || r.style.color.a < 1;
        for (const SolidRun& r : batch.solids) blended = blended || is_blended(*r.material);
        blended = blended || !batch.texts.empty();
        for (const LineRun& r : batch.lines)
            lines.push_back({&r, upload(GL_ARRAY_BUFFER, r.xyz), upload(GL_ELEMENT_ARRAY_BUFFER, r.indices)});
        for (const SolidRun& r : batch.solids)
            solids.push_back({&r, upload(GL_ARRAY_BUFFER, r.xyz), upload(GL_ARRAY_BUFFER, r.normals),
                              upload(GL_ELEMENT_ARRAY_BUFFER, r.indices)});
        for (const TextRun& r : batch.texts)
            texts.push_back({&r, upload(GL_ARRAY_BUFFER, r.xyz), upload(GL_ARRAY_BUFFER, r.uv)});
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~Uploaded() {
        if (!buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    }
    Uploaded(const Uploaded&) = delete;
    Uploaded& operator=(const Uploaded&) = delete;

private:
    template <class T>
    GLuint upload(GLenum target, const std::vector<T>& data) {
        GLuint id = 0;
        glGenBuffers(1, &id);
        buffers.push_back(id);
        glBindBuffer(target, id);
        glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
        return id;
    }
};

struct Renderer::Cached {
    Batch batch;
    std::unique_ptr<Uploaded> gpu;
    uint64_t revision = 0;
    Mat4 world;
    uint64_t last_used = 0;  // frame number
};

// What the view looked like, to tell whether a kept image still fits a frame.
struct ViewKey {
    std::array<double, 16> view{}, projection{};
    int width = 0, height = 0;
    Color background;
    GLint framebuffer = -1;
    friend bool operator==(const ViewKey&, const ViewKey&) = default;
};

// The colour and depth of the opaque things of the batches that did not change, in buffers of
// the same formats as the framebuffer drawn into, so that a blit copies them either way.
struct Renderer::StaticImage {
    ViewKey last_view;  // of the root's frame before
    ViewKey view;       // the image's
    std::vector<std::pair<const Group*, uint64_t>> batches;  // drawn into it, with their revisions
    GLuint fbo = 0, color = 0, depth = 0;
    uint64_t last_used = 0;

    ~StaticImage() { release(); }
    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        const GLuint rbs[] = {color, depth};
        if (color || depth) glDeleteRenderbuffers(2, rbs);
        fbo = color = depth = 0;
        batches.clear();
    }
    bool holds(const std::vector<Renderer::Gathered>& gathered) const {
        for (const auto& [group, revision] : batches) {
            const auto found = std::find_if(gathered.begin(), gathered.end(),
                                            [&](const Renderer::Gathered& g) { return g.group == group; });
            if (found == gathered.end() || found->rebuilt || found->revision != revision) return false;
        }
        return fbo != 0;
    }
    // Every batch that did not change in this frame is in the image: one that has become still
    // since the image was made would otherwise be drawn again in every frame.
    bool covers(const std::vector<Renderer::Gathered>& gathered) const {
        return std::all_of(gathered.begin(), gathered.end(), [&](const Renderer::Gathered& g) {
            return g.rebuilt || !g.group ||
                   std::any_of(batches.begin(), batches.end(), [&](const auto& kept) { return kept.first == g.group; });
        });
    }
};

struct Renderer::Texture {
    GLuint id = 0;
    uint64_t revision = 0;
    uint64_t last_used = 0;
    ~Texture() {
        if (id) glDeleteTextures(1, &id);
    }
};

namespace {

void set_color(GLenum face, GLenum what, const Color& c) {
    const std::array<GLfloat, 4> v{c.r, c.g, c.b, c.a};
    glMaterialfv(face, what, v.data());
}

void set_face(GLenum face, const FaceColors& colors) {
    set_color(face, GL_AMBIENT, colors.ambient);
    set_color(face, GL_DIFFUSE, colors.diffuse);
    set_color(face, GL_EMISSION, colors.emission);
    set_color(face, GL_SPECULAR, colors.specular);
}

void use_blending(Blending blending) {
    switch (blending) {
        case Blending::opaque:
            glDisable(GL_BLEND);
            break;
        case Blending::transparency:
            glEnable(GL_BLEND);
            // Colour blended by opacity; the opacity kept premultiplied for a picture's alpha.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blending::modulate:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
    }
}

void draw_solids(const Renderer::Uploaded::Solids& solids) {
    const SolidRun& run = *solids.run;
    const Material& m = *run.material;
    if (m.has_back) {
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        set_face(GL_FRONT, m.front);
        set_face(GL_BACK, m.back);
    } else {
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        set_face(GL_FRONT_AND_BACK, m.front);
    }
    glPolygonMode(GL_FRONT_AND_BACK, m.polygon_mode == PolygonMode::fill    ? GL_FILL
                                     : m.polygon_mode == PolygonMode::lines ? GL_LINE
                                                                            : GL_POINT);
    use_blending(m.blending);
    glEnableClientState(GL_NORMAL_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, solids.xyz);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, solids.normals);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, solids.indices);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indices.size()), GL_UNSIGNED_INT, nullptr);
    glDisableClientState(GL_NORMAL_ARRAY);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void draw_lines(const Renderer::Uploaded::Lines& lines) {
    const LineRun& run = *lines.run;
    const LineStyle& s = run.style;
    glColor4f(s.color.r, s.color.g, s.color.b, s.color.a);
    glLineWidth(s.width);
    if (s.stipple != 0xFFFF) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, s.stipple);
    } else {
        glDisable(GL_LINE_STIPPLE);
    }
    use_blending(s.color.a < 1 ? Blending::transparency : Blending::opaque);
    glBindBuffer(GL_ARRAY_BUFFER, lines.xyz);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lines.indices);
    glDrawElements(GL_LINE_STRIP, static_cast<GLsizei>(run.indices.size()), GL_UNSIGNED_INT, nullptr);
}

bool line_is_blended(const Renderer::Uploaded::Lines& lines) { return lines.run->style.color.a < 1; }

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

unsigned Renderer::texture_for(const void* key, uint64_t revision, const RgbaImage& image, bool smooth) {
    // An image's revision is shared by no other image: copies of one font in several scenes
    // upload it once. Images never given one go by their owner.
    std::unique_ptr<Texture>& slot = revision ? _textures[{nullptr, revision}] : _textures[{key, 0}];
    if (!slot) slot = std::make_unique<Texture>();
    Texture& t = *slot;
    t.last_used = _frame;
    if (t.id && t.revision == revision) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    t.revision = revision;
    return t.id;
}

void Renderer::gather(const Group& group, const Mat4& world, std::vector<Gathered>& batches, Batch& loose,
                      std::vector<const Sprite*>& sprites, Box& bounds) {
    for (const auto& child : group.children()) {
        if (!child->visible) continue;
        const Mat4 child_world = world * child->local_matrix();
        if (const Group* g = child->as<Group>()) {
            if (!g->batched) {
                gather(*g, child_world, batches, loose, sprites, bounds);
                continue;
            }
            std::unique_ptr<Cached>& slot = _batches[g];
            if (!slot) slot = std::make_unique<Cached>();
            const bool rebuild = slot->revision != g->revision() || slot->world.m != child_world.m || slot->revision == 0;
            if (rebuild) {
                slot->gpu.reset();
                slot->batch.clear();
                slot->batch.add_subtree(*g, child_world);
                slot->gpu = std::make_unique<Uploaded>(slot->batch);
                slot->revision = g->revision();
                slot->world = child_world;
            }
            slot->last_used = _frame;
            batches.push_back({g, slot->gpu.get(), slot->revision, rebuild});
            bounds.merge(slot->batch.bounds);
        } else if (const Sprite* sprite = child->as<Sprite>()) {
            sprites.push_back(sprite);
        } else {
            loose.add(*child, child_world);
        }
    }
}

void Renderer::draw_batch(const Uploaded& batch, bool transparent_pass) {
    glEnable(GL_LIGHTING);
    for (const Uploaded::Solids& solids : batch.solids)
        if (is_blended(*solids.run->material) == transparent_pass) draw_solids(solids);
    glDisable(GL_LIGHTING);
    glEnable(GL_PRIMITIVE_RESTART);
    glPrimitiveRestartIndex(restart_index);
    for (const Uploaded::Lines& lines : batch.lines)
        if (line_is_blended(lines) == transparent_pass) draw_lines(lines);
    glDisable(GL_PRIMITIVE_RESTART);
    glDisable(GL_LINE_STIPPLE);
    if (!transparent_pass || batch.texts.empty()) return;
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    use_blending(Blending::transparency);
    for (const Uploaded::Texts& texts : batch.texts) {
        const TextRun& run = *texts.run;
        glBindTexture(GL_TEXTURE_2D, texture_for(run.font, run.font->revision(), run.font->atlas(), true));
        glColor4f(run.color.r, run.color.g, run.color.b, run.color.a);
        glBindBuffer(GL_ARRAY_BUFFER, texts.xyz);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, texts.uv);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(run.xyz.size() / 3));
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

void Renderer::draw_sprites(const std::vector<const Sprite*>& sprites, Viewport view) {
    if (sprites.empty()) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, view.width, view.height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // sprites hold premultiplied colours
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);  // the quads come from client memory
    for (const Sprite* s : sprites) {
        if (s->image().empty()) continue;
        glBindTexture(GL_TEXTURE_2D, texture_for(s, s->image_revision(), s->image(), false));
        const float x0 = static_cast<float>(s->position.x - s->width / 2.0);
        const float y0 = static_cast<float>(s->position.y - s->height / 2.0);
        const float x1 = x0 + static_cast<float>(s->width);
        const float y1 = y0 + static_cast<float>(s->height);
        const float xyz[] = {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y0, 0, x1, y1, 0, x0, y1, 0};
        const float uv[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
        glVertexPointer(3, GL_FLOAT, 0, xyz);
        glTexCoordPointer(2, GL_FLOAT, 0, uv);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

namespace {

// The depth range widened to round steps, so that a small change of the scene's extent keeps the
// projection (and with it a kept image) as it was.
void round_depth_range(bool perspective, double& near, double& far) {
    const double span = far - near;
    if (!(span > 0) || !std::isfinite(span)) return;
    const double step = std::exp2(std::ceil(std::log2(span))) / 8;
    const double rounded_near = std::floor(near / step) * step;
    const double rounded_far = std::ceil(far / step) * step;
    if (perspective && !(rounded_near > 0 && rounded_near >= rounded_far * 1e-4)) {
        far = rounded_far;
        return;
    }
    near = rounded_near;
    far = rounded_far;
}

GLint attachment_parameter(GLint framebuffer, GLenum attachment, GLenum parameter) {
    GLint value = 0;
    if (framebuffer == 0) {
        attachment = attachment == GL_COLOR_ATTACHMENT0 ? GL_BACK_LEFT
                     : attachment == GL_DEPTH_ATTACHMENT ? GL_DEPTH
                                                         : GL_STENCIL;
    }
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, parameter, &value);
    return value;
}

void clear_gl_errors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Copies colour and depth between two framebuffers of the same size and formats.
bool blit(GLuint from, GLuint to, Viewport view) {
    clear_gl_errors();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, view.width, view.height, 0, 0, view.width, view.height,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

void Renderer::render(const Group& root, const Camera& camera, Viewport view, const Color& background,
                      const Box& depth_limits) {
    ++_frame;
    std::vector<Gathered> batches;
    Batch loose;
    std::vector<const Sprite*> sprites;
    Box bounds;
    if (root.visible) gather(root, root.world_matrix(), batches, loose, sprites, bounds);
    bounds.merge(loose.bounds);
    const Uploaded loose_uploaded(loose);  // what changes from frame to frame, uploaded anew
    batches.push_back({nullptr, &loose_uploaded, 0, true});

    if (!depth_limits.empty()) {
        Box within;
        within.min = {std::max(bounds.min.x, depth_limits.min.x), std::max(bounds.min.y, depth_limits.min.y),
                      std::max(bounds.min.z, depth_limits.min.z)};
        within.max = {std::min(bounds.max.x, depth_limits.max.x), std::min(bounds.max.y, depth_limits.max.y),
                      std::min(bounds.max.z, depth_limits.max.z)};
        const bool empty = within.min.x > within.max.x || within.min.y > within.max.y || within.min.z > within.max.z;
        bounds = empty ? depth_limits : within;
    }
    double near = 0, far = 0;
    camera.depth_range(bounds, near, far);
    round_depth_range(camera.style == CameraStyle::perspective, near, far);

    GLint framebuffer = 0, read_framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_framebuffer);
    ViewKey key;
    key.view = camera.view_matrix().m;
    key.projection = camera.projection_matrix(view, near, far).m;
    key.width = view.width;
    key.height = view.height;
    key.background = background;
    key.framebuffer = framebuffer;

    std::unique_ptr<StaticImage>& image_slot = _static_images[&root];
    if (!image_slot) image_slot = std::make_unique<StaticImage>();
    StaticImage& image = *image_slot;
    image.last_used = _frame;
    const bool same_view = image.last_view == key;
    image.last_view = key;
    const bool keep = _keep_images && !_static_images_fail;
    const bool reuse = keep && same_view && image.view == key && image.holds(batches) && image.covers(batches);
    // An image is made only for a view that stays: while the camera moves it would never be used.
    const bool make = keep && !reuse && same_view;
    const auto in_image = [&](const Gathered& g) {
        return std::any_of(image.batches.begin(), image.batches.end(),
                           [&](const auto& kept) { return kept.first == g.group && g.group; });
    };

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glViewport(0, 0, view.width, view.height);
    glDisable(GL_SCISSOR_TEST);
    if (reuse) {
        if (!blit(image.fbo, static_cast<GLuint>(framebuffer), view)) {
            _static_images_fail = true;
            image.release();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    }
    const bool restored = reuse && !_static_images_fail;
    if (!restored) {
        glClearColor(background.r, background.g, background.b, background.a);
        glClearDepth(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_MULTISAMPLE);
    glDisable(GL_CULL_FACE);

    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(key.projection.data());
    glMatrixMode(GL_MODELVIEW);
    // A head light: placed before the view transform, it sits at the eye.
    glLoadIdentity();
    const GLfloat eye[] = {0, 0, 0, 1};
    const GLfloat white[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, eye);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glLoadMatrixd(key.view.data());

    glEnableClientState(GL_VERTEX_ARRAY);
    if (restored) {
        for (const Gathered& b : batches)
            if (!in_image(b)) draw_batch(*b.gpu, false);
    } else {
        // The batches that stayed as they were first, into the image, then the others.
        for (const Gathered& b : batches)
            if (!b.rebuilt) draw_batch(*b.gpu, false);
        if (make) {
            image.release();
            image.view = key;
            if (!keep_image(image, framebuffer, view)) {
                _static_images_fail = true;
                image.release();
            } else {
                for (const Gathered& b : batches)
                    if (!b.rebuilt) image.batches.emplace_back(b.group, b.revision);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        }
        for (const Gathered& b : batches)
            if (b.rebuilt) draw_batch(*b.gpu, false);
    }
    glDepthMask(GL_FALSE);
    for (const Gathered& b : batches)
        if (b.gpu->blended) draw_batch(*b.gpu, true);
    glDepthMask(GL_TRUE);
    draw_sprites(sprites, view);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    glPopClientAttrib();
    glPopAttrib();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_framebuffer));

    // What several frames did not use belongs to objects that are gone (or to another scene the
    // renderer draws now and then, which pays for its rebuild).
    const auto stale = [this](const auto& entry) { return _frame - entry.second->last_used > keep_frames; };
    std::erase_if(_batches, stale);
    std::erase_if(_textures, stale);
    std::erase_if(_static_images, stale);
}

bool Renderer::keep_image(StaticImage& image, GLint framebuffer, Viewport view) {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    const GLint depth_bits = attachment_parameter(framebuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const GLint stencil_bits =
        attachment_parameter(framebuffer, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    const GLint alpha_bits = attachment_parameter(framebuffer, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
    if (depth_bits <= 0) return false;
    const GLenum depth_format = stencil_bits > 0 ? GL_DEPTH24_STENCIL8
                                : depth_bits >= 32 ? GL_DEPTH_COMPONENT32
                                : depth_bits <= 16 ? GL_DEPTH_COMPONENT16
                                                   : GL_DEPTH_COMPONENT24;
    clear_gl_errors();
    glGenRenderbuffers(1, &image.color);
    glBindRenderbuffer(GL_RENDERBUFFER, image.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alpha_bits > 0 ? GL_RGBA8 : GL_RGB8, view.width,
                                     view.height);
    glGenRenderbuffers(1, &image.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, image.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depth_format, view.width, view.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &image.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, image.fbo);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, image.color);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER,
                              stencil_bits > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              image.depth);
    if (glGetError() != GL_NO_ERROR || glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    return blit(static_cast<GLuint>(framebuffer), image.fbo, view);
}

}  // namespace scene
