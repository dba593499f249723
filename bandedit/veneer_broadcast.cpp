/*
 * Sends the veneer events to the host's plug-ins and collects the selected blocks that carry
 * edges. write_selection_veneers sets the order: it gathers the blocks through selected_blocks,
 * lets the caller write each one, announces each block right after its write, and announces the
 * selection once at the end. Each send walks the host's plug-in list again through for_each_plugin
 * and asks each plug-in instance for the event interface.
 */
#include "bandedit/veneer_broadcast.h"

#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"
#include "base/veneer_interfaces.h"

namespace {

template <class I, class F>
void for_each_plugin(IApplication* application, F&& call) {
    auto plugins = ole_get(application, &IApplication::GetPlugins);
    const int32_t count = ole_get(plugins, &IPluginList::GetCount);
    for (int32_t i = 0; i < count; ++i) {
        auto item = ole_get(plugins, &IPluginList::GetItem, i);
        if (auto receiver = query<I>(ole_get(item, &IPluginItem::GetInstance))) call(*receiver);
    }
}

ComPtr<INProject> native_project(IApplication* application) {
    return as_interface<INProject>(ole_get(application, &IApplication::GetNativeProject));
}

ComPtr<INSelection> current_selection(IApplication* application) {
    auto selection = native_project(application)->GetSelection();
    // A missing selection raises E_POINTER instead of returning null, so selected_blocks and
    // send_veneers_set_selection can use the result directly.
    if (!selection) throw EOleSysError(E_POINTER);
    return selection;
}

// Only a part or an edged block counts veneered edges; on any other block (the works a CNC
// plug-in draws, a mesh) a veneer would be written and read back as none.
bool has_edges(INBlock* block) { return supports<IPartEntity>(block) || supports<IEdgedEntity>(block); }

}  // namespace

void send_veneers_set_block(IApplication* application, INBlock* block) {
    for_each_plugin<IVeneers_set_block_event>(application, [&](auto& r) { r.Veneers_set_block(block); });
}

void send_veneers_set_selection(IApplication* application) {
    auto selection = current_selection(application);
    for_each_plugin<IVeneers_set_selection_event>(application,
                                                  [&](auto& r) { r.Veneers_set_selection(selection.get()); });
}

std::vector<ComPtr<INBlock>> selected_blocks(IApplication* application) {
    std::vector<ComPtr<INBlock>> blocks;
    // entities may be null; the loop then runs zero times and the list comes back empty.
    auto entities = current_selection(application)->GetEntities();
    while (entities && entities->moveNext())
        if (auto block = query<INBlock>(entities->current()); block && has_edges(block.get())) blocks.push_back(block);
    return blocks;
}

void write_selection_veneers(IApplication* application, const std::function<void(INBlock*)>& write_block) {
    // The list is built once, before the first write, so it is the selection as it stood then.
    for (const auto& block : selected_blocks(application)) {
        write_block(block.get());
        send_veneers_set_block(application, block.get());
    }
    // This is sent even when no block was written, and it reads the selection again through
    // current_selection.
    send_veneers_set_selection(application);
}
