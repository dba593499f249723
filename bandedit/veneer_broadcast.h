#pragma once
// Telling the other plug-ins that veneers were written: each plug-in object in the host's list
// that answers the event is called, in list order; the others are passed over. Host calls that
// fail raise EOleSysError; an exception from a receiver ends the walk and reaches the caller.
#include <functional>
#include <vector>

#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"

void send_veneers_set_block(IApplication* application, INBlock* block);
// With the selection as the native project gives it now.
void send_veneers_set_selection(IApplication* application);

// The entities of the current selection that are blocks with edges to veneer (parts and edged
// blocks), in selection order.
std::vector<ComPtr<INBlock>> selected_blocks(IApplication* application);

// A write of the block window: write_block on each selected block followed by
// Veneers_set_block for it, then Veneers_set_selection once, even without blocks.
void write_selection_veneers(IApplication* application, const std::function<void(INBlock*)>& write_block);
