/*
 * Holds the entity tree: top-level entities in `_entities`, members in each entity's `_children`,
 * and every live entity in `_index` by uid. add_entity, file_under, delete_entity and clone_entity
 * keep the lists and the index in step, and deleted or forgotten entities get a null project and
 * the deleted flag. The selection is made in the constructor and detached in the destructor.
 * `create` and the interface methods log calls and call `on_change`.
 */
#include "platform/host/project.h"

#include <algorithm>
#include <cstring>

#include "base/tapi/host_status.h"
#include "platform/host/entity_views.h"

namespace host {

// A missing log is replaced, so `_log` is never null for later calls.
CProject::CProject(std::shared_ptr<CallLog> log) : _log(std::move(log)) {
    if (!_log) _log = std::make_shared<CallLog>();
    _selection = make_object<CSelection>(this);
}

// The entities are cut loose and the selection emptied before the selection is detached.
CProject::~CProject() {
    forget_entities();
    _selection->detach();
}

bool CProject::get_interface(const GUID& iid, void** obj) {
    return answer<IProject, INProject, IViewUpdater>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

// After marking, clearing the index and the top list drops the project's references; entities
// still held elsewhere survive, marked deleted.
void CProject::forget_entities() {
    // Entities that plug-ins still hold outlive their project: they forget it.
    walk([](CEntity& e) {
        e._project = nullptr;
        e._deleted = true;
        e.drop_mesh_builder();
    });
    _selection->set({});
    _index.clear();
    _entities.clear();
}

void CProject::clear() { forget_entities(); }

std::vector<ComPtr<CEntity>>& CProject::container_of(CEntity* entity) {
    return entity->_parent ? entity->_parent->_children : _entities;
}

void CProject::remove_from_container(CEntity* entity) {
    // From the end: the plug-ins file what they have just made, which the host put last.
    auto& from = container_of(entity);
    const auto it = std::find_if(from.rbegin(), from.rend(), [&](const ComPtr<CEntity>& e) { return e.get() == entity; });
    // std::next(it).base() is the forward iterator to the same element; an entity that is not
    // found leaves the list unchanged.
    if (it != from.rend()) from.erase(std::next(it).base());
}

// Recursive: the uids of the entity and all its members leave the index.
void CProject::unindex(CEntity* entity) {
    _index.erase(entity->uid());
    for (auto& child : entity->_children) unindex(child.get());
}

// Both checks come before any change. If push_back throws, the index entry is removed, so the
// index never holds an entity that no list holds.
ComPtr<CEntity> CProject::add_entity(EntityState state, CEntity* parent) {
    if (state.uid.is_empty()) state.uid = new_guid();
    if (parent && (parent->project() != this || parent->is_deleted()))
        throw EProjectError("the parent is no entity of this project");
    if (_index.contains(state.uid)) throw EProjectError("the uid " + guid_to_string(state.uid) + " is used twice");
    auto entity = make_object<CEntity>(this, std::move(state));
    entity->_parent = parent;
    _index.insert(entity->uid(), entity.get());
    try {
        (parent ? parent->_children : _entities).push_back(entity);
    } catch (...) {
        _index.erase(entity->uid());
        throw;
    }
    return entity;
}

CEntity* CProject::find(const GUID& uid) const {
    return _index.find(uid);
}

// Text that does not parse as a uid gives null instead of raising.
CEntity* CProject::find(const std::string& uid_text) const {
    auto uid = try_parse_guid(uid_text);
    return uid ? find(*uid) : nullptr;
}

CEntity* CProject::find_by_name(const std::string& name) const {
    CEntity* found = nullptr;
    // The walk does not stop early; `!found` keeps the first match.
    walk([&](CEntity& e) {
        if (!found && e.name() == name) found = &e;
    });
    return found;
}

namespace {
// Depth-first, each entity before its members.
void walk_tree(const std::vector<ComPtr<CEntity>>& entities, const std::function<void(CEntity&)>& visit) {
    for (const auto& e : entities) {
        visit(*e);
        walk_tree(e->children(), visit);
    }
}
}  // namespace

void CProject::walk(const std::function<void(CEntity&)>& visit) const { walk_tree(_entities, visit); }

// The top-level entities' bounds are merged; an empty project gives a default Bounds.
Bounds CProject::world_bounds() const {
    std::optional<Bounds> box;
    for (const auto& e : _entities) {
        Bounds b = e->world_bounds();
        box = box ? merge_bounds(*box, b) : b;
    }
    return box ? *box : Bounds{};
}

void CProject::file_under(CEntity* entity, CEntity* parent) {
    if (!entity || entity->project() != this || entity->is_deleted())
        throw EProjectError("the entity is no entity of this project");
    if (parent && (parent->project() != this || parent->is_deleted()))
        throw EProjectError("the parent is no entity of this project");
    // Walking up from `parent` to the top finds a cycle: with A holding B, filing A under B
    // reaches A and raises.
    for (CEntity* p = parent; p; p = p->parent())
        if (p == entity) throw EProjectError("an entity cannot be filed under itself or its members");
    // `keep` holds a reference, so removing the entity from its list cannot free it before it is
    // filed again.
    ComPtr<CEntity> keep(entity);
    remove_from_container(entity);
    entity->_parent = parent;
    (parent ? parent->_children : _entities).push_back(keep);
}

// Null, foreign or already deleted entities are ignored. Members stay in the entity's `_children`,
// marked deleted but out of the index.
void CProject::delete_entity(CEntity* entity) {
    if (!entity || entity->project() != this || entity->is_deleted()) return;
    ComPtr<CEntity> keep(entity);
    _selection->forget(entity);
    unindex(entity);
    remove_from_container(entity);
    std::function<void(CEntity&)> mark = [&](CEntity& e) {
        e._deleted = true;
        e.drop_mesh_builder();
        for (auto& c : e._children) mark(*c);
    };
    mark(*entity);
}

namespace {
// An empty uid makes add_entity give the copy a new one.
EntityState copy_without_identity(const EntityState& s) {
    EntityState copy = s;
    copy.uid = GUID{};
    copy.links.clear();
    return copy;
}
}  // namespace

ComPtr<CEntity> CProject::clone_entity(CEntity* entity) {
    if (!entity || entity->project() != this || entity->is_deleted())
        throw EProjectError("the entity is no entity of this project");
    std::function<ComPtr<CEntity>(CEntity&, CEntity*)> copy = [&](CEntity& from, CEntity* parent) {
        auto to = add_entity(copy_without_identity(from.state()), parent);
        for (const auto& c : from.children()) copy(*c, to.get());
        return to;
    };
    // add_entity put the clone last in the original's list, because its members go into the
    // clone's own list.
    auto clone = copy(*entity, entity->parent());
    // Right after the original.
    auto& list = container_of(clone.get());
    list.pop_back();
    auto at = std::find(list.begin(), list.end(), ComPtr<CEntity>(entity));
    // With [A, X, B] and a clone X' of X: after the add the list is [A, X, B, X'], pop_back gives
    // [A, X, B], and the insert gives [A, X, X', B].
    list.insert(at + 1, clone);
    return clone;
}

ComPtr<CEntity> CProject::create(EntityKind kind) {
    EntityState state;
    state.kind = kind;
    auto entity = add_entity(std::move(state));
    // The entity is logged only when the log is on, and every created entity marks the project
    // modified.
    if (_log->on()) _log->add(CallKind::create, entity->uid_text(), kind_name(kind));
    mark_modified();
    return entity;
}

// IProject

HRESULT CProject::GetEntities(ComPtr<IEntityList>& entities) {
    // Each call wraps the top-level list in a new entity list.
    return deliver(entities, make_object<CEntityList>(_entities));
}

HRESULT CProject::GetSelection(ComPtr<ISelection>& selection) { return deliver(selection, _selection.get()); }

HRESULT CProject::GetBoundingBox(ComPtr<IBoundingBox>& box) {
    return deliver(box, make_object<CBoundingBox>(world_bounds()));
}

HRESULT CProject::GetModified(bool& modified) { return deliver(modified, _modified); }

// The flag is set directly instead of through mark_modified, so false stays false; the change is
// logged and `on_change` runs.
HRESULT CProject::SetModified(bool modified) {
    _modified = modified;
    _log->add(CallKind::modified, "", modified ? "true" : "false");
    if (on_change) on_change();
    return S_OK;
}

HRESULT CProject::GetTag(std::string& tag) { return deliver(tag, _info.tag); }

HRESULT CProject::GetDate(double& date) { return deliver(date, _info.date); }

HRESULT CProject::GetCustomer(std::string& customer) { return deliver(customer, _info.customer); }

HRESULT CProject::GetDesigner(std::string& designer) { return deliver(designer, _info.designer); }

HRESULT CProject::GetComment(std::string& comment) { return deliver(comment, _info.comment); }

HRESULT CProject::GetFileName(std::string& file_name) { return deliver(file_name, _info.file_name); }

// INProject

ComPtr<INEntityIterator> CProject::GetChildren() { return entity_iterator(_entities); }

ComPtr<INSelection> CProject::GetSelection() { return _selection.get(); }

ComPtr<IViewUpdater> CProject::GetViewUpdater() { return ComPtr<IViewUpdater>(this); }

// Created through `create`, so it is logged and marks the project modified.
ComPtr<INBlock> CProject::CreateBlock() { return create(EntityKind::block).get(); }

ComPtr<INMesh> CProject::CreateMesh() { return create(EntityKind::mesh).get(); }

// Views are only logged here.
void CProject::RedrawViews() { _log->add(CallKind::views, "", "redraw"); }

void CProject::UpdateViews() { _log->add(CallKind::views, "", "update"); }

}  // namespace host
