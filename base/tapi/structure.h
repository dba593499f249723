#pragma once
// The host's native structure API: entities, blocks, parts, groups, meshes, the project and its
// selection. Plain calls; lengths in metres unless a record says otherwise.
//
// Placement: a block's matrix maps its own frame into the world (column vectors, stored row by
// row, translation in elements 3, 7 and 11). Each block keeps its own world placement: filing
// an entity under another does not move it. How SetSize, Rotate and SetPosition compose into
// the matrix, and the frame of a part, are the host's to define.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/float4x4.h"
#include "base/interface.h"
#include "base/iterator.h"
#include "base/tapi/mesh.h"
#include "base/vector_types.h"

struct INEntity;
struct INBlock;
struct INMesh;
struct INLinks;
struct INProperties;
struct INSelection;
struct INTexture;
struct INContour;
struct INContourList;
struct IViewUpdater;

using INEntityIterator = IIterator<ComPtr<INEntity>>;

struct INEntity : virtual IInterface {
    static constexpr GUID iid = make_guid("{E3C88855-2CCA-4637-A79A-B6B466AFED98}");
    using Parent = IInterface;
    // The members, in order.
    virtual ComPtr<INEntityIterator> GetChildren() = 0;
    virtual std::string GetName() = 0;
    virtual bool GetMirrored() = 0;
    // The world box of the entity and everything it holds.
    virtual void GetBoundingBox(float3& min, float3& max) = 0;
    virtual ComPtr<INProperties> GetProperties() = 0;
    virtual ComPtr<INLinks> GetLinks() = 0;
    // The world position of the entity's origin: a part's corner at (0, 0, 0) of its plate, a
    // block's or mesh's local (0, 0, 0).
    virtual float3 GetOrigin() = 0;
    // Files the entity under parent (nil: the top level of the project).
    virtual void SetParent(INEntity* parent) = 0;
    virtual void SetPosition(const float3& position) = 0;
    virtual void SetSize(const float3& size) = 0;
    // Turns about x, then y, then z (radians), after the turns already made.
    virtual void Rotate(const float3& angles) = 0;
    // Marks the entity for redrawing.
    virtual void Invalidate() = 0;
    // Removes the entity and everything it holds from the project.
    virtual void Delete() = 0;
};

struct INProperties : virtual IInterface {
    static constexpr GUID iid = make_guid("{20906A1C-5F0F-4D4F-A74A-270F534EB933}");
    using Parent = IInterface;
    // Empty for a property that was never set.
    virtual std::string GetValue(const std::string& key) = 0;
    // An empty value removes the property.
    virtual void SetValue(const std::string& key, const std::string& value) = 0;
};

// Named references from one entity to another.
struct INLinks : virtual IInterface {
    static constexpr GUID iid = make_guid("{2C580DC8-C480-428F-B28F-805F5DE433DC}");
    using Parent = IInterface;
    // Nil when there is no such link or the entity it named is gone.
    virtual ComPtr<INEntity> GetLink(const std::string& key) = 0;
    // Nil removes the link.
    virtual void SetLink(const std::string& key, INEntity* entity) = 0;
};

struct INBlock : virtual INEntity {
    static constexpr GUID iid = make_guid("{ABDEB599-60C0-4DAD-9621-441CC8414BCF}");
    using Parent = INEntity;
    virtual float4x4 GetTextureMatrix() = 0;
    virtual ComPtr<INTexture> GetTexture() = 0;
    virtual float4x4 GetMatrix() = 0;
    virtual void SetMatrix(const float4x4& matrix) = 0;
    // Length and width exchanged.
    virtual bool GetDimReverse() = 0;
};

struct INTexture : virtual IInterface {
    static constexpr GUID iid = make_guid("{397A20E4-9E77-42AD-BE09-45AD1B6D90C5}");
    using Parent = IInterface;
    virtual std::string GetName() = 0;
    virtual std::string GetFileName() = 0;
};

// One vertex of a part's contour, in millimetres; it starts the edge to the next vertex (the
// last one's edge ends at the first).
struct TContourVertex {
    enum : uint8_t { straight = 0, bezier = 1, arc = 2 };
    double x = 0;
    double y = 0;
    uint16_t reserved = 0;
    uint8_t kind = straight;
    uint8_t padding[5] = {};
    // Bézier: first control point x; arc: direction (a Boolean byte).
    union {
        double c1x = 0;
        uint8_t direction;
    };
    // Bézier: first control point y; arc: the sweep in radians.
    union {
        double c1y = 0;
        double angle;
    };
    double c2x = 0;
    double c2y = 0;
};
static_assert(offsetof(TContourVertex, kind) == 18 && offsetof(TContourVertex, c1x) == 24);
static_assert(offsetof(TContourVertex, angle) == 32 && offsetof(TContourVertex, c2y) == 48);

struct INContour : virtual IInterface {
    static constexpr GUID iid = make_guid("{E866AF11-E03B-4211-9344-0C6B5CA7F939}");
    using Parent = IInterface;
    virtual int32_t GetVertexCount() = 0;
    virtual void GetVertex(int32_t index, TContourVertex& vertex) = 0;
};

using INContourIterator = IIterator<ComPtr<INContour>>;

struct INContourList : virtual IInterface {
    static constexpr GUID iid = make_guid("{AD817B2D-998B-44DA-A9D9-D1CFE6B6584B}");
    using Parent = IInterface;
    virtual ComPtr<INContourIterator> GetContours() = 0;
};

// A panel.
struct INPart : virtual INBlock {
    static constexpr GUID iid = make_guid("{7278ACE9-E8E8-49BF-B197-C9F2A1E53F52}");
    using Parent = INBlock;
    virtual ComPtr<INContourList> GetContourList() = 0;
};

// A group of entities; its members are its children.
struct INGroup : virtual INEntity {
    static constexpr GUID iid = make_guid("{B618752E-3B77-48AA-B90E-C0431F838733}");
    using Parent = INEntity;
};

struct INMesh : virtual INBlock {
    static constexpr GUID iid = make_guid("{0A038437-1A00-4413-A3F4-116A004D8DB4}");
    using Parent = INBlock;
    virtual ComPtr<IProgressiveMesh> GetProgressiveMesh() = 0;
};

struct INGrainMode : virtual IInterface {
    static constexpr GUID iid = make_guid("{E0E444F7-2F0C-4811-A812-205B03A79943}");
    using Parent = IInterface;
    virtual int32_t GetGrainMode() = 0;
};

// Whether the part's CNC program is exported.
struct INPartExportFlag : virtual IInterface {
    static constexpr GUID iid = make_guid("{B03783B9-AF79-4359-9844-AA404FF54A2A}");
    using Parent = IInterface;
    virtual bool GetExportFlag() = 0;
    virtual void SetExportFlag(bool value) = 0;
};
using INCncExport = INPartExportFlag;

// Answered by an object being dragged into the project when it is a part.
struct INDraggedPart : virtual IInterface {
    static constexpr GUID iid = make_guid("{F6AB858F-C2D1-438D-9943-7475F1B6B169}");
    using Parent = IInterface;
};

struct IViewUpdater : virtual IInterface {
    static constexpr GUID iid = make_guid("{DB85CACB-1054-4363-9E58-B0D6AFCFB520}");
    using Parent = IInterface;
    virtual void RedrawViews() = 0;
    virtual void UpdateViews() = 0;
};

struct INSelection : virtual IInterface {
    static constexpr GUID iid = make_guid("{8D905577-E989-4371-938F-01E6C0AB8882}");
    using Parent = IInterface;
    virtual ComPtr<INEntityIterator> GetEntities() = 0;
    virtual int32_t GetCount() = 0;
    // Nil for an index out of range.
    virtual ComPtr<INEntity> GetItem(int32_t index) = 0;
};

struct INProject : virtual IInterface {
    static constexpr GUID iid = make_guid("{4DC65034-3C8D-4AFF-8441-154326B74828}");
    using Parent = IInterface;
    // The top-level entities in project order.
    virtual ComPtr<INEntityIterator> GetChildren() = 0;
    virtual ComPtr<INSelection> GetSelection() = 0;
    virtual ComPtr<IViewUpdater> GetViewUpdater() = 0;
    // New, empty entities at the top level of the project.
    virtual ComPtr<INBlock> CreateBlock() = 0;
    virtual ComPtr<INMesh> CreateMesh() = 0;
};
