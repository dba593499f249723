/*
 * Turns a project file's text into the entities of a CProject. read_content parses the JSON, reads
 * the header texts and date, and builds a tree of EntityNode values with read_entity, which checks
 * each member's type and fails with an EProjectFileError naming the file and the entity. A set of
 * uids is shared across that walk: it catches a uid used twice anywhere in the tree and later
 * checks the selection. load_project_text changes the project only after read_content has
 * returned, then adds the nodes parents first and restores the selection.
 */
#include "platform/host/project_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/host/plain_json_reader.h"
#include "platform/runtime/date_time.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/text_encoding.h"

namespace host {

// Members are looked up by name and their values land in sorted maps: the file's order of
// members is never needed, and keeping it costs a linear search per member while parsing.
using json = nlohmann::json;

namespace {

// Every reading error leaves through here; being [[noreturn]], callers need no return value after
// it.
[[noreturn]] void fail(const std::string& what) { throw EProjectFileError(what); }

// Reading --------------------------------------------------------------------------------------

struct EntityNode {
    EntityState state;
    std::vector<EntityNode> children;
};

// The whole file's result, kept apart from the CProject so nothing there changes until every
// member has been read and checked.
struct ProjectContent {
    ProjectInfo info;
    std::vector<EntityNode> entities;
    std::vector<GUID> selection;
};

std::string where(const std::string& path, const std::string& what) { return path + ": " + what; }

const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A missing member reads as empty text, which callers take as absent (an empty "date" is not
// parsed); a present value that is not a string fails.
std::string text_of(const json& object, const char* key, const std::string& context) {
    const json* v = member(object, key);
    if (!v) return {};
    if (!v->is_string()) fail(context + ": \"" + key + "\" is not a text");
    return v->get<std::string>();
}

// def is what a missing member means, e.g. true for "cnc_enabled" and "export", false for the
// other flags.
bool bool_of(const json& object, const char* key, bool def, const std::string& context) {
    const json* v = member(object, key);
    if (!v) return def;
    if (!v->is_boolean()) fail(context + ": \"" + key + "\" is not true or false");
    return v->get<bool>();
}

// Integers pass too, since is_number covers them; they come back as doubles.
double number(const json& v, const std::string& context) {
    // JSON has no NaN: null stands for it.
    if (v.is_null()) return std::numeric_limits<double>::quiet_NaN();
    if (!v.is_number()) fail(context + ": a number was expected");
    return v.get<double>();
}

// A value written with a fraction, such as 2.0, is not an integer to the parser and fails;
// 3000000000 is whole but fails the range check.
int32_t integer(const json& v, const std::string& context) {
    if (!v.is_number_integer()) fail(context + ": a whole number was expected");
    auto i = v.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) fail(context + ": the number is out of range");
    return static_cast<int32_t>(i);
}

// The count must match exactly; each item goes through number, so a null item reads as NaN.
std::vector<double> numbers(const json& v, size_t count, const std::string& context) {
    if (!v.is_array() || v.size() != count)
        fail(context + ": a list of " + rt::int_to_str(static_cast<int64_t>(count)) + " numbers was expected");
    std::vector<double> out;
    for (const auto& n : v) out.push_back(number(n, context));
    return out;
}

float3 vector3_of(const json& v, const std::string& context) {
    auto n = numbers(v, 3, context);
    return {n[0], n[1], n[2]};
}

float4x4 matrix_of(const json& v, const std::string& context) {
    auto n = numbers(v, 16, context);
    float4x4 m;
    for (size_t i = 0; i < 16; ++i) m.element(i) = n[i];
    return m;
}

GUID uid_of(const json& v, const std::string& context) {
    if (!v.is_string()) fail(context + ": a uid text was expected");
    auto g = try_parse_guid(v.get<std::string>());
    if (!g) fail(context + ": \"" + v.get<std::string>() + "\" is no uid ({XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX})");
    return *g;
}

// Missing "x" or "y" keep TContourVertex's defaults; a missing "kind" means straight. Members
// belonging to another kind, such as "angle" on a bezier vertex, are ignored.
TContourVertex vertex_of(const json& v, const std::string& context) {
    if (!v.is_object()) fail(context + ": a contour vertex is an object");
    TContourVertex c;
    if (const json* x = member(v, "x")) c.x = number(*x, context);
    if (const json* y = member(v, "y")) c.y = number(*y, context);
    std::string kind = text_of(v, "kind", context);
    if (kind.empty() || kind == "straight") {
        c.kind = TContourVertex::straight;
    } else if (kind == "arc") {
        c.kind = TContourVertex::arc;
        // true is stored as 1 and false or missing as 0.
        c.direction = bool_of(v, "direction", false, context) ? 1 : 0;
        if (const json* a = member(v, "angle")) c.angle = number(*a, context);
    } else if (kind == "bezier") {
        c.kind = TContourVertex::bezier;
        if (const json* p = member(v, "c1")) {
            auto n = numbers(*p, 2, context);
            c.c1x = n[0];
            c.c1y = n[1];
        }
        if (const json* p = member(v, "c2")) {
            auto n = numbers(*p, 2, context);
            c.c2x = n[0];
            c.c2y = n[1];
        }
    } else {
        fail(context + ": unknown contour vertex kind \"" + kind + "\"");
    }
    return c;
}

// T must be exactly N int32_t values and nothing else, because the record is filled by copying the
// raw bytes of values. A missing member gives an empty list.
template <class T, size_t N>
std::vector<T> index_records(const json* v, const std::string& context) {
    std::vector<T> out;
    if (!v) return out;
    if (!v->is_array()) fail(context + ": a list was expected");
    for (const auto& item : *v) {
        if (!item.is_array() || item.size() != N)
            fail(context + ": each record has " + rt::int_to_str(static_cast<int64_t>(N)) + " numbers");
        int32_t values[N];
        for (size_t i = 0; i < N; ++i) values[i] = integer(item[i], context);
        T record;
        std::memcpy(&record, values, sizeof record);
        out.push_back(record);
    }
    return out;
}

// Read for every entity, not only meshes; an entity without these members keeps an empty mesh.
// Each vertex is 8 numbers, stored at half precision.
void read_mesh(const json& v, MeshData& mesh, const std::string& context) {
    if (const json* vertices = member(v, "vertices")) {
        if (!vertices->is_array()) fail(context + ": \"vertices\" is a list");
        for (const auto& item : *vertices) {
            auto n = numbers(item, 8, context + " vertex");
            mesh.vertices.push_back(
                make_mesh_vertex(half3(n[0], n[1], n[2]), half3(n[3], n[4], n[5]), half2(n[6], n[7])));
        }
    }
    mesh.triangles = index_records<TMeshTriangle, 3>(member(v, "triangles"), context + " triangles");
    mesh.quads = index_records<TMeshQuad, 4>(member(v, "quads"), context + " quads");
    if (const json* parts = member(v, "parts")) {
        if (!parts->is_array()) fail(context + ": \"parts\" is a list");
        for (const auto& item : *parts) {
            if (!item.is_array() || item.size() != 7) fail(context + ": each mesh part has 7 numbers");
            // Items 0 to 5 are three first/last ranges for vertices, triangles and quads, in the
            // order the writer puts them; item 6 goes through number, so null becomes NaN.
            TMeshPart p = make_mesh_part(make_mesh_range(integer(item[0], context), integer(item[1], context)),
                                         make_mesh_range(integer(item[2], context), integer(item[3], context)),
                                         make_mesh_range(integer(item[4], context), integer(item[5], context)),
                                         number(item[6], context));
            mesh.parts.push_back(p);
        }
    }
}

// One level of recursion per level of the tree, so the depth is limited before going down.
// The entity's texts are moved out of v: program texts make up most of a project file.
EntityNode read_entity(json& v, const std::string& parent_context, std::set<GUID>& uids, int depth,
                       const std::string& path) {
    // Top-level entities come in at depth 1, so with a limit of 256 an entity at level 257 is
    // refused.
    if (depth > max_entity_depth)
        fail(where(path, "entities are nested more than " + rt::int_to_str(max_entity_depth) + " levels deep"));
    if (!v.is_object()) fail(parent_context + ": an entity is an object");
    EntityNode node;
    EntityState& s = node.state;
    std::string name = text_of(v, "name", parent_context);
    // The name goes into every message from this entity and its children, e.g. a.json "Cabinet"
    // "Door"; an empty name gives "".
    std::string context = parent_context + " \"" + name + "\"";
    const json* kind = member(v, "kind");
    if (!kind || !kind->is_string() || !parse_kind(kind->get<std::string>(), s.kind))
        fail(context + ": \"kind\" must be \"part\", \"group\", \"block\" or \"mesh\"");
    s.name = name;
    if (const json* uid = member(v, "uid")) s.uid = uid_of(*uid, context);
    // When no uid was read, s.uid is still empty and a fresh one is made.
    if (s.uid.is_empty()) s.uid = new_guid();
    // uids is shared by the whole file, so a uid repeated in another branch of the tree fails as
    // well.
    if (!uids.insert(s.uid).second) fail(context + ": the uid " + guid_to_string(s.uid) + " is used twice");

    // The size must be read before the placement, because part_frame builds a part's matrix from
    // it.
    if (const json* size = member(v, "size")) s.size = vector3_of(*size, context + " size");
    // An explicit matrix wins. Only parts fall back to position and rotation, e.g. neither given
    // yields the corner at the origin with the identity turn; other kinds without a matrix keep
    // their default.
    if (const json* m = member(v, "matrix")) {
        s.matrix = matrix_of(*m, context + " matrix");
    } else if (s.kind == EntityKind::part) {
        const json* position = member(v, "position");
        const json* rotation = member(v, "rotation");
        float3 corner = position ? vector3_of(*position, context + " position") : float3();
        float4x4 turn = rotation ? rotation_matrix(vector3_of(*rotation, context + " rotation")) : float4x4::identity();
        s.matrix = part_frame(corner, turn, s.size);
    }
    s.mirrored = bool_of(v, "mirrored", false, context);
    s.dim_reverse = bool_of(v, "dim_reverse", false, context);
    s.cnc_enabled = bool_of(v, "cnc_enabled", true, context);
    s.export_flag = bool_of(v, "export", true, context);
    s.edged = bool_of(v, "edged", false, context);
    if (const json* counts = member(v, "veneer_counts")) {
        if (!counts->is_array() || counts->size() != 2) fail(context + ": \"veneer_counts\" is [length, width]");
        s.veneer_length_count = integer((*counts)[0], context);
        s.veneer_width_count = integer((*counts)[1], context);
    }
    if (const json* g = member(v, "grain_mode")) s.grain_mode = integer(*g, context);
    if (const json* t = member(v, "texture_matrix")) s.texture_matrix = matrix_of(*t, context + " texture matrix");
    if (const json* m = member(v, "material")) {
        if (!m->is_object()) fail(context + ": \"material\" is an object");
        s.material.name = text_of(*m, "name", context);
        s.material.texture = text_of(*m, "texture", context);
        // A null rotation reads as NaN.
        if (const json* r = member(*m, "rotation")) s.material.rotation = static_cast<float>(number(*r, context));
    }
    // Present, even as an empty list, sets contours; absent leaves them unset. The writer writes
    // them whenever they are set, so an empty list survives a save.
    if (const json* contours = member(v, "contours")) {
        if (!contours->is_array()) fail(context + ": \"contours\" is a list of contours");
        std::vector<Contour> list;
        for (const auto& c : *contours) {
            if (!c.is_array()) fail(context + ": a contour is a list of vertices");
            Contour contour;
            for (const auto& vertex : c) contour.push_back(vertex_of(vertex, context));
            list.push_back(std::move(contour));
        }
        s.contours = std::move(list);
    }
    if (const json* links = member(v, "links")) {
        if (!links->is_object()) fail(context + ": \"links\" is an object");
        // Link targets are only parsed as uids; unlike the selection they are not checked against
        // the entities read.
        for (const auto& [key, target] : links->items()) s.links[key] = uid_of(target, context + " link " + key);
    }
    read_mesh(v, s.mesh, context);
    // Found on the non-const v so that the texts can be moved out below.
    if (const auto props = v.find("properties"); props != v.end()) {
        if (!props->is_object()) fail(context + ": \"properties\" is an object");
        for (auto& [key, value] : props->items()) {
            if (!value.is_string()) fail(context + ": the property \"" + key + "\" is not a text");
            auto& text = value.get_ref<std::string&>();
            // An empty property is dropped, so it reads the same as a missing one.
            if (!text.empty()) s.properties[key] = std::move(text);
        }
    }
    if (const auto children = v.find("children"); children != v.end()) {
        if (!children->is_array()) fail(context + ": \"children\" is a list");
        // Each child gets this entity's context as its parent context, and one level more of
        // depth.
        for (auto& c : *children) node.children.push_back(read_entity(c, context, uids, depth + 1, path));
    }
    return node;
}

// ok is only ever set to false, so after several calls it is true only if each one found two
// digits; the size check keeps at from reading past the end.
int two_digits(const std::string& t, size_t at, bool& ok) {
    if (at + 2 > t.size() || t[at] < '0' || t[at] > '9' || t[at + 1] < '0' || t[at + 1] > '9') {
        ok = false;
        return 0;
    }
    return (t[at] - '0') * 10 + (t[at + 1] - '0');
}

double parse_date(const std::string& text, const std::string& context) {
    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" (a "T" may stand for the blank).
    bool ok = text.size() == 10 || text.size() == 19;
    int year = 0;
    auto r = std::from_chars(text.data(), text.data() + std::min<size_t>(4, text.size()), year);
    // The && order matters: text[4] and text[7] are only read once the length is known to be 10 or
    // 19. r.ptr must land on index 4, so the year is exactly four digits.
    ok = ok && r.ec == std::errc() && r.ptr == text.data() + 4 && text[4] == '-' && text[7] == '-';
    int month = two_digits(text, 5, ok), day = two_digits(text, 8, ok);
    int hour = 0, minute = 0, second = 0;
    // Only the 19-character form has a time; a date alone means midnight.
    if (ok && text.size() == 19) {
        ok = (text[10] == ' ' || text[10] == 'T') && text[13] == ':' && text[16] == ':';
        hour = two_digits(text, 11, ok);
        minute = two_digits(text, 14, ok);
        second = two_digits(text, 17, ok);
    }
    double date = 0, time = 0;
    // The encoders reject values the pattern lets through, such as a month of 13;
    // "2024-05-17T10:30:00" passes.
    if (!ok || !rt::try_encode_date(year, month, day, date) || !rt::try_encode_time(hour, minute, second, 0, time))
        fail(context + ": \"date\" must be a date \"YYYY-MM-DD HH:MM:SS\"");
    return rt::combine_date_time(date, time);
}

ProjectContent read_content(const std::string& text, const std::string& path) {
    json root;
    const auto body = rt::strip_utf8_bom(text);
    // When read_plain_json does not succeed, the text is parsed again with nlohmann's parser,
    // whose exception text goes into the error message.
    if (!read_plain_json(body, root)) {
        try {
            root = json::parse(body);
        } catch (const json::exception& e) {
            fail(where(path, std::string("not a JSON text (") + e.what() + ")"));
        }
    }
    if (!root.is_object()) fail(where(path, "the project is not a JSON object"));
    ProjectContent content;
    content.info.tag = text_of(root, "tag", path);
    content.info.customer = text_of(root, "customer", path);
    content.info.designer = text_of(root, "designer", path);
    content.info.comment = text_of(root, "comment", path);
    std::string date = text_of(root, "date", path);
    if (!date.empty()) content.info.date = parse_date(date, path);
    // The file name comes from the path given, not from the file.
    content.info.file_name = path;
    std::set<GUID> uids;
    if (const auto entities = root.find("entities"); entities != root.end()) {
        if (!entities->is_array()) fail(where(path, "\"entities\" is a list"));
        // Entities must come before the selection is read, since it is checked against the uids
        // collected here.
        for (auto& e : *entities) content.entities.push_back(read_entity(e, path, uids, 1, path));
    }
    if (const json* selection = member(root, "selection")) {
        if (!selection->is_array()) fail(where(path, "\"selection\" is a list of uids"));
        // The order is kept, and a uid listed twice is kept twice.
        for (const auto& uid : *selection) {
            GUID g = uid_of(uid, path + " selection");
            if (!uids.count(g)) fail(where(path, "the selection names " + guid_to_string(g) + ", which is no entity"));
            content.selection.push_back(g);
        }
    }
    return content;
}

// Each parent is added before its children, which then receive the new entity as parent. States
// are moved out, so the nodes cannot be used again.
void add_nodes(CProject& project, std::vector<EntityNode>& nodes, CEntity* parent) {
    for (auto& node : nodes) {
        auto entity = project.add_entity(std::move(node.state), parent);
        add_nodes(project, node.children, entity.get());
    }
}

}  // namespace

void load_project_text(CProject& project, const std::string& text, const std::string& file_name) {
    ProjectContent content = read_content(text, file_name);
    // Clearing only happens after read_content has returned, so any error while reading leaves the
    // project untouched.
    project.clear();
    project.info() = content.info;
    add_nodes(project, content.entities, nullptr);
    std::vector<ComPtr<CEntity>> selected;
    // Every uid here was checked against the entities just added.
    for (const auto& uid : content.selection) selected.emplace_back(project.find(uid));
    project.selection().set(std::move(selected));
    // The project has only just been built from the file, so it counts as unmodified.
    project.set_modified(false);
}

void load_project_file(CProject& project, const std::string& path) {
    std::string bytes;
    try {
        bytes = rt::read_file_bytes(path);
    } catch (const rt::EFileError& e) {
        // Callers catch one error type for both reading and parsing; the file error's message is
        // kept.
        throw EProjectFileError(e.what());
    }
    load_project_text(project, bytes, path);
}

}  // namespace host
