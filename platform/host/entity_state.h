#pragma once
// The data of one host entity, as the project file holds it: plain values that can be copied
// (a clone is a copy with a new uid).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/float4x4.h"
#include "base/guid.h"
#include "base/tapi/mesh.h"
#include "base/tapi/structure.h"
#include "base/vector_types.h"
#include "platform/host/identity_default_matrix.h"
#include "platform/host/property_map.h"

namespace host {

enum class EntityKind { part, group, block, mesh };

std::string kind_name(EntityKind kind);
// False for a text that names no kind.
bool parse_kind(const std::string& text, EntityKind& kind);

struct MaterialInfo {
    std::string name;
    std::string texture;  // the texture's file path
    float rotation = 0;
    bool operator==(const MaterialInfo&) const = default;
};

using Contour = std::vector<TContourVertex>;

struct MeshData {
    std::vector<TMeshVertex> vertices;
    std::vector<TMeshTriangle> triangles;
    std::vector<TMeshQuad> quads;
    std::vector<TMeshPart> parts;
};

struct EntityState {
    EntityKind kind = EntityKind::part;
    GUID uid;
    std::string name;
    // Width (x, the plate's length), height (y) and depth (z, the thickness), in metres.
    float3 size;
    float4x4 matrix = float4x4::identity();
    PropertyMap properties;
    std::map<std::string, GUID> links;
    bool mirrored = false;
    bool dim_reverse = false;
    bool cnc_enabled = true;
    bool export_flag = true;
    bool edged = false;  // a block whose edges carry veneers
    int32_t veneer_length_count = 0;
    int32_t veneer_width_count = 0;
    std::optional<int32_t> grain_mode;
    IdentityDefaultMatrix texture_matrix;
    MaterialInfo material;
    // Millimetres. Unset: the rectangle of the part's width and height from (0, 0).
    std::optional<std::vector<Contour>> contours;
    MeshData mesh;
};

// The rectangle contour of a panel of the given size (metres), in millimetres.
std::vector<Contour> rectangle_contours(const float3& size);

}  // namespace host
