/*
 * Produces a toolbar icon from a bitmap name. If a valid SVG exists under that resource name, it
 * is rendered to pixmaps at five sizes. Otherwise a rounded tile is painted with the name's
 * initials, in a hue hashed from the name, lightened for a switch that is off. Any trailing ON or
 * OFF word is dropped before the colour and initials are worked out.
 */
#include "platform/host/gui/button_icon.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QSvgRenderer>

namespace host {
namespace {

// The name without its switch suffix, split into words.
QStringList words_of(const std::string& bitmap) {
    // Empty pieces are skipped, so "__Cut__ON" leaves just the word "Cut".
    QStringList words = QString::fromStdString(bitmap).split('_', Qt::SkipEmptyParts);
    if (!words.isEmpty() && (words.back().compare("ON", Qt::CaseInsensitive) == 0 ||
                             words.back().compare("OFF", Qt::CaseInsensitive) == 0))
        words.removeLast();
    return words;
}

QString initials_of(const QStringList& words) {
    // A single word gives its first two letters as they stand ("Drill" gives "Dr"); several give
    // the upper-cased initials of the first three ("edge_band_cut_list" gives "EBC").
    if (words.size() == 1) return words.front().left(2);
    QString initials;
    for (const QString& word : words)
        if (initials.size() < 3) initials += word.front().toUpper();
    return initials;
}

// The same colour for the same name in every run.
QColor colour_of(const QStringList& words) {
    uint32_t hash = 2166136261u;
    // Multiply-and-xor hash over the lower-cased joined words, so "Cut" and "cut" share a hue,
    // which is the hash modulo 360.
    for (QChar c : words.join('_').toLower()) hash = (hash ^ c.unicode()) * 16777619u;
    return QColor::fromHsv(static_cast<int>(hash % 360), 150, 170);
}

QIcon drawn_icon(QSvgRenderer& drawing) {
    QIcon icon;
    // Each size is rendered on its own, so the icon can pick a sharp pixmap for any toolbar size.
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawing.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon tile_icon(const std::string& bitmap) {
    const QStringList words = words_of(bitmap);
    QColor colour = colour_of(words);
    // Only an explicit false, from an _OFF name, lightens the tile; plain buttons and _ON switches
    // keep the full colour.
    if (switch_state(bitmap) == false) colour = colour.lighter(160);
    QPixmap tile(32, 32);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    QFont font = painter.font();
    font.setBold(true);
    const QString initials = initials_of(words);
    // Three initials get a smaller font so they fit the 32-pixel tile.
    font.setPixelSize(initials.size() > 2 ? 11 : 14);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile.rect(), Qt::AlignCenter, initials);
    painter.end();
    return QIcon(tile);
}

}  // namespace

std::optional<bool> switch_state(const std::string& bitmap) {
    const QString name = QString::fromStdString(bitmap);
    if (name.endsWith("_ON", Qt::CaseInsensitive)) return true;
    if (name.endsWith("_OFF", Qt::CaseInsensitive)) return false;
    return std::nullopt;
}

QIcon button_icon(const std::string& bitmap) {
    const QString drawing_path = ":/toolbar_bitmaps/" + QString::fromStdString(bitmap) + ".svg";
    if (QFile::exists(drawing_path)) {
        QSvgRenderer drawing(drawing_path);
        if (drawing.isValid()) return drawn_icon(drawing);
    }
    return tile_icon(bitmap);
}

}  // namespace host
