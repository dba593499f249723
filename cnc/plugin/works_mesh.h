#pragma once
// What every works mesh shares: how it is made and filed, its geometry records, its display
// properties and colour, the mapping from plate to mesh coordinates, and how a generator
// places it on the panel.
//
// Plate coordinates are millimetres from the plate's origin corner, z up from the bottom face.
// Everything handed to the host is in metres.
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "base/float4x4.h"
#include "base/tapi/mesh.h"
#include "base/vector_types.h"
#include "cnc/plugin/works_context.h"

// Single-precision π and π/2, as the turns are given to the host.
inline constexpr double single_pi = 3.1415927410125732;
inline constexpr double single_half_pi = 1.5707963705062866;
inline constexpr double radians_per_degree = 0.017453292519943295;

// The three colour texts, exactly as the host reads them.
struct TMeshColour {
    const char* red;
    const char* green;
    const char* blue;
};

// The four kinds that show machining (drillings, straight cuts, arcs, Bézier curves) write their
// colour blue first and mark mirrored panels; the guide marks (axes, edge bands) are muted.
enum class TMeshStyle { machining, guide };

// Runs one generator in its own error scope: a failure deletes the meshes the generator made,
// shows its message and returns, so the walk goes on with the next element.
void run_generator(TWorksContext& ctx, std::string_view message, const std::function<void()>& generate);

// A new mesh filed under the works block at once, so it never outlives the block; deleted
// again when the running generator fails.
ComPtr<INMesh> new_works_mesh(TWorksContext& ctx);

// Hands a mesh's geometry to the host in order. A flagged corner marks the edge to the next
// corner of the face as an outline edge.
class TMeshWriter {
public:
    explicit TMeshWriter(INMesh& mesh);
    explicit TMeshWriter(ComPtr<IProgressiveMesh> data);
    // Adds nothing: collects the box of the positions a writer would add.
    explicit TMeshWriter(TMeshBox& box) : _box(&box) {}

    int vertex_count() const { return _vertices; }
    const ComPtr<IProgressiveMesh>& data() const { return _data; }
    // What the mesh will hold, told before it is filled when known, so that the host takes its
    // storage once.
    void reserve(int vertices, int triangles, int quads);
    // Position in metres, rounded to Singles; normal and texture coordinate 0.
    void vertex(const float3& metres);
    void vertex_mm(const float3& millimetres) { vertex(millimetres / 1000.0); }
    void triangle(int a, int b, int c, bool fa = false, bool fb = false, bool fc = false);
    void outline_triangle(int a, int b, int c) { triangle(a, b, c, true, true, true); }
    void quad(int a, int b, int c, int d, bool fa = false, bool fb = false, bool fc = false, bool fd = false);
    void outline_quad(int a, int b, int c, int d) { quad(a, b, c, d, true, true, true, true); }
    // The display properties, then one part over everything added.
    void finish(INMesh& mesh, TMeshStyle style, const TMeshColour& colour, bool mirrored);
    // One part over everything added.
    void whole_part();

private:
    ComPtr<IProgressiveMesh> _data;
    TMeshBox* _box = nullptr;
    int _vertices = 0;
};

// The display properties of a works mesh.
void set_works_mesh_properties(INMesh& mesh, TMeshStyle style, const TMeshColour& colour, bool mirrored);

// Position in metres as the host reads it back from a vertex record.
float3 mesh_position(const float3& metres);

// Writes a mesh's records that depend on nothing but the kind of mesh.
using TMeshRecords = void (*)(TMeshWriter& writer);

// The mesh gets its records from write: when the host first needs them where the host can wait
// (box: the box of the positions write adds), else at once.
void fill_works_mesh(INMesh& mesh, const TMeshBox& box, TMeshRecords write);
// The same for records that depend on the element drawn: write keeps its own copy of what it
// needs, since the host may call it after the program is gone. The box is write's own.
void fill_works_mesh(INMesh& mesh, std::function<void(TMeshWriter&)> write);

// The mapping of plate points to mesh points for the panel: G the shared plate size (length
// and width already exchanged for a plate rotated in the machine), m the part's mirroring, r
// the plate's rotation in the machine.
struct TPartFrame {
    float3 G;
    bool mirrored = false;
    bool rotated = false;

    // P(x, y) of the mapping table.
    float2 map(const float2& p) const;
    float3 map(const float2& p, double z) const;
    // The plate rectangle (Ex, Ey) in mesh coordinates.
    float2 rectangle() const;
    // (0, 0, 0), (Ex, 0, 0), (Ex, Ey, 0), (0, Ey, 0).
    std::array<float3, 4> corners() const;
};

// The frame of the program just read (shared plate size and mirror flag, the plate's rotation).
TPartFrame part_frame(IProgramCNC& program);

// Where a generator puts its mesh: the turns (Rotate), the size (SetSize, millimetres) when the
// kind has one, a further turn for some drillings, the position (millimetres) and the local
// scale applied after the part's matrix.
struct TMeshPlacement {
    float3 angles;
    std::optional<float3> size;
    std::optional<float3> turn;
    float3 position;
    float3 scale{1, 1, 1};
};

// Turns, sizes and positions the mesh, then multiplies its matrix with the panel's and the local
// scale with the result. A panel that is no part raises.
void place_works_mesh(TWorksContext& ctx, INMesh& mesh, const TMeshPlacement& placement);
