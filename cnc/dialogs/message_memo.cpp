#include "cnc/dialogs/message_memo.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "base/ui/qt_toolkit_binding.h"
#include "base/ui/screen_fit.h"

namespace {

// The width of the line as the memo shows it, tabs to the memo's tab stops.
int line_width(const QPlainTextEdit& memo, const QString& line) {
    const QFontMetricsF metrics(memo.font());
    const qreal tab = memo.tabStopDistance();
    qreal x = 0;
    for (const QChar c : line) x = c == '\t' ? (std::floor(x / tab) + 1) * tab : x + metrics.horizontalAdvance(c);
    return static_cast<int>(std::ceil(x));
}

// The memo's size for its whole text.
QSize text_size(const QPlainTextEdit& memo) {
    const QStringList lines = memo.toPlainText().split('\n');
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, line_width(memo, line));
    const int margins = 2 * (static_cast<int>(std::ceil(memo.document()->documentMargin())) + memo.frameWidth());
    // Half a line to spare: the memo shows only whole lines without its scroll bar.
    const int line = memo.fontMetrics().lineSpacing();
    const QSize text(widest + margins + memo.cursorWidth() + 4,
                     static_cast<int>(lines.size()) * line + line / 2 + margins);
    return text;
}

// Within the largest size, with room for the scroll bars that the text then needs.
QSize bounded_text_size(const QPlainTextEdit& memo, const QSize& text, const QSize& largest) {
    QSize size = text.boundedTo(largest);
    const int bar = memo.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (text.width() > size.width()) size.rheight() = std::min(largest.height(), size.height() + bar);
    if (text.height() > size.height()) size.rwidth() = std::min(largest.width(), size.width() + bar);
    return size;
}

}  // namespace

QPlainTextEdit* new_message_memo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName("MeInfos");
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setTabStopDistance(memo->fontMetrics().horizontalAdvance(' ') * 8);
    return memo;
}

QLabel* new_message_icon(QWidget* parent, QStyle::StandardPixmap kind) {
    auto* icon = new QLabel(parent);
    icon->setObjectName("ImIcon");
    const int side = parent->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(parent->style()->standardIcon(kind).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return icon;
}

void set_memo_text(QPlainTextEdit* memo, const std::string& text) {
    memo->setPlainText(QString::fromStdString(text).replace("\r\n", "\n").replace('\r', '\n'));
    QWidget* window = memo->window();
    // At most two thirds of the screen's height: a long list scrolls in a window of its own size.
    QSize largest(1200, 800);
    if (const QScreen* screen = window->screen()) {
        const QSize room = screen->availableGeometry().size().shrunkBy(ui::frame_allowance(window));
        largest = QSize(room.width() - (window->sizeHint().width() - memo->sizeHint().width()), room.height() * 2 / 3);
    }
    const QSize text_whole = text_size(*memo);
    const QSize wanted = bounded_text_size(*memo, text_whole, largest);
    // A text shown whole has no use for scroll bars (which, shown once while the window opens,
    // would also take the room the text was given).
    const Qt::ScrollBarPolicy bars = wanted == text_whole ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    memo->setVerticalScrollBarPolicy(bars);
    memo->setHorizontalScrollBarPolicy(bars);
    memo->setMinimumSize(std::min(wanted.width(), 320), std::min(wanted.height(), 3 * memo->fontMetrics().lineSpacing()));
    // The layouts keep the memo's former least size until they are worked out again.
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    const QSize chrome = window->sizeHint() - memo->sizeHint();
    window->resize((wanted + chrome).expandedTo(window->minimumSizeHint()));
}

void make_message_window(QDialog* window, const char* title) {
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint);
    // Owned by the window it goes over (the host's main window when no modal window is open).
    if (QWidget* owner = ui::dialog_owner(); owner && !window->parentWidget())
        window->setParent(owner, window->windowFlags());
}
