/*
 * Compares two batches run by run and gathers the bounds of the pieces that differ into one box.
 * Within each run, pieces alike at the front and at the back are skipped. Two pieces are alike
 * when their counts and bounds match, their vertex data matches byte for byte and their indices
 * match relative to each piece's first vertex. The pieces left in between, from both batches, are
 * merged into the box. A mismatch in the number of runs or in a run's style, material, or font and
 * colour ends the comparison with no box at all.
 */
#include "platform/scene/batch_difference.h"

#include <algorithm>
#include <cstring>

namespace scene {

namespace {

bool same_kind(const LineRun& a, const LineRun& b) { return a.style == b.style; }
bool same_kind(const SolidRun& a, const SolidRun& b) { return a.material == b.material; }
// Text runs must also share their colour. Any differing kind makes the whole comparison give
// nothing rather than mark a region.
bool same_kind(const TextRun& a, const TextRun& b) { return a.font == b.font && a.color == b.color; }

// Compared as bytes: the same bits draw the same, and a value alike in another encoding (a
// negative zero) only widens what is drawn again.
bool same_range(const std::vector<float>& a, std::size_t at_a, const std::vector<float>& b, std::size_t at_b,
                std::size_t n) {
    return n == 0 || std::memcmp(a.data() + at_a, b.data() + at_b, n * sizeof(float)) == 0;
}

// The same indices, each counted from its piece's first vertex.
bool same_indices(const std::vector<uint32_t>& a, const Piece& pa, const std::vector<uint32_t>& b, const Piece& pb) {
    // Callers have already checked that both counts are equal. With the same first vertex the
    // indices compare as bytes; otherwise each is rebased, so 10,11 from first vertex 10 match 4,5
    // from first vertex 4.
    if (pa.first_vertex == pb.first_vertex)
        return pa.count == 0 || std::memcmp(a.data() + pa.first, b.data() + pb.first, pa.count * sizeof(uint32_t)) == 0;
    for (uint32_t i = 0; i < pa.count; ++i)
        if (a[pa.first + i] - pa.first_vertex != b[pb.first + i] - pb.first_vertex) return false;
    return true;
}

bool same_piece(const LineRun& a, const Piece& pa, const LineRun& b, const Piece& pb) {
    return same_range(a.xyz, pa.first_vertex * 3, b.xyz, pb.first_vertex * 3, pa.vertices * 3) &&
           same_indices(a.indices, pa, b.indices, pb);
}
bool same_piece(const SolidRun& a, const Piece& pa, const SolidRun& b, const Piece& pb) {
    return same_range(a.xyz, pa.first_vertex * 3, b.xyz, pb.first_vertex * 3, pa.vertices * 3) &&
           same_range(a.normals, pa.first_vertex * 3, b.normals, pb.first_vertex * 3, pa.vertices * 3) &&
           same_indices(a.indices, pa, b.indices, pb);
}
bool same_piece(const TextRun& a, const Piece& pa, const TextRun& b, const Piece& pb) {
    return same_range(a.xyz, pa.first_vertex * 3, b.xyz, pb.first_vertex * 3, pa.vertices * 3) &&
           same_range(a.uv, pa.first_vertex * 2, b.uv, pb.first_vertex * 2, pa.vertices * 2);
}

template <class Run>
bool same(const Run& a, std::size_t i, const Run& b, std::size_t j) {
    const Piece& pa = a.pieces[i];
    const Piece& pb = b.pieces[j];
    // The cheap fields are checked first, so the byte comparisons run only for pieces of equal
    // size and bounds.
    return pa.count == pb.count && pa.vertices == pb.vertices && pa.bounds == pb.bounds && same_piece(a, pa, b, pb);
}

template <class Run>
bool add_differences(const std::vector<Run>& before, const std::vector<Run>& after, Box& changed) {
    // Runs are paired by position, so batches with different numbers of runs cannot be compared
    // piece by piece.
    if (before.size() != after.size()) return false;
    for (std::size_t r = 0; r < before.size(); ++r) {
        const Run& a = before[r];
        const Run& b = after[r];
        if (!same_kind(a, b)) return false;
        const std::size_t na = a.pieces.size(), nb = b.pieces.size();
        std::size_t front = 0;
        while (front < na && front < nb && same(a, front, b, front)) ++front;
        std::size_t back = 0;
        while (back < na - front && back < nb - front && same(a, na - 1 - back, b, nb - 1 - back)) ++back;
        // Leftover pieces from both sides are merged, so a changed piece marks both its old and
        // its new place. After a single insertion at index 2 of 5 pieces, front is 2 and back is
        // 3. The before loop is then empty and only the inserted piece's bounds count.
        for (std::size_t i = front; i < na - back; ++i) changed.merge(a.pieces[i].bounds);
        for (std::size_t i = front; i < nb - back; ++i) changed.merge(b.pieces[i].bounds);
    }
    return true;
}

}  // namespace

std::optional<Box> batch_difference(const Batch& before, const Batch& after) {
    // Stays empty when every piece matches, which tells the caller there is nothing to draw again.
    Box changed;
    // The && stops at the first kind of run that cannot be paired; any bounds merged by then are
    // dropped with the nullopt.
    const bool alike = add_differences(before.lines, after.lines, changed) &&
                       add_differences(before.solids, after.solids, changed) &&
                       add_differences(before.texts, after.texts, changed);
    if (!alike) return std::nullopt;
    return changed;
}

}  // namespace scene
