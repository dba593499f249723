#include "platform/scene/renderer.h"

#include <epoxy/gl.h>

#include <array>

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

    explicit Uploaded(const Batch& batch) {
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
    std::unique_ptr<Texture>& slot = _textures[key];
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

void Renderer::gather(const Group& group, const Mat4& world, std::vector<const Uploaded*>& batches, Batch& loose,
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
            if (slot->revision != g->revision() || slot->world.m != child_world.m || slot->revision == 0) {
                slot->gpu.reset();
                slot->batch.clear();
                slot->batch.add_subtree(*g, child_world);
                slot->gpu = std::make_unique<Uploaded>(slot->batch);
                slot->revision = g->revision();
                slot->world = child_world;
            }
            slot->last_used = _frame;
            batches.push_back(slot->gpu.get());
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
        glBindTexture(GL_TEXTURE_2D, texture_for(run.font, run.font->revision(), run.font->atlas, true));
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

void Renderer::render(const Group& root, const Camera& camera, Viewport view, const Color& background) {
    ++_frame;
    std::vector<const Uploaded*> batches;
    Batch loose;
    std::vector<const Sprite*> sprites;
    Box bounds;
    if (root.visible) gather(root, root.world_matrix(), batches, loose, sprites, bounds);
    bounds.merge(loose.bounds);
    const Uploaded loose_uploaded(loose);  // what changes from frame to frame, uploaded anew
    batches.push_back(&loose_uploaded);

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glViewport(0, 0, view.width, view.height);
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_MULTISAMPLE);
    glDisable(GL_CULL_FACE);

    double near = 0, far = 0;
    camera.depth_range(bounds, near, far);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(camera.projection_matrix(view, near, far).m.data());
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
    glLoadMatrixd(camera.view_matrix().m.data());

    glEnableClientState(GL_VERTEX_ARRAY);
    for (const Uploaded* b : batches) draw_batch(*b, false);
    glDepthMask(GL_FALSE);
    for (const Uploaded* b : batches) draw_batch(*b, true);
    glDepthMask(GL_TRUE);
    draw_sprites(sprites, view);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    glPopClientAttrib();
    glPopAttrib();

    // What several frames did not use belongs to objects that are gone (or to another scene the
    // renderer draws now and then, which pays for its rebuild).
    const auto stale = [this](const auto& entry) { return _frame - entry.second->last_used > keep_frames; };
    std::erase_if(_batches, stale);
    std::erase_if(_textures, stale);
}

}  // namespace scene
