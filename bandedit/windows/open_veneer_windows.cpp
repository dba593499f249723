#include "bandedit/windows/open_veneer_windows.h"

#include <QApplication>
#include <QPointer>

#include "bandedit/plugin.h"
#include "bandedit/windows/veneers_block_form.h"
#include "bandedit/windows/veneers_items_form.h"
#include "base/event_registry.h"

namespace {

// The two windows between the plug-in's initialisation and its shut-down. Events travel from
// the plug-in object to the list (catalogue changed), from the list to the block window (the
// same), and from the block window to the list form (show the list).
class CVeneerWindows final : public VeneerWindows {
public:
    CVeneerWindows(IApplication* application, CPlugIn& plugin)
        : _plugin(static_cast<INPlugin_bandedit*>(&plugin)),
          _items_form(new TVeneersItemsForm(application, plugin.veneer_items())) {
        try {
            _block_form = new TVeneersBlockForm(application);
            block_frame()->set_items(&plugin.veneer_items());
            block_frame()->get_data(true);
            ConnectEventTarget(items_frame()->event_identity(), block_frame()->event_identity(), "");
            ConnectEventTarget(block_frame()->event_identity(), _items_form->event_identity(), "");
            ConnectEventTarget(_plugin, items_frame()->event_identity(), "");
        } catch (...) {
            close();
            throw;
        }
    }
    ~CVeneerWindows() override { close(); }

    void get_data(bool update_veneers) override {
        if (_block_form) block_frame()->get_data(update_veneers);
    }

private:
    TVeneersBlockFrame* block_frame() { return _block_form->frame(); }
    TVeneersItemsFrame* items_frame() { return _items_form->frame(); }

    void close() {
        if (_block_form && _items_form) {
            DisconnectEventTarget(block_frame()->event_identity(), _items_form->event_identity());
            DisconnectEventTarget(items_frame()->event_identity(), block_frame()->event_identity());
        }
        if (_items_form) DisconnectEventTarget(_plugin, items_frame()->event_identity());
        // A form the host has destroyed with its panel is gone already.
        delete _block_form.data();
        delete _items_form.data();
    }

    IInterface* _plugin;
    QPointer<TVeneersItemsForm> _items_form;
    QPointer<TVeneersBlockForm> _block_form;
};

}  // namespace

// Outside any namespace: the resources of a static library are registered by a global function.
static void init_icons() { Q_INIT_RESOURCE(bandedit_windows); }

std::unique_ptr<VeneerWindows> open_veneer_windows(IApplication* application, CPlugIn& plugin) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    init_icons();
    return std::make_unique<CVeneerWindows>(application, plugin);
}
