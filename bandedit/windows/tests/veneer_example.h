#pragma once
// The example cabinet in the stand-in host with bandedit running its windows beside a plug-in
// that listens to the veneer events, and a catalogue of three veneers in the given folder (Oak
// is the default). "Side left" and "Side right" carry Oak on their left edge and different
// veneers on their top edge.
#include <QApplication>
#include <filesystem>
#include <string>

#include "bandedit/block_veneers.h"
#include "bandedit/plugin.h"
#include "bandedit/tests/veneer_listeners.h"
#include "bandedit/windows/open_veneer_windows.h"
#include "bandedit/windows/veneers_block_form.h"
#include "bandedit/windows/veneers_items_form.h"
#include "base/ui/window_handle.h"
#include "platform/host/host.h"
#include "platform/runtime/text_encoding.h"

namespace veneer_example {

inline constexpr GUID oak = make_guid("{0AC0FFEE-0000-4000-8000-000000000001}");
inline constexpr GUID beech = make_guid("{0AC0FFEE-0000-4000-8000-000000000002}");
inline constexpr GUID white = make_guid("{0AC0FFEE-0000-4000-8000-000000000003}");

inline void write_catalogue(const std::filesystem::path& file) {
    const std::string oak_key = guid_to_string(oak);
    rt::write_file_bytes(file, "[settings]\r\ndefault=" + oak_key + "\r\n[" + oak_key +
                                   "]\r\nname=Oak 2 mm\r\nthickness=0.002\r\nsurplus=0.001\r\n[" +
                                   guid_to_string(beech) + "]\r\nname=Beech 0.6 mm\r\nthickness=0.0006\r\n[" +
                                   guid_to_string(white) +
                                   "]\r\nname=White ABS 1 mm\r\nthickness=0.001\r\nsurplus=0.0005\r\n");
}

class VeneerExample {
public:
    explicit VeneerExample(const std::filesystem::path& folder) : catalogue(folder / "libbandedit.ini") {
        write_catalogue(catalogue);
        h.open_project(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json");
        put_veneers("Side left", oak, beech);
        put_veneers("Side right", oak, white);
        h.add_plugin("listener", listener);
        h.add_plugin("bandedit", plugin);
        h.start_plugins();
    }
    ~VeneerExample() { h.unload_plugins(); }

    host::CEntity& entity(const std::string& name) {
        host::CEntity* e = h.project().find_by_name(name);
        if (!e) throw Exception("no entity " + name);
        return *e;
    }
    void select(std::initializer_list<const char*> names) {
        std::vector<host::CEntity*> entities;
        for (const char* name : names) entities.push_back(&entity(name));
        h.select(entities);
    }
    // The veneers of the block as its window sees them.
    TBlockVeneers veneers(const std::string& name) {
        TBlockVeneers v;
        v.read_editable(&entity(name));
        return v;
    }

    // The forms the docker panels hold, in the order bandedit asked for the panels.
    template <class Form>
    Form* form(size_t panel) {
        const auto& dockers = h.main_window().dock_site().dockers();
        if (panel >= dockers.size()) return nullptr;
        return qobject_cast<Form*>(ui::widget_from_handle(dockers[panel]->plugin_window()));
    }
    TVeneersItemsForm* items_form() { return form<TVeneersItemsForm>(0); }
    TVeneersBlockForm* block_form() { return form<TVeneersBlockForm>(1); }

    std::filesystem::path catalogue;
    host::Host h;
    ComPtr<CVeneerEventsPlugin> listener = make_object<CVeneerEventsPlugin>();
    ComPtr<CPlugIn> plugin = make_object<CPlugIn>(catalogue, &open_veneer_windows);

private:
    void put_veneers(const std::string& name, const GUID& left, const GUID& top) {
        TBlockVeneers v;
        v.veneers[vs_left] = left;
        v.veneers[vs_top] = top;
        v.order = {vs_left, vs_top};
        v.write(&entity(name));
    }
};

}  // namespace veneer_example
