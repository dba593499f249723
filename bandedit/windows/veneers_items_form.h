#pragma once
// The docked window "Veneer list": the catalogue frame over the whole form. It shows itself when
// told Veneers_items_show.
#include "bandedit/windows/dockable_form.h"
#include "bandedit/windows/event_port.h"
#include "bandedit/windows/veneers_items_frame.h"

class TVeneersItemsForm : public TDockableForm {
    Q_OBJECT
public:
    TVeneersItemsForm(IApplication* application, CVeneersItems& items);
    ~TVeneersItemsForm() override;

    TVeneersItemsFrame* frame() const { return _veneers_items_frame; }
    // The form in the event registry: it hears Veneers_items_show.
    IInterface* event_identity() { return _port->identity(); }

private:
    TVeneersItemsFrame* _veneers_items_frame;
    ComPtr<CEventPort> _port;
};
