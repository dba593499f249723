#pragma once
// Which panels get works drawn into the host model, when their works blocks go and come back,
// and what surrounds a rebuild: the progress display, the host selection, the project's
// modified state and the context of the program read last.
//
// Entity collections are walks over native entities (the project's children, the native
// selection, a list of panels); each function consumes the walk it is given. Callers remove
// the old blocks first, then regenerate the same collection through a new walk.
#include <string>
#include <vector>

#include "base/list.h"
#include "base/tapi/hooks.h"
#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"
#include "platform/runtime/exception.h"

using TPanelList = IInterfaceList<INEntity>;

// A panel is being dragged into the project: no works are built while it is true.
extern bool drag_in_progress;

// The CNC panels whose works are shown, depth first; a panel's members are not visited.
std::vector<ComPtr<IPartEntity>> CollectCncParts(INEntityIterator* entities);

// The panels whose works could not be drawn: one line each, naming the panel and the cause.
using TWorksFailures = std::vector<std::string>;

// Some panels lost their works and got none back; the message holds their lines.
class EWorksNotDrawn : public Exception {
public:
    using Exception::Exception;
};
// Raises EWorksNotDrawn when there are failures: a command that removed works must not end as
// if it had drawn them again.
void raise_works_not_drawn(const TWorksFailures& failures);

// Reads each collected panel's program into one editor's program and builds its works block.
// Nothing while a drag is on or when show_all is false. Hidden panels (".entity.hidden" "1")
// advance the progress and get no block. A panel that cannot be read or drawn gets no block
// and an error line in the message list naming it and the cause; the others get theirs. The
// lines of the panels that failed.
TWorksFailures RegenerateWorks(INEntityIterator* entities, const ComPtr<INProject>& project, bool show_all,
                               IProgressInfo* progress);

// Deletes the works blocks linked from the CNC panels among the entities (groups descended
// into) after the walk; the panels found, nil when there were none.
ComPtr<TPanelList> RemoveWorksBlocks(INEntityIterator* entities);

// RegenerateWorks for the entities with the drilling records emptied first, inside the
// project's modified state and selection, with progress on the main window when asked.
TWorksFailures regenerate_works(IApplication* application, INEntityIterator* entities, bool with_progress);

// Draws the works of the project's CNC panels that show their works but have none, such as the
// panels of a project opened without its works: a command that draws only some panels' works
// must not leave the others bare. Hidden panels are passed over. The lines of the panels that
// failed.
TWorksFailures draw_missing_works(IApplication* application);

// Before an export: the selection's works removed, the panels renumbered and the works drawn
// again, the selection put back. S_OK, or E_UNEXPECTED when anything failed.
HRESULT prepare_selection(IApplication* application);
