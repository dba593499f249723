/*
 * Each guard copies host or module state in its constructor and writes it back once, either
 * through restore() or from the destructor.
 */
#include "cnc/plugin/host_state_guards.h"

#include "base/tapi/host_status.h"
#include "cnc/config/config.h"
#include "cnc/model/program_globals.h"

ScopedModifiedState::ScopedModifiedState(const ComPtr<IProject>& project, bool touch)
    : _project(project), _modified(ole_get(project, &IProject::GetModified)), _touch(touch) {}

void ScopedModifiedState::restore() {
    // This is set before the host calls, so a restore that raises is not tried again by the
    // destructor.
    _restored = true;
    // With touch and a saved false, the project sees true and then false.
    if (_touch) ole_call(_project, &IProject::SetModified, true);
    ole_call(_project, &IProject::SetModified, _modified);
}

ScopedModifiedState::~ScopedModifiedState() {
    if (_restored) return;
    try {
        restore();
    } catch (...) {
        // The failure that left the scope is the one to report.
    }
}

ScopedSelection::ScopedSelection(const ComPtr<IProject>& project)
    : _project(project), _saved(SaveSelection(project.get())) {}

void ScopedSelection::save_again() { _saved = SaveSelection(_project.get()); }

void ScopedSelection::restore() {
    _restored = true;
    _saved->restore();
}

ScopedSelection::~ScopedSelection() {
    if (_restored) return;
    try {
        restore();
    } catch (...) {
        // The failure that left the scope is the one to report.
    }
}

ScopedProgramContext::ScopedProgramContext()
    : _part(current_part), _program(current_program), _plate_size(plate_size), _mirrored(part_mirrored) {}

ScopedProgramContext::~ScopedProgramContext() {
    // The globals are moved back in place; none of these steps calls the host.
    current_part = std::move(_part);
    current_program = std::move(_program);
    plate_size = _plate_size;
    part_mirrored = _mirrored;
}

ScopedActionContext::~ScopedActionContext() {
    // The action globals go first, then the shared settings reference.
    release_action_globals();
    release_shared_config();
}
