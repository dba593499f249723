/*
 * Builds the thirteen materials of the 3-D view and adds them to a material library in a fixed
 * order. Three small helpers each take a Material by value, set one group of fields and return it,
 * so a material is written as one nested call: make sets the name and front colours, with_back
 * adds back colours, and drawn sets blending and polygon mode. The header's board_material_index 9
 * and transparent_material_index 12 are positions in this order, counting adds from zero, so a new
 * material must go after the last one or those constants must move.
 */
#include "cnc/view/scene_materials.h"

namespace {

using scene::Blending;
using scene::Color;
using scene::FaceColors;
using scene::Material;
using scene::PolygonMode;

// Maps a 0–255 channel to 0–1; for example, n255(51) is 0.2.
constexpr float n255(int n) { return static_cast<float>(n) / 255.0f; }
constexpr Color grey(int n, float alpha = 1) { return {n255(n), n255(n), n255(n), alpha}; }

// Sets each of the four face colours to c.
FaceColors all(const Color& c) { return {c, c, c, c}; }

// Every field other than the name and front colours keeps the Material default.
Material make(const char* name, const FaceColors& front) {
    Material m;
    m.name = name;
    m.front = front;
    return m;
}

Material with_back(Material m, const FaceColors& back) {
    m.has_back = true;
    m.back = back;
    return m;
}

// Without a mode argument, the material is drawn filled.
Material drawn(Material m, Blending blending, PolygonMode mode = PolygonMode::fill) {
    m.blending = blending;
    m.polygon_mode = mode;
    return m;
}

}  // namespace

void fill_scene_materials(scene::MaterialLibrary& library) {
    // A default FaceColors is the base for the hand-built faces below, so only the fields they set
    // differ from the defaults.
    const FaceColors defaults;
    library.add(make("LibMatRed", all({1, 0, 0, 0})));
    {
        FaceColors back = defaults;
        // Only the back's emission is blue; the back's other colours stay at their defaults.
        back.emission = {0, 0, 1, 1};
        library.add(with_back(make("LibMatBlue", all({0, 0, 1, 0})), back));
    }
    library.add(make("LibMatGreen", all({0, 1, 0, 0})));
    library.add(with_back(make(mat_drill_exported, all(grey(50))), all(grey(50))));
    // Drawn as lines with modulate blending, and with no back colours.
    library.add(drawn(make("LibMatBorNoExportCNC", all(grey(100))), Blending::modulate, PolygonMode::lines));
    {
        // Works out to (0.2, 0.2, 1, 1).
        const Color light_blue{n255(51), n255(51), 1, 1};
        FaceColors front = defaults;
        front.ambient = light_blue;
        // The chained assignment gives emission and specular the same opaque blue.
        front.emission = front.specular = {0, 0, 1, 1};
        FaceColors back = defaults;
        back.ambient = light_blue;
        back.emission = back.specular = {0, 0, 1, 1};
        library.add(with_back(make("LibMatNoSelKierunek", front), back));
    }
    library.add(make(mat_focused, all({0, 0, 1, 1})));
    // The alpha is 0.1, and n255(100) is about 0.39.
    library.add(make("LibMatCutExpCNC", all({n255(100), 1, n255(100), 0.1f})));
    {
        // The front is grey 200 at half alpha with a half-alpha black emission, while the back is
        // opaque grey 200.
        FaceColors front = all(grey(200, 0.5f));
        front.emission = {0, 0, 0, 0.5f};
        library.add(drawn(with_back(make(mat_not_exported, front), all(grey(200))), Blending::transparency,
                          PolygonMode::points));
    }
    // Index 9, the board: the front has alpha 0.1 and the back has alpha 0.3, drawn filled with
    // transparency.
    library.add(drawn(with_back(make(mat_board, all({n255(200), n255(110), 0, 0.1f})),
                                all({n255(200), n255(110), 0, 0.3f})),
                      Blending::transparency));
    {
        FaceColors front = defaults;
        front.ambient = front.specular = grey(200);
        front.diffuse = grey(200, 0.5f);
        FaceColors back = defaults;
        back.ambient = back.emission = back.specular = grey(200);
        library.add(drawn(with_back(make("LibMaterialTestSzarego___", front), back), Blending::transparency,
                          PolygonMode::points));
    }
    {
        FaceColors front = defaults;
        front.ambient = front.emission = {0, n255(200), 0, 0.5f};
        front.diffuse = grey(200, 0.5f);
        library.add(drawn(make(mat_direction, front), Blending::transparency));
    }
    // Index 12: every colour on both faces is (0, 0, 0, 0).
    library.add(drawn(with_back(make(mat_transparent, all({0, 0, 0, 0})), all({0, 0, 0, 0})),
                      Blending::transparency));
}
