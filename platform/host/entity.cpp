/*
 * Implements the host entity: where its memory comes from, which interfaces each kind answers, and
 * how calls through those interfaces reach its EntityState. Memory comes from a pool of fixed-size
 * slots unless the build is sanitized. A write through an interface changes _s, adds a call-log
 * record whose text is built only while logging is on, and marks the project modified. A block's
 * or mesh's matrix is composed lazily from the PlacementState that SetPosition, SetSize and Rotate
 * fill in. A mesh may hold a deferred builder, whose records are built when state() or
 * edit_state() first reads them, or when a later Defer comes.
 */
#include "platform/host/entity.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>

#include "base/tapi/host_status.h"
#include "platform/host/entity_views.h"
#include "platform/host/huge_pages.h"
#include "platform/host/project.h"
#include "platform/runtime/float_text.h"

namespace host {

namespace {

// Slots of sizeof(CEntity) bytes, cut in turn from blocks that are never given back; a freed
// entity's slot serves the next one.
class EntityPool {
public:
    // Reuses the most recently freed slot first; only when no slot is free does it cut one from
    // the newest block, fetching a new block once that one is used up.
    void* take() {
        const std::lock_guard lock(_mutex);
        if (Slot* slot = _free) {
            _free = slot->next;
            return slot;
        }
        // _left starts at zero, so the first take fetches the first block.
        if (_left == 0) _next = new_block(_left);
        void* slot = _next;
        _next += sizeof(CEntity);
        --_left;
        return slot;
    }
    // The freed slot's first bytes become the link of the free list; the slot's memory never goes
    // back to the system.
    void give(void* p) noexcept {
        const std::lock_guard lock(_mutex);
        auto* slot = static_cast<Slot*>(p);
        slot->next = _free;
        _free = slot;
    }

private:
    struct Slot {
        Slot* next;
    };

    // A project's own entities come from small blocks. The works of a click make tens of
    // thousands more, which come from blocks of one huge page each: the first touch of a fresh
    // page costs about as much for 2 MB as for 4 KB, and on a virtual machine those touches were
    // most of the cost of making an entity.
    std::byte* new_block(std::size_t& slots) {
        // The first four blocks hold 256 entities each; every later block holds one huge page's
        // worth of slots.
        if (_small_blocks < small_blocks) {
            ++_small_blocks;
            slots = small_block_slots;
            return small_block();
        }
        // For example, if huge_page_bytes is 2 MB and an entity takes 800 bytes, a block holds
        // 2621 slots, and the bytes left at the page's end stay unused.
        slots = huge_page_bytes / sizeof(CEntity);
        return huge_page_block();
    }

    // From the heap, which the tarvik program backs with huge pages: there a block's pages cost
    // nothing of their own.
    static std::byte* small_block() {
        // A failed malloc, like a failed mmap below, throws std::bad_alloc, as the global operator
        // new would.
        void* block = std::malloc(small_block_slots * sizeof(CEntity));
        if (!block) throw std::bad_alloc();
        return static_cast<std::byte*>(block);
    }

    // The kernel backs only an aligned range with a huge page: twice the size is mapped and the
    // aligned middle kept. Without huge pages the block is an ordinary mapping.
    static std::byte* huge_page_block() {
        // Mapping twice the size makes sure an aligned range of one huge page lies inside,
        // wherever the kernel places the mapping.
        void* mapped = ::mmap(nullptr, 2 * huge_page_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        // Rounds start up to a multiple of huge_page_bytes, which this mask needs to be a power of
        // two. With 2 MB pages, start 0x7f0000100000 gives aligned 0x7f0000200000, and the 1 MB
        // before it and the 1 MB after aligned plus 2 MB are unmapped.
        const std::uintptr_t aligned = (start + huge_page_bytes - 1) & ~(huge_page_bytes - 1);
        const std::uintptr_t end = start + 2 * huge_page_bytes;
        // When the mapping is already aligned, nothing is cut before it, and the whole spare page
        // after it is unmapped.
        if (aligned > start) ::munmap(mapped, aligned - start);
        if (end > aligned + huge_page_bytes)
            ::munmap(reinterpret_cast<void*>(aligned + huge_page_bytes), end - aligned - huge_page_bytes);
        advise_huge_pages(aligned, aligned + huge_page_bytes);
        return reinterpret_cast<std::byte*>(aligned);
    }

    // Slots start at multiples of sizeof(CEntity), which is a multiple of alignof(CEntity), so
    // each slot is as aligned as its block; the assert keeps that need within the default
    // alignment of new.
    static_assert(alignof(CEntity) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    static constexpr std::size_t small_block_slots = 256;
    static constexpr int small_blocks = 4;

    std::mutex _mutex;
    Slot* _free = nullptr;
    std::byte* _next = nullptr;  // the rest of the newest block
    std::size_t _left = 0;
    int _small_blocks = 0;
};

// Sanitized builds keep the general allocator, which tells a freed entity's use.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif

EntityPool& entity_pool() {
    static auto* pool = new EntityPool;  // outlives every entity, also those freed at exit
    return *pool;
}

}  // namespace

// Only allocations of exactly sizeof(CEntity) use the pool. A larger derived object, or any
// allocation in a sanitized build, goes to the global allocator, and operator delete makes the
// same choice from the same size.
void* CEntity::operator new(std::size_t size) {
    if (!pooled || size != sizeof(CEntity)) return ::operator new(size);
    return entity_pool().take();
}

void CEntity::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!pooled || size != sizeof(CEntity)) return ::operator delete(p, size);
    entity_pool().give(p);
}

CEntity* host_entity_of(IInterface* obj) {
    auto face = query<IHostEntity>(obj);
    return face ? face->host_entity() : nullptr;
}

// Interfaces are answered by the entity's kind, not by its C++ bases: a group object implements
// INMesh but refuses INMesh queries, and a block answers IEdgedEntity only while _s.edged is set.
// Every kind answers IHostEntity and IEntityIdentity first.
bool CEntity::get_interface(const GUID& iid, void** obj) {
    if (answer<IHostEntity, IEntityIdentity>(this, iid, obj)) return true;
    bool found = false;
    switch (_s.kind) {
        case EntityKind::part:
            found = answer<IPartEntity, INPart, INPartExportFlag>(this, iid, obj);
            break;
        case EntityKind::group:
            found = answer<IGroupEntity, INGroup>(this, iid, obj);
            break;
        case EntityKind::block:
            found = answer<IEntity, INBlock>(this, iid, obj) || (_s.edged && answer<IEdgedEntity>(this, iid, obj));
            break;
        case EntityKind::mesh:
            found = answer<IEntity, INMesh, IProgressiveMesh, IMeshCapacity, IMeshDeferral>(this, iid, obj);
            break;
    }
    if (found) return true;
    // Checked after the kind's own interfaces, and only for parts and blocks that have a grain
    // mode, so meshes and groups never answer INGrainMode.
    if (_s.grain_mode && (_s.kind == EntityKind::part || _s.kind == EntityKind::block) &&
        answer<INGrainMode>(this, iid, obj))
        return true;
    return CInterfacedObject::get_interface(iid, obj);
}

// An entity without a project logs nothing.
bool CEntity::logging() const { return _project && _project->log().on(); }

void CEntity::add_to_log(CallKind kind, std::string detail) const {
    _project->log().add(kind, uid_text(), std::move(detail));
}

std::string CEntity::property(const std::string& key) const { return _s.properties.value(key); }

// An empty value erases the key, so no property is ever stored empty.
void CEntity::set_property(const std::string& key, const std::string& value) {
    if (value.empty())
        _s.properties.erase(key);
    else
        _s.properties[key] = value;
}

void CEntity::write_property(const std::string& key, const std::string& value) {
    set_property(key, value);
    // The project, when there is one, is marked modified whether or not the log is on.
    log(CallKind::property, [&] { return key + "=" + value; });
    if (_project) _project->mark_modified();
}

ComPtr<CEntity> CEntity::link(const std::string& key) const {
    auto it = _s.links.find(key);
    // Links store uids rather than pointers: each read looks the uid up in the project again, and
    // an entity without a project gives no target.
    if (it == _s.links.end() || !_project) return {};
    return _project->find(it->second);
}

void CEntity::write_link(const std::string& key, CEntity* target) {
    // A link is kept only to a live entity of the same project; a null, foreign or deleted target
    // erases the key and is logged as "key=" with no uid.
    if (target && target->project() == _project && !target->is_deleted()) {
        _s.links[key] = target->uid();
        log(CallKind::link, [&] { return key + "=" + target->uid_text(); });
    } else {
        _s.links.erase(key);
        log(CallKind::link, [&] { return key + "="; });
    }
    if (_project) _project->mark_modified();
}

std::optional<Bounds> CEntity::raw_vertex_bounds() const {
    // While a builder is pending, its vertices do not exist yet, so the box handed to Defer is
    // used instead.
    if (_mesh_builder) return _pending_box;
    if (_s.mesh.vertices.empty()) return std::nullopt;
    // Starts from the first vertex, so the box holds only the mesh's own points: vertices (1,2,3)
    // and (4,0,5) give min (1,0,3) and max (4,2,5).
    Bounds b{float3(_s.mesh.vertices[0].position), float3(_s.mesh.vertices[0].position)};
    for (const auto& v : _s.mesh.vertices) {
        float3 p(v.position);
        b = merge_bounds(b, {p, p});
    }
    return b;
}

std::optional<Bounds> CEntity::own_local_bounds() const {
    switch (_s.kind) {
        case EntityKind::part:
            return part_local_bounds(_s.size);
        case EntityKind::block:
            // A block of zero size has no box of its own, so world_bounds falls back to its
            // children or to the point where it stands.
            if (_s.size.x == 0 && _s.size.y == 0 && _s.size.z == 0) return std::nullopt;
            return Bounds{float3(), _s.size};
        case EntityKind::mesh:
            return raw_vertex_bounds();
        case EntityKind::group:
            return std::nullopt;
    }
    return std::nullopt;
}

// Settles the matrix first, because Rotate, SetSize or SetPosition may have left it stale. The
// result is the entity's own box carried into world space, merged with each child's world box,
// recursively.
Bounds CEntity::world_bounds() const {
    settle_matrix();
    std::optional<Bounds> box;
    if (auto local = own_local_bounds()) box = transform_bounds(_s.matrix, *local);
    for (const auto& child : _children) {
        Bounds b = child->world_bounds();
        box = box ? merge_bounds(*box, b) : b;
    }
    if (box) return *box;
    // Nothing to measure: the point where the entity stands.
    float3 at = is_block() ? transform_point(_s.matrix, float3()) : float3();
    return {at, at};
}

float3 CEntity::origin() const {
    settle_matrix();
    switch (_s.kind) {
        case EntityKind::part:
            return transform_point(_s.matrix, part_local_origin(_s.size));
        case EntityKind::group:
            // A group's origin is the lowest corner of everything it holds, so it moves whenever
            // its children move.
            return world_bounds().min;
        default:
            return transform_point(_s.matrix, float3());
    }
}

// Without contours of its own, the outline is the rectangle of the entity's size.
std::vector<Contour> CEntity::contours() const { return _s.contours ? *_s.contours : rectangle_contours(_s.size); }

void CEntity::translate(const float3& offset) { transform(translation_matrix(offset)); }

// Only non-group entities store a transformed matrix; a group just passes t on to its children.
// Once the product is stored, the pending placement is dropped.
void CEntity::transform(const float4x4& t) {
    if (is_block()) {
        // Settling first folds any pending placement into the matrix before t is applied.
        settle_matrix();
        _s.matrix = matrix_product(t, _s.matrix);
        forget_placement();
    }
    for (const auto& child : _children) child->transform(t);
}

// Creates the placement if needed and marks the matrix stale; the composing waits for the next
// read through settle_matrix.
void CEntity::place_from_state() {
    placement();
    _placed_by_state = true;
    _matrix_stale = true;
}

void CEntity::settle_matrix() const {
    if (!_matrix_stale) return;
    _matrix_stale = false;
    // _placement is always set here, since only place_from_state marks the matrix stale. A mesh's
    // vertex box, or its deferred box, goes into the composition, so its matrix follows its data
    // as well as the placement.
    const_cast<CEntity*>(this)->_s.matrix =
        compose_placement(*_placement, _s.kind == EntityKind::mesh ? raw_vertex_bounds() : std::nullopt);
}

PlacementState& CEntity::placement() {
    if (!_placement) _placement = std::make_unique<PlacementState>();
    return *_placement;
}

void CEntity::forget_placement() {
    _placement.reset();
    _placed_by_state = false;
    // Clearing the stale flag too keeps settle_matrix from reading the placement that was just
    // freed.
    _matrix_stale = false;
}

// IEntity

HRESULT CEntity::GetName(std::string& name) { return deliver(name, _s.name); }

// Parts and blocks report their own unrotated size along the axis; meshes and groups report the
// extent of their world box.
double CEntity::extent(int axis) const {
    if (_s.kind == EntityKind::part || _s.kind == EntityKind::block) return _s.size[static_cast<size_t>(axis)];
    Bounds b = world_bounds();
    return b.max[static_cast<size_t>(axis)] - b.min[static_cast<size_t>(axis)];
}

HRESULT CEntity::GetWidth(double& width) { return deliver(width, extent(0)); }

HRESULT CEntity::GetHeight(double& height) { return deliver(height, extent(1)); }

HRESULT CEntity::GetDepth(double& depth) { return deliver(depth, extent(2)); }

HRESULT CEntity::GetProperties(ComPtr<IPropertyList>& properties) {
    return deliver(properties, make_object<CPropertyList>(ComPtr<CEntity>(this)));
}

HRESULT CEntity::GetBoundingBox(ComPtr<IBoundingBox>& box) {
    return deliver(box, make_object<CBoundingBox>(world_bounds()));
}

HRESULT CEntity::GetParent(ComPtr<IEntity>& parent) { return deliver(parent, _parent); }

HRESULT CEntity::GetIdentity(ComPtr<IEntityIdentity>& identity) { return deliver(identity, this); }

HRESULT CEntity::GetChildren(ComPtr<IEntityList>& children) {
    return deliver(children, make_object<CEntityList>(_children));
}

HRESULT CEntity::GetThickness(double& thickness) { return deliver(thickness, _s.size.z); }

HRESULT CEntity::GetCncEnabled(bool& enabled) { return deliver(enabled, _s.cnc_enabled); }

HRESULT CEntity::GetVeneerLengthCount(int32_t& count) { return deliver(count, _s.veneer_length_count); }

HRESULT CEntity::SetVeneerLengthCount(int32_t count) {
    // Only 0, 1 or 2 are accepted; any other count leaves the value unchanged and is not logged.
    if (count < 0 || count > 2) return E_INVALIDARG;
    _s.veneer_length_count = count;
    log(CallKind::property, [&] { return "veneer length count=" + rt::int_to_str(count); });
    if (_project) _project->mark_modified();
    return S_OK;
}

HRESULT CEntity::GetVeneerWidthCount(int32_t& count) { return deliver(count, _s.veneer_width_count); }

HRESULT CEntity::SetVeneerWidthCount(int32_t count) {
    if (count < 0 || count > 2) return E_INVALIDARG;
    _s.veneer_width_count = count;
    log(CallKind::property, [&] { return "veneer width count=" + rt::int_to_str(count); });
    if (_project) _project->mark_modified();
    return S_OK;
}

HRESULT CEntity::GetMaterialPlacement(ComPtr<IMaterialPlacement>& placement) {
    return deliver(placement, make_object<CMaterialPlacement>(_s.material));
}

HRESULT CEntity::GetUid(std::string& uid) { return deliver(uid, uid_text()); }

// INEntity and its family

ComPtr<INEntityIterator> CEntity::GetChildren() { return entity_iterator(_children); }

void CEntity::GetBoundingBox(float3& min, float3& max) {
    Bounds b = world_bounds();
    min = b.min;
    max = b.max;
}

ComPtr<INProperties> CEntity::GetProperties() { return make_object<CNProperties>(ComPtr<CEntity>(this)); }

ComPtr<INLinks> CEntity::GetLinks() { return make_object<CLinks>(ComPtr<CEntity>(this)); }

// Does nothing when the entity has no project or is already deleted. A null parent files the
// entity at the top; an interface that is not a host entity throws before anything changes.
void CEntity::SetParent(INEntity* parent) {
    if (!_project || _deleted) return;
    CEntity* target = host_entity_of(parent);
    if (parent && !target) throw EProjectError("SetParent: the parent is no entity of this host");
    _project->file_under(this, target);
    log(CallKind::parent, [&] { return target ? target->uid_text() : std::string("top"); });
    _project->mark_modified();
}

void CEntity::SetPosition(const float3& position) {
    // A part is moved so that its origin lands on position and keeps its rotation; every other
    // kind records the position in its placement, to be composed later.
    if (_s.kind == EntityKind::part) {
        translate(position - origin());
    } else {
        placement().position = position;
        place_from_state();
    }
    if (_project) _project->mark_modified();
}

void CEntity::SetSize(const float3& size) {
    // The new translation is the kept corner plus the rotated offset (size.x, size.y, size.z/2):
    // an unrotated part with its corner at (0,0,0) resized to (600,400,18) gets the translation
    // (600,400,9).
    if (_s.kind == EntityKind::part) {
        // The plate corner stays where it is.
        float3 corner = origin();  // settles the matrix
        float4x4 axes = _s.matrix;
        axes(0, 3) = axes(1, 3) = axes(2, 3) = 0;
        _s.size = size;
        float3 centre = corner + transform_point(axes, float3(size.x, size.y, size.z / 2));
        _s.matrix(0, 3) = centre.x;
        _s.matrix(1, 3) = centre.y;
        _s.matrix(2, 3) = centre.z;
    } else if (_s.kind != EntityKind::group) {
        if (_s.kind == EntityKind::block) _s.size = size;
        placement().size = size;
        place_from_state();
    }
    if (_project) _project->mark_modified();
}

void CEntity::Rotate(const float3& angles) {
    float4x4 turn = rotation_matrix(angles);
    // Parts and groups turn their current world matrix about their origin: move to the origin,
    // turn, move back. Blocks and meshes add the turn to their placement's rotation, in front of
    // earlier turns.
    if (_s.kind == EntityKind::part || _s.kind == EntityKind::group) {
        // About the entity's origin, after what its placement holds.
        float3 at = origin();
        transform(matrix_product(translation_matrix(at), matrix_product(turn, translation_matrix(-at))));
    } else {
        placement().rotation = matrix_product(turn, placement().rotation);
        place_from_state();
    }
    if (_project) _project->mark_modified();
}

void CEntity::Delete() {
    if (!_project || _deleted) return;
    ComPtr<CEntity> keep(this);  // the project may hold the last reference
    log(CallKind::remove, [&] { return kind_name(_s.kind) + " " + _s.name; });
    _project->delete_entity(this);
    _project->mark_modified();
}

ComPtr<INTexture> CEntity::GetTexture() { return make_object<CTexture>(_s.material); }

void CEntity::SetMatrix(const float4x4& matrix) {
    // An explicit matrix replaces any pending placement, which is dropped rather than composed
    // over it.
    _s.matrix = matrix;
    forget_placement();
    if (_project) _project->mark_modified();
}

ComPtr<INContourList> CEntity::GetContourList() { return make_object<CContourList>(contours()); }

ComPtr<IProgressiveMesh> CEntity::GetProgressiveMesh() {
    // Other kinds give null here, even though the object implements IProgressiveMesh.
    if (_s.kind != EntityKind::mesh) return {};
    return ComPtr<IProgressiveMesh>(this);
}

void CEntity::SetExportFlag(bool value) {
    _s.export_flag = value;
    log(CallKind::property, [&] { return std::string("export flag=") + (value ? "true" : "false"); });
    if (_project) _project->mark_modified();
}

void CEntity::Reserve(int32_t vertices, int32_t triangles, int32_t quads) {
    auto& mesh = edit_state().mesh;
    // Capacity is added on top of what is already stored, and negative counts are treated as zero.
    mesh.vertices.reserve(mesh.vertices.size() + static_cast<size_t>(std::max(vertices, 0)));
    mesh.triangles.reserve(mesh.triangles.size() + static_cast<size_t>(std::max(triangles, 0)));
    mesh.quads.reserve(mesh.quads.size() + static_cast<size_t>(std::max(quads, 0)));
}

void CEntity::AddVertex(const TMeshVertex& vertex) {
    edit_state().mesh.vertices.push_back(vertex);
    // A placement built by SetSize and SetPosition follows the data's box.
    if (_placed_by_state) place_from_state();
}

void CEntity::Defer(const TMeshBox& box, IMeshBuilder* builder) {
    if (!builder) return;
    // A builder that is already pending is built before the new one is considered.
    build_mesh();
    // Only a mesh with no records at all can defer; otherwise the new builder runs at once, and
    // its records follow the existing ones.
    if (!_s.mesh.vertices.empty() || !_s.mesh.triangles.empty() || !_s.mesh.quads.empty() || !_s.mesh.parts.empty()) {
        // Records come in order: a builder behind records already added is built at once.
        ComPtr<IMeshBuilder>(builder)->Build(this);
        return;
    }
    // The earlier builder, if any, has already run in build_mesh, so no builder is lost by this
    // replacement.
    _mesh_builder = ComPtr<IMeshBuilder>(builder);
    _pending_box = {box.min, box.max};
    if (_placed_by_state) place_from_state();
}

void CEntity::build_mesh() const {
    if (!_mesh_builder) return;
    // The member is cleared before Build runs, so the builder's own calls to state(), edit_state()
    // or Add* do not run build_mesh again.
    const ComPtr<IMeshBuilder> builder = std::move(_mesh_builder);
    _mesh_builder = nullptr;
    auto* self = const_cast<CEntity*>(this);  // the records are part of the entity's value
    // The placement follows the box already; it is set once from the built records.
    const bool placed = _placed_by_state;
    // With the flag off, each AddVertex during Build skips place_from_state.
    self->_placed_by_state = false;
    try {
        builder->Build(self);
    } catch (...) {
        // The plug-in's failure leaves what it added; the host goes on.
    }
    self->_placed_by_state = placed;
    // With the builder gone, raw_vertex_bounds now reads the real vertices instead of the deferred
    // box.
    if (placed) self->place_from_state();
}

}  // namespace host
