/*
 * Builds the docked "Veneer list" window: the catalogue frame fills it with no margins, and an
 * event port answers Veneers_items_show by calling show_form until the destructor closes that
 * port.
 */
#include "bandedit/windows/veneers_items_form.h"

#include <QVBoxLayout>

TVeneersItemsForm::TVeneersItemsForm(IApplication* application, CVeneersItems& items)
    : TDockableForm(application, QStringLiteral("Veneer list")),
      _veneers_items_frame(new TVeneersItemsFrame(items, this)),
      _port(make_object<CEventPort>()) {
    setObjectName("TVeneersItemsForm");
    _port->on_items_show = [this] { show_form(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_veneers_items_frame);
}

TVeneersItemsForm::~TVeneersItemsForm() { _port->close(); }
