#pragma once
// One entity of the stand-in host's project: a part (panel), a group, a plain block or a mesh.
// One object answers the type-library view (IEntity, IPartEntity, IGroupEntity, IEdgedEntity)
// and the native view (INEntity, INBlock, INPart, INGroup, INMesh, ...) of the entity, so both
// views have one identity and one property store. Which interfaces it answers depends on its
// kind:
//   part:  IPartEntity, INPart (INBlock), INPartExportFlag, INGrainMode when it has a grain mode
//   group: IGroupEntity, INGroup
//   block: IEntity, INBlock, IEdgedEntity when edged, INGrainMode when it has a grain mode
//   mesh:  IEntity, INMesh (INBlock), IProgressiveMesh
// and every kind IEntityIdentity. Placements follow placement.h.
//
// Calls through the interfaces that change the project are written to the project's call log.
#include <memory>
#include <vector>

#include "base/interfaced_object.h"
#include "base/tapi/mesh.h"
#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"
#include "platform/host/call_log.h"
#include "platform/host/entity_state.h"
#include "platform/host/placement.h"

namespace host {

class CEntity;
class CProject;

// The host's own face of its entities: finds the entity behind any of its interfaces.
struct IHostEntity : virtual IInterface {
    static constexpr GUID iid = make_guid("{85AFAFFC-EE2F-4C62-BD8C-2E417F5139D3}");
    using Parent = IInterface;
    virtual CEntity* host_entity() = 0;
};

// The host entity behind obj; nil when obj is none of this host's entities.
CEntity* host_entity_of(IInterface* obj);

class CEntity : public CInterfacedObject,
                public virtual IHostEntity,
                public virtual IPartEntity,
                public virtual IGroupEntity,
                public virtual IEdgedEntity,
                public virtual IEntityIdentity,
                public virtual INPart,
                public virtual INGroup,
                public virtual INMesh,
                public virtual INGrainMode,
                public virtual INPartExportFlag,
                public virtual IProgressiveMesh,
                public virtual IMeshCapacity,
                public virtual IMeshDeferral {
public:
    CEntity(CProject* project, EntityState state) : _project(project), _s(std::move(state)) {}

    // Entities come from blocks of their own: a click makes thousands of works meshes among
    // the memory its program reads freed, where the general allocator searches long for each.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // The host's side, unlogged.
    EntityKind kind() const { return _s.kind; }
    const GUID& uid() const { return _s.uid; }
    std::string uid_text() const { return guid_to_string(_s.uid); }
    const std::string& name() const { return _s.name; }
    // Both build the records of a mesh that a plug-in handed as a builder, and its matrix.
    const EntityState& state() const {
        build_mesh();
        settle_matrix();
        return _s;
    }
    // For the host's own edits (project loading, commands, tests).
    EntityState& edit_state() {
        build_mesh();
        settle_matrix();
        return _s;
    }
    // Calls a mesh's pending builder: its records are needed now.
    void build_mesh() const;
    // A deleted or forgotten mesh is seen and stored by nobody: its builder goes unbuilt, while
    // the plug-in that made it is still loaded.
    void drop_mesh_builder() {
        settle_matrix();
        _mesh_builder = nullptr;
    }
    bool mesh_pending() const { return _mesh_builder != nullptr; }
    CEntity* parent() const { return _parent; }
    const std::vector<ComPtr<CEntity>>& children() const { return _children; }
    CProject* project() const { return _project; }
    bool is_deleted() const { return _deleted; }
    std::string property(const std::string& key) const;
    void set_property(const std::string& key, const std::string& value);
    // The world box of the entity and everything it holds.
    Bounds world_bounds() const;
    float3 origin() const;
    std::vector<Contour> contours() const;
    // Moves the entity and every block it holds by offset (world).
    void translate(const float3& offset);
    // Applies the world transform t in front of the placement of the entity and its blocks.
    void transform(const float4x4& t);

    CEntity* host_entity() override { return this; }

    // IEntity, IPartEntity, IEdgedEntity, IEntityIdentity
    HRESULT GetName(std::string& name) override;
    HRESULT GetWidth(double& width) override;
    HRESULT GetHeight(double& height) override;
    HRESULT GetDepth(double& depth) override;
    HRESULT GetProperties(ComPtr<IPropertyList>& properties) override;
    HRESULT GetBoundingBox(ComPtr<IBoundingBox>& box) override;
    HRESULT GetParent(ComPtr<IEntity>& parent) override;
    HRESULT GetIdentity(ComPtr<IEntityIdentity>& identity) override;
    HRESULT GetChildren(ComPtr<IEntityList>& children) override;
    HRESULT GetThickness(double& thickness) override;
    HRESULT GetCncEnabled(bool& enabled) override;
    HRESULT GetVeneerLengthCount(int32_t& count) override;
    HRESULT SetVeneerLengthCount(int32_t count) override;
    HRESULT GetVeneerWidthCount(int32_t& count) override;
    HRESULT SetVeneerWidthCount(int32_t count) override;
    HRESULT GetMaterialPlacement(ComPtr<IMaterialPlacement>& placement) override;
    HRESULT GetUid(std::string& uid) override;

    // INEntity, INBlock, INPart, INMesh, INGrainMode, INPartExportFlag
    ComPtr<INEntityIterator> GetChildren() override;
    std::string GetName() override { return _s.name; }
    bool GetMirrored() override { return _s.mirrored; }
    void GetBoundingBox(float3& min, float3& max) override;
    ComPtr<INProperties> GetProperties() override;
    ComPtr<INLinks> GetLinks() override;
    float3 GetOrigin() override { return origin(); }
    void SetParent(INEntity* parent) override;
    void SetPosition(const float3& position) override;
    void SetSize(const float3& size) override;
    void Rotate(const float3& angles) override;
    void Invalidate() override {}
    void Delete() override;
    float4x4 GetTextureMatrix() override { return _s.texture_matrix; }
    ComPtr<INTexture> GetTexture() override;
    float4x4 GetMatrix() override {
        settle_matrix();
        return _s.matrix;
    }
    void SetMatrix(const float4x4& matrix) override;
    bool GetDimReverse() override { return _s.dim_reverse; }
    ComPtr<INContourList> GetContourList() override;
    ComPtr<IProgressiveMesh> GetProgressiveMesh() override;
    int32_t GetGrainMode() override { return _s.grain_mode.value_or(0); }
    bool GetExportFlag() override { return _s.export_flag; }
    void SetExportFlag(bool value) override;

    // IProgressiveMesh
    int32_t GetVertexCount() override { return static_cast<int32_t>(state().mesh.vertices.size()); }
    int32_t GetTriangleCount() override { return static_cast<int32_t>(state().mesh.triangles.size()); }
    int32_t GetQuadCount() override { return static_cast<int32_t>(state().mesh.quads.size()); }
    void AddVertex(const TMeshVertex& vertex) override;
    void AddTriangle(const TMeshTriangle& triangle) override { edit_state().mesh.triangles.push_back(triangle); }
    void AddQuad(const TMeshQuad& quad) override { edit_state().mesh.quads.push_back(quad); }
    void AddPart(const TMeshPart& part) override { edit_state().mesh.parts.push_back(part); }
    // IMeshCapacity
    void Reserve(int32_t vertices, int32_t triangles, int32_t quads) override;
    // IMeshDeferral
    void Defer(const TMeshBox& box, IMeshBuilder* builder) override;

    // Writes through an interface: logged.
    void write_property(const std::string& key, const std::string& value);
    ComPtr<CEntity> link(const std::string& key) const;
    void write_link(const std::string& key, CEntity* target);

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    friend class CProject;

    bool is_block() const { return _s.kind != EntityKind::group; }
    std::optional<Bounds> own_local_bounds() const;
    std::optional<Bounds> raw_vertex_bounds() const;
    // A block's or mesh's matrix follows its Rotate/SetSize/SetPosition values (and a mesh's box):
    // composed when next read, since a works mesh gets three or four of them before its matrix
    // is read once.
    void place_from_state();
    void settle_matrix() const;
    PlacementState& placement();
    void forget_placement();
    double extent(int axis) const;
    bool logging() const;
    // The detail is made only when the log is on: a command line run makes many entities.
    template <class Detail>
    void log(CallKind kind, Detail&& detail) const {
        if (logging()) add_to_log(kind, std::string(detail()));
    }
    void add_to_log(CallKind kind, std::string detail) const;

    CProject* _project;  // weak: the project outlives its entities' use, or forgets them first
    EntityState _s;
    CEntity* _parent = nullptr;
    std::vector<ComPtr<CEntity>> _children;
    bool _deleted = false;
    // Only while Rotate/SetSize/SetPosition compose the matrix: works meshes hold it for a
    // moment, and an entity under 1 KB stays on the allocator's fast path.
    std::unique_ptr<PlacementState> _placement;
    bool _placed_by_state = false;
    mutable bool _matrix_stale = false;  // _s.matrix is yet to be composed from _placement
    // A mesh's records not built yet, and the box of their vertices.
    mutable ComPtr<IMeshBuilder> _mesh_builder;
    Bounds _pending_box;
};

}  // namespace host
