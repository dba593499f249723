/*
 * Keeps four edge lists, two size labels and a mirror box in step with the blocks selected in the
 * host, and writes the user's choices back. get_data locks the data binder, clears it, appends one
 * value per block to each control and unlocks, so the controls show what the blocks agree on.
 * set_data reads each block again, changes only the edges the binder marks as modified, and writes
 * the block. The _lock flag keeps the two from running inside each other or themselves. The edge,
 * order and side buttons go through choose, which sets a row and writes at once.
 */
#include "bandedit/windows/veneers_block_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "bandedit/show_exception.h"
#include "bandedit/veneer_broadcast.h"
#include "bandedit/windows/control_tint.h"
#include "bandedit/windows/length_format.h"
#include "base/event_registry.h"
#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"

namespace {

// The exponent given with the blocks' height and width when they are formatted.
constexpr TFormatExponent length = 1;

// Releases a Boolean re-entrancy flag when the scope ends.
class FlagGuard {
public:
    // Sets the flag; the destructor clears it rather than restoring the old value, so callers take
    // the guard only after seeing the flag clear.
    explicit FlagGuard(bool& flag) : _flag(flag) { _flag = true; }
    ~FlagGuard() { _flag = false; }

private:
    bool& _flag;
};

// Closes the binder's collection when the scope ends, also when a host read fails: a collection
// left open would stop every later read and write of the window.
class BinderUnlock {
public:
    // Does not lock: the caller locks first and builds this guard on the next line.
    explicit BinderUnlock(IDataBinder* binder) : _binder(binder) {}
    ~BinderUnlock() { _binder->unlock(); }
    BinderUnlock(const BinderUnlock&) = delete;
    BinderUnlock& operator=(const BinderUnlock&) = delete;

private:
    IDataBinder* _binder;
};

// The captions of the order buttons over one pass: an edge's 1-based place in the order ("0"
// when it has none), empty once two blocks disagree.
class OrderCaptions {
public:
    // Example: with order {top, left} the captions are left "2", top "1", right and bottom "0". A
    // second block with order {left} clears left and top and keeps right and bottom. A cleared
    // text stays empty, because a number's text never equals it.
    void add(const TVeneerOrder& order) {
        for (TVeneerSide side : {vs_left, vs_right, vs_top, vs_bottom}) {
            const auto at = std::find(order.begin(), order.end(), side);
            const QString text = QString::number(at == order.end() ? 0 : at - order.begin() + 1);
            if (_first)
                _texts[side] = text;
            else if (_texts[side] != text)
                _texts[side].clear();
        }
        _first = false;
    }
    const QString& text(TVeneerSide side) const { return _texts[side]; }

private:
    // Indexed by side; all four stay empty when no block was added.
    std::array<QString, 4> _texts;
    bool _first = true;
};

}  // namespace

TVeneersBlockFrame::TVeneersBlockFrame(QWidget* parent)
    : QWidget(parent), _binder(NewDataBinder()), _port(make_object<CEventPort>()) {
    // A change of the catalogue refills the lists before the selection is read again.
    _port->on_items_change = [this] { get_data(true); };
    const QString length_hint = QStringLiteral("Length edge"), width_hint = QStringLiteral("Width edge");
    // Rows follow the sides 0 to 3: two length edges, then two width edges, so i < 2 gets the
    // length hint.
    const char* names[4][3] = {{"combo_length_a", "button_length_a", "button_length_a_order"},
                               {"combo_length_b", "button_length_b", "button_length_b_order"},
                               {"combo_width_a", "button_width_a", "button_width_a_order"},
                               {"combo_width_b", "button_width_b", "button_width_b_order"}};
    const char* icons[4] = {"edge_length_a", "edge_length_b", "edge_width_a", "edge_width_b"};
    for (int i = 0; i < 4; ++i) {
        const auto side = static_cast<TVeneerSide>(i);
        QToolButton* order = make_button(names[i][2], nullptr, QString());
        order->setCheckable(true);
        order->setVisible(false);  // the order follows from the edges; it has no controls of its own
        _edges[i] = {side, make_combo(names[i][0]), make_button(names[i][1], icons[i], i < 2 ? length_hint : width_hint),
                     order};
    }
    _button_none = make_button("button_none", "edges_none", QStringLiteral("No veneer"));
    _button_length = make_button("button_length", "edges_length", QStringLiteral("Veneer on both length edges"));
    _button_width = make_button("button_width", "edges_width", QStringLiteral("Veneer on both width edges"));
    _button_veneers = make_button("button_veneers", "veneer_list", QStringLiteral("Veneers"));
    _label_length = new QLabel(this);
    _label_length->setObjectName("label_length");
    _label_width = new QLabel(this);
    _label_width->setObjectName("label_width");
    _panel_mirror = new QWidget(this);
    _panel_mirror->setObjectName("panel_mirror");
    _panel_mirror->setEnabled(false);  // shows the blocks' state; never edited here
    _check_mirror = new QCheckBox(QStringLiteral("Mirrored"), _panel_mirror);
    _check_mirror->setObjectName("check_mirror");
    _check_mirror->setTristate(true);
    _label_counts = new QLabel(QStringLiteral("The host counts veneered edges that carry no veneer of the list: "
                                              "they show \"Veneer\" until one is chosen."),
                               this);
    _label_counts->setObjectName("label_counts");
    _label_counts->setWordWrap(true);
    _label_counts->setVisible(false);
    setLayout(make_layout());
    connect_controls();
}

// The port's handler calls get_data on this frame, so the port is closed while the frame still
// exists.
TVeneersBlockFrame::~TVeneersBlockFrame() { _port->close(); }

QComboBox* TVeneersBlockFrame::make_combo(const char* name) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    // Qt shows the placeholder while the current index is -1, which is where get_data leaves a
    // list whose blocks differ.
    combo->setPlaceholderText(QStringLiteral("Veneer"));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    return combo;
}

QToolButton* TVeneersBlockFrame::make_button(const char* name, const char* icon, const QString& hint) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    if (icon) button->setIcon(QIcon(QStringLiteral(":/bandedit/%1.svg").arg(QLatin1String(icon))));
    button->setIconSize({20, 20});
    button->setToolTip(hint);
    return button;
}

QLayout* TVeneersBlockFrame::make_layout() {
    auto* edges = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        edges->addWidget(_edges[i].button, i, 0);
        edges->addWidget(_edges[i].order_button, i, 1);
        edges->addWidget(_edges[i].combo, i, 2);
    }
    edges->setColumnStretch(2, 1);

    auto* sizes = new QGridLayout;
    sizes->addWidget(new QLabel(QStringLiteral("Length:"), this), 0, 0);
    sizes->addWidget(_label_length, 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("Width:"), this), 1, 0);
    sizes->addWidget(_label_width, 1, 1);
    sizes->setColumnStretch(1, 1);

    auto* mirror = new QHBoxLayout(_panel_mirror);
    mirror->setContentsMargins(0, 0, 0, 0);
    mirror->addWidget(_check_mirror);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(_button_none);
    buttons->addWidget(_button_length);
    buttons->addWidget(_button_width);
    buttons->addStretch(1);
    buttons->addWidget(_panel_mirror);
    buttons->addWidget(_button_veneers);

    auto* all = new QVBoxLayout;
    all->setContentsMargins(6, 6, 6, 6);
    all->addLayout(edges);
    all->addLayout(sizes);
    all->addLayout(buttons);
    all->addWidget(_label_counts);
    all->addStretch(1);
    return all;
}

template <class F>
void TVeneersBlockFrame::handle(F&& f) {
    run_showing_errors(std::forward<F>(f));
}

void TVeneersBlockFrame::connect_controls() {
    for (Edge& edge : _edges) {
        // activated fires only on a user's choice, not on setCurrentIndex, so refilling a list
        // never writes; choose writes by itself.
        connect(edge.combo, &QComboBox::activated, this, [this, combo = edge.combo] {
            handle([&] {
                set_data(combo);
                redraw_views();
            });
        });
        for (QToolButton* button : {edge.button, edge.order_button})
            connect(button, &QToolButton::clicked, this, [this, button] { button_side_click(button); });
    }
    for (QToolButton* button : {_button_none, _button_length, _button_width})
        connect(button, &QToolButton::clicked, this, [this, button] { button_side_click(button); });
    connect(_button_veneers, &QToolButton::clicked, this, [this] { handle([&] { send_items_show(event_identity()); }); });
}

void TVeneersBlockFrame::fill_rows() {
    // set_items must have been called before any refill.
    if (!_items) throw Exception("The veneer window has no catalogue.");
    // Every edge list gets the same sorted strings, so a row number means the same veneer on all
    // four edges.
    _sorted.get(*_items);
    QFont bold = font();
    bold.setBold(true);
    for (const Edge& edge : _edges) {
        edge.combo->clear();
        edge.combo->addItems(_sorted.strings());
        // The first two rows are bold and the first is grey; button_none chooses that first row on
        // every edge.
        for (int row = 0; row < 2 && row < edge.combo->count(); ++row) edge.combo->setItemData(row, bold, Qt::FontRole);
        edge.combo->setItemData(0, QColor(0xC0, 0xC0, 0xC0), Qt::ForegroundRole);
    }
}

void TVeneersBlockFrame::clear_order_buttons() {
    for (const Edge& edge : _edges) {
        edge.order_button->setText(QString());
        edge.order_button->setChecked(false);
    }
}

// With no block selected every edit control is off; the mirror box also stays off through its
// disabled panel, whatever is set here.
void TVeneersBlockFrame::enable_controls(bool blocks) {
    for (const Edge& edge : _edges)
        for (QWidget* control : {static_cast<QWidget*>(edge.combo), static_cast<QWidget*>(edge.button),
                                 static_cast<QWidget*>(edge.order_button)})
            control->setEnabled(blocks);
    for (QWidget* control : {_button_none, _button_length, _button_width}) control->setEnabled(blocks);
    _check_mirror->setEnabled(blocks);
}

void TVeneersBlockFrame::get_data(bool update_veneers) {
    // The enabled state follows the selection even when the read below is skipped.
    const auto blocks = selected_blocks(_application.get());
    enable_controls(!blocks.empty());
    // A read that starts while another read or a write of this frame is running returns here.
    if (_lock) return;
    FlagGuard guard(_lock);
    // The lists are refilled before the binder check, so they follow the catalogue even when no
    // values are shown.
    if (update_veneers) fill_rows();
    if (_binder->locked()) return;
    bool counts_disagree = false;
    {
        _binder->lock();
        const BinderUnlock unlock(_binder.get());
        for (QWidget* control : {static_cast<QWidget*>(_label_length), static_cast<QWidget*>(_label_width),
                                 static_cast<QWidget*>(_check_mirror)})
            _binder->clear_value(control);
        for (const Edge& edge : _edges) _binder->clear_value(edge.combo);
        clear_order_buttons();

        const auto format = current_length_format();
        OrderCaptions captions;
        for (const auto& block : blocks) {
            auto entity = as_interface<IEntity>(block);
            try {
                // read_editable fills _veneers from the block; false marks a block whose stored
                // veneers disagree with the host's counts, and one such block is enough to show
                // the note.
                counts_disagree |= !_veneers.read_editable(block.get());
                _binder->append(_label_length, format->format(ole_get(entity, &IEntity::GetHeight), length));
                _binder->append(_label_width, format->format(ole_get(entity, &IEntity::GetWidth), length));
            } catch (const std::exception& e) {
                // A division by zero carries no text of its own.
                const std::string why = *e.what() ? e.what() : "a value of the block has no number";
                // The failure is rethrown with the block's name; the binder still unlocks and the
                // lock flag still clears as the scopes end.
                throw Exception("The veneers of \"" + ole_get(entity, &IEntity::GetName) + "\" cannot be read: " + why);
            }
            for (const Edge& edge : _edges)
                _binder->append(edge.combo, _sorted.shown_index(_veneers.veneers[edge.side]));
            _binder->append(_check_mirror, block->GetMirrored());
            captions.add(_veneers.order);
        }
        for (const Edge& edge : _edges) edge.order_button->setText(captions.text(edge.side));
    }

    // Blocks that all carry a veneer the list has no row for show it on the button face.
    const QColor face = palette().color(QPalette::Button);
    for (const Edge& edge : _edges) {
        TValue shown;
        if (_binder->read(edge.combo, shown) && edge.combo->currentIndex() < 0) set_control_color(edge.combo, face);
    }
    _label_counts->setVisible(counts_disagree);
}

void TVeneersBlockFrame::set_data(QComboBox* sender) {
    // Skipped while get_data or another write runs, so filling the lists never writes into the
    // blocks.
    if (_lock) return;
    FlagGuard guard(_lock);
    // Only the list the user changed is validated; modified later picks the edges to write.
    if (sender) _binder->validate(sender);
    // Cleared before the binder check, so a write that finds the binder busy leaves the order
    // buttons blank.
    clear_order_buttons();
    if (_binder->locked()) return;
    _binder->lock();
    const BinderUnlock unlock(_binder.get());

    OrderCaptions captions;
    // Called per selected block, which is read again first. Example: with two blocks and only the
    // left list changed, both get the new left veneer and keep their own right, top and bottom
    // ones.
    write_selection_veneers(_application.get(), [&](INBlock* block) {
        // Each block keeps its own veneers on the edges the user did not change.
        _veneers.read_editable(block);
        for (const Edge& edge : _edges) {
            if (!_binder->modified(edge.combo)) continue;
            const GUID id = _sorted.get_id(edge.combo->currentIndex());
            // The placeholder row and a veneer the block already has leave that edge as it is.
            if (id == placeholder_id || id == _veneers.veneers[edge.side]) continue;
            _veneers.veneers[edge.side] = id;
            // An edge joins the order when it gets a veneer and leaves it when the chosen id is
            // empty.
            _veneers.switch_order(edge.side, !id.is_empty());
        }
        captions.add(_veneers.order);
        _veneers.write(block);
    });
    for (const Edge& edge : _edges) edge.order_button->setText(captions.text(edge.side));
}

void TVeneersBlockFrame::choose(Edge& edge, int row) {
    // The row is clamped to the last row; an empty list gives -1.
    edge.combo->setCurrentIndex(std::min(row, edge.combo->count() - 1));
    // setCurrentIndex emits no activated, so the write is made here, once per edge chosen.
    set_data(edge.combo);
}

void TVeneersBlockFrame::button_side_click(QToolButton* button) {
    // Examples for an edge's own button: row -1 or 0 goes to 1, any other row to 0. The order
    // button, and the length and width buttons on their two edges, raise -1 or 0 to 1 and keep
    // higher rows.
    handle([&] {
        // Each chosen edge is written at once by choose, so button_none makes four writes into
        // every selected block, one per edge.
        for (Edge& edge : _edges) {
            const int row = edge.combo->currentIndex();
            if (button == edge.button)
                choose(edge, row < 1 ? 1 : 0);
            else if (button == edge.order_button)
                choose(edge, std::max(row, 1));
            else if (button == _button_none)
                choose(edge, 0);
            else if ((button == _button_length && (edge.side == vs_left || edge.side == vs_right)) ||
                     (button == _button_width && (edge.side == vs_top || edge.side == vs_bottom)))
                choose(edge, std::max(row, 1));
        }
        redraw_views();
    });
}

void TVeneersBlockFrame::redraw_views() {
    auto project = as_interface<INProject>(ole_get(_application, &IApplication::GetNativeProject));
    // A project without a view updater is not redrawn.
    if (auto updater = project->GetViewUpdater()) updater->RedrawViews();
}
