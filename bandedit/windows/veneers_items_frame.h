#pragma once
// The veneer catalogue as a list of name, thickness and surplus, edited in place, with the
// actions Add, Delete, Edit and Set default. Lengths show in the user's units with one decimal
// more than the user's format. Every change of the catalogue made here is told to the frame's
// event targets (the block window).
#include <QWidget>

#include "bandedit/veneer_catalogue.h"
#include "bandedit/windows/event_port.h"
#include "bandedit/windows/veneer_row.h"

class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;

class TVeneersItemsFrame : public QWidget {
    Q_OBJECT
public:
    // The catalogue is shared; the frame does not own it.
    explicit TVeneersItemsFrame(CVeneersItems& items, QWidget* parent = nullptr);
    ~TVeneersItemsFrame() override;

    // The frame in the event registry: it hears Veneers_items_change and passes it on.
    IInterface* event_identity() { return _port->identity(); }
    IFormatSettings* list_format() const { return _format.get(); }
    QTreeWidget* tree() const { return _tree; }

    void refill();
    void action_add();
    void action_delete();
    void action_edit();
    void action_default();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* make_action(const char* name, const QString& caption, const char* icon);
    TVeneerRow* first_selected() const;
    void select_row(const GUID& id);
    void sort_by(int column);
    void update_actions();
    void show_rows();
    void copy_current_format();
    void cell_edited(TVeneerRow& row);
    // Veneers_items_change to the frame's targets.
    void pass_on();
    template <class F>
    void handle(F&& f);

    CVeneersItems& _items;
    ComPtr<IFormatSettings> _current;
    ComPtr<IFormatSettings> _format;
    ComPtr<CEventPort> _port;
    bool _ascending = true;

    QTreeWidget* _tree;
    QToolBar* _toolbar;
    QMenu* _popupmenu;
    QAction* _action_add;
    QAction* _action_delete;
    QAction* _action_edit;
    QAction* _action_default;
};
