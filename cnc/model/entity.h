#pragma once
// The base class of every element of a CNC program (the program, its plate and camera, groups,
// works and paths): identity, name and comment, the place in the tree, offset and activity
// expressions evaluated on the CNC calculator, the series, the flags, copying, and the report
// of every change through the element's own update lock to its listeners and its program.
//
// A concrete class adds its interfaces in get_interface and gives its copies:
//
//   class CThing : public CEntity, public virtual IThingCNC {
//   public:
//       explicit CThing(CCNC* owner) : CEntity(owner) {}
//       CThing(CCNC* owner, IEntityCNC* tmpl) : CEntity(owner, tmpl) { ...copy own fields... }
//       CThing(CCNC* owner, IEntityCNC* tmpl, int ix) : CEntity(owner, tmpl, ix) { ... }
//       ComPtr<IEntityCNC> clone() override { return clone_of(this); }
//       ComPtr<IEntityCNC> create_serie_copy(int ix) override { return serie_copy_of(this, ix); }
//   protected:
//       bool get_interface(const GUID& iid, void** obj) override {
//           return answer<IThingCNC>(this, iid, obj) || CEntity::get_interface(iid, obj);
//       }
//   };
//
// Values are never cached: every getter evaluates its expression again. A NaN result raises the
// element's error flag; it is never an exception.
#include <cstdint>
#include <memory>
#include <string>

#include "base/interfaced_object.h"
#include "base/list.h"
#include "base/update_lock.h"
#include "cnc/expression/calc_stamp.h"
#include "cnc/model/cnc_interfaces.h"
#include "cnc/model/element_memory.h"
#include "cnc/model/entity_id.h"

class CCNC;
class CEntity;

// New identities: a GUID in text form, braces and upper-case hexadecimal.
std::string new_entity_id();

// Reaches the model's implementation behind an element reference: the tree keeps plain back
// pointers to it. Internal to the model.
struct IEntityObjectCNC : virtual IInterface {
    static constexpr GUID iid = make_guid("{7C04D981-6CDB-4B3B-9894-65DDBE565B0D}");
    using Parent = IInterface;
    virtual CEntity* entity_object() = 0;
};

// The model element behind a reference; nil for nil and for objects that are not model elements.
CEntity* entity_object_of(IInterface* element);
template <class I>
CEntity* entity_object_of(const ComPtr<I>& element) {
    return entity_object_of(static_cast<IInterface*>(element.get()));
}

class CEntity : public CInterfacedObject,
                public virtual IEntityCNC,
                public virtual IUpdateLockEvents,
                public virtual IEntityObjectCNC {
public:
    // A new empty element of the program owner; an element read back is made with its stored id.
    explicit CEntity(CCNC* owner, EntityId id = new_entity_id());
    // A deep copy of tmpl with new identities, not attached.
    CEntity(CCNC* owner, IEntityCNC* tmpl);
    // Series copy number ix of tmpl (1 for the second piece); ix < 1 copies name and series.
    CEntity(CCNC* owner, IEntityCNC* tmpl, int ix);
    ~CEntity() override;

    // Elements are made and freed by the thousand: see element_memory.h.
    static void* operator new(std::size_t size) { return take_element_memory(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { give_element_memory(memory, size); }

    // The program; nil once the program is gone while the element lives on.
    CCNC* owner() const { return _owner; }
    CEntity* parent() const { return _parent; }

    // Position of item among the children, by identity; -1 when it is not a child.
    int get_indexOf(const ComPtr<IEntityCNC>& item);
    // Moves the child item to position value (below 0 or beyond the end: the last position).
    virtual void set_indexOf(const ComPtr<IEntityCNC>& item, int value);

    // Moves child to the end of the children, as child's move_to(this) does, without asking the
    // child for its interfaces (for a reader that made it).
    virtual int append_child(CEntity& child);

    // IIterable of IEntityCNC
    ComPtr<IIterator<ComPtr<IEntityCNC>>> getEnumerator() override;
    int get_count() override;
    ComPtr<IEntityCNC> get_item(int index) override;

    // IEntityListCNC
    int add(const ComPtr<IInterface>& element) override;
    bool remove(const ComPtr<IInterface>& element) override;
    bool replace(const ComPtr<IInterface>& old_element, const ComPtr<IInterface>& new_element) override;

    // IEntityCNC
    ComPtr<IProgramCNC> get_owner() override;
    ComPtr<IEntityCNC> get_parent() override;
    ComPtr<IEntityCNC> get_top_group() override;
    int get_index() override;
    std::string get_id() override { return _id.str(); }
    std::string get_name() override { return _name; }
    std::string get_comment() override { return _comment; }
    bool get_resultant() override { return _resultant; }
    bool get_exportToCnc() override { return _exportToCnc; }
    TPoint3DExp get_offset_exp() override { return _offset_exp; }
    TPoint3DExp get_total_offset_exp() override;
    float3 get_offset() override;
    float3 get_total_offset() override;
    std::string get_active_exp() override { return _active_exp; }
    bool get_active() override;
    bool get_is_inherited() override { return _is_inherited; }
    TSerie get_serie() override;
    bool get_expanded() override { return _expanded; }
    bool is_in_outline() override;
    bool get_total_resultant() override;
    bool get_total_active() override;
    bool get_total_exportToCnc() override;
    int get_setup_index() override;
    bool has_exported_children() override;
    bool get_has_error() override { return _has_error; }
    bool get_total_has_error() override;
    bool get_inherited_generator_only() override { return _inherited_generator_only; }
    ComPtr<IEntityCNC> clone_as_setup_group(const ComPtr<IEntityCNC>& named) override;
    bool is_within(const ComPtr<IInterface>& element) override;
    // Clears the error flag and raises it again where the element's values give an error.
    bool check_errors() final;
    int move_to(const ComPtr<IEntityListCNC>& new_parent) override;
    void set_index(int index) override;
    void set_id(const std::string& id) override;
    void set_name(const std::string& name) override;
    void set_comment(const std::string& comment) override;
    void set_exportToCnc(bool value) override;
    void set_offset_exp(const TPoint3DExp& offset) override;
    void set_resultant(bool value) override;
    void set_active_exp(const std::string& expression) override;
    void set_serie(const TSerie& serie) override;
    void set_expanded(bool value) override;
    void set_has_error(bool value) override;
    void set_is_inherited(bool value) override;
    void set_inherited_generator_only(bool value) override;
    void clear_has_error() override { set_error_flag(false); }

    // IUpdateLockEvents: the element's lock fired. Tells the element's listeners, then the program.
    void onChanged(IInterface* sender, uint32_t flags) override;

    CEntity* entity_object() override { return this; }
    // entity_object_of asks every element for IEntityObjectCNC (building, writing, freeing the
    // tree): answered before the subclasses' tables are searched for it.
    HRESULT QueryInterface(const GUID& iid, void** obj) override;
    // Moves on every change of a stored value. Unique across all elements made in the process,
    // so what was computed from an element stays valid while its revision holds.
    std::uint64_t revision() const { return _revision; }
    // Moves whenever the element or anything below it changes: a stored value, the order or the
    // members of a child list, an error flag. What was read from the whole subtree stays valid
    // while it holds, without visiting every element.
    std::uint64_t subtree_revision() const { return _subtree_revision; }
    // Where the writer keeps what it last wrote of the element; only the writer reads it, and it
    // checks what it finds there.
    std::uint32_t written_slot = 0;
    // The element's own update lock (what BeginUpdate of the element finds).
    IUpdateLock* update_lock() const { return _lock; }
    // Whether a refresh of the program has anything to do for this element: it is marked
    // resultant, or its series could make copies or evaluate a formula.
    bool may_generate() const {
        return _resultant || _serie.active || !_serie.quantityExp.empty() || !_serie.lengthExp.empty() ||
               !_serie.distanceExp.empty() || !_serie.angleExp.empty();
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

    // Reports a change of a stored value.
    void notify_changed();
    // Reports a child added or removed.
    void notify_list_changed();

    // A value came out as NaN.
    void raise_error() {
        if (!_has_error) set_error_flag(true);
    }
    void set_error_flag(bool value);
    // The checks of check_errors, the flag cleared before; true when one failed.
    virtual bool find_errors();

    // Assigns value to field and reports the change when they differ.
    template <class T>
    void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        notify_changed();
    }

    // Part of the element instead of an object of its own: one allocation less per element. Only
    // the element counts on it (its faces count on the element), so it lives exactly as long.
    CUpdateLock _update_lock{static_cast<IEntityCNC*>(this)};
    IUpdateLock* _lock = &_update_lock;
    EntityId _id;
    std::string _name;
    ComPtr<CInterfaceList<IEntityCNC>> _list;  // nil until the first child; see children()
    CCNC* _owner = nullptr;     // not counted; cleared when the program dies first
    CEntity* _parent = nullptr;  // not counted; cleared when the parent lets go of the element
    std::string _comment;
    bool _exportToCnc = true;
    bool _inherited_generator_only = false;
    TPoint3DExp _offset_exp{"0", "0", "0"};
    bool _resultant = false;
    std::string _active_exp;
    TSerie _serie;
    bool _expanded = false;
    bool _is_inherited = false;
    bool _has_error = false;

private:
    friend class CCNC;
    friend class ElementLoad;

    // The last offset's value and the calculator's stamp it was computed under; writing a
    // program asks every element for its parents' offsets again.
    struct OffsetMemo {
        CalcStamp stamp;
        float3 value;
        bool valid = false;
    } _offset_memo;
    // The series' numbers likewise: each copy made and each look at the series asks again.
    // Only elements with series formulas get one.
    struct SerieMemo {
        CalcStamp stamp;
        double quantity = 0, length = 0, distance = 0, angle = 0;
        bool valid = false;
    };
    std::unique_ptr<SerieMemo> _serie_memo;

    CInterfaceList<IEntityCNC>& children();
    void copy_children(IEntityCNC* tmpl);
    // The child list's side of a child entering at position or leaving, each reported.
    void adopt(CEntity* child, int position);
    void release_child(const ComPtr<IEntityCNC>& item);
    void join_owner();
    void leave_owner();
    // Lets go of the children of a dying element; those that live on keep no pointer to it.
    void drop_children();
    // Lets go of the children of a dying element without recursing once per level.
    static void release_children(ComPtr<CInterfaceList<IEntityCNC>> list);

    static std::uint64_t next_revision();
    // The element and its ancestors have a new subtree revision.
    void subtree_changed();

    // The program hears of a change of the element.
    void report_to_program();

    std::uint64_t _revision = next_revision();
    std::uint64_t _subtree_revision = _revision;
    bool _checking_errors = false;  // the flag's changes are told once, when the check ends
    bool _loading = false;  // an ElementLoad fills the element: changes are not reported
    bool _loaded_changes = false;  // and the load changed something
    int _index_hint = 0;  // last known position in the parent's list
    // The program's chain of its living elements, so that it can clear their back pointers.
    CEntity* _member_prev = nullptr;
    CEntity* _member_next = nullptr;
};

// The clone and create_serie_copy of an element class T, made by T's copy constructors.
template <class T>
ComPtr<IEntityCNC> clone_of(T* self) {
    return make_object<T>(self->owner(), static_cast<IEntityCNC*>(self));
}
template <class T>
ComPtr<IEntityCNC> serie_copy_of(T* self, int ix) {
    return make_object<T>(self->owner(), static_cast<IEntityCNC*>(self), ix);
}
