/*
 * Holds the panels of one host command from its start to its end and puts the redraw off while a
 * preview runs. Panels whose works could not be drawn are reported after the others are drawn.
 */
#include "cnc/plugin/deferred_regeneration.h"

#include "cnc/config/config.h"
#include "cnc/plugin/host_access.h"

void TDeferredRegeneration::note_selection_works(IApplication* application) {
    // A panel list that is already waiting wins, so this command removes nothing.
    if (_to_regenerate) return;
    auto panels = RemoveWorksBlocks(native_selection(application).get());
    if (GetConfig()->get_auto_regenerate()) _to_regenerate = std::move(panels);
}

void TDeferredRegeneration::finish_selection_works(IApplication* application) {
    if (_preview)
        _pending = true;
    else
        run_pending_regeneration(application);
}

void TDeferredRegeneration::run_pending_regeneration(IApplication* application) {
    TWorksFailures failures;
    // The setting is read again here, so a list that waited while it was switched off is not
    // drawn.
    if (_to_regenerate && GetConfig()->get_auto_regenerate()) {
        failures = regenerate_works(application, _to_regenerate->getEnumerator().get(), false);
        _to_regenerate = nullptr;
    }
    _pending = false;
    raise_works_not_drawn(failures);
}

void TDeferredRegeneration::set_preview(IApplication* application, bool on) {
    _preview = on;
    if (!on && _pending) run_pending_regeneration(application);
    drag_in_progress = false;
}
