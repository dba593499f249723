#include "cnc/storage/cnc_xml_reader.h"

#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/tapi/host_status.h"
#include "base/update_lock.h"
#include "cnc/config/parameters.h"
#include "cnc/model/element_factory.h"
#include "cnc/model/element_load.h"
#include "cnc/model/entity.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/program_tree.h"
#include "cnc/model/refresh_pass.h"
#include "cnc/model/value_tests.h"
#include "cnc/storage/cnc_element_kind.h"
#include "cnc/storage/cnc_xml_element_reader.h"
#include "cnc/storage/cnc_xml_writer.h"
#include "cnc/storage/stored_enum.h"
#include "cnc/storage/xml_parse.h"
#include "cnc/storage/xml_prefetch.h"
#include "cnc/storage/xml_values.h"
#include "platform/runtime/float_text.h"

namespace {

// Most elements met are values, whose names seldom share the first letter with the name asked for.
bool same_name(const char* a, const char* b) { return a[0] == b[0] && std::strcmp(a, b) == 0; }
template <class Node>
bool named(Node node, const char* name) {
    return same_name(node.name(), name);
}

struct VocabularyEntry {
    const char* name;
    CncElementKind kind;
};

// Version 5 knew no setup groups and helper points, and called a line also "cut".
constexpr VocabularyEntry version5_names[] = {
    {"outline", CncElementKind::outline}, {"group", CncElementKind::group}, {"drill", CncElementKind::drill},
    {"cut", CncElementKind::line},        {"line", CncElementKind::line},   {"arc", CncElementKind::arc},
    {"bezier", CncElementKind::bezier}};
constexpr VocabularyEntry version6_names[] = {
    {"outline", CncElementKind::outline}, {"group", CncElementKind::group},   {"setup_group", CncElementKind::setup_group},
    {"drill", CncElementKind::drill},     {"helper", CncElementKind::helper}, {"line", CncElementKind::line},
    {"arc", CncElementKind::arc},         {"bezier", CncElementKind::bezier}};

template <std::size_t N>
CncElementKind look_up(const VocabularyEntry (&names)[N], const char* name) {
    for (const VocabularyEntry& entry : names)
        if (same_name(name, entry.name)) return entry.kind;
    return CncElementKind::none;
}

// Over pugixml's document or a plain parse's.
template <class Document>
class CncXmlReader {
    using Node = decltype(std::declval<const Document&>().first_child());

public:
    CncXmlReader(const ComPtr<IProgramCNC>& program, const Document& doc)
        : _program(program), _program_entity(program), _doc(doc) {
        // Elements made here keep their stored ids without a fresh one made first.
        _model = dynamic_cast<CCNC*>(entity_object_of(program));
        _cnc_root = named(doc.document_element(), "cnc");
        _ids = _cnc_root ? CncIdRule::keep : CncIdRule::fresh;
    }

    // Everything is read before anything of it reaches the program: a document refused anywhere
    // (a value that cannot be read, nesting too deep) leaves the program as it was, its own
    // values, elements and dimensions included.
    ComPtr<IEntityCNC> read() {
        UpdateScope update(_program.get());
        _version = cnc_xml_file_version;
        ComPtr<IEntityCNC> result;
        for (Node node : _doc.children()) {
            result = read_element(node, true, 1);
            if (result) {
                join_later(result);
                break;
            }
            search(node, 1);
        }
        // A template brings no dimensions and must not drop those of the program it joins.
        const Node dimensions = _cnc_root ? _doc.child("cnc").child("dimensions") : Node();
        check_dimensions(dimensions);

        if (_root_values)
            set_root_values(*_root_values);
        else
            _program->set_xml_file_version(cnc_xml_file_version);
        for (const ComPtr<IEntityCNC>& element : _joining) element->move_to(_program_entity);
        // A program replaced by what was read and holding nothing generated has only its
        // dimensions to bind again: the generating passes would walk every element for nothing.
        if (_root_values && !_may_generate)
            rebind_dimensions(_program->get_dimensions(), _program);
        else
            refresh_programs(_program);
        if (_cnc_root) read_dimensions(dimensions);
        return result;
    }

    // A subtree this version wrote, read with its ids as a new element without parent.
    ComPtr<IEntityCNC> read_subtree() {
        _ids = CncIdRule::keep;
        _own_vocabulary = true;
        return read_element(_doc.document_element(), false, 1);
    }

private:
    // Reads the children of a node that is no element of the program, as if they stood at the
    // top; what they yield joins the program.
    void search(Node node, int level) {
        for (Node child : node.children()) {
            if (const ComPtr<IEntityCNC> element = read_element(child, true, level + 1))
                join_later(element);
            else
                search(child, level + 1);
        }
    }

    // The element joins the program once the whole document is read.
    void join_later(const ComPtr<IEntityCNC>& element) {
        if (!same_entity(element, _program_entity)) _joining.push_back(element);
    }

    CncElementKind kind_of(const char* name) const {
        if (_own_vocabulary) return look_up(version6_names, name);
        if (_version < 6 || (_root_group && _root_group_version <= 5)) return look_up(version5_names, name);
        if (_version == 6 || (_root_group && _root_group_version == 6)) return look_up(version6_names, name);
        return CncElementKind::none;
    }

    // The reader sets every value the program's factories give a new element, so the element is
    // made plain: defaults set through the setters would only be overwritten.
    // The element with its implementation in object.
    ComPtr<IEntityCNC> create(CncElementKind kind, EntityId id, CEntity*& object) {
        if (!_model) {
            ComPtr<IEntityCNC> entity = create_through_interface(kind);
            if (entity) entity->set_id(id.str());
            object = entity_object_of(entity);
            return entity;
        }
        switch (kind) {
            case CncElementKind::outline: return create_outline_group(_model, std::move(id), &object);
            case CncElementKind::group: return create_group(_model, std::move(id), &object);
            case CncElementKind::setup_group: return create_setup_group(_model, std::move(id), &object);
            case CncElementKind::drill: return create_drill(_model, std::move(id), &object);
            case CncElementKind::helper: return create_helper(_model, std::move(id), &object);
            case CncElementKind::line: return create_line(_model, std::move(id), &object);
            case CncElementKind::arc: return create_arc(_model, std::move(id), &object);
            case CncElementKind::bezier: return create_bezier(_model, std::move(id), &object);
            default: return {};
        }
    }

    ComPtr<IEntityCNC> create_through_interface(CncElementKind kind) {
        switch (kind) {
            case CncElementKind::outline: return _program->new_outline_group();
            case CncElementKind::group: return _program->new_group();
            case CncElementKind::setup_group: return _program->new_setup_group();
            case CncElementKind::drill: return _program->new_drill();
            case CncElementKind::helper: return _program->new_helper();
            case CncElementKind::line: return _program->new_line();
            case CncElementKind::arc: return _program->new_arc();
            case CncElementKind::bezier: return _program->new_bezier();
            default: return {};
        }
    }

    // The node read as an element with its whole subtree, not yet joined to any parent, so that
    // a failure anywhere inside leaves nothing half-read in the program. A "cnc" node is read
    // into the program itself, and only where the program stands (at_top): a program is never
    // filed under one of its elements. Nil when the node is no element of the program.
    ComPtr<IEntityCNC> read_element(Node node, bool at_top, int level, CEntity** made = nullptr) {
        if (node.type() != pugi::node_element) return {};
        // Reading and every later pass over a program recurse once per level.
        if (level > max_cnc_xml_depth)
            throw EXmlError("The program is nested deeper than " + rt::int_to_str(max_cnc_xml_depth) + " levels");
        const char* name = node.name();
        // Level 1 is the document's children.
        if (same_name(name, "group") && level == 1) {
            _root_group = true;
            _root_group_version = read_int(node, "fileVersion");
        }
        if (same_name(name, "cnc")) {
            if (!at_top) return {};
            read_program(node, level);
            return _program_entity;
        }
        const CncElementKind kind = kind_of(name);
        if (kind == CncElementKind::none) return {};
        prefetch_ahead_of(node);
        const BasicElementValues<Node> values(node);
        CEntity* object = nullptr;
        const ComPtr<IEntityCNC> entity = create(kind, element_id(values, _ids), object);
        // One change report for the element with its values and children, not one per value; an
        // element made here has no listeners of its own to tell.
        if (_model) {
            ElementLoad load(*object);
            fill(values, entity, *object, kind, level);
        } else {
            UpdateScope element_update(object->update_lock());
            fill(values, entity, *object, kind, level);
        }
        if (made) *made = object;
        return entity;
    }

    void fill(const BasicElementValues<Node>& values, const ComPtr<IEntityCNC>& entity, CEntity& object, CncElementKind kind,
              int level) {
        read_kind_values(values, entity, kind, CncIdRule::given);
        _may_generate = _may_generate || object.may_generate();
        for (Node child = values.first_element(); !is_empty_handle(child); child = child.next_sibling()) {
            CEntity* child_object = nullptr;
            if (const ComPtr<IEntityCNC> element = read_element(child, false, level + 1, &child_object))
                object.append_child(*child_object);
        }
    }

    // A program's values and elements replace what was read before it, as its reset does.
    void read_program(Node node, int level) {
        _root_values = read_root_values(node);
        _version = _root_values->version;
        _joining.clear();
        for (Node child : node.children())
            if (ComPtr<IEntityCNC> element = read_element(child, true, level + 1)) join_later(element);
    }

    // What a "cnc" element says of the program itself.
    struct RootValues {
        int32_t version = 0;
        std::string comment;
        bool export_to_cnc = false;
        bool inherited_generator_only = false;
        bool dim_reverse = false;
        bool rotate_in_cnc = false;
        TViewFrom view_from = vFront;
        double scene_scale = 0;
        float3 position = float3(0, 0, 0);
        std::string name;
        std::string id;
    };

    static RootValues read_root_values(Node node) {
        RootValues values;
        values.version = read_int(node, "fileVersion");
        values.comment = read_text(node, "comment");
        values.export_to_cnc = read_bool(node, "export");
        values.inherited_generator_only = read_bool(node, "inherited_generator_only");
        const Node plate = node.child("plate");
        values.dim_reverse = read_bool(plate, "dimReverse");
        values.rotate_in_cnc = read_bool(plate, "rotateInCnc");
        if (const Node camera = node.child("camera")) {
            values.view_from = stored_enum(read_int(camera, "view_from"), vPerspective, "view_from", "<camera>");
            values.scene_scale = read_view_value(camera, "scene_scale");
            values.position = read_view_values(camera, "position");
        }
        const Node host = node.child("tarvik");
        values.name = read_text(host, "name");
        values.id = read_text(host, "id");
        return values;
    }

    void set_root_values(const RootValues& values) {
        _program->reset();
        _program->set_xml_file_version(values.version);
        _program->set_comment(values.comment);
        _program->set_exportToCnc(values.export_to_cnc);
        _program->set_inherited_generator_only(values.inherited_generator_only);

        const ComPtr<IPlateCNC> plate = _program->get_plate();
        // The size is the host part's; without a part being read the plate keeps its own.
        if (current_part) {
            const double width = ole_get(current_part, &IEntity::GetWidth);
            const double height = ole_get(current_part, &IEntity::GetHeight);
            const double thickness = ole_get(current_part, &IPartEntity::GetThickness);
            plate->set_dimensions(float3(width, height, thickness) * 1000.0);
        }
        plate->set_dimReverse(values.dim_reverse);
        plate->set_rotateInCnc(values.rotate_in_cnc);
        update_plate_size(plate);

        const ComPtr<ICamera> camera = _program->get_camera();
        camera->set_view_from(values.view_from);
        camera->set_scene_scale(values.scene_scale);
        camera->set_position(values.position);

        _program->set_name(values.name);
        _program->set_id(values.id);
    }

    // Ties bind to the elements of the program read, so dimensions are read last. Their values
    // are converted first, with the rest of the document, so that one that cannot be read
    // refuses the document before the program changes; this holds also for a value behind a
    // tie that would have dropped its dimension.
    void check_dimensions(Node dimensions) {
        for (Node node : dimensions.children("dimension")) read_dimension(node, nullptr);
    }

    void read_dimensions(Node nodes) {
        const ComPtr<IDimensionsCNC> dimensions = _program->get_dimensions();
        dimensions->clear();
        for (Node node : nodes.children("dimension")) {
            const ComPtr<IDimensionCNC> dimension = dimensions->new_dimension();
            if (!read_dimension(node, dimension.get()) || !has_point(*dimension->get_start()) ||
                !has_point(*dimension->get_koniec()))
                dimensions->remove(dimension);
        }
    }

    // A tie that names no element and holds no number cannot be drawn or written back.
    static bool has_point(IDimensionTieCNC& tie) { return tie.get_entity() || !float3_has_nan(tie.get_value()); }

    // Without a dimension, only converts the values.
    bool read_dimension(Node node, IDimensionCNC* dimension) {
        for (Node child : node.children()) {
            if (named(child, "offset")) {
                const float3 offset = view_values(child);
                if (dimension) dimension->set_offset(offset);
            } else if (named(child, "visible")) {
                const bool visible = bool_value(child);
                if (dimension) dimension->set_visible(visible);
            } else if (named(child, "horizontal")) {
                const bool horizontal = bool_value(child);
                if (dimension) dimension->set_horizontal(horizontal);
            } else if (named(child, "tie_start")) {
                if (!read_tie(child, dimension ? dimension->get_start() : nullptr)) return false;
            } else if (named(child, "tie_koniec")) {
                if (!read_tie(child, dimension ? dimension->get_koniec() : nullptr)) return false;
            }
        }
        return true;
    }

    // False when the tie names an element the program does not have. Without a tie, only
    // converts the values.
    bool read_tie(Node node, const ComPtr<IDimensionTieCNC>& tie) {
        for (Node child : node.children()) {
            if (named(child, "contact")) {
                const int32_t contact = int_value(child);
                if (tie) tie->set_contact(static_cast<TDimensionContact>(contact >= 0 && contact <= 9 ? contact : 0));
            } else if (named(child, "entity_id") && tie) {
                const std::string id = child.text().get();
                tie->set_entity_id(id);
                if (id.empty()) continue;
                ComPtr<IInterface> target;
                if (id == "plate")
                    target = _program->get_plate();
                else
                    target = find_entity_by_id(_program, id);
                if (!target) return false;
                tie->tie_to_entity(target, tie->get_contact());
            } else if (named(child, "value")) {
                const float3 value = view_values(child);
                if (tie) tie->set_value(value);
            }
        }
        return true;
    }

    ComPtr<IProgramCNC> _program;
    ComPtr<IEntityCNC> _program_entity;
    CCNC* _model = nullptr;  // the program's implementation
    const Document& _doc;
    bool _cnc_root = false;
    CncIdRule _ids = CncIdRule::keep;
    bool _root_group = false;     // the document's root is a group (a template)
    int _root_group_version = -1;  // that group's "fileVersion"
    bool _own_vocabulary = false;  // whatever version the program was read from
    int _version = 0;              // the version whose names are read
    std::optional<RootValues> _root_values;      // of the last "cnc" read: it replaces the program's
    std::vector<ComPtr<IEntityCNC>> _joining;    // read, in order, to join the program at the end
    bool _may_generate = false;                  // an element read is resultant or has a series
};

}  // namespace

ComPtr<IEntityCNC> read_cnc_xml(const ComPtr<IProgramCNC>& program, const pugi::xml_document& doc) {
    return CncXmlReader(program, doc).read();
}

ComPtr<IEntityCNC> read_cnc_xml(const ComPtr<IProgramCNC>& program, const PlainXmlDocument& doc) {
    return CncXmlReader(program, doc).read();
}

ComPtr<IEntityCNC> read_cnc_element_xml(const ComPtr<IProgramCNC>& program, const pugi::xml_document& doc) {
    return CncXmlReader(program, doc).read_subtree();
}
