#pragma once
// The pictures of the context help: one icon (48 x 48) per dialog kind and, per hundred of Tags,
// a list of pictures (250 x 250) of what each value means on a panel; the picture of a Tag is
// its number within its hundred. Our own SVG drawings, compiled into the program.
#include <QImage>
#include <map>
#include <string_view>
#include <utility>

class TImagesDescription {
public:
    struct PictureList {
        std::string_view name;  // "list_drill"
        int first_tag;          // 300
    };

    TImagesDescription();

    // The list of the Tag's hundred (0 to 1099); none outside.
    static const PictureList* list_for_tag(int tag);
    // A null image for a kind outside 0 to 6 or a picture the list lacks.
    QImage form_typ(int kind) const;
    QImage picture(const PictureList& list, int index) const;

private:
    QImage render(std::string_view list, int index, int size) const;

    mutable std::map<std::pair<std::string_view, int>, QImage> _cache;
};

// The one instance, made on first use.
TImagesDescription& images_description();
