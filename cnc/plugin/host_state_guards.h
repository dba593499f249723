#pragma once
// Work that writes into the host model puts back what it found, on every way out: the
// project's modified state, the host selection and the context of the program read last.
//
// The host guards restore in restore(), which raises like any host call, on the normal way
// out; when the scope is left by an exception their destructor restores instead and drops a
// second failure, so the first one reaches the caller.
#include "base/tapi/save_selection.h"
#include "base/tapi/type_library.h"
#include "base/vector_types.h"
#include "cnc/model/program_interfaces.h"

class ScopedModifiedState {
public:
    // touch: write true before the saved state, so the host notices a change even when the
    // state goes back to false.
    explicit ScopedModifiedState(const ComPtr<IProject>& project, bool touch = false);
    ~ScopedModifiedState();
    ScopedModifiedState(const ScopedModifiedState&) = delete;
    ScopedModifiedState& operator=(const ScopedModifiedState&) = delete;

    bool saved() const { return _modified; }
    void restore();

private:
    ComPtr<IProject> _project;
    bool _modified;
    bool _touch;
    bool _restored = false;
};

class ScopedSelection {
public:
    explicit ScopedSelection(const ComPtr<IProject>& project);
    ~ScopedSelection();
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

    void restore();
    // What the host selects now is what is put back: after entities of the saved selection were
    // deleted, which the host can no longer select.
    void save_again();

private:
    ComPtr<IProject> _project;
    ComPtr<ISaveSelection> _saved;
    bool _restored = false;
};

// The part, program, plate size and mirror flag that a program read sets for every module
// (and the tag context of an export) are put back when a run that reads other panels ends.
class ScopedProgramContext {
public:
    ScopedProgramContext();
    ~ScopedProgramContext();
    ScopedProgramContext(const ScopedProgramContext&) = delete;
    ScopedProgramContext& operator=(const ScopedProgramContext&) = delete;

private:
    ComPtr<IPartEntity> _part;
    ComPtr<IProgramCNC> _program;
    float3 _plate_size;
    bool _mirrored;
};

// A toolbar action's project, part and program and the cached settings reference are let go
// when the action ends, however it ends.
class ScopedActionContext {
public:
    ScopedActionContext() = default;
    ~ScopedActionContext();
    ScopedActionContext(const ScopedActionContext&) = delete;
    ScopedActionContext& operator=(const ScopedActionContext&) = delete;
};
