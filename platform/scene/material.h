#pragma once
// Materials of solid objects, looked up by name in a library. A line object takes its colour
// from its own field; where a caller draws a line "in a material", it takes the material's front
// ambient colour.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/color.h"

namespace scene {

enum class Blending {
    opaque,
    transparency,  // blended over what lies behind, by the diffuse opacity
    modulate,      // multiplies what lies behind
};

enum class PolygonMode { fill, lines, points };

struct FaceColors {
    // The defaults are the usual ones of a lit scene: grey ambient and diffuse, no glow.
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    Color diffuse{0.8f, 0.8f, 0.8f, 1};
    Color emission{0, 0, 0, 1};
    Color specular{0, 0, 0, 1};
};

struct Material {
    std::string name;
    FaceColors front;
    // Back faces take the front colours unless has_back is set.
    bool has_back = false;
    FaceColors back;
    Blending blending = Blending::opaque;
    PolygonMode polygon_mode = PolygonMode::fill;
};

// Solids share their material; a solid without one is drawn in default_material().
using MaterialRef = std::shared_ptr<const Material>;

// The grey material of a solid that was given none.
const MaterialRef& default_material();
// The same drawn as points only.
const MaterialRef& default_points_material();

class MaterialLibrary {
public:
    // Appends the material; its name is how it is found again.
    MaterialRef add(Material material);
    // The first material of that name; nil when there is none.
    MaterialRef find(const std::string& name) const;
    int size() const { return static_cast<int>(_items.size()); }
    const MaterialRef& at(int index) const { return _items.at(static_cast<std::size_t>(index)); }

private:
    std::vector<MaterialRef> _items;
};

}  // namespace scene
