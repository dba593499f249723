/*
 * Numbers the top-level panels of the host project. number_parts clears every numbering property
 * and collects one record per top-level part and per top-level group holding a CNC-enabled part.
 * It sorts the records by level and by angle around the project's centre, then writes 1, 2, 3 and
 * so on back.
 */
#include "cnc/plugin/panel_numbering.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "base/tapi/host_status.h"
#include "cnc/plugin/host_state_guards.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/ui_service.h"

namespace {

constexpr double pi = 3.141592653589793;

void set_numbering(const ComPtr<IEntity>& entity, const std::string& value) {
    ole_call(ole_get(entity, &IEntity::GetProperties), &IPropertyList::SetValue, std::string(numbering_key), value);
}

template <class Visit>
void for_each_entity(const ComPtr<IEntityList>& list, Visit&& visit) {
    // The count is read once, and items are fetched by index from 0.
    const int32_t count = ole_get(list, &IEntityList::GetCount);
    for (int32_t i = 0; i < count; ++i) visit(ole_get(list, &IEntityList::GetItem, i));
}

ComPtr<IEntityList> members(const ComPtr<IEntity>& entity) { return ole_get(entity, &IEntity::GetChildren); }
bool is_top_level(const ComPtr<IEntity>& entity) { return !ole_get(entity, &IEntity::GetParent); }

void clear_numbering(const ComPtr<IEntityList>& list) {
    for_each_entity(list, [](const ComPtr<IEntity>& entity) {
        set_numbering(entity, "");
        if (supports<IGroupEntity>(entity)) clear_numbering(members(entity));
    });
}

bool contains_cnc_part(const ComPtr<IEntityList>& list) {
    const int32_t count = ole_get(list, &IEntityList::GetCount);
    for (int32_t i = 0; i < count; ++i) {
        const ComPtr<IEntity> entity = ole_get(list, &IEntityList::GetItem, i);
        // Only parts with CNC enabled count, and the search goes through nested groups.
        if (auto part = query<IPartEntity>(entity); part && ole_get(part, &IPartEntity::GetCncEnabled)) return true;
        if (supports<IGroupEntity>(entity) && contains_cnc_part(members(entity))) return true;
    }
    return false;
}

class TNumbering {
public:
    explicit TNumbering(IProject* project) : _project(project) {}

    std::vector<TRecEntit>& records() { return _records; }

    void collect_top_parts(const ComPtr<IEntityList>& list) {
        for_each_entity(list, [&](const ComPtr<IEntity>& entity) {
            if (supports<IGroupEntity>(entity)) {
                // A group gets a record only at top level and only when some part inside it has
                // CNC enabled. Its members are still walked, but nested entities fail the
                // top-level test.
                if (is_top_level(entity) && contains_cnc_part(members(entity))) add_part_record(entity);
                collect_top_parts(members(entity));
            }
            // A top-level part gets a record whether or not CNC is enabled on it.
            if (supports<IPartEntity>(entity) && is_top_level(entity)) add_part_record(entity);
        });
    }

private:
    void add_part_record(const ComPtr<IEntity>& entity) {
        const auto box = ole_get(entity, &IEntity::GetBoundingBox);
        TRecEntit record;
        record.Entit = entity;
        record.Box.Left = ole_get(box, &IBoundingBox::GetMinX);
        record.Box.Right = ole_get(box, &IBoundingBox::GetMaxX);
        // The host's y is vertical: x gives left and right, z gives back and front, and the lowest
        // y is kept as Bottom.
        record.Box.Back = ole_get(box, &IBoundingBox::GetMinZ);
        record.Box.Front = ole_get(box, &IBoundingBox::GetMaxZ);
        record.Box.Bottom = ole_get(box, &IBoundingBox::GetMinY);
        if (!_project_size) {
            const auto project_box = ole_get(_project, &IProject::GetBoundingBox);
            _project_size = {ole_get(project_box, &IBoundingBox::GetSizeX),
                             ole_get(project_box, &IBoundingBox::GetSizeZ)};
        }
        record.Alfa = part_angle(record.Box, _project_size->first, _project_size->second);
        _records.push_back(std::move(record));
    }

    IProject* _project;
    std::optional<std::pair<double, double>> _project_size;  // x and z, read at the first record
    std::vector<TRecEntit> _records;
};

// What bubble sorts swapping neighbours only when out of order leave, in n log n: a stable sort.
// A key that is no number compares false both ways, so it never swaps: it stays where it is and
// nothing passes it, and the runs between such keys are sorted each on their own.
template <class Key, class Before>
void stable_sort_keeping_nan(std::vector<TRecEntit>& records, Key&& key, Before&& before) {
    const auto nan = [&](const TRecEntit& r) { return std::isnan(key(r)); };
    const auto in_order = [&](const TRecEntit& a, const TRecEntit& b) { return before(key(a), key(b)); };
    // Each run ends at a NaN key, which keeps its place; the next run starts after it.
    for (auto from = records.begin(); from != records.end();) {
        const auto to = std::find_if(from, records.end(), nan);
        std::stable_sort(from, to, in_order);
        from = to == records.end() ? to : std::next(to);
    }
}

}  // namespace

double part_angle(const TBox& box, double project_size_x, double project_size_z) {
    const double a = project_size_x / 2;
    const double c = project_size_z / 2;
    const double b = box.Left + (box.Right - box.Left) / 2;
    const double e = box.Back + (box.Front - box.Back) / 2;
    double u = 0, v = 0, offset = 0;
    // Each quadrant around the project's centre (a, c) chooses which offset becomes u and adds 0,
    // 90, 180 or 270 degrees. For example, a 1000 by 800 project and a box centre of (200, 600)
    // give u 300, v 200, h 360.56 and an angle of 56.31 degrees.
    if (b <= a && e > c) {
        u = a - b, v = e - c, offset = 0;
    } else if (b < a && e <= c) {
        u = c - e, v = a - b, offset = 90;
    } else if (b >= a && e < c) {
        u = b - a, v = c - e, offset = 180;
    } else if (b > a && e >= c) {
        u = e - c, v = b - a, offset = 270;
    }
    const double h = std::pow(u * u + v * v, 0.5);
    // A box centred exactly on the project's centre matches no branch, so u and v stay 0 and it
    // gets angle 0.
    if (h == 0) return 0;
    return std::asin(u / h) * 180 / pi + offset;
}

void sort_for_numbering(std::vector<TRecEntit>& records) {
    // The level key replaces Bottom: 2.0 for parts whose lowest point is at most 1, and 0.0 for
    // higher ones.
    for (TRecEntit& r : records) r.Box.Bottom = r.Box.Bottom > 1.0 ? 0.0 : 2.0;
    // Ascending angle, then the level keys from high to low (2.0, the floor, first).
    stable_sort_keeping_nan(records, [](const TRecEntit& r) { return r.Alfa; }, std::less<>());
    // The second stable sort keeps the angle order within each level, so level decides first and
    // angle second. For example, A (5 degrees, raised), B (10, floor) and C (20, floor) come out
    // as B, C, A.
    stable_sort_keeping_nan(records, [](const TRecEntit& r) { return r.Box.Bottom; }, std::greater<>());
}

HRESULT number_parts(IProject* project) {
    return safecall([&] {
        // touch stays false, so the project's modified flag ends as it was found.
        ScopedModifiedState modified(project);
        TNumbering numbering(project);
        try {
            const auto entities = ole_get(project, &IProject::GetEntities);
            clear_numbering(entities);
            numbering.collect_top_parts(entities);
        } catch (...) {
            // The failure is shown, not raised, so whatever was collected before it is still
            // sorted and numbered.
            rt::ui().message_box({.text = "ERROR-00384 in edit.cnc.numbering", .icon = rt::MessageIcon::error});
        }
        auto& records = numbering.records();
        sort_for_numbering(records);
        for (size_t i = 0; i < records.size(); ++i)
            set_numbering(records[i].Entit, rt::int_to_str(static_cast<int64_t>(i) + 1));
        // On the normal path the state is restored here; when an exception leaves the scope, the
        // destructor restores it.
        modified.restore();
    });
}
