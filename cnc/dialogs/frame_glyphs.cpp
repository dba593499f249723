/*
 * Paints the small work-frame pictures with QPainter onto transparent square pixmaps. The activity
 * icon is a 16-pixel tick or cross. The corner and side glyphs are 24-pixel board sketches, marked
 * with a dot or a face. Both 24-pixel glyphs share one board rectangle, so they line up.
 */
#include "cnc/dialogs/frame_glyphs.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int glyph = 24;
// The half-pixel offsets put the 1-pixel outline on pixel centres, which keeps it crisp under
// antialiasing. The board spans x 4.5 to 19.5 and y 6.5 to 17.5.
const QRectF board(4.5, 6.5, 15, 11);

QPixmap blank(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap true_false_picture(bool active) {
    QPixmap pixmap = blank(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(active ? QColor(0x2e, 0x9e, 0x3a) : QColor(0x90, 0x90, 0x90), 2.5, Qt::SolidLine, Qt::RoundCap));
    if (active) {
        p.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
    } else {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return pixmap;
}

QIcon corner_glyph(TCorner corner, bool selected) {
    QPixmap pixmap = blank(glyph);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0xe8, 0xd8, 0xb8));
    p.drawRect(board);
    // Right corners (aRB, aRT) take the right edge and top corners (aRT, aLT) the top edge; e.g.
    // aRT lands at (19.5, 6.5). Any other corner falls back to left and bottom.
    const QPointF at(corner == aRB || corner == aRT ? board.right() : board.left(),
                     corner == aRT || corner == aLT ? board.top() : board.bottom());
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? QColor(0xd0, 0x20, 0x20) : QColor(0x80, 0x80, 0x80));
    p.drawEllipse(at, selected ? 4.0 : 3.0, selected ? 4.0 : 3.0);
    return QIcon(pixmap);
}

QIcon side_glyph(TSide side) {
    QPixmap pixmap = blank(glyph);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face(0xd0, 0x20, 0x20);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(side == Side0 ? face : QColor(0xe8, 0xd8, 0xb8));
    // Side5 overrides the fill with a hatched brush of the face colour, so it differs from the
    // solid fill of Side0.
    if (side == Side5) p.setBrush(QBrush(face, Qt::BDiagPattern));
    p.drawRect(board);
    p.setPen(QPen(face, 3.5, Qt::SolidLine, Qt::FlatCap));
    switch (side) {
    case Side1:
        p.drawLine(board.topLeft(), board.bottomLeft());
        break;
    case Side2:
        p.drawLine(board.bottomLeft(), board.bottomRight());
        break;
    case Side3:
        p.drawLine(board.topRight(), board.bottomRight());
        break;
    case Side4:
        p.drawLine(board.topLeft(), board.topRight());
        break;
    // Side0 and Side5 draw no edge line; only their fill marks them.
    default:
        break;
    }
    return QIcon(pixmap);
}
