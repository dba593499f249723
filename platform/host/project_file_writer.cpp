// Project files written straight into their text, entity by entity: no JSON tree of the whole
// project is built, and a save hands the text to the file a megabyte at a time, so that it
// needs little memory beside the project's own. The layout is that of a JSON tree written with
// objects and lists of lists one item per line, lists of plain values on one line.
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/host/project_file.h"
#include "platform/runtime/date_time.h"
#include "platform/runtime/file_replace.h"

namespace host {

namespace {

using json = nlohmann::ordered_json;

// The layout of one text: containers open and close, each member or item on its own line
// indented by its depth, plain values and lists of them on one line.
class JsonText {
public:
    // put, when given, takes the text whenever a megabyte of it has gathered; the rest stays in
    // buffer() until flush().
    explicit JsonText(rt::ByteSink put = nullptr) : _put(std::move(put)) {}

    std::string& buffer() { return _out; }
    void flush() {
        _put(_out);
        _out.clear();
    }

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_list() { open('['); }
    void end_list() { close(']'); }

    // The next member of the open object; its value follows.
    void key(std::string_view name) {
        next_line();
        _out += json(name).dump(-1, ' ', false, json::error_handler_t::replace);
        _out += ": ";
    }
    // The next item of the open list; its value follows.
    void item() { next_line(); }

    void text(std::string_view value) { _out += json(value).dump(-1, ' ', false, json::error_handler_t::replace); }
    void boolean(bool value) { _out += value ? "true" : "false"; }
    void integer(int64_t value) {
        char buf[24];
        _out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
    }
    // Whole numbers without a fraction, a value that is not finite as null.
    void number(double value) {
        constexpr double exact_limit = 9007199254740992.0;  // 2^53
        if (std::isfinite(value) && std::abs(value) < exact_limit && value == std::trunc(value))
            integer(static_cast<int64_t>(value));
        else
            _out += json(value).dump();
    }
    // The shortest text that reads back as the same float.
    void single(float value) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value);
        double d = 0;
        std::from_chars(buf, r.ptr, d);
        number(d);
    }

    // A list of plain values on one line: [a, b, c].
    template <class Each>
    void inline_list(size_t count, Each&& each) {
        _out += '[';
        for (size_t i = 0; i < count; ++i) {
            if (i) _out += ", ";
            each(i);
        }
        _out += ']';
    }

private:
    void open(char bracket) {
        _out += bracket;
        _members.push_back(0);
    }
    void close(char close_bracket) {
        const bool empty = _members.back() == 0;
        _members.pop_back();
        if (empty) {
            _out += close_bracket;
            return;
        }
        _out += '\n';
        _out.append(2 * _members.size(), ' ');
        _out += close_bracket;
    }
    void next_line() {
        if (_put && _out.size() >= flush_size) flush();
        _out += _members.back()++ ? ",\n" : "\n";
        _out.append(2 * _members.size(), ' ');
    }

    static constexpr size_t flush_size = 1 << 20;
    rt::ByteSink _put;
    std::string _out;
    std::vector<size_t> _members;  // per open container, how many it holds so far
};

bool exactly_equal(const float4x4& a, const float4x4& b) {
    for (size_t i = 0; i < 16; ++i)
        if (a.element(i) != b.element(i)) return false;
    return true;
}

void write_vector3(JsonText& j, const float3& v) {
    j.inline_list(3, [&](size_t i) { j.number(v[i]); });
}

void write_matrix(JsonText& j, const float4x4& m) {
    j.inline_list(16, [&](size_t i) { j.number(m.element(i)); });
}

void write_placement(JsonText& j, const EntityState& s) {
    if (s.kind == EntityKind::group) return;
    if (s.kind == EntityKind::part) {
        // An unturned part is written by its corner when that reads back to the same matrix.
        const float3 corner = transform_point(s.matrix, part_local_origin(s.size));
        if (exactly_equal(part_frame(corner, float4x4::identity(), s.size), s.matrix)) {
            j.key("position");
            write_vector3(j, corner);
        } else {
            j.key("matrix");
            write_matrix(j, s.matrix);
        }
        return;
    }
    if (!exactly_equal(s.matrix, float4x4::identity())) {
        j.key("matrix");
        write_matrix(j, s.matrix);
    }
}

void write_vertex(JsonText& j, const TContourVertex& c) {
    j.begin_object();
    j.key("x");
    j.number(c.x);
    j.key("y");
    j.number(c.y);
    if (c.kind == TContourVertex::arc) {
        j.key("kind");
        j.text("arc");
        j.key("direction");
        j.boolean(c.direction != 0);
        j.key("angle");
        j.number(c.angle);
    } else if (c.kind == TContourVertex::bezier) {
        j.key("kind");
        j.text("bezier");
        j.key("c1");
        j.inline_list(2, [&](size_t i) { j.number(i ? c.c1y : c.c1x); });
        j.key("c2");
        j.inline_list(2, [&](size_t i) { j.number(i ? c.c2y : c.c2x); });
    }
    j.end_object();
}

// A list of records, one line of N integers each.
template <class T, size_t N>
void write_index_records(JsonText& j, const std::vector<T>& records) {
    j.begin_list();
    for (const auto& r : records) {
        int32_t values[N];
        std::memcpy(values, &r, sizeof values);
        j.item();
        j.inline_list(N, [&](size_t i) { j.integer(values[i]); });
    }
    j.end_list();
}

void write_mesh(JsonText& j, const MeshData& mesh) {
    j.key("vertices");
    j.begin_list();
    for (const auto& p : mesh.vertices) {
        const float values[] = {p.position.x, p.position.y, p.position.z, p.normal.x,
                                p.normal.y,   p.normal.z,   p.uv.x,       p.uv.y};
        j.item();
        j.inline_list(8, [&](size_t i) { j.single(values[i]); });
    }
    j.end_list();
    j.key("triangles");
    write_index_records<TMeshTriangle, 3>(j, mesh.triangles);
    j.key("quads");
    write_index_records<TMeshQuad, 4>(j, mesh.quads);
    j.key("parts");
    j.begin_list();
    for (const auto& p : mesh.parts) {
        const int32_t bounds[] = {p.vertices.first, p.vertices.last, p.triangles.first,
                                  p.triangles.last, p.quads.first,   p.quads.last};
        j.item();
        j.inline_list(7, [&](size_t i) {
            if (i < 6)
                j.integer(bounds[i]);
            else
                j.number(p.value);
        });
    }
    j.end_list();
}

void write_entity(JsonText& j, const CEntity& e) {
    const EntityState& s = e.state();
    j.begin_object();
    j.key("kind");
    j.text(kind_name(s.kind));
    j.key("name");
    j.text(s.name);
    j.key("uid");
    j.text(guid_to_string(s.uid));
    const bool sized = s.kind == EntityKind::part ||
                       (s.kind == EntityKind::block && !(s.size.x == 0 && s.size.y == 0 && s.size.z == 0));
    if (sized) {
        j.key("size");
        write_vector3(j, s.size);
    }
    write_placement(j, s);
    const struct {
        bool written;
        const char* key;
        bool value;
    } flags[] = {{s.mirrored, "mirrored", true},
                 {s.dim_reverse, "dim_reverse", true},
                 {!s.cnc_enabled, "cnc_enabled", false},
                 {!s.export_flag, "export", false},
                 {s.edged, "edged", true}};
    for (const auto& flag : flags)
        if (flag.written) {
            j.key(flag.key);
            j.boolean(flag.value);
        }
    if (s.veneer_length_count || s.veneer_width_count) {
        j.key("veneer_counts");
        j.inline_list(2, [&](size_t i) { j.integer(i ? s.veneer_width_count : s.veneer_length_count); });
    }
    if (s.grain_mode) {
        j.key("grain_mode");
        j.integer(*s.grain_mode);
    }
    if (!exactly_equal(s.texture_matrix, float4x4::identity())) {
        j.key("texture_matrix");
        write_matrix(j, s.texture_matrix);
    }
    if (!(s.material == MaterialInfo{})) {
        j.key("material");
        j.begin_object();
        j.key("name");
        j.text(s.material.name);
        j.key("texture");
        j.text(s.material.texture);
        j.key("rotation");
        j.single(s.material.rotation);
        j.end_object();
    }
    if (s.contours) {
        j.key("contours");
        j.begin_list();
        for (const auto& contour : *s.contours) {
            j.item();
            j.begin_list();
            for (const auto& vertex : contour) {
                j.item();
                write_vertex(j, vertex);
            }
            j.end_list();
        }
        j.end_list();
    }
    if (!s.links.empty()) {
        j.key("links");
        j.begin_object();
        for (const auto& [key, uid] : s.links) {
            j.key(key);
            j.text(guid_to_string(uid));
        }
        j.end_object();
    }
    if (s.kind == EntityKind::mesh) write_mesh(j, s.mesh);
    j.key("properties");
    j.begin_object();
    for (const auto& [key, value] : s.properties) {
        j.key(key.text());
        j.text(value);
    }
    j.end_object();
    j.key("children");
    j.begin_list();
    for (const auto& child : e.children()) {
        j.item();
        write_entity(j, *child);
    }
    j.end_list();
    j.end_object();
}

std::string date_text(double date) {
    rt::DateTimeParts p;
    if (!rt::try_decode_date_time(date, p)) return {};
    auto put = [](std::string& s, int value, int digits) {
        std::string d(static_cast<size_t>(digits), '0');
        for (int i = digits - 1; i >= 0 && value > 0; --i, value /= 10)
            d[static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
        s += d;
    };
    std::string s;
    put(s, p.date.year, 4);
    s += '-';
    put(s, p.date.month, 2);
    s += '-';
    put(s, p.date.day, 2);
    s += ' ';
    put(s, p.time.hour, 2);
    s += ':';
    put(s, p.time.minute, 2);
    s += ':';
    put(s, p.time.second, 2);
    return s;
}

void write_project(JsonText& j, const CProject& project) {
    const ProjectInfo& info = project.info();
    j.begin_object();
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"tag", info.tag},
                                     {"date", info.date == 0 ? std::string() : date_text(info.date)},
                                     {"customer", info.customer},
                                     {"designer", info.designer},
                                     {"comment", info.comment}}) {
        j.key(key);
        j.text(value);
    }
    j.key("entities");
    j.begin_list();
    for (const auto& e : project.entities()) {
        j.item();
        write_entity(j, *e);
    }
    j.end_list();
    j.key("selection");
    const auto& selected = project.selection().entities();
    j.inline_list(selected.size(), [&](size_t i) { j.text(selected[i]->uid_text()); });
    j.end_object();
    j.buffer() += '\n';
}

}  // namespace

std::string project_to_text(const CProject& project) {
    JsonText j;
    write_project(j, project);
    return std::move(j.buffer());
}

void save_project_file(const CProject& project, const std::string& path) {
    rt::write_file_pieces(
        path,
        [&](const rt::ByteSink& put) {
            JsonText j(put);
            write_project(j, project);
            j.flush();
        },
        rt::FileSync::to_disk);
}

}  // namespace host
