/*
 * Maps a stored veneer side to the side drawn in the editor and in the host view, and builds the
 * zig-zag polyline marking one edge, in metres from millimetre input.
 */
#include "cnc/storage/veneer_edges.h"

#include <cmath>

#include "cnc/model/program_globals.h"

namespace {

// Without a current program or plate, the plate counts as not turned.
bool plate_rotated_in_machine() {
    if (!current_program) return false;
    const ComPtr<IPlateCNC> plate = current_program->get_plate();
    return plate && plate->get_rotateInCnc();
}

int quarter_turn(int side) {
    // Indexed by side, so callers must check the range 0..3 first.
    static constexpr int turned[4] = {2, 3, 1, 0};
    return turned[side];
}

int swap_left_right(int side) { return side == 0 ? 1 : side == 1 ? 0 : side; }

}  // namespace

int veneer_edge_for_editor_view(int side) {
    if (side < 0 || side > 3) return side;
    if (plate_rotated_in_machine()) side = quarter_turn(side);
    return part_mirrored ? swap_left_right(side) : side;
}

int veneer_edge_for_view(int side) {
    if (side < 0 || side > 3) return side;
    return part_mirrored ? swap_left_right(side) : side;
}

std::vector<float3> veneer_edge_polyline(int side, const float3& size, double gap) {
    std::vector<float3> points;
    if (side < 0 || side > 3) return points;
    const double length = size.x;
    const double width = size.y;
    const double step = size.z;
    const bool along_y = side <= 1;
    const double run = along_y ? width : length;
    // The edge's fixed coordinate: across x for left and right, across y for top and bottom.
    const double across = side == 0 ? -gap : side == 1 ? length + gap : side == 2 ? width + gap : -gap;
    auto add = [&](double position, double height) {
        const float3 mm = along_y ? float3(across, position, height) : float3(position, across, height);
        points.push_back(mm / 1000.0);
    };

    // The negated tests also send a NaN thickness or a count too large to compare to the straight
    // stroke, so the count is bounded before the loop starts.
    const double strokes = step > 0 ? std::ceil(run / step) : 0;
    if (!(step > 0) || !std::isfinite(step) || step >= run || !(strokes <= max_veneer_strokes)) {
        add(0, 0);
        add(run, step);
        return points;
    }
    // Each position is k times the step, so no rounding piles up and the count is bounded.
    bool up = true;
    // Heights alternate between step and 0. The k > max_veneer_strokes test is a second bound on
    // the loop.
    for (int k = 1;; ++k) {
        const double from = (k - 1) * step;
        add(from, up ? step : 0);
        const double to = k * step;
        if (to >= run || k > max_veneer_strokes) {
            const double rest = run - from;
            // After a point at height step the last stroke falls to step - rest; after one at 0 it
            // rises to rest (step 18 with rest 4 gives 14).
            add(run, up ? step - rest : rest);
            break;
        }
        up = !up;
    }
    return points;
}
