/*
 * Creates, fills, styles and places the meshes of a panel's works. new_works_mesh files each mesh
 * under the works block and records it in the context, so run_generator can delete everything a
 * failing generator made and then show its message. TMeshWriter writes vertices, triangles and
 * quads into a mesh's progressive data, or, when built on a box, only measures bounds.
 * fill_works_mesh uses the box to hand the host a deferred builder when the mesh supports
 * deferral. TPartFrame maps panel coordinates through rotation and mirroring, and place_works_mesh
 * applies size, turn, position and the panel's matrix.
 */
#include "cnc/plugin/works_mesh.h"

#include <algorithm>
#include <string>

#include "base/debug_log.h"
#include "base/tapi/interface_cast.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/ui_service.h"

void run_generator(TWorksContext& ctx, std::string_view message, const std::function<void()>& generate) {
    // Cleared first, so meshes recorded by an earlier generator are never deleted here.
    ctx.unfinished.clear();
    try {
        generate();
        // On success the made meshes stay; clearing only drops the context's references to them.
        ctx.unfinished.clear();
        return;
    } catch (...) {
        log_current_exception();
    }
    // A half-made mesh would show wrong geometry on the panel.
    for (const auto& mesh : ctx.unfinished) {
        // Each delete is guarded on its own, so one failing delete stops neither the others nor
        // the message.
        try {
            mesh->Delete();
        } catch (...) {
            // The generator's message below is what the user gets.
        }
    }
    ctx.unfinished.clear();
    // The exception ends here: the user sees the message and nothing is rethrown.
    rt::ui().message_box({.text = std::string(message), .icon = rt::MessageIcon::error});
}

ComPtr<INMesh> new_works_mesh(TWorksContext& ctx) {
    ComPtr<INMesh> mesh = ctx.project->CreateMesh();
    if (!mesh) throw Exception("The host made no mesh");
    // Recorded before SetParent, so the mesh is deleted on failure even if parenting raises.
    ctx.unfinished.push_back(mesh);
    mesh->SetParent(ctx.works_block.get());
    return mesh;
}

TMeshWriter::TMeshWriter(INMesh& mesh) : TMeshWriter(mesh.GetProgressiveMesh()) {}

TMeshWriter::TMeshWriter(ComPtr<IProgressiveMesh> data) : _data(std::move(data)) {
    // A mesh without progressive data raises here instead of silently receiving nothing.
    if (!_data) throw Exception("The mesh takes no geometry");
}

void TMeshWriter::reserve(int vertices, int triangles, int quads) {
    // A writer without data reserves nothing, and reserving is also skipped when the data offers
    // no IMeshCapacity.
    if (!_data) return;
    if (const auto capacity = query<IMeshCapacity>(_data)) capacity->Reserve(vertices, triangles, quads);
}

// Converts through half3, the precision vertices are written with below, so a measured position
// equals the stored one.
float3 mesh_position(const float3& metres) { return float3(half3(metres)); }

void TMeshWriter::vertex(const float3& metres) {
    if (_box) {
        // The box as the host reads it back from the records.
        const float3 p = mesh_position(metres);
        // The first vertex seeds the box, so the initial value-initialised box does not pull the
        // origin into the bounds.
        if (_vertices == 0) *_box = {p, p};
        _box->min = float3(std::min(_box->min.x, p.x), std::min(_box->min.y, p.y), std::min(_box->min.z, p.z));
        _box->max = float3(std::max(_box->max.x, p.x), std::max(_box->max.y, p.y), std::max(_box->max.z, p.z));
        ++_vertices;
        return;
    }
    // The normal and texture coordinate are left default-constructed; only the position carries
    // data.
    _data->AddVertex(make_mesh_vertex(half3(metres), half3(), half2()));
    ++_vertices;
}

void TMeshWriter::triangle(int a, int b, int c, bool fa, bool fb, bool fc) {
    if (!_data) return;
    _data->AddTriangle(make_mesh_triangle(a, b, c, fa, fb, fc));
}

void TMeshWriter::quad(int a, int b, int c, int d, bool fa, bool fb, bool fc, bool fd) {
    if (!_data) return;
    _data->AddQuad(make_mesh_quad(a, b, c, d, fa, fb, fc, fd));
}

void TMeshWriter::finish(INMesh& mesh, TMeshStyle style, const TMeshColour& colour, bool mirrored) {
    set_works_mesh_properties(mesh, style, colour, mirrored);
    // whole_part covers the counts present at this call, so finish must come after all vertices,
    // triangles and quads.
    whole_part();
}

namespace {

// Made once: a click sets them on thousands of meshes.
struct TMeshKeys {
    const std::string one = "1";
    const std::string flags[4] = {".entity.fixedmaterial", ".entity.nocollisions.active",
                                  ".entity.nocollisions.passive", ".entity.nohandles"};
    const std::string red = ".material.default.diffuse.red";
    const std::string green = ".material.default.diffuse.green";
    const std::string blue = ".material.default.diffuse.blue";
    const std::string invert = ".mesh.normals.invert";
    const std::string muted = ".entity.muted";
};

const TMeshKeys& mesh_keys() {
    // Built once on first use and shared by every later call.
    static const TMeshKeys keys;
    return keys;
}

}  // namespace

void set_works_mesh_properties(INMesh& mesh, TMeshStyle style, const TMeshColour& colour, bool mirrored) {
    const auto properties = mesh.GetProperties();
    if (!properties) throw Exception("The mesh has no properties");
    const TMeshKeys& k = mesh_keys();
    // The four flags are set whatever the style.
    for (const std::string& key : k.flags) properties->SetValue(key, k.one);
    // Machining meshes take the colour and set normal inversion for mirrored panels, writing an
    // empty string otherwise; every other style takes the colour and is muted.
    if (style == TMeshStyle::machining) {
        properties->SetValue(k.blue, colour.blue);
        properties->SetValue(k.green, colour.green);
        properties->SetValue(k.red, colour.red);
        properties->SetValue(k.invert, mirrored ? k.one : std::string());
    } else {
        properties->SetValue(k.red, colour.red);
        properties->SetValue(k.green, colour.green);
        properties->SetValue(k.blue, colour.blue);
        properties->SetValue(k.muted, k.one);
    }
}

void TMeshWriter::whole_part() {
    if (!_data) return;
    // One part spans all records: a mesh with 3 vertices and 2 triangles gives vertex range 0..2
    // and triangle range 0..1.
    _data->AddPart(make_mesh_part(make_mesh_range(0, _data->GetVertexCount() - 1),
                                  make_mesh_range(0, _data->GetTriangleCount() - 1),
                                  make_mesh_range(0, _data->GetQuadCount() - 1), 0.0));
}

namespace {

template <class Records>
class CMeshBuilder : public CInterfacedObject, public virtual IMeshBuilder {
public:
    explicit CMeshBuilder(Records write) : _write(std::move(write)) {}
    // Build runs the stored write on a writer over the host's data; exceptions are logged and not
    // passed back to the host.
    void Build(IProgressiveMesh* mesh) override {
        try {
            TMeshWriter writer{ComPtr<IProgressiveMesh>(mesh)};
            _write(writer);
        } catch (...) {
            log_current_exception();
        }
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        // Answers IMeshBuilder itself and leaves every other interface to the base class.
        return answer<IMeshBuilder>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    Records _write;
};

// The box given, or else measured by a dry run of write.
template <class Records>
void defer_or_fill(INMesh& mesh, const TMeshBox* box, Records write) {
    TMeshWriter writer(mesh);
    const auto deferral = query<IMeshDeferral>(writer.data());
    // Without IMeshDeferral the records are written at once.
    if (!deferral) {
        write(writer);
        return;
    }
    TMeshBox measured{};
    // Without a given box, write runs once on a measuring writer and again later inside Build, so
    // it must produce the same records both times.
    if (!box) {
        TMeshWriter measure(measured);
        write(measure);
        box = &measured;
    }
    deferral->Defer(*box, make_object<CMeshBuilder<Records>>(std::move(write)).get());
}

}  // namespace

// The caller's box is used as given, so write is not run to measure.
void fill_works_mesh(INMesh& mesh, const TMeshBox& box, TMeshRecords write) { defer_or_fill(mesh, &box, write); }

void fill_works_mesh(INMesh& mesh, std::function<void(TMeshWriter&)> write) {
    defer_or_fill(mesh, nullptr, std::move(write));
}

float2 TPartFrame::map(const float2& p) const {
    // With G = (600, 400) and p = (100, 50): plain gives (100, 50), rotated (350, 100), mirrored
    // (500, 50), and mirrored and rotated (350, 500).
    if (!mirrored) return rotated ? float2(G.y - p.y, p.x) : p;
    return rotated ? float2(G.y - p.y, G.x - p.x) : float2(G.x - p.x, p.y);
}

float3 TPartFrame::map(const float2& p, double z) const {
    const float2 q = map(p);
    return {q.x, q.y, z};
}

// Rotation swaps the sides, matching the x and y ranges that map produces.
float2 TPartFrame::rectangle() const { return rotated ? float2(G.y, G.x) : float2(G.x, G.y); }

std::array<float3, 4> TPartFrame::corners() const {
    const float2 e = rectangle();
    return {float3(0, 0, 0), float3(e.x, 0, 0), float3(e.x, e.y, 0), float3(0, e.y, 0)};
}

TPartFrame part_frame(IProgramCNC& program) {
    const auto plate = program.get_plate();
    // plate_size and part_mirrored are used as they stand rather than taken from the program; a
    // missing plate counts as not rotated.
    return {plate_size, part_mirrored, plate && plate->get_rotateInCnc()};
}

void place_works_mesh(TWorksContext& ctx, INMesh& mesh, const TMeshPlacement& placement) {
    // Angles, size, turn and position are set on the mesh first, with size and position divided by
    // 1000, and only then are the matrices combined.
    mesh.Rotate(placement.angles);
    if (placement.size) mesh.SetSize(*placement.size / 1000.0);
    if (placement.turn) mesh.Rotate(*placement.turn);
    mesh.SetPosition(placement.position / 1000.0);
    float4x4 local_scale = float4x4::identity();
    local_scale.scale(placement.scale);
    const float4x4 part_matrix = as_interface<INPart>(ctx.part_entity)->GetMatrix();
    mesh.SetMatrix(mesh.GetMatrix() * part_matrix);
    // part_matrix is multiplied behind the mesh's own matrix, and local_scale is then put in front
    // of that product.
    mesh.SetMatrix(local_scale * mesh.GetMatrix());
}
