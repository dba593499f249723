#pragma once
// A saved copy of what a host selection held, to be walked and put back: operations that change
// the selection on their way save it first and restore it when they are done. The saved
// entities are counted references, so they stay alive as long as the saved selection does.
//
//   auto saved = SaveSelection(project);
//   ... work that selects other entities ...
//   saved->restore();
#include <cstdint>

#include "base/interfaced_object.h"
#include "base/tapi/type_library.h"

struct ISelectedEntityEnumerator : virtual IInterface {
    static constexpr GUID iid = make_guid("{F94A67EF-FE5D-465B-91CD-70D4B3E6A632}");
    using Parent = IInterface;
    virtual ComPtr<IEntity> current() = 0;
    virtual bool moveNext() = 0;
};

struct ISaveSelection : virtual IInterface {
    static constexpr GUID iid = make_guid("{B84C495A-106D-4DA4-AC42-F6F109584516}");
    using Parent = IInterface;
    // A new walk over the saved entities, from the first.
    virtual ComPtr<ISelectedEntityEnumerator> getEnumerator() = 0;
    // The host selection that was saved.
    virtual ComPtr<ISelection> selection() = 0;
    virtual int32_t count() = 0;
    // An index outside 0 .. count - 1 raises EListError; an entity without IEntity raises
    // EIntfCastError.
    virtual ComPtr<IEntity> item(int32_t index) = 0;
    // Clears the host selection and adds the saved entities back in their order; a failing host
    // call stops it there.
    virtual void restore() = 0;
};

// Host calls that fail raise EOleSysError; no saved selection is made then.
ComPtr<ISaveSelection> SaveSelection(ISelection* selection);
ComPtr<ISaveSelection> SaveSelection(IProject* project);
