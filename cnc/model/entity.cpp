#include "cnc/model/entity.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

#include "base/event_registry.h"
#include "base/guid.h"
#include "base/tapi/interface_cast.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/element_factory.h"
#include "cnc/model/program.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/int_rounding.h"

namespace {

bool has_nan(const float3& p) { return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z); }
bool has_nan(const float2& p) { return std::isnan(p.x) || std::isnan(p.y); }

int32_t quantity_of(double value) {
    if (std::isnan(value)) return serie_quantity_without_value;
    return rt::clamp_to_int32(rt::round_half_even(value));
}

}  // namespace

std::string new_entity_id() { return guid_to_string(new_guid()); }

CEntity* entity_object_of(IInterface* element) {
    auto object = query<IEntityObjectCNC>(element);
    return object ? object->entity_object() : nullptr;
}

// ---- construction ----------------------------------------------------------------------------

CEntity::CEntity(CCNC* owner, EntityId id)
    : _id(std::move(id)),
      _owner(owner) {
    join_owner();
}

CEntity::CEntity(CCNC* owner, IEntityCNC* tmpl) : CEntity(owner) {
    copy_children(tmpl);
    _id = new_entity_id();
    _name = tmpl->get_name();
    _comment = tmpl->get_comment();
    _exportToCnc = tmpl->get_exportToCnc();
    _inherited_generator_only = tmpl->get_inherited_generator_only();
    _offset_exp = tmpl->get_offset_exp();
    _resultant = tmpl->get_resultant();
    _active_exp = tmpl->get_active_exp();
    _serie = tmpl->get_serie();
    _expanded = tmpl->get_expanded();
    _is_inherited = tmpl->get_is_inherited();
}

CEntity::CEntity(CCNC* owner, IEntityCNC* tmpl, int ix) : CEntity(owner) {
    copy_children(tmpl);
    _id.clear();
    _comment = tmpl->get_comment();
    _exportToCnc = tmpl->get_exportToCnc();
    _inherited_generator_only = tmpl->get_inherited_generator_only();
    _offset_exp = tmpl->get_offset_exp();
    _expanded = tmpl->get_expanded();
    _is_inherited = tmpl->get_is_inherited();
    _resultant = true;
    // The activity is not copied: a copy is a child of its template, whose activity counts
    // through get_total_active.
    if (ix < 1) {
        _name = tmpl->get_name();
        _serie = tmpl->get_serie();
    } else {
        _name = tmpl->get_name() + " #" + rt::int_to_str(ix + 1) + "/" + rt::int_to_str(tmpl->get_serie().quantity);
    }
}

CEntity::~CEntity() {
    // Nothing is reported: an element dies only after it has left the tree (its parent held a
    // reference to it), so no program changes, and listeners must never see a half-destroyed
    // element or program.
    drop_children();
    leave_owner();
}

void CEntity::drop_children() {
    if (!_list) return;
    // The children were made long before and have left the caches: the next ones are asked for
    // while this one is let go.
    const auto items = _list->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i + 4 < items.size()) __builtin_prefetch(items[i + 4].get());
        CEntity* child = entity_object_of(items[i].get());
        if (child && child->_parent == this) child->_parent = nullptr;
    }
    release_children(std::move(_list));
}

namespace {

// The child lists of elements being destroyed, while an outer destructor releases them.
thread_local std::vector<ComPtr<CInterfaceList<IEntityCNC>>>* lists_to_release = nullptr;

}  // namespace

void CEntity::release_children(ComPtr<CInterfaceList<IEntityCNC>> list) {
    // Releasing a child inside its parent's destructor would destroy the child's children there
    // as well, one stack frame per level: a deep tree would overflow the stack. The outermost
    // destructor releases the lists one after the other instead.
    if (lists_to_release) {
        lists_to_release->push_back(std::move(list));
        return;
    }
    std::vector<ComPtr<CInterfaceList<IEntityCNC>>> lists;
    lists_to_release = &lists;
    lists.push_back(std::move(list));
    while (!lists.empty()) {
        const ComPtr<CInterfaceList<IEntityCNC>> next = std::move(lists.back());
        lists.pop_back();
        next->clear();
    }
    lists_to_release = nullptr;
}

void CEntity::copy_children(IEntityCNC* tmpl) {
    const bool from_outline = supports<IOutlineGroupCNC>(tmpl);
    std::vector<ComPtr<IEntityCNC>> copies;
    for (int i = 0, n = tmpl->get_count(); i < n; ++i) {
        ComPtr<IEntityCNC> c = tmpl->get_item(i)->clone();
        if (from_outline)
            if (auto cut = query<ICutParametersCNC>(c)) cut->set_outline(false);
        c->set_id(new_entity_id());
        copies.push_back(std::move(c));
    }
    for (auto& c : copies) add(c);
}

void CEntity::join_owner() {
    if (!_owner) return;
    _member_next = _owner->_members;
    if (_member_next) _member_next->_member_prev = this;
    _owner->_members = this;
}

void CEntity::leave_owner() {
    if (!_owner || _owner == this) return;
    if (_member_prev)
        _member_prev->_member_next = _member_next;
    else
        _owner->_members = _member_next;
    if (_member_next) _member_next->_member_prev = _member_prev;
    _member_prev = _member_next = nullptr;
    _owner = nullptr;
}

HRESULT CEntity::QueryInterface(const GUID& iid, void** obj) {
    if (iid == IEntityObjectCNC::iid && obj) {
        *obj = static_cast<IEntityObjectCNC*>(this);
        add_ref_own();
        return S_OK;
    }
    return query_own(iid, obj);
}

bool CEntity::get_interface(const GUID& iid, void** obj) {
    return answer<IEntityCNC, IUpdateLockEvents, IEntityObjectCNC>(this, iid, obj) ||
           (iid == IUpdateLock::iid && answer_from(_update_lock.inner(), iid, obj)) ||
           CInterfacedObject::get_interface(iid, obj);
}

// ---- child list ------------------------------------------------------------------------------

// Most elements never have children: the list is made when it is first needed.
CInterfaceList<IEntityCNC>& CEntity::children() {
    if (!_list) _list = make_object<CInterfaceList<IEntityCNC>>();
    return *_list;
}

ComPtr<IIterator<ComPtr<IEntityCNC>>> CEntity::getEnumerator() { return children().getEnumerator(); }

int CEntity::get_count() { return _list ? _list->get_count() : 0; }

ComPtr<IEntityCNC> CEntity::get_item(int index) { return children().get_item(index); }

int CEntity::get_indexOf(const ComPtr<IEntityCNC>& item) { return _list ? _list->index_of(item) : -1; }

void CEntity::set_indexOf(const ComPtr<IEntityCNC>& item, int value) {
    int from = get_indexOf(item);
    if (from < 0) return;
    int last = _list->get_count() - 1;
    if (value < 0 || value > last) value = last;
    if (from == value) return;
    _list->move(from, value);
    subtree_changed();
}

void CEntity::adopt(CEntity* child, int position) {
    if (child) {
        child->_parent = this;
        child->_index_hint = position;
    }
    notify_list_changed();
}

void CEntity::release_child(const ComPtr<IEntityCNC>& item) {
    if (CEntity* child = entity_object_of(item)) child->_parent = nullptr;
    notify_list_changed();
}

int CEntity::add(const ComPtr<IInterface>& element) {
    auto item = as_interface<IEntityCNC>(element);
    int position = children().add(item);
    adopt(entity_object_of(item), position);
    return position;
}

int CEntity::append_child(CEntity& child) {
    ComPtr<IEntityCNC> item(static_cast<IEntityCNC*>(&child));
    if (child._parent) child._parent->remove(item);
    const int position = children().add(std::move(item));  // a reader appends thousands: no extra count
    adopt(&child, position);
    return position;
}

bool CEntity::remove(const ComPtr<IInterface>& element) {
    auto item = as_interface<IEntityCNC>(element);  // keeps the element alive past the list
    if (!_list || !_list->remove(item)) return false;
    release_child(item);
    return true;
}

bool CEntity::replace(const ComPtr<IInterface>& old_element, const ComPtr<IInterface>& new_element) {
    auto old_item = as_interface<IEntityCNC>(old_element);
    auto new_item = as_interface<IEntityCNC>(new_element);
    int position = get_indexOf(old_item);
    if (position < 0) return false;
    _list->Delete(position);
    release_child(old_item);
    _list->insert(position, new_item);
    adopt(entity_object_of(new_item), position);
    return true;
}

int CEntity::move_to(const ComPtr<IEntityListCNC>& new_parent) {
    ComPtr<IEntityCNC> self(this);
    if (_parent) _parent->remove(self);
    if (!new_parent) return -1;
    return new_parent->add(self);
}

void CEntity::set_index(int index) {
    if (_parent) _parent->set_indexOf(ComPtr<IEntityCNC>(this), index);
}

int CEntity::get_index() {
    if (!_parent) return -1;
    // Paths ask their members' positions on every read: the last known one is checked first.
    auto& siblings = _parent->children();
    if (_index_hint < siblings.get_count() && siblings.get_item(_index_hint).get() == static_cast<IEntityCNC*>(this))
        return _index_hint;
    int index = _parent->get_indexOf(ComPtr<IEntityCNC>(this));
    if (index >= 0) _index_hint = index;
    return index;
}

// ---- navigation and totals -------------------------------------------------------------------

ComPtr<IProgramCNC> CEntity::get_owner() { return ComPtr<IProgramCNC>(_owner); }

ComPtr<IEntityCNC> CEntity::get_parent() { return ComPtr<IEntityCNC>(_parent); }

ComPtr<IEntityCNC> CEntity::get_top_group() {
    ComPtr<IEntityCNC> top(this);
    for (CEntity* p = _parent; p; p = p->_parent)
        if (supports<IGroupCNC>(static_cast<IEntityCNC*>(p))) top = p;
    return top;
}

bool CEntity::is_in_outline() { return supports<IOutlineGroupCNC>(get_top_group()); }

int CEntity::get_setup_index() {
    if (_parent && supports<ISetupGroupCNC>(static_cast<IEntityCNC*>(_parent))) return get_index();
    return -1;
}

bool CEntity::is_within(const ComPtr<IInterface>& element) {
    for (CEntity* e = this; e; e = e->_parent)
        if (same_entity(static_cast<IEntityCNC*>(e), element.get())) return true;
    return false;
}

bool CEntity::get_total_resultant() {
    for (CEntity* e = this; e; e = e->_parent)
        if (e->get_resultant()) return true;
    return false;
}

bool CEntity::get_total_active() {
    // Every level is evaluated, so each raises its own error flag.
    bool active = true;
    for (CEntity* e = this; e; e = e->_parent) active = e->get_active() && active;
    return active;
}

bool CEntity::get_total_exportToCnc() {
    for (CEntity* e = this; e; e = e->_parent)
        if (!e->_exportToCnc) return false;
    return true;
}

bool CEntity::has_exported_children() {
    for (int i = 0, n = get_count(); i < n; ++i) {
        ComPtr<IEntityCNC> child = _list->get_item(i);
        if (child->get_exportToCnc()) return true;
        if ((supports<IGroupCNC>(child) || supports<ISetupGroupCNC>(child) || supports<IOutlineGroupCNC>(child)) &&
            child->has_exported_children())
            return true;
    }
    return false;
}

bool CEntity::get_total_has_error() {
    IEntityCNC* self = this;
    if ((supports<ISetupGroupCNC>(self) || supports<IOutlineGroupCNC>(self)) && _exportToCnc) {
        for (int i = 0, n = get_count(); i < n; ++i)
            if (_list->get_item(i)->get_has_error()) return true;
    }
    if (!_exportToCnc) return false;
    for (CEntity* e = this; e->_parent; e = e->_parent)
        if (e->_exportToCnc && e->_parent->_exportToCnc && e->get_has_error()) return true;
    return false;
}

TPoint3DExp CEntity::get_total_offset_exp() {
    CEntity* e = this;
    if (_resultant) {
        e = _parent;  // a series copy's own offset already holds its template's
        if (!e) return {"0", "0", "0"};
    }
    TPoint3DExp base = e->_parent ? e->_parent->get_total_offset_exp() : TPoint3DExp{"0", "0", "0"};
    return add_point3d_exp(base, get_offset_exp());
}

float3 CEntity::get_total_offset() {
    CEntity* e = this;
    if (_resultant) {
        e = _parent;
        if (!e) return {};
    }
    float3 base = e->_parent ? e->_parent->get_total_offset() : float3{};
    return base + get_offset();
}

// ---- evaluation ------------------------------------------------------------------------------

float3 CEntity::get_offset() {
    auto& calc = CalculCNC();
    const CalcStamp stamp = calc.Stamp();
    if (!_offset_memo.valid || !(_offset_memo.stamp == stamp)) {
        _offset_memo.value = float3(calc.CalcToFloatDef(_offset_exp.x, 0), calc.CalcToFloatDef(_offset_exp.y, 0),
                                    calc.CalcToFloatDef(_offset_exp.z, 0));
        _offset_memo.stamp = stamp;
        // A formula that assigns a variable has to run every time.
        _offset_memo.valid = calc.Stamp() == stamp;
    }
    if (has_nan(_offset_memo.value)) raise_error();
    return _offset_memo.value;
}

bool CEntity::get_active() {
    if (_active_exp.empty()) return true;
    double v = CalculCNC().CalcToFloat(_active_exp);
    if (std::isnan(v)) raise_error();
    return v > 1e-12;
}

TSerie CEntity::get_serie() {
    auto& calc = CalculCNC();
    TSerie serie = _serie;
    if (serie.quantityExp.empty() && serie.lengthExp.empty() && serie.distanceExp.empty() && serie.angleExp.empty()) {
        // No formulas: nothing to evaluate (an empty formula has no value).
        serie.quantity = quantity_of(std::numeric_limits<double>::quiet_NaN());
        serie.length = serie.distance = serie.angle = std::numeric_limits<double>::quiet_NaN();
        if (_serie.active) raise_error();
        return serie;
    }
    if (!_serie_memo) _serie_memo = std::make_unique<SerieMemo>();
    SerieMemo& memo = *_serie_memo;
    if (const CalcStamp stamp = calc.Stamp(); !memo.valid || !(memo.stamp == stamp)) {
        memo.quantity = calc.CalcToFloat(serie.quantityExp);
        memo.length = calc.CalcToFloat(serie.lengthExp);
        memo.distance = calc.CalcToFloat(serie.distanceExp);
        memo.angle = calc.CalcToFloat(serie.angleExp);
        memo.stamp = stamp;
        // A formula that assigns a variable has to run every time, and one that fails too:
        // each failure is logged.
        memo.valid = calc.Stamp() == stamp && !std::isnan(memo.quantity) && !std::isnan(memo.length) &&
                     !std::isnan(memo.distance) && !std::isnan(memo.angle);
    }
    const double quantity = memo.quantity;
    serie.quantity = quantity_of(quantity);
    serie.length = memo.length;
    serie.distance = memo.distance;
    serie.angle = memo.angle;
    if (_serie.active) {
        if (std::isnan(quantity) || std::isnan(serie.length) || std::isnan(serie.distance) || std::isnan(serie.angle))
            raise_error();
        // Beyond the bound no copies are made (see the refresh pass): the series is in error.
        if (serie.quantity > max_serie_copies + 1) raise_error();
    }
    return serie;
}

void CEntity::set_has_error(bool value) {
    if (value) raise_error();
}

void CEntity::set_error_flag(bool value) {
    if (_has_error == value) return;
    _has_error = value;
    if (!_checking_errors) subtree_changed();
}

bool CEntity::check_errors() {
    // A check that finds the flag as it was changes nothing a reader of the subtree has seen.
    struct Check {
        CEntity& e;
        bool was;
        ~Check() {
            e._checking_errors = false;
            if (e._has_error != was) e.subtree_changed();
        }
    } check{*this, _has_error};
    _checking_errors = true;
    _has_error = false;
    return find_errors();
}

bool CEntity::find_errors() {
    auto fail = [this] {
        raise_error();
        return true;
    };
    if (has_nan(get_offset())) return fail();
    get_active();
    if (_has_error) return true;
    get_serie();
    if (_has_error) return true;

    IEntityCNC* self = this;
    auto leaf = query<ILeafCNC>(self);
    auto drill = query<IDrillCNC>(self);
    auto helper = query<IHelperCNC>(self);
    auto cut = query<ICutParametersCNC>(self);
    auto segment = query<ISegmentCNC>(self);
    auto outline = query<IOutlineGroupCNC>(self);
    auto setup = query<ISetupGroupCNC>(self);
    if (leaf && !setup && !helper && std::isnan(leaf->get_depth())) return fail();
    if (drill && (has_nan(drill->get_point()) || std::isnan(drill->get_diameter()))) return fail();
    if (helper && has_nan(helper->get_point())) return fail();
    if (cut && !(outline && !outline->get_oneOutline())) {
        if (std::isnan(cut->get_thicknes())) return fail();
        cut->get_feedSpeed();
        if (_has_error) return true;
        cut->get_insertSpeed();
        if (_has_error) return true;
    }
    if (segment && !outline && !setup &&
        (has_nan(segment->get_pointStart()) || has_nan(segment->get_pointEnd()) || std::isnan(segment->get_depthEnd())))
        return fail();
    if (outline && outline->get_oneOutline()) {
        if (outline->get_tool().tool_indx == -1) return fail();
    } else if (auto parent_outline = query<IOutlineGroupCNC>(static_cast<IEntityCNC*>(_parent));
               parent_outline && !parent_outline->get_oneOutline() && leaf && leaf->get_tool().tool_indx == -1) {
        return fail();
    }
    if (auto arc = query<IArcCNC>(self);
        arc && (has_nan(arc->get_pointCenter()) || std::isnan(arc->get_angle()) || std::isnan(arc->get_radius())))
        return fail();
    if (auto bezier = query<IBezierCNC>(self); bezier && (has_nan(bezier->get_P2()) || has_nan(bezier->get_P3())))
        return fail();
    return false;
}

// ---- copies ----------------------------------------------------------------------------------

ComPtr<IEntityCNC> CEntity::clone_as_setup_group(const ComPtr<IEntityCNC>& named) {
    ComPtr<ISetupGroupCNC> group = create_setup_group_copy(_owner, this);
    group->set_name(named->get_name() + " - " + "Cloned");
    return group;
}

// ---- setters and notification ----------------------------------------------------------------

void CEntity::set_id(const std::string& id) {
    if (_id == id) return;
    _id.assign(id);
    notify_changed();
}
void CEntity::set_name(const std::string& name) { assign(_name, name); }
void CEntity::set_comment(const std::string& comment) { assign(_comment, comment); }
void CEntity::set_exportToCnc(bool value) { assign(_exportToCnc, value); }
void CEntity::set_offset_exp(const TPoint3DExp& offset) {
    _offset_memo.valid = false;
    assign(_offset_exp, offset);
}
void CEntity::set_resultant(bool value) { assign(_resultant, value); }
void CEntity::set_active_exp(const std::string& expression) { assign(_active_exp, expression); }
void CEntity::set_serie(const TSerie& serie) {
    if (_serie_memo) _serie_memo->valid = false;
    assign(_serie, serie);
}
void CEntity::set_expanded(bool value) { assign(_expanded, value); }
void CEntity::set_inherited_generator_only(bool value) { assign(_inherited_generator_only, value); }

// The element is its own outer object, so its lock is the one MarkChanged would find.
void CEntity::notify_changed() {
    if (_loading) {
        _loaded_changes = true;
        return;
    }
    _revision = next_revision();
    subtree_changed();
    _lock->changed(0);
}

// The element's own values stay: its revision too (series copies come and go on every refresh).
void CEntity::notify_list_changed() {
    if (_loading) {
        _loaded_changes = true;
        return;
    }
    subtree_changed();
    _lock->changed(0);
}

void CEntity::set_is_inherited(bool value) {
    if (value == _is_inherited) return;
    _is_inherited = value;
    if (_loading) return;
    _revision = next_revision();  // no notification: marking inherited works is part of making them
    subtree_changed();
}

void CEntity::subtree_changed() {
    const std::uint64_t revision = next_revision();
    for (CEntity* e = this; e; e = e->_parent) e->_subtree_revision = revision;
}

// Revisions are only ever compared for equality, so each thread takes them from a block of its
// own: a locked add per element made stalls until every store before it (a new element's
// kilobyte) has landed.
std::uint64_t CEntity::next_revision() {
    static constexpr std::uint64_t block = 1024;
    static std::atomic<std::uint64_t> taken{0};
    thread_local std::uint64_t next = 0, end = 0;
    if (next == end) {
        next = taken.fetch_add(block, std::memory_order_relaxed) + 1;
        end = next + block;
    }
    return next++;
}

void CEntity::onChanged(IInterface*, uint32_t) {
    ComPtr<IEntityCNC> self(this);  // a listener may drop the last other reference
    try {
        auto targets = GetEventTargets(IEntityCNC_events::iid, self.get());
        ComPtr<IEntityCNC_events> target;
        while (next_target(targets, target)) target->entity_changed(self);
    } catch (...) {
        // The program hears of the change even when an element listener fails.
        report_to_program();
        throw;
    }
    report_to_program();
}

void CEntity::report_to_program() {
    if (_owner) static_cast<CEntity*>(_owner)->notify_changed();
}
