#pragma once
// The host's mesh interface: a mesh is filled vertex by vertex and face by face, indices from 0,
// and parts name ranges of what was added. The records cross to the host by value, packed.
#include <cstdint>

#include "base/interface.h"
#include "base/vector_types.h"

struct TMeshVertex {
    half3 position;
    half3 normal;
    half2 uv;
};

// Three vertex indices; an index whose flag was set is stored as its bitwise complement.
struct TMeshTriangle {
    int32_t a = 0, b = 0, c = 0;
};

struct TMeshQuad {
    int32_t a = 0, b = 0, c = 0, d = 0;
};

struct TMeshRange {
    int32_t first = 0, last = 0;
};

struct TMeshPart {
    TMeshRange vertices;
    TMeshRange triangles;
    TMeshRange quads;
    double value = 0;
};

static_assert(sizeof(TMeshVertex) == 32 && sizeof(TMeshTriangle) == 12 && sizeof(TMeshQuad) == 16);
static_assert(sizeof(TMeshRange) == 8 && sizeof(TMeshPart) == 32);

TMeshVertex make_mesh_vertex(const half3& position, const half3& normal, const half2& uv);
TMeshTriangle make_mesh_triangle(int32_t a, int32_t b, int32_t c, bool fa, bool fb, bool fc);
TMeshQuad make_mesh_quad(int32_t a, int32_t b, int32_t c, int32_t d, bool fa, bool fb, bool fc, bool fd);
TMeshRange make_mesh_range(int32_t first, int32_t last);
TMeshPart make_mesh_part(const TMeshRange& vertices, const TMeshRange& triangles, const TMeshRange& quads,
                         double value);

// A flagged index (stored as its complement) read back: the index and whether it was flagged.
inline int32_t mesh_index(int32_t stored) { return stored < 0 ? ~stored : stored; }
inline bool mesh_index_flagged(int32_t stored) { return stored < 0; }

struct IProgressiveMesh : virtual IInterface {
    static constexpr GUID iid = make_guid("{A4595AAC-1F94-4DA4-96FC-7FD3ECE54043}");
    using Parent = IInterface;
    virtual int32_t GetVertexCount() = 0;
    virtual int32_t GetTriangleCount() = 0;
    virtual int32_t GetQuadCount() = 0;
    virtual void AddVertex(const TMeshVertex& vertex) = 0;
    virtual void AddTriangle(const TMeshTriangle& triangle) = 0;
    virtual void AddQuad(const TMeshQuad& quad) = 0;
    virtual void AddPart(const TMeshPart& part) = 0;
};

// A host may let the plug-in say how much a mesh will hold before it fills it, so that the
// storage is taken once; a host that does not answer grows it as the data comes.
struct IMeshCapacity : virtual IInterface {
    static constexpr GUID iid = make_guid("{CDD5C058-092A-4AC7-8418-7E8A2FE5E1BE}");
    using Parent = IInterface;
    virtual void Reserve(int32_t vertices, int32_t triangles, int32_t quads) = 0;
};

// The box of a mesh's vertex positions, as the host reads them from the records.
struct TMeshBox {
    float3 min;
    float3 max;
};

// Fills a mesh with its records, in the order a plug-in would add them itself.
struct IMeshBuilder : virtual IInterface {
    static constexpr GUID iid = make_guid("{5E0B7C3A-2D41-4F8E-9A6B-13C8E2F04D97}");
    using Parent = IInterface;
    virtual void Build(IProgressiveMesh* mesh) = 0;
};

// A host may take an empty mesh's records as a builder that it calls when it first needs them
// (to save, copy or count them); box is the box of the vertices the builder will add, which the
// placement needs at once. A host that does not answer is filled by the plug-in at once.
struct IMeshDeferral : virtual IInterface {
    static constexpr GUID iid = make_guid("{B3F1E6D2-7A94-4C05-8E2B-6D0A9C41F358}");
    using Parent = IInterface;
    virtual void Defer(const TMeshBox& box, IMeshBuilder* builder) = 0;
};
