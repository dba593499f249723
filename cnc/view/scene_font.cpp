#include "cnc/view/scene_font.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/qt/qt_bitmap_font.h"

SceneFont::SceneFont(QString family, QString characters, bool bold)
    : _family(std::move(family)), _characters(std::move(characters)), _bold(bold) {}

namespace {

// Fonts already rasterised, the latest first. Every picture of an export run makes a new view
// with the same fonts, and rasterising them anew cost more than drawing its panel.
struct Rasterised {
    QString family, characters;
    bool bold;
    int points;
    scene::BitmapFont font;
};
constexpr std::size_t kept_fonts = 6;

std::vector<Rasterised>& rasterised() {
    static std::vector<Rasterised> fonts;
    return fonts;
}

}  // namespace

void SceneFont::set_size_points(int points) {
    // A size beyond this would only make a huge atlas of glyphs nobody can read anyway.
    points = std::clamp(points, 1, 400);
    if (points == _points) return;
    _points = points;
    if (_handed_out) rasterise();
}

scene::BitmapFont& SceneFont::font() {
    if (!_handed_out) {
        _handed_out = true;
        if (_points > 0) rasterise();
    }
    return _font;
}

void SceneFont::rasterise() {
    const int points = _points;
    std::vector<Rasterised>& fonts = rasterised();
    const auto same = std::find_if(fonts.begin(), fonts.end(), [&](const Rasterised& r) {
        return r.points == points && r.bold == _bold && r.family == _family && r.characters == _characters;
    });
    if (same != fonts.end()) {
        std::rotate(fonts.begin(), same, same + 1);
    } else {
        QFont font(_family);
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
        font.setBold(_bold);
        font.setStyleHint(QFont::SansSerif);
        Rasterised made{_family, _characters, _bold, points, {}};
        scene::fill_bitmap_font(made.font, font, _characters);
        if (fonts.size() == kept_fonts) fonts.pop_back();
        fonts.insert(fonts.begin(), std::move(made));
    }
    // The copy keeps the revision: the same glyphs, so a renderer that has them needs no upload.
    _font = fonts.front().font;
}
