// Frames drawn over the kept one, again only where something changed, against whole frames of a
// renderer that keeps nothing: byte for byte, whatever the edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <cstring>
#include <vector>

#include "platform/scene/headless_context.h"
#include "platform/scene/merged_image.h"
#include "platform/scene/offscreen_target.h"
#include "platform/scene/render_batch.h"
#include "platform/scene/renderer.h"

namespace scene {
namespace {

MaterialRef material(const Color& colour, Blending blending = Blending::opaque,
                     PolygonMode mode = PolygonMode::fill) {
    Material m;
    m.front.diffuse = m.front.ambient = colour;
    m.front.emission = {colour.r / 2, colour.g / 2, colour.b / 2, colour.a};
    m.blending = blending;
    m.polygon_mode = mode;
    return std::make_shared<const Material>(m);
}

// A work as the painter draws one: a solid with a wide outline and a blended direction cone.
struct Work {
    Vec3 at;
    double size = 0.2;
    double tool = 0.05;
};

class PartialFrames : public ::testing::Test {
protected:
    PartialFrames() {
        camera.style = CameraStyle::perspective;
        camera.position = {0.3, -0.4, 4};
        camera.direction = normalized(Vec3{-0.3, 0.4, -4}, {0, 0, -1});
        camera.focal_length = 60;
        camera.depth_of_view = 100;

        Group& still = root.add<Group>();
        still.batched = true;
        Cube& board = still.add<Cube>();  // the works stand on it: equal depths at their feet
        board.size = {1.8, 1.8, 0.1};
        board.position = {0, 0, -0.05};
        board.material = material({0.8f, 0.7f, 0.5f, 1});
        Polyline& across = still.add<Polyline>();  // crosses every rectangle drawn again
        across.nodes = {{-0.9, 0.05, 0}, {0.9, 0.05, 0.3}};
        across.width = 5;
        across.color = {0, 0, 0.6f, 1};

        works_layer = &root.add<Group>();
        groups = {{{{-0.6, -0.5, 0}}, {{-0.1, -0.45, 0}}, {{0.4, -0.5, 0}, 0.3}},
                  {{{-0.55, 0.45, 0}}, {{0, 0.05, 0}, 0.25, 0.08}, {{0.5, 0.5, 0}}},
                  {{{-0.2, 0.6, 0}, 0.15}, {{0.3, 0.1, 0}}}};
        for (std::size_t g = 0; g < groups.size(); ++g) works_layer->set_child(g, painted(g));

        Cube& pane = root.add<Cube>();  // not batched, blended over half of the works
        pane.size = {0.9, 1.6, 0.01};
        pane.position = {0.35, 0, 0.6};
        pane.material = glass;
        pane_ = &pane;
        Group& outlines = root.add<Group>();  // left as it is while the groups before it change
        outlines.batched = true;
        Cube& outline = outlines.add<Cube>();  // outlined with the width of the last group's lines
        outlined = &outline;
        outline.size = {0.3, 0.3, 0.3};
        outline.position = {-0.6, 0.0, 0.2};
        outline.material = material({0.2f, 0.2f, 0.2f, 1}, Blending::opaque, PolygonMode::lines);

        Sprite& corner = root.add<Sprite>();
        corner.width = corner.height = 16;
        corner.position = {8, 192, 0};
        RgbaImage dot(16, 16);
        for (int i = 0; i < 256; ++i) {
            uint8_t* p = dot.pixel(i % 16, i / 16);
            p[0] = p[3] = static_cast<uint8_t>(i % 3 ? 255 : 128);
        }
        corner.set_image(dot);
        sprite = &corner;
    }

    // The group's outlines are wider by its number; each work in a group of its own.
    std::unique_ptr<Group> painted(std::size_t g) const {
        auto group = std::make_unique<Group>();
        group->batched = true;
        for (std::size_t w = 0; w < groups[g].size(); ++w) group->add(painted(g, w));
        return group;
    }
    std::unique_ptr<Group> painted(std::size_t g, std::size_t work) const {
        auto group = std::make_unique<Group>();
        const Work& w = groups[g][work];
        {
            Cylinder& body = group->add<Cylinder>();
            body.position = w.at;
            body.scale = {w.size, w.size, w.size};
            body.material = wood;
            Polyline& outline = group->add<Polyline>();
            outline.nodes = {w.at + Vec3{-w.size / 2, -w.size / 2, w.size},
                             w.at + Vec3{w.size / 2, -w.size / 2, w.size},
                             w.at + Vec3{w.size / 2, w.size / 2, w.size}};
            outline.width = 2 + static_cast<float>(g);
            outline.color = {0.9f, 0.1f, 0.1f, 1};
            Cone& direction = group->add<Cone>();
            direction.position = w.at + Vec3{0, 0, w.size + w.tool};
            direction.scale = {w.tool * 2, w.tool * 2, w.tool * 2};
            direction.material = glass;
        }
        return group;
    }
    // Puts a new group in the place of one work's, as the works painter does for a work drawn
    // otherwise among others drawn as before.
    void replace(std::size_t g, std::size_t work) {
        static_cast<Group&>(*works_layer->children()[g]).set_child(work, painted(g, work));
    }
    // Refills a group as a batched layer must be: cleared, then filled again.
    void refill(std::size_t g) {
        Group& group = static_cast<Group&>(*works_layer->children()[g]);
        group.clear();
        group.take_children(*painted(g));
        group.touch();
    }
    // Puts a new group in its place, as the works painter does.
    void replace(std::size_t g) { works_layer->set_child(g, painted(g)); }
    // Edits step by step, each frame drawn over the kept one against a whole frame.
    void match_whole_frames();

    MaterialRef wood = material({0.6f, 0.4f, 0.2f, 1});
    MaterialRef glass = material({0.2f, 0.4f, 1, 0.35f}, Blending::transparency);
    HeadlessContext context;
    Renderer renderer;
    Group root;
    Camera camera;
    Group* works_layer = nullptr;
    std::vector<std::vector<Work>> groups;
    Cube* pane_ = nullptr;
    Cube* outlined = nullptr;
    Sprite* sprite = nullptr;
};

// A batch filled again takes the pieces of child groups left as they were from the batch before:
// it must hold just what a batch filled from nothing holds, whichever children changed.
TEST(BatchFilledAgain, HoldsWhatAFreshBatchHolds) {
    const MaterialRef red = material({1, 0, 0, 1}), blue = material({0, 0, 1, 1});
    const auto child = [&](double x, float width, const MaterialRef& m) {
        auto g = std::make_unique<Group>();
        Polyline& line = g->add<Polyline>();
        line.nodes = {{x, 0, 0}, {x + 0.1, 0.2, 0}, {x, 0.3, 0.1}};
        line.width = width;
        g->add<Sphere>().material = m;
        g->add<Sphere>().position = {x, 0.1, 0};
        Polyline& second = g->add<Polyline>();
        second.nodes = {{x, 0, 0}, {x, 0.5, 0}};
        return g;
    };
    Group layer;
    layer.position = {0.5, 0, 0};  // placed: each child's world matrix matters
    for (int i = 0; i < 4; ++i) layer.add(child(i * 0.2, 1, red));
    layer.add<Cone>();  // not in a group of its own: added anew every time
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"nothing", [] {}},
        {"the last child drawn otherwise", [&] { layer.set_child(3, child(0.9, 1, red)); }},
        {"the first child with a new line width and material, first in their runs",
         [&] { layer.set_child(0, child(0.05, 3, blue)); }},
        {"a middle child emptied", [&] { layer.set_child(1, std::make_unique<Group>()); }},
        {"a child moved", [&] { layer.children()[2]->position.y += 0.25; layer.touch(); }},
    };
    Batch before;
    before.add_subtree(layer, layer.world_matrix());
    for (const auto& c : changes) {
        c.change();
        Batch again, fresh;
        again.add_subtree(layer, layer.world_matrix(), &before);
        fresh.add_subtree(layer, layer.world_matrix());
        EXPECT_TRUE(again.same_content(fresh)) << c.what;
        before = std::move(again);
    }
}

long long bytes_apart(const RgbaImage& a, const RgbaImage& b) {
    long long apart = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) apart += a.pixels[i] != b.pixels[i];
    return apart;
}

TEST_F(PartialFrames, MatchWholeFramesByteForByte) { match_whole_frames(); }

TEST_F(PartialFrames, OfALayerDrawnAsOneBatchMatchWholeFramesByteForByte) {
    works_layer->drawn_as_one_batch = true;
    match_whole_frames();
}

void PartialFrames::match_whole_frames() {
    constexpr Viewport view{200, 200};
    constexpr long long all = 200 * 200;
    const Camera kept_camera = camera;
    // How much of the frame is drawn again; the outlined cube takes its line width from the last
    // group, so hiding or deleting that one redraws it and the pane around it: nearly all.
    enum Drawn { whole, part, either };
    const struct {
        const char* what;
        std::function<void()> change;
        Drawn drawn;
    } steps[] = {
        {"first frame", [] {}, whole},
        {"the same view again: kept", [] {}, whole},
        {"nothing changed", [] {}, part},
        {"a work moved", [&] { groups[0][1].at.x += 0.07; refill(0); }, part},
        {"a work grown", [&] { groups[1][1].size = 0.35; refill(1); }, part},
        {"a work shrunk", [&] { groups[1][1].size = 0.12; replace(1); }, part},
        {"a tool made larger", [&] { groups[1][0].tool = 0.12; replace(1); }, part},
        {"a work deleted", [&] { groups[0].erase(groups[0].begin() + 1); replace(0); }, part},
        {"a work added", [&] { groups[0].insert(groups[0].begin(), Work{{0.1, -0.1, 0}}); replace(0); }, part},
        {"a group filled again as it was", [&] { replace(2); }, part},
        {"a work drawn again in its place", [&] { groups[1][1].size = 0.3; replace(1, 1); }, part},
        {"the first work drawn again, the others kept", [&] { groups[0][0].tool = 0.1; replace(0, 0); }, part},
        {"a work drawn again as it was", [&] { replace(2, 1); }, part},
        {"a group hidden", [&] { works_layer->children()[2]->visible = false; }, either},
        {"shown again", [&] { works_layer->children()[2]->visible = true; }, either},
        {"the blended pane moved", [&] { pane_->position.x -= 0.05; }, part},
        {"the sprite moved", [&] { sprite->position.x += 5; }, part},
        {"the outlined cube moved, away from the last group",
         [&] { outlined->position.y -= 0.04; outlined->parent()->touch(); }, part},
        {"a group deleted", [&] { works_layer->truncate(2); }, either},
        {"the camera moved away", [&] { camera.position.x += 0.05; }, whole},
        {"edited while it moves on", [&] { groups[1][2].size = 0.3; replace(1); camera.position.x += 0.05; }, whole},
        {"edited again, and back over the frame kept before",
         [&] { groups[1][2].at.y -= 0.1; refill(1); camera = kept_camera; }, part},
        {"the camera moved", [&] { camera.position.x += 0.05; }, whole},
        {"edited in the view that stays", [&] { groups[1][2].size = 0.25; replace(1); }, whole},
        {"edited again", [&] { groups[0][0].size = 0.25; replace(0); }, part},
        // Two works far apart edited in turn, each twice: each keeps images of the batches
        // around its own, which must follow the other's edits.
        {"a work of another group edited", [&] { groups[1][2].size = 0.2; refill(1); }, part},
        {"that work edited again", [&] { groups[1][2].size = 0.25; refill(1); }, part},
        {"the first work edited again", [&] { groups[0][0].size = 0.3; refill(0); }, part},
        {"and again, moved beyond where it was drawn", [&] { groups[0][0].at.y -= 0.15; refill(0); }, part},
        {"the other work edited again", [&] { groups[1][2].size = 0.2; refill(1); }, part},
        {"and again, over the first one's place", [&] { groups[1][2].at = groups[0][0].at; refill(1); }, part},
        {"the first work edited again under it", [&] { groups[0][0].tool = 0.07; refill(0); }, part},
    };
    OffscreenTarget kept_target(view.width, view.height);  // the same framebuffer frame after frame
    for (const auto& step : steps) {
        step.change();
        kept_target.bind();
        renderer.render(root, camera, view, {1, 1, 1, 1});
        const RgbaImage kept = kept_target.read();
        if (step.drawn == part) {
            EXPECT_LT(renderer.last_drawn_pixels(), all) << step.what;
        } else if (step.drawn == whole) {
            EXPECT_EQ(renderer.last_drawn_pixels(), all) << step.what;
        }
        Renderer fresh;
        OffscreenTarget target(view.width, view.height);
        fresh.render(root, camera, view, {1, 1, 1, 1});
        EXPECT_EQ(bytes_apart(kept, target.read()), 0) << step.what;
    }
}

// What a picture reads of a frame: its content areas, outside which a whole frame must hold
// nothing but the background.
TEST_F(PartialFrames, NothingLiesOutsideTheContentAreas) {
    constexpr Viewport view{200, 200};
    const ScreenRect whole_view{0, 0, view.width, view.height};
    const struct {
        const char* what;
        Vec3 eye;
        bool shown;
        std::size_t areas;  // 0: the whole view
    } cases[] = {
        {"far: the scene and the sprite apart", {0.3, -0.4, 9}, true, 2},
        {"near: the scene fills the view", {0.1, -0.1, 2.2}, true, 0},
        {"the eye inside the scene: nothing can be placed", {0.35, 0, 0.6}, true, 0},
    };
    for (const auto& c : cases) {
        camera.position = c.eye;
        camera.direction = normalized(Vec3{-c.eye.x, -c.eye.y, -c.eye.z}, {0, 0, -1});
        Renderer renderer;
        OffscreenTarget target(view.width, view.height);
        renderer.render(root, camera, view, {1, 1, 1, 1});
        const RgbaImage frame = target.read();
        const std::vector<ScreenRect> areas = renderer.last_content_areas();
        if (c.areas == 0) {
            EXPECT_EQ(areas, std::vector<ScreenRect>{whole_view}) << c.what;
        } else {
            EXPECT_EQ(areas.size(), c.areas) << c.what;
        }
        long long outside_not_background = 0, inside = 0;
        for (int y = 0; y < view.height; ++y) {
            for (int x = 0; x < view.width; ++x) {
                const int gl_y = view.height - 1 - y;  // read() counts rows from the top
                if (std::any_of(areas.begin(), areas.end(), [&](const ScreenRect& a) {
                        return a.x0 <= x && x < a.x1 && a.y0 <= gl_y && gl_y < a.y1;
                    })) {
                    ++inside;
                    continue;
                }
                const uint8_t* p = frame.pixel(x, y);
                outside_not_background += p[0] != 255 || p[1] != 255 || p[2] != 255 || p[3] != 255;
            }
        }
        EXPECT_EQ(outside_not_background, 0) << c.what;
        if (c.areas > 0) EXPECT_LT(inside, view.width * view.height / 2) << c.what;
    }
    Renderer renderer;
    OffscreenTarget target(view.width, view.height);
    // The outlined cube takes the width of the lines drawn before it, here wider than its margin.
    camera.position = cases[0].eye;
    camera.direction = normalized(Vec3{-cases[0].eye.x, -cases[0].eye.y, -cases[0].eye.z}, {0, 0, -1});
    auto wide = std::make_unique<Group>();
    wide->batched = true;
    Polyline& line = wide->add<Polyline>();
    line.nodes = {{0.8, 0.8, 0}, {0.85, 0.8, 0}};
    line.width = 20;
    works_layer->set_child(groups.size(), std::move(wide));
    renderer.render(root, camera, view, {1, 1, 1, 1});
    EXPECT_EQ(renderer.last_content_areas(), std::vector<ScreenRect>{whole_view}) << "a wide outline";
    root.visible = false;
    renderer.render(root, camera, view, {1, 1, 1, 1});
    EXPECT_TRUE(renderer.last_content_areas().empty()) << "nothing shown";
}

// A frame cleared only within its content areas, over another picture, shows there what a frame
// cleared whole shows: colour and depth are cleared there. A target that is not the bound one
// clears nothing, and the frame then clears all.
TEST_F(PartialFrames, AFrameClearedWithinItsContentAreasShowsThereWhatAWholeClearShows) {
    constexpr Viewport view{200, 200};
    const Color white{1, 1, 1, 1};
    const auto look_from = [&](const Vec3& eye) {
        camera.position = eye;
        camera.direction = normalized(Vec3{-eye.x, -eye.y, -eye.z}, {0, 0, -1});
    };
    OffscreenTarget target(view.width, view.height, OffscreenTarget::automatic_samples,
                           OffscreenTarget::Clearing::in_parts);
    const Vec3 far{0.3, -0.4, 9};  // the scene and the sprite apart
    look_from(far);
    Renderer whole;
    whole.render(root, camera, view, white);
    const RgbaImage expected = target.read();
    const std::vector<ScreenRect> areas = whole.last_content_areas();
    ASSERT_EQ(areas.size(), 2u);
    const auto inside = [&](int x, int y) {
        const int gl_y = view.height - 1 - y;  // read() counts rows from the top
        return std::any_of(areas.begin(), areas.end(),
                           [&](const ScreenRect& a) { return a.x0 <= x && x < a.x1 && a.y0 <= gl_y && gl_y < a.y1; });
    };
    for (const bool bound : {true, false}) {
        target.bind();
        look_from({0.1, -0.1, 2.2});  // nearer than anything the far view draws, all over it
        Renderer().render(root, camera, view, {0, 0, 0, 1});
        look_from(far);
        Renderer clearing;
        clearing.set_keep_images(false);
        int clears = 0;
        clearing.set_content_clear([&](const std::vector<ScreenRect>& a, const Color& background) {
            ++clears;
            return target.clear_areas(a, background);
        });
        std::optional<OffscreenTarget> other;
        if (!bound) other.emplace(view.width, view.height);
        clearing.render(root, camera, view, white);
        EXPECT_EQ(clears, 1);
        const RgbaImage frame = other ? other->read() : target.read();
        long long apart_inside = 0, apart_outside = 0;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                (inside(x, y) ? apart_inside : apart_outside) +=
                    std::memcmp(frame.pixel(x, y), expected.pixel(x, y), 4) != 0;
        EXPECT_EQ(apart_inside, 0) << bound;
        if (bound) {
            EXPECT_GT(apart_outside, 0) << "the picture before stays outside";
        } else {
            EXPECT_EQ(apart_outside, 0) << "cleared whole";
        }
    }
}

// Where two batches' lines lie at the same depth the later one's show in a whole frame; an edit
// of the earlier one must not bring it in front where the frame is drawn again.
TEST(PartialFrame, LeavesTiesAtEqualDepthToTheLaterBatch) {
    constexpr Viewport view{120, 120};
    HeadlessContext context;
    Renderer renderer;
    Camera camera;
    camera.position = {0, 0, 4};
    camera.direction = {0, 0, -1};
    Group root;
    const auto line = [](Group& group, const Color& colour) {
        Polyline& l = group.add<Polyline>();
        l.nodes = {{-0.8, -0.3, 0}, {0.8, 0.4, 0}};
        l.width = 3;
        l.color = colour;
    };
    Group& earlier = root.add<Group>();
    earlier.batched = true;
    line(earlier, {0, 0.5f, 0, 1});
    Group& later = root.add<Group>();
    later.batched = true;
    line(later, {0, 0, 0, 1});
    Group& other = root.add<Group>();  // unchanged after the edited one
    other.batched = true;
    line(other, {0, 0, 0, 1});

    OffscreenTarget kept_target(view.width, view.height);
    for (int frame = 0; frame < 5; ++frame) {
        if (frame >= 2) {  // the earlier line's colour edited again and again
            earlier.clear();
            line(earlier, {0, 0.5f + 0.1f * static_cast<float>(frame), 0, 1});
            earlier.touch();
        }
        kept_target.bind();
        renderer.render(root, camera, view, {1, 1, 1, 1});
        const RgbaImage kept = kept_target.read();
        Renderer fresh;
        OffscreenTarget target(view.width, view.height);
        fresh.render(root, camera, view, {1, 1, 1, 1});
        EXPECT_EQ(bytes_apart(kept, target.read()), 0) << "frame " << frame;
    }
    EXPECT_LT(renderer.last_drawn_pixels(), view.width * view.height);
}

// The batches below a layer drawn as one batch, each cached on its own, look as the one batch
// of all their things: where lines of two looks lie on one another, the look that came later in
// the layer as a whole shows, and outlined solids take the width of the lines before the layer.
TEST(LayerDrawnAsOneBatch, LooksAsItsSingleBatch) {
    constexpr Viewport view{160, 160};
    HeadlessContext context;
    Camera camera;
    camera.style = CameraStyle::orthogonal;
    camera.position = {0, 0, 10};
    camera.focal_length = 15;  // 2 x 2 metres
    const auto line = [](Group& g, double x0, double x1, double y, const Color& colour, float width,
                         uint16_t stipple = 0xFFFF) {
        Polyline& l = g.add<Polyline>();
        l.nodes = {{x0, y, 0}, {x1, y, 0}};
        l.color = colour;
        l.width = width;
        l.stipple = stipple;
    };
    const Color green{0, 0.5f, 0, 1}, red{1, 0, 0, 1}, black{0, 0, 0, 1}, grey{0.5f, 0.5f, 0.5f, 0.5f};
    const MaterialRef outline = material({0.2f, 0.2f, 0.8f, 1}, Blending::opaque, PolygonMode::lines);
    const MaterialRef glass = material({0.2f, 0.4f, 1, 0.35f}, Blending::transparency);
    // Three groups as the works painter makes them: the dashes of the first and last lie on the
    // line of the middle one, whose look comes later in the layer than theirs.
    const auto fill = [&](Group& g, int which) {
        switch (which) {
            case 0:
                line(g, -0.8, 0, 0, green, 1, 0x0F0F);
                line(g, -0.8, 0.8, 0.5, red, 5);
                break;
            case 1: {
                line(g, -0.8, 0.8, 0, black, 3);
                Cube& c = g.add<Cube>();
                c.material = outline;
                c.size = {0.4, 0.4, 0.4};
                c.position = {0, -0.5, 0};
                break;
            }
            default: {
                line(g, 0, 0.8, 0, green, 1, 0x0F0F);
                line(g, -0.8, 0.8, -0.2, grey, 2);
                Cone& cone = g.add<Cone>();
                cone.material = glass;
                cone.scale = {0.3, 0.3, 0.3};
                cone.position = {0.4, 0.3, 0.2};
            }
        }
    };
    const auto picture = [&](Group& root) {
        Renderer renderer;
        OffscreenTarget target(view.width, view.height);
        renderer.render(root, camera, view, {1, 1, 1, 1});
        return target.read();
    };
    Group single;
    Group& batch = single.add<Group>();
    batch.batched = true;
    for (int i = 0; i < 3; ++i) fill(batch.add<Group>(), i);
    Group layered;
    Group& layer = layered.add<Group>();
    std::vector<Group*> groups;
    for (int i = 0; i < 3; ++i) {
        Group& g = layer.add<Group>();
        g.batched = true;
        fill(g, i);
        groups.push_back(&g);
    }
    const RgbaImage one_batch = picture(single);
    EXPECT_GT(bytes_apart(picture(layered), one_batch), 0) << "the groups' own order differs";
    layer.drawn_as_one_batch = true;
    EXPECT_EQ(bytes_apart(picture(layered), one_batch), 0);

    // Frames drawn again over the kept ones after an edit of one group keep that order: the
    // edited dashes stay under the later group's line, the edited line over the dashes before it.
    Renderer kept_renderer;
    OffscreenTarget kept_target(view.width, view.height);  // the same framebuffer frame after frame
    const struct {
        const char* what;
        std::size_t group;
        int fill;
    } edits[] = {
        {"first frame", 3, 0},
        {"the first group filled again", 0, 0},
        {"and again", 0, 0},
        {"the middle group filled again", 1, 1},
        {"the last group filled again", 2, 2},
        {"the first group's dashes moved onto the grey line", 0, 2},
        {"and back", 0, 0},
    };
    for (const auto& edit : edits) {
        if (edit.group < 3) {
            Group& g = *groups[edit.group];
            g.clear();
            fill(g, edit.fill);
            g.touch();
        }
        kept_target.bind();
        kept_renderer.render(layered, camera, view, {1, 1, 1, 1});
        const RgbaImage kept = kept_target.read();
        EXPECT_EQ(bytes_apart(kept, picture(layered)), 0) << edit.what;
    }
    EXPECT_LT(kept_renderer.last_drawn_pixels(), view.width * view.height);
}

// The batches after an edited one are merged from an image only where that gives the depths
// stored: on the software rasterizer the tests run on, it must.
TEST(PartialFrame, MergesTheBatchesAfterTheEditedOneOnTheTestContext) {
    HeadlessContext context;
    ImageMerger merger;
    EXPECT_TRUE(merger.usable());
}

}  // namespace
}  // namespace scene
