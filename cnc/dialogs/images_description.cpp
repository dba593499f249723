/*
 * Renders the SVG help pictures of the compiled-in description_images resources at fixed sizes and
 * caches the results. A Tag maps to its picture list by its hundred. Dialog kind icons come from
 * their own list at 48 pixels and help pictures at 250 pixels. The resources are registered once,
 * when the images_description singleton is first built.
 */
#include "cnc/dialogs/images_description.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

#include "cnc/dialogs/help_keys.h"

namespace {

constexpr std::string_view form_typ_list = "images_form_typ";

// The index equals tag / 100, so the entries must follow the hundreds of help_keys.h; e.g. Tag 306
// picks list_drill.
constexpr std::array<TImagesDescription::PictureList, 11> lists{{
    {"list_sides", 0},
    {"list_work", 100},
    {"list_group", 200},
    {"list_drill", 300},
    {"list_cut", 400},
    {"list_seria_group", 500},
    {"list_seria_drill", 600},
    {"list_seria_cut", 700},
    {"list_arc", 800},
    {"list_bez", 900},
    {"list_one_outline", 1000},
}};

}  // namespace

// The resources of a static library are registered by hand (outside any namespace).
static void register_description_images() { Q_INIT_RESOURCE(description_images); }

TImagesDescription::TImagesDescription() { register_description_images(); }

TImagesDescription& images_description() {
    static TImagesDescription instance;
    return instance;
}

const TImagesDescription::PictureList* TImagesDescription::list_for_tag(int tag) {
    if (tag < 0) return nullptr;
    // Integer division: e.g. Tag 1001 gives 10, list_one_outline, and 1100 or more gives none.
    const auto hundred = static_cast<size_t>(tag / 100);
    return hundred < lists.size() ? &lists[hundred] : nullptr;
}

QImage TImagesDescription::form_typ(int kind) const {
    if (kind < 0 || kind >= help_form_kind_count) return {};
    return render(form_typ_list, kind, 48);
}

QImage TImagesDescription::picture(const PictureList& list, int index) const { return render(list.name, index, 250); }

QImage TImagesDescription::render(std::string_view list, int index, int size) const {
    const auto key = std::make_pair(list, index);
    // Missing files are cached too, as null images, so each list and index is looked up on disk
    // only once.
    if (const auto it = _cache.find(key); it != _cache.end()) return it->second;
    QImage image;
    const QString file = QString(":/description_images/%1/%2.svg").arg(QString::fromUtf8(list.data(), list.size())).arg(index);
    if (index >= 0 && QFile::exists(file)) {
        QSvgRenderer svg(file);
        image = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
    }
    _cache.emplace(key, image);
    return image;
}
