#pragma once
// A colour of the scene: red, green, blue and opacity, each from 0 to 1.

namespace scene {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace scene
