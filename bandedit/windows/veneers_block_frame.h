#pragma once
// The veneers of the blocks selected in the host, one list per edge. With several blocks
// selected a list shows the veneer they agree on, or nothing (tinted) when they differ. A change
// the user makes is written into every selected block, on that edge only; the other edges keep
// each block's own veneers. After a write every plug-in that listens hears of each block and
// then of the selection.
//
// Blocks whose stored veneers disagree with the host's veneer counts keep their stored veneers;
// the window says so, and edges the host counts beyond them show no veneer from the list.
#include <QWidget>
#include <array>

#include "bandedit/block_veneers.h"
#include "bandedit/veneer_catalogue.h"
#include "bandedit/windows/combo_veneers.h"
#include "bandedit/windows/data_binder.h"
#include "bandedit/windows/event_port.h"
#include "base/tapi/type_library.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

class TVeneersBlockFrame : public QWidget {
    Q_OBJECT
public:
    explicit TVeneersBlockFrame(QWidget* parent = nullptr);
    ~TVeneersBlockFrame() override;

    void set_application(IApplication* application) { _application = application; }
    // The shared catalogue; the frame does not own it.
    void set_items(CVeneersItems* items) { _items = items; }
    // The frame in the event registry: it hears Veneers_items_change and sends Veneers_items_show.
    IInterface* event_identity() { return _port->identity(); }

    // Reads the selection and shows it; update_veneers first refills the lists from the catalogue.
    void get_data(bool update_veneers);
    // Writes the user's changes into every selected block; sender is the list the user changed.
    void set_data(QComboBox* sender);

private:
    struct Edge {
        TVeneerSide side;
        QComboBox* combo;
        QToolButton* button;
        QToolButton* order_button;
    };

    QComboBox* make_combo(const char* name);
    QToolButton* make_button(const char* name, const char* icon, const QString& hint);
    QLayout* make_layout();
    void connect_controls();
    void fill_rows();
    void clear_order_buttons();
    void enable_controls(bool blocks);
    // The user's choice of a row for an edge, written at once.
    void choose(Edge& edge, int row);
    void button_side_click(QToolButton* button);
    void redraw_views();
    // Runs a handler of a user action; its errors are shown.
    template <class F>
    void handle(F&& f);

    ComPtr<IApplication> _application;
    CVeneersItems* _items = nullptr;
    CComboVeneers _sorted;
    bool _lock = false;
    ComPtr<IDataBinder> _binder;
    TBlockVeneers _veneers;
    ComPtr<CEventPort> _port;

    std::array<Edge, 4> _edges{};
    QToolButton* _button_none;
    QToolButton* _button_length;
    QToolButton* _button_width;
    QToolButton* _button_veneers;
    QLabel* _label_length;
    QLabel* _label_width;
    QWidget* _panel_mirror;
    QCheckBox* _check_mirror;
    QLabel* _label_counts;
};
