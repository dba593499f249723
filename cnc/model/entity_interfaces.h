#pragma once
// The element interfaces of a CNC program tree: the child list, every element (IEntityCNC),
// the group marker and the listener of element changes. The program, plate and camera are in
// program_interfaces.h, the works and paths in work_interfaces.h and path_interfaces.h.
//
// Element kinds are told apart only by asking for interfaces. One element answers several:
// an outline group is a group and a segment, a setup group a segment but not a group.
#include <string>

#include "base/interface.h"
#include "base/iterator.h"
#include "base/list.h"
#include "base/vector_types.h"
#include "cnc/model/expression_point.h"
#include "cnc/model/serie.h"

struct IEntityCNC;
struct IProgramCNC;

// Iteration over the children of an element (getEnumerator, get_count, get_item).
using IEntityIterableCNC = IIterable<ComPtr<IEntityCNC>>;

struct IEntityListCNC : virtual IEntityIterableCNC {
    static constexpr GUID iid = make_guid("{7B1AC252-0434-4F74-9239-EC01C964CFF5}");
    using Parent = IInterface;
    // Appends the element as the last child and makes this its parent; the new position.
    // An element that is not an IEntityCNC raises EIntfCastError.
    virtual int add(const ComPtr<IInterface>& element) = 0;
    // Removes the child (by identity) and clears its parent; whether it was a child.
    virtual bool remove(const ComPtr<IInterface>& element) = 0;
    // Puts new_element at the position of old_element; whether old_element was a child.
    virtual bool replace(const ComPtr<IInterface>& old_element, const ComPtr<IInterface>& new_element) = 0;
};

struct IEntityCNC : virtual IEntityListCNC {
    static constexpr GUID iid = make_guid("{E219863C-C56F-4447-907A-6697A4E3FCA0}");
    using Parent = IEntityListCNC;

    virtual ComPtr<IProgramCNC> get_owner() = 0;
    // Empty for the program and for detached elements.
    virtual ComPtr<IEntityCNC> get_parent() = 0;
    // The outermost ancestor that is a group, or the element itself.
    virtual ComPtr<IEntityCNC> get_top_group() = 0;
    // Position among the parent's children, -1 without parent.
    virtual int get_index() = 0;
    // A GUID text; empty for series copies.
    virtual std::string get_id() = 0;
    virtual std::string get_name() = 0;
    virtual std::string get_comment() = 0;
    // The element was generated (a series copy).
    virtual bool get_resultant() = 0;
    virtual bool get_exportToCnc() = 0;
    virtual TPoint3DExp get_offset_exp() = 0;
    // The offset expressions summed along the parents.
    virtual TPoint3DExp get_total_offset_exp() = 0;
    virtual float3 get_offset() = 0;
    virtual float3 get_total_offset() = 0;
    // Empty means active.
    virtual std::string get_active_exp() = 0;
    virtual bool get_active() = 0;
    // Taken over from the host model.
    virtual bool get_is_inherited() = 0;
    // The series with its evaluated fields filled.
    virtual TSerie get_serie() = 0;
    virtual bool get_expanded() = 0;
    // The outermost group is an outline group.
    virtual bool is_in_outline() = 0;
    virtual bool get_total_resultant() = 0;
    virtual bool get_total_active() = 0;
    virtual bool get_total_exportToCnc() = 0;
    // Position in a parent setup group, else -1.
    virtual int get_setup_index() = 0;
    virtual bool has_exported_children() = 0;
    virtual bool get_has_error() = 0;
    // An error on the exported path to the element.
    virtual bool get_total_has_error() = 0;
    virtual bool get_inherited_generator_only() = 0;
    // A deep copy with new identities, not attached.
    virtual ComPtr<IEntityCNC> clone() = 0;
    // Series copy number index (1 for the second piece).
    virtual ComPtr<IEntityCNC> create_serie_copy(int index) = 0;
    // A setup group copied from this cut, named after named.
    virtual ComPtr<IEntityCNC> clone_as_setup_group(const ComPtr<IEntityCNC>& named) = 0;
    // The element is this one or one of its ancestors.
    virtual bool is_within(const ComPtr<IInterface>& element) = 0;
    // Re-evaluates everything and sets the error flag; whether an error was found.
    virtual bool check_errors() = 0;
    // Detaches the element and appends it to new_parent; the new position, -1 without one.
    virtual int move_to(const ComPtr<IEntityListCNC>& new_parent) = 0;
    virtual void set_index(int index) = 0;
    virtual void set_id(const std::string& id) = 0;
    virtual void set_name(const std::string& name) = 0;
    virtual void set_comment(const std::string& comment) = 0;
    virtual void set_exportToCnc(bool value) = 0;
    virtual void set_offset_exp(const TPoint3DExp& offset) = 0;
    virtual void set_resultant(bool value) = 0;
    virtual void set_active_exp(const std::string& expression) = 0;
    virtual void set_serie(const TSerie& serie) = 0;
    virtual void set_expanded(bool value) = 0;
    // Raises the error flag; never clears it.
    virtual void set_has_error(bool value) = 0;
    virtual void set_is_inherited(bool value) = 0;
    virtual void set_inherited_generator_only(bool value) = 0;
    virtual void clear_has_error() = 0;
};

// Marker of groups (plain groups and outline groups, not setup groups).
struct IGroupCNC : virtual IEntityCNC {
    static constexpr GUID iid = make_guid("{AD1EEC98-801F-4EA8-8390-FE709AF8C7B4}");
    using Parent = IEntityCNC;
};

// Listener of changes of an element other than the program.
struct IEntityCNC_events : virtual IInterface {
    static constexpr GUID iid = make_guid("{8AA4EFC6-5006-4A49-BD80-17F6F10E91C2}");
    using Parent = IInterface;
    virtual void entity_changed(const ComPtr<IEntityCNC>& element) = 0;
};
