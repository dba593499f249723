#include "cnc/view/scene_font.h"

#include <QFont>

#include <algorithm>
#include <cmath>

#include "platform/scene/qt/qt_bitmap_font.h"

SceneFont::SceneFont(QString family, QString characters, bool bold)
    : _family(std::move(family)), _characters(std::move(characters)), _bold(bold) {}

void SceneFont::set_size_points(int points) {
    // A size beyond this would only make a huge atlas of glyphs nobody can read anyway.
    points = std::clamp(points, 1, 400);
    if (points == _points) return;
    _points = points;
    QFont font(_family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    font.setBold(_bold);
    font.setStyleHint(QFont::SansSerif);
    scene::fill_bitmap_font(_font, font, _characters);
}
