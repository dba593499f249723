#pragma once
// The works of the panels a host command changes: removed before the command, drawn again
// after it. While the host shows a live preview the redraw waits for the preview's end; a
// command that starts while panels still wait changes nothing, so the first command's panels
// are the ones redrawn.
#include "base/tapi/type_library.h"
#include "cnc/plugin/works_regeneration.h"

class TDeferredRegeneration {
public:
    // Before a command: with auto-regeneration on, the selection's works are removed and its
    // panels wait; with it off, the works are only removed (until the user refreshes).
    void note_selection_works(IApplication* application);
    // After a command: the waiting panels are redrawn, or wait for the end of the preview.
    void finish_selection_works(IApplication* application);
    // Draws the waiting panels; EWorksNotDrawn, once the others are drawn, names those that
    // could not be.
    void run_pending_regeneration(IApplication* application);
    // The host starts or ends its preview; the end runs a redraw that waited for it.
    void set_preview(IApplication* application, bool on);

    bool waiting() const { return static_cast<bool>(_to_regenerate); }
    bool preview() const { return _preview; }
    bool pending() const { return _pending; }
    void clear() { _to_regenerate = nullptr; }

private:
    ComPtr<TPanelList> _to_regenerate;  // nil when nothing waits
    bool _preview = false;
    bool _pending = false;
};
