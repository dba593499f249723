/*
 * Builds the packed mesh records field by field; each triangle or quad index whose flag is set is
 * stored as its bitwise complement.
 */
#include "base/tapi/mesh.h"

namespace {
// ~index equals -index-1, so a flagged 5 becomes -6 and a flagged 0 becomes -1; the sign alone
// marks the flag.
int32_t encode(int32_t index, bool flag) { return flag ? ~index : index; }
}  // namespace

TMeshVertex make_mesh_vertex(const half3& position, const half3& normal, const half2& uv) {
    return {position, normal, uv};
}

TMeshTriangle make_mesh_triangle(int32_t a, int32_t b, int32_t c, bool fa, bool fb, bool fc) {
    return {encode(a, fa), encode(b, fb), encode(c, fc)};
}

TMeshQuad make_mesh_quad(int32_t a, int32_t b, int32_t c, int32_t d, bool fa, bool fb, bool fc, bool fd) {
    return {encode(a, fa), encode(b, fb), encode(c, fc), encode(d, fd)};
}

TMeshRange make_mesh_range(int32_t first, int32_t last) { return {first, last}; }

TMeshPart make_mesh_part(const TMeshRange& vertices, const TMeshRange& triangles, const TMeshRange& quads,
                         double value) {
    return {vertices, triangles, quads, value};
}
