/*
 * A tooltip-style window drawn as a rounded body with a triangular stem pointing up at a screen
 * point. Each setter stores its value only when it differs, then repaints or rebuilds the labels
 * through update_content, which also re-places the window while it shows. show_at records the tip,
 * installs an application-wide event filter and starts the hide timer; hide_balloon hides the
 * window, stops the timer and removes the filter. place and paintEvent both work from _tip: one
 * moves the window, the other draws the stem at the tip relative to the window.
 */
#include "base/ui/balloon_hint.h"

#include <QApplication>
#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

namespace {

constexpr int stem_height = 12;
constexpr int stem_width = 16;
constexpr int stem_inset = 24;  // from the body's left edge to the stem's middle
constexpr int corner_radius = 6;
constexpr int max_text_width = 380;

// bhNoIcon and any unlisted value give SP_CustomBase, which update_content takes as "no icon".
QStyle::StandardPixmap standard_icon(THintIcon icon) {
    switch (icon) {
        case bhInfoIcon: return QStyle::SP_MessageBoxInformation;
        case bhWarningIcon: return QStyle::SP_MessageBoxWarning;
        case bhErrorIcon: return QStyle::SP_MessageBoxCritical;
        default: return QStyle::SP_CustomBase;
    }
}

// Stores a different value; whether it was different.
template <class T>
bool change(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Keys, activation changes and frame clicks always hide the balloon. In-window mouse buttons and
// the wheel hide it only when hide_on_mouse is set, and mouse moves never do.
bool hides_balloon(QEvent::Type type, bool hide_on_mouse) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationStateChange:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return hide_on_mouse;
        default:
            return false;
    }
}

}  // namespace

// Takes the default colours from the tooltip palette as it is at construction.
TBalloonHint::TBalloonHint(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      _bkgndColor(QToolTip::palette().color(QPalette::ToolTipBase)),
      _textColor(QToolTip::palette().color(QPalette::ToolTipText)),
      _icon_label(new QLabel(this)),
      _title_label(new QLabel(this)),
      _text_label(new QLabel(this)),
      _close(new QToolButton(this)) {
    setObjectName("balloon_hint");
    // The translucent background leaves everything outside the painted body and stem see-through;
    // without it the strip beside the stem would be filled.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Single shot: the timeout hides the balloon once per show_at.
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &TBalloonHint::hide_balloon);

    QFont bold = _title_label->font();
    bold.setBold(true);
    _title_label->setFont(bold);
    _title_label->setObjectName("balloon_title");
    _text_label->setObjectName("balloon_text");
    _text_label->setWordWrap(true);
    _text_label->setTextFormat(Qt::PlainText);
    _text_label->setMaximumWidth(max_text_width);
    _close->setObjectName("balloon_close");
    _close->setText(QStringLiteral("\u00D7"));
    _close->setAutoRaise(true);
    connect(_close, &QToolButton::clicked, this, &TBalloonHint::hide_balloon);

    auto* grid = new QGridLayout(this);
    // The extra stem_height on top keeps the labels below the strip that body() cuts off for the
    // stem.
    grid->setContentsMargins(10, 8 + stem_height, 6, 10);
    grid->setHorizontalSpacing(6);
    grid->addWidget(_icon_label, 0, 0);
    grid->addWidget(_title_label, 0, 1);
    grid->addWidget(_close, 0, 2, Qt::AlignTop);
    grid->addWidget(_text_label, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // A fixed-size constraint makes the window take the layout's size hint, so adjustSize follows
    // the text.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    update_content();
}

TBalloonHint::~TBalloonHint() {
    // Removes the application filter only if show_at installed it and the application still
    // exists.
    if (_filtering && qApp) qApp->removeEventFilter(this);
}

void TBalloonHint::set_bkgndColor(const QColor& color) {
    if (change(_bkgndColor, color)) update();
}
void TBalloonHint::set_textColor(const QColor& color) {
    if (change(_textColor, color)) update_content();
}
void TBalloonHint::set_text(const QString& text) {
    if (change(_text, text)) update_content();
}
void TBalloonHint::set_title(const QString& title) {
    if (change(_title, title)) update_content();
}
void TBalloonHint::set_icon(THintIcon icon) {
    if (change(_icon, icon)) update_content();
}

void TBalloonHint::update_content() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, _textColor);
    p.setColor(QPalette::ButtonText, _textColor);
    setPalette(p);
    _title_label->setText(_title);
    _title_label->setVisible(!_title.isEmpty());
    _text_label->setText(_text);
    const QStyle::StandardPixmap icon = standard_icon(_icon);
    _icon_label->setVisible(icon != QStyle::SP_CustomBase);
    if (icon != QStyle::SP_CustomBase) _icon_label->setPixmap(style()->standardIcon(icon).pixmap(16, 16));
    adjustSize();
    if (isVisible()) place();
    update();
}

void TBalloonHint::show_at(const QPoint& screen_point) {
    _tip = screen_point;
    if (!_filtering && qApp) {
        qApp->installEventFilter(this);
        _filtering = true;
    }
    // An interval of 0 leaves the timer stopped, so the balloon then only hides on events. Each
    // show_at restarts the countdown.
    if (_hideInterval != 0) _timer.start(_hideInterval);
    // The size must be current before place, which uses width() to keep the body on screen.
    adjustSize();
    place();
    show();
    raise();
}

void TBalloonHint::hide_balloon() {
    hide();
    _timer.stop();
    if (_filtering && qApp) qApp->removeEventFilter(this);
    _filtering = false;
}

void TBalloonHint::place() {
    // The stem leaves the body's top edge near its left end and points up at the tip; a body
    // that would leave the screen at the right is moved left, the stem stays on the tip.
    QPoint origin(_tip.x() - stem_inset, _tip.y());
    if (const QScreen* screen = QGuiApplication::screenAt(_tip)) {
        const QRect area = screen->availableGeometry();
        // Keeps the body inside the screen's available area. Example: area 0…1919, width 300, tip
        // x 1900: origin 1876 is cut to 1919 − 300 = 1619. A window wider than the area starts at
        // its left edge.
        origin.setX(std::max(area.left(), std::min(origin.x(), area.right() - width())));
    }
    move(origin);
}

// The one-pixel inset at right and bottom keeps the 1-pixel outline inside the widget.
QRect TBalloonHint::body() const { return rect().adjusted(0, stem_height, -1, -1); }

bool TBalloonHint::eventFilter(QObject*, QEvent* event) {
    if (isVisible() && hides_balloon(event->type(), _hideOnMouse)) hide_balloon();
    // Returning false lets every event reach its receiver.
    return false;  // the balloon only watches
}

void TBalloonHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect b = body();
    // The tip's x in window coordinates, clamped so the stem stays off the rounded corners. It
    // equals stem_inset (24) unless place shifted the body; a body moved 20 pixels left puts it at
    // 44.
    const int stem_x = std::clamp(_tip.x() - x(), corner_radius + stem_width / 2, width() - corner_radius - stem_width / 2);
    QPainterPath shape;
    shape.addRoundedRect(b, corner_radius, corner_radius);
    QPainterPath stem;
    // The base starts one pixel inside the body, so the union overlaps the body's top edge instead
    // of only touching it.
    stem.moveTo(stem_x - stem_width / 2, b.top() + 1);
    stem.lineTo(stem_x, 0);
    stem.lineTo(stem_x + stem_width / 2, b.top() + 1);
    stem.closeSubpath();
    shape = shape.united(stem);
    // The outline uses the text colour; the fill uses the background colour.
    painter.setPen(QPen(_textColor, 1));
    painter.setBrush(_bkgndColor);
    painter.drawPath(shape);
}
