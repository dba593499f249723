/*
 * Shows the UI service's requests as Qt dialogs. A message box, a yes/no question or a file dialog
 * is built, made application modal over parent() and run with exec(). Qt's outcome is then mapped
 * back to the mr_ result codes. A box closed without one of its buttons maps to the answer that
 * changes nothing. new_message_box and new_question_box build boxes without showing them, so
 * screenshots and tests can use the same boxes. install_qt_ui registers a QtUi only when
 * windows_shown() says a person would see the windows.
 */
#include "platform/runtime/qt/qt_ui.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "platform/runtime/qt/file_filter.h"

namespace rt {
namespace {

// fromStdString reads the bytes as UTF-8.
QString text_of(const std::string& text) { return QString::fromStdString(text); }

// Stored messages end lines with LF CR, CR LF or CR alone; Qt's labels take LF.
QString message_text(const std::string& text) {
    QString out = text_of(text);
    // The order matters: "\n\r" and "\r\n" are replaced before a lone CR. Example: "a\n\rb"
    // becomes "a\nb"; replacing the CR first would give two line breaks.
    out.replace("\n\r", "\n").replace("\r\n", "\n").replace('\r', '\n');
    return out;
}

// An empty caption falls back to the application's display name.
QString title_of(const std::string& caption) {
    return caption.empty() ? QGuiApplication::applicationDisplayName() : text_of(caption);
}

// Stored folders and names use "\" as the separator.
QString file_path_text(const std::string& path) { return text_of(path).replace('\\', '/'); }

QMessageBox::StandardButtons buttons_of(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::ok: return QMessageBox::Ok;
        case MessageButtons::ok_cancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::yes_no: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::yes_no_cancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::Ok;
}

QMessageBox::Icon icon_of(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::none: return QMessageBox::NoIcon;
        case MessageIcon::information: return QMessageBox::Information;
        case MessageIcon::warning: return QMessageBox::Warning;
        case MessageIcon::error: return QMessageBox::Critical;
        case MessageIcon::question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The answer that changes nothing, for a box closed without one of its buttons.
int safe_result(MessageButtons buttons) {
    // A box whose only button is OK can only answer mr_ok. A Yes/No box answers mr_no. Every box
    // with a Cancel button answers mr_cancel.
    switch (buttons) {
        case MessageButtons::ok: return mr_ok;
        case MessageButtons::yes_no: return mr_no;
        default: return mr_cancel;
    }
}

std::unique_ptr<QMessageBox> new_box(const std::string& text, const QString& title, QMessageBox::Icon icon,
                                     QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(title);
    // Plain text, so characters that look like markup in a message show as written.
    box->setTextFormat(Qt::PlainText);
    box->setText(message_text(text));
    box->setIcon(icon);
    return box;
}

// At least wide enough to read as a window of its own, however short the text; a long text still
// wraps as the box decides. Once the box has its buttons: they rebuild nothing, its text would.
void keep_readable_width(QMessageBox& box) {
    // Adds a zero-height spacer, 48 average characters wide, as a new row spanning every column.
    // If the box's layout is not a grid, nothing is added.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(box.fontMetrics().averageCharWidth() * 48, 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// The question's buttons keep fixed places whatever the captions: both 150 pixels wide, 50 in
// from the left and the right side, below the text.
class QuestionBox : public QDialog {
public:
    static constexpr int button_width = 150;
    static constexpr int side_gap = 50;

    // The buttons belong to the dialog but to no layout; resizeEvent places them. Yes is the
    // default button, so Return answers yes. done() ends exec() with mr_yes or mr_no.
    QuestionBox(const YesNoRequest& request, QWidget* parent)
        : QDialog(parent),
          _yes(new QPushButton(text_of(request.yes_caption), this)),
          _no(new QPushButton(text_of(request.no_caption), this)) {
        setWindowModality(Qt::ApplicationModal);
        // An empty caption, so the title is the application's display name.
        setWindowTitle(title_of({}));
        _yes->setObjectName("yesButton");
        _no->setObjectName("noButton");
        _yes->setDefault(true);
        connect(_yes, &QPushButton::clicked, this, [this] { done(mr_yes); });
        connect(_no, &QPushButton::clicked, this, [this] { done(mr_no); });

        auto* icon = new QLabel(this);
        const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(icon_size));
        icon->setAlignment(Qt::AlignTop);
        auto* text = new QLabel(message_text(request.text), this);
        text->setObjectName("text");
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The label's width is fixed once, here, from text_width.
        text->setMinimumWidth(text_width(*text));

        auto* layout = new QHBoxLayout(this);
        layout->addWidget(icon);
        layout->addWidget(text, 1);
        // Room below the text for the buttons, which no layout places.
        const int button_height = std::max(_yes->sizeHint().height(), _no->sizeHint().height());
        QMargins margins = layout->contentsMargins();
        // Keeps the original bottom margin, which resizeEvent needs to find the reserved strip.
        _bottom_gap = margins.bottom();
        // Example: margin 11, buttons 30 high and spacing 6 give a bottom margin of 47, so the
        // text ends above the buttons.
        margins.setBottom(_bottom_gap + button_height + layout->spacing());
        layout->setContentsMargins(margins);
        // 2 * (50 + 150) = 400: Yes ends at 200 and No starts at width - 200, so the buttons never
        // overlap.
        setMinimumWidth(2 * (side_gap + button_width));
        adjustSize();
    }

protected:
    // Runs on every resize, so the buttons follow the dialog's size. Example: height 200, gap 11
    // and buttons 30 high give top 159; at width 400, No starts at 200.
    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        const int button_height = std::max(_yes->sizeHint().height(), _no->sizeHint().height());
        const int top = height() - _bottom_gap - button_height;
        _yes->setGeometry(side_gap, top, button_width, button_height);
        _no->setGeometry(width() - button_width - side_gap, top, button_width, button_height);
    }

private:
    // The text on one line when it is short; a longer one wraps at a readable width, never wider
    // than half the screen.
    int text_width(const QLabel& label) const {
        const QFontMetrics metrics = label.fontMetrics();
        int widest = 0;
        // Measured per line after message_text has made every break a LF.
        for (const QString& line : label.text().split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
        int readable = metrics.averageCharWidth() * 60;
        if (const QScreen* s = screen()) readable = std::min(readable, s->availableGeometry().width() / 2);
        // Example: the widest line is 900 pixels, 60 average characters are 420 and half the
        // screen is 960, so the result is 420 and the text wraps.
        return std::min(widest + 1, readable);
    }

    QPushButton* _yes;
    QPushButton* _no;
    // The layout's bottom margin as set before room for the buttons was added.
    int _bottom_gap = 0;
};

}  // namespace

std::unique_ptr<QMessageBox> new_message_box(const MessageBoxRequest& request, QWidget* parent) {
    auto box = new_box(request.text, title_of(request.caption), icon_of(request.icon), parent);
    box->setStandardButtons(buttons_of(request.buttons));
    // Called after setStandardButtons, as keep_readable_width requires.
    keep_readable_width(*box);
    return box;
}

std::unique_ptr<QDialog> new_question_box(const YesNoRequest& request, QWidget* parent) {
    return std::make_unique<QuestionBox>(request, parent);
}

QWidget* QtUi::parent() const {
    // Prefers the open modal window, then the owner, then the active window; the result may be
    // null.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (_owner)
        if (QWidget* owner = _owner()) return owner;
    return QApplication::activeWindow();
}

int QtUi::message_box(const MessageBoxRequest& request) {
    const std::unique_ptr<QMessageBox> box = new_message_box(request, parent());
    // exec() gives the standard button that ended the box; any other value goes to safe_result.
    switch (box->exec()) {
        case QMessageBox::Ok: return mr_ok;
        case QMessageBox::Cancel: return mr_cancel;
        case QMessageBox::Yes: return mr_yes;
        case QMessageBox::No: return mr_no;
        default: return safe_result(request.buttons);
    }
}

int QtUi::ask_yes_no(const YesNoRequest& request) {
    // Closed without a button (Escape, the title bar): the answer that changes nothing.
    return new_question_box(request, parent())->exec() == mr_yes ? mr_yes : mr_no;
}

std::optional<std::string> QtUi::file_dialog(const FileDialogRequest& request, bool save) const {
    QFileDialog dialog(parent(), text_of(request.title), file_path_text(request.initial_folder));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening needs an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.default_extension.empty()) dialog.setDefaultSuffix(text_of(request.default_extension));
    const QStringList filters = qt_name_filters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filter_index counts from 1; 0 or an index past the list leaves Qt's own choice.
        const qsizetype index = request.filter_index - 1;
        if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
    }
    if (!request.file_name.empty()) dialog.selectFile(file_path_text(request.file_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The first selected file, as UTF-8 with the separators Qt gives.
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtUi::open_file(const FileDialogRequest& request) { return file_dialog(request, false); }

std::optional<std::string> QtUi::save_file(const FileDialogRequest& request) { return file_dialog(request, true); }

// The window name is unused; show runs as it is.
int QtUi::show_modal(std::string_view, const std::function<int()>& show) { return show(); }

bool windows_shown() {
    // Needs a QApplication, since widgets cannot run under a bare QCoreApplication.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    // Any platform other than offscreen or minimal counts as one a person sees.
    if (platform != "offscreen" && platform != "minimal") return true;
    return qEnvironmentVariable("TARVIK_WINDOWS") == "1";
}

bool install_qt_ui(QtUi::Owner owner) {
    if (!windows_shown()) return false;
    install_ui(std::make_shared<QtUi>(std::move(owner)));
    return true;
}

}  // namespace rt
