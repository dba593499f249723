/*
 * Implements the program root and its factories. The constructor makes the program its own owner
 * and gives it a board and camera owned by it; the destructor drops the child tree, then unhooks
 * every element still on the members chain. onChanged calls program_changed on each registered
 * listener, and two recursive walks serve has_revers and check_all_errors.
 */
#include "cnc/model/program.h"

#include "base/event_registry.h"
#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"
#include "cnc/model/camera.h"
#include "cnc/model/element_factory.h"
#include "cnc/model/mirror_mapping.h"
#include "cnc/model/plate.h"
#include "cnc/model/program_globals.h"

namespace {

// The face every new work starts with, and its working variant.
void place_on_front(ILeafCNC& work) {
    // Every new work and helper starts on Side0; the working face is derived from it by
    // side_for_mirror, so the two are set together.
    work.set_side(Side0);
    work.set_workingSide(side_for_mirror(Side0));
}

// Name, tool (none from the table yet) and face of a new work.
void start_work(ILeafCNC& work, const std::string& name, TToolType tool_type) {
    work.set_name(name);
    work.set_tool(empty_tool(tool_type));
    place_on_front(work);
}

void measure_from_left_bottom(ILeafCNC& work) {
    work.set_cornerIN(aLB);
    // The working corner is derived from aLB through corner_for_mirror and set right after the
    // corner, so the pair agrees.
    work.set_workingCorner(corner_for_mirror(aLB));
}

// Width, depths, compensation and type of cut of a new cut.
void cut_defaults(ISegmentCNC& cut, const std::string& depth) {
    cut.set_thicknesExp("_TOOL_DIMENSION_");
    cut.set_depth_expression(depth);
    cut.set_depthEndExp("");
    cut.set_correction(corrCentral);
    cut.set_typeOfCut(cLine);
}

bool has_reverse_work(IEntityCNC& list) {
    for (int i = 0, n = list.get_count(); i < n; ++i) {
        ComPtr<IEntityCNC> child = list.get_item(i);
        // A skipped child is not searched below either: an inactive child, an outline group, a
        // helper, or one whose total export flag is off hides its whole subtree.
        if (!child->get_active() || supports<IOutlineGroupCNC>(child) || !child->get_total_exportToCnc() ||
            supports<IHelperCNC>(child))
            continue;
        // A work counts as soon as its face is Side5; the search stops at the first one found.
        if (auto work = query<ILeafCNC>(child); work && work->get_side() == Side5) return true;
        // Only groups and setup groups are descended into.
        if ((supports<IGroupCNC>(child) || supports<ISetupGroupCNC>(child)) && has_reverse_work(*child)) return true;
    }
    return false;
}

// From the last child to the first, each followed at once by its own children.
void check_children_errors(IEntityCNC& list) {
    // Pre-order from the end: for children A and B where B holds B1, the checks run on B, B1, then
    // A.
    for (int i = list.get_count() - 1; i >= 0; --i) {
        ComPtr<IEntityCNC> child = list.get_item(i);
        child->check_errors();
        check_children_errors(*child);
    }
}

}  // namespace

ComPtr<IProgramCNC> new_program(const std::string& aTRVK_name, const std::string& aID, const std::string& aName) {
    return make_object<CCNC>(aTRVK_name, aID, aName);
}

CCNC::CCNC(const std::string& aTRVK_name, const std::string& aID, const std::string& aName) : CEntity(nullptr) {
    // The base is built with no owner, so the program names itself its owner before the board and
    // camera are made with it as theirs.
    _owner = this;
    _plate = make_object<CPlate>(this);
    _TRVK_name = aTRVK_name;
    _id = aID;
    _name = aName;
    _camera = make_object<CCamera>(this);
}

CCNC::~CCNC() {
    // The tree goes first: its elements leave the chain of members as they die, so that only
    // those that live on are walked.
    drop_children();
    // Elements that outlive their program keep no pointer to it.
    for (CEntity* e = _members; e;) {
        // The next link is read before this element's links are cleared; clearing first would end
        // the walk.
        CEntity* next = e->_member_next;
        e->_member_prev = e->_member_next = nullptr;
        e->_owner = nullptr;
        e = next;
    }
    _members = nullptr;
    _owner = nullptr;
}

bool CCNC::get_interface(const GUID& iid, void** obj) {
    return answer<IProgramCNC>(this, iid, obj) || CEntity::get_interface(iid, obj);
}

void CCNC::onChanged(IInterface*, uint32_t) {
    // A reference to itself is held while listeners run, and each of them receives this same
    // pointer; sender and flags are not used.
    ComPtr<IProgramCNC> self(this);
    auto targets = GetEventTargets(IProgramCNC_events::iid, self.get());
    ComPtr<IProgramCNC_events> target;
    while (next_target(targets, target)) target->program_changed(self);
}

ComPtr<IEntityCNC> CCNC::clone() { throw Exception("A program cannot be copied as an element of a program"); }

ComPtr<IEntityCNC> CCNC::create_serie_copy(int) { return clone(); }

std::string CCNC::get_barcodeValue() {
    ComPtr<IPartEntity> part = _plate->get_trvkPart();
    std::string value;
    // Without the barcode service the value is a fixed marker text; with a service and a host part
    // the service fills it and OleCheck raises on a failing result; with a service but no part it
    // stays empty.
    if (!barcode_service)
        value = "!!!NO EXIST BARCODE PLUGIN!!!";
    else if (part)
        OleCheck(barcode_service->GetBarcode(as_interface<INEntity>(part).get(), value));
    // Without a host part there is nothing to ask and nowhere to store the value.
    if (part) {
        // The value, marker text included, is written to the part's properties under
        // CNC.barcode_value on each read.
        auto properties = ole_get(part, &IEntity::GetProperties);
        ole_call(properties, &IPropertyList::SetValue, "CNC.barcode_value", value);
    }
    return value;
}

ComPtr<IDimensionsCNC> CCNC::get_dimensions() {
    // Made only on first request; clear_dimensions never makes it.
    if (!_dimensions) _dimensions = create_dimensions();
    return _dimensions;
}

bool CCNC::has_revers() { return has_reverse_work(*this); }

void CCNC::reset() {
    // A fresh board owned by this program replaces the old one, so its sizes and flags start over.
    _plate = make_object<CPlate>(this);
    // Children that live on elsewhere must not point back at this program as their parent.
    for (int i = 0, n = get_count(); i < n; ++i) {
        // Items that are not CEntity objects, or whose parent is another element, are left as they
        // are.
        CEntity* child = entity_object_of(_list->get_item(i));
        if (child && child->_parent == this) child->_parent = nullptr;
    }
    if (_list) _list->clear();
    notify_changed();
}

void CCNC::clear_works() {
    // The removals are grouped in one update, so listeners hear a single program_changed rather
    // than one per removed child.
    UpdateScope update(static_cast<IProgramCNC*>(this));
    // Walked from the end: removing index 2 of three children leaves indices 0 and 1 where the
    // loop still expects them.
    for (int i = get_count() - 1; i >= 0; --i) {
        ComPtr<IEntityCNC> child = _list->get_item(i);
        if (!supports<IOutlineGroupCNC>(child)) remove(child);
    }
}

void CCNC::clear_dimensions() {
    UpdateScope update(static_cast<IProgramCNC*>(this));
    if (_dimensions) _dimensions->clear();
}

void CCNC::check_all_errors() {
    check_errors();
    check_children_errors(*this);
}

// ---- factories -------------------------------------------------------------------------------
// A new element sets its default values inside an update of its own: nobody listens to it yet,
// and its program hears of the new values once instead of once per value.

ComPtr<IDrillCNC> CCNC::new_drill() { return new_drill(new_entity_id()); }

ComPtr<IDrillCNC> CCNC::new_drill(std::string id) {
    // The no-argument form passes new_entity_id(); the id is moved into the created element.
    ComPtr<IDrillCNC> drill = create_drill(this, std::move(id));
    // The lock is the new element's own, not the program's; it is held until the function returns,
    // after every default is set.
    UpdateScope defaults(entity_object_of(drill)->update_lock());
    start_work(*drill, "Drill", ttDrill);
    drill->set_point_expression(point3d_exp("20", "20", "LPZ"));
    drill->set_diameter_expression("8");
    drill->set_depth_expression("14");
    drill->set_speed_immersion(siSF);
    measure_from_left_bottom(*drill);
    return drill;
}

ComPtr<IGroupCNC> CCNC::new_group() { return new_group(new_entity_id()); }

ComPtr<IGroupCNC> CCNC::new_group(std::string id) { return create_group(this, std::move(id)); }

ComPtr<ILineCNC> CCNC::new_line() { return new_line(new_entity_id()); }

ComPtr<ILineCNC> CCNC::new_line(std::string id) {
    ComPtr<ILineCNC> line = create_line(this, std::move(id));
    UpdateScope defaults(entity_object_of(line)->update_lock());
    start_work(*line, "Line", ttCut);
    line->set_pointStartExp(point2d_exp("20", "20"));
    line->set_pointEndExp(point2d_exp("120", "120"));
    cut_defaults(*line, "10");
    measure_from_left_bottom(*line);
    return line;
}

ComPtr<IArcCNC> CCNC::new_arc() { return new_arc(new_entity_id()); }

ComPtr<IArcCNC> CCNC::new_arc(std::string id) {
    ComPtr<IArcCNC> arc = create_arc(this, std::move(id));
    UpdateScope defaults(entity_object_of(arc)->update_lock());
    start_work(*arc, "Arc", ttMilling);
    arc->set_pointStartExp(point2d_exp("0", "50"));
    arc->set_pointCenterExp(point2d_exp("50", "50"));
    arc->set_angleExp("90");
    cut_defaults(*arc, "LPZ");
    measure_from_left_bottom(*arc);
    return arc;
}

ComPtr<IBezierCNC> CCNC::new_bezier() { return new_bezier(new_entity_id()); }

ComPtr<IBezierCNC> CCNC::new_bezier(std::string id) {
    ComPtr<IBezierCNC> bezier = create_bezier(this, std::move(id));
    UpdateScope defaults(entity_object_of(bezier)->update_lock());
    start_work(*bezier, "Bezier", ttMilling);
    bezier->set_pointStartExp(point2d_exp("100", "0"));
    bezier->set_pointEndExp(point2d_exp("200", "0"));
    bezier->set_P2Exp(point2d_exp("100", "150"));
    bezier->set_P3Exp(point2d_exp("200", "150"));
    cut_defaults(*bezier, "LPZ");
    measure_from_left_bottom(*bezier);
    return bezier;
}

ComPtr<IOutlineGroupCNC> CCNC::new_outline_group() { return new_outline_group(new_entity_id()); }

ComPtr<IOutlineGroupCNC> CCNC::new_outline_group(std::string id) {
    ComPtr<IOutlineGroupCNC> group = create_outline_group(this, std::move(id));
    UpdateScope defaults(entity_object_of(group)->update_lock());
    // An outline group gets only a tool type and width: no name, face or corner.
    group->set_tool(empty_tool(ttMilling));
    group->set_thicknesExp("_TOOL_DIMENSION_");
    return group;
}

ComPtr<ISetupGroupCNC> CCNC::new_setup_group() { return new_setup_group(new_entity_id()); }

ComPtr<ISetupGroupCNC> CCNC::new_setup_group(std::string id) {
    ComPtr<ISetupGroupCNC> group = create_setup_group(this, std::move(id));
    UpdateScope defaults(entity_object_of(group)->update_lock());
    start_work(*group, "Setup group", ttMilling);
    group->set_thicknesExp("_TOOL_DIMENSION_");
    group->set_depth_expression("");
    group->set_correction(corrCentral);
    group->set_typeOfCut(cLine);
    measure_from_left_bottom(*group);
    return group;
}

ComPtr<IHelperCNC> CCNC::new_helper() { return new_helper(new_entity_id()); }

ComPtr<IHelperCNC> CCNC::new_helper(std::string id) {
    ComPtr<IHelperCNC> helper = create_helper(this, std::move(id));
    UpdateScope defaults(entity_object_of(helper)->update_lock());
    // A helper takes a face but no tool, so it uses place_on_front rather than start_work.
    helper->set_name("Helper");
    place_on_front(*helper);
    helper->set_point_expression(point3d_exp("0", "0", "LPZ"));
    measure_from_left_bottom(*helper);
    return helper;
}
