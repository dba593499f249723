#pragma once
// A bitmap font of the 3-D view: a family and a character set, rasterised again whenever another
// size is asked for.
#include <QString>

#include "platform/scene/bitmap_font.h"

class SceneFont {
public:
    SceneFont(QString family, QString characters, bool bold = false);

    // The size in points (at 96 pixels per inch), kept within 1 to 400. The glyphs are drawn
    // when the font is first asked for, and from then on at once, for the texts that hold it.
    void set_size_points(int points);
    int size_points() const { return _points; }
    scene::BitmapFont& font();

private:
    void rasterise();

    bool _handed_out = false;
    QString _family;
    QString _characters;
    bool _bold;
    int _points = 0;
    scene::BitmapFont _font;
};
