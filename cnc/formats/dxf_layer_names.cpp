#include "cnc/formats/dxf_layer_names.h"

#include <array>
#include <type_traits>

#include "cnc/config/infos.h"
#include "cnc/export/export_messages.h"
#include "cnc/expression/code_point_text.h"
#include "cnc/formats/dxf_scheme.h"
#include "cnc/formats/panel_identity.h"
#include "cnc/model/ascii_case.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/float_pattern.h"

namespace {

const TExportDxfScheme& scheme() { return dxf_scheme_record; }

// The value texts of one kind of work.
struct TKindTexts {
    std::array<const std::string*, 6> sides;
    std::array<const std::string*, 3> corrections;   // by TCorrection: central, right, left
    std::array<const std::string*, 3> insert_modes;  // by TInsertMode
    const std::string* through_yes;
    const std::string* through_no;
    const std::string* work_type;
};

TKindTexts cut_texts() {
    const TExportDxfScheme& s = scheme();
    return {{&s.esCutSide0, &s.esCutSide1, &s.esCutSide2, &s.esCutSide3, &s.esCutSide4, &s.esCutSide5},
            {&s.esCutCorrectionCentral, &s.esCutCorrectionRight, &s.esCutCorrectionLeft},
            {&s.esCutInsertModeDepth, &s.esCutInsertModeLength, &s.esCutInsertModeSave},
            &s.esCutThroughYES,
            &s.esCutThroughNO,
            &s.esCutWorkType};
}

TKindTexts milling_texts() {
    const TExportDxfScheme& s = scheme();
    return {{&s.esMillingSide0, &s.esMillingSide1, &s.esMillingSide2, &s.esMillingSide3, &s.esMillingSide4,
             &s.esMillingSide5},
            {&s.esMillingCorrectionCentral, &s.esMillingCorrectionRight, &s.esMillingCorrectionLeft},
            {&s.esMillingInsertModeDepth, &s.esMillingInsertModeLength, &s.esMillingInsertModeSave},
            &s.esMillingThroughYES,
            &s.esMillingThroughNO,
            &s.esMillingWorkType};
}

// A value outside the table gives the empty text.
template <std::size_t N>
std::string pick(const std::array<const std::string*, N>& texts, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? *texts[static_cast<std::size_t>(index)] : std::string();
}

// A template is filled tag by tag, most of its tags absent: a value is read from the work, and
// the name rebuilt, only for a tag the name holds at that step. A plain ASCII name is searched
// here byte by byte, as replace_layer_tag would compare it.
class TLayerName {
public:
    explicit TLayerName(std::string_view layer_template) : _name(layer_template), _ascii(is_ascii(_name)) {}

    // value: a text, or a function giving it when the tag is there.
    template <class Value>
    TLayerName& tag(std::string_view name, Value&& value) {
        const auto text = [&]() -> decltype(auto) {
            if constexpr (std::is_invocable_v<Value>)
                return value();
            else
                return std::forward<Value>(value);
        };
        // Letters beyond ASCII have case forms of more than one byte: the full comparison.
        if (!_ascii) {
            _name = replace_layer_tag(_name, name, text());
            return *this;
        }
        if (const std::size_t at = find_tag(name, 0); at != std::string::npos) fill(name, at, text());
        return *this;
    }
    // value: a function giving the number.
    template <class Value>
    TLayerName& number(std::string_view name, Value&& value) {
        return tag(name, [&] { return layer_number(value()); });
    }

    template <class Tool>
    TLayerName& tool_tags(Tool&& tool) {
        return tag("ToolID", [&] { return tool().tool_idt; })
            .tag("ToolDimension", [&] { return tool().tool_dimension; })
            .tag("ToolName", [&] { return tool().tool_name; })
            .tag("ToolComment", [&] { return tool().tool_comment; });
    }
    // Correction, insert mode, the tool and the through flag, with the texts of the kind.
    TLayerName& cut_parameter_tags(ICutParametersCNC& work, const TKindTexts& texts) {
        return tag("Correction", [&] { return pick(texts.corrections, work.get_workingCorrection()); })
            .tag("InsertMode", [&] { return pick(texts.insert_modes, work.get_insertMode()); })
            .tool_tags([&] { return work.get_tool(); })
            .tag("Through", [&] { return work.get_through() ? *texts.through_yes : *texts.through_no; });
    }
    // Name, comment, the end points from the panel's origin, width and depth.
    TLayerName& segment_tags(ISegmentCNC& segment) {
        return tag("Name", [&] { return segment.get_name(); })
            .tag("Comment", [&] { return segment.get_comment(); })
            .number("PositionStartX", [&] { return segment.get_origin_pointStart().x; })
            .number("PositionStartY", [&] { return segment.get_origin_pointStart().y; })
            .number("PositionEndX", [&] { return segment.get_origin_pointEnd().x; })
            .number("PositionEndY", [&] { return segment.get_origin_pointEnd().y; })
            .number("Thicknes", [&] { return segment.get_thicknes(); })
            .number("Depth", [&] { return segment.get_depth(); });
    }
    // The cut type, from the segment's own points; a slanted cut is reported.
    TLayerName& cut_type_tag(ISegmentCNC& segment, IProgramCNC& program) {
        if (!scheme().esCutAsMilling) return *this;
        const float2 s = segment.get_pointStart();
        const float2 e = segment.get_pointEnd();
        if (s.y == e.y) tag("CutType", scheme().esCutTypeH);
        if (s.x == e.x) tag("CutType", scheme().esCutTypeV);
        if (s.y != e.y && s.x != e.x) {
            tag("CutType", scheme().esCutTypeHV);
            const TPanelIdentity panel = panel_identity(program);
            export_messages().AddLine(panel.uid, panel.name, ComPtr<IEntityCNC>(&segment),
                                      "Inaccessible slanting cut. - I exchange for milling work. ", isError_,
                                      panel.part, "", 0);
        }
        return *this;
    }
    std::string take() { return std::move(_name); }

private:
    static bool is_ascii(std::string_view text) {
        for (const char c : text)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }
    // Where "[tag]" lies in the plain ASCII name from `from` on, letters compared without regard
    // to case; npos where it does not.
    std::size_t find_tag(std::string_view tag, std::size_t from) const {
        const std::string_view name = _name;
        for (std::size_t at = name.find('[', from); at != std::string_view::npos; at = name.find('[', at + 1)) {
            if (name.size() - at < tag.size() + 2 || name[at + 1 + tag.size()] != ']') continue;
            if (same_text_ascii_case(name.substr(at + 1, tag.size()), tag)) return at;
        }
        return std::string_view::npos;
    }
    // Every "[tag]" from the first at `at` replaced by the value, left to right; the value is not
    // searched again.
    void fill(std::string_view tag, std::size_t at, std::string_view value) {
        std::string filled;
        std::size_t from = 0;
        for (; at != std::string::npos; at = find_tag(tag, from)) {
            filled.append(_name, from, at - from);
            filled += value;
            from = at + tag.size() + 2;
        }
        filled.append(_name, from);
        _name = std::move(filled);
        _ascii = is_ascii(value);
    }

    std::string _name;
    bool _ascii;  // the name holds no byte beyond ASCII
};

bool parent_treats_as_outline(IEntityCNC& e) {
    const ComPtr<ICutParametersCNC> parent = query<ICutParametersCNC>(e.get_parent());
    return parent && parent->get_treat_as_outline();
}

std::string drill_layer_name(IDrillCNC& drill) {
    const TExportDxfScheme& s = scheme();
    const std::array<const std::string*, 6> sides = {&s.esDrillSide0, &s.esDrillSide1, &s.esDrillSide2,
                                                     &s.esDrillSide3, &s.esDrillSide4, &s.esDrillSide5};
    const std::array<const std::string*, 5> immersions = {&s.esDrillSpeedImmersion0, &s.esDrillSpeedImmersionSF,
                                                          &s.esDrillSpeedImmersionFF, &s.esDrillSpeedImmersionSFS,
                                                          &s.esDrillSpeedImmersionFFF};
    return TLayerName(s.esDrillLayer)
        .tag("Side", [&] { return pick(sides, drill.get_side()); })
        .tag("WorkType", s.esDrillWorkType)
        .tag("Name", [&] { return drill.get_name(); })
        .tag("Comment", [&] { return drill.get_comment(); })
        .number("PositionX", [&] { return drill.get_origin_point().x; })
        .number("PositionY", [&] { return drill.get_origin_point().y; })
        .number("PositionZ", [&] { return drill.get_origin_point().z; })
        .number("Diameter", [&] { return drill.get_diameter(); })
        .tag("Through", [&] { return drill.get_through() ? s.esDrillThroughYES : s.esDrillThroughNO; })
        .number("Depth", [&] { return drill.get_depth(); })
        .tag("SpeedImmersion", [&] { return pick(immersions, drill.get_speed_immersion()); })
        .tool_tags([&] { return drill.get_tool(); })
        .take();
}

// A saw cut; a shape (of an outline) is named by the shapes template and keeps its side and
// work-type tags.
std::string cut_layer_name(ISegmentCNC& segment, IProgramCNC& program, bool shape) {
    const TExportDxfScheme& s = scheme();
    const TKindTexts texts = cut_texts();
    TLayerName name(shape ? s.esShapesCutLayer : s.esCutLayer);
    if (shape)
        name.tag("ShapesCutLayer", s.esShapesCutLayer);
    else
        name.tag("Side", [&] { return pick(texts.sides, segment.get_side()); }).tag("WorkType", s.esCutWorkType);
    return name.cut_parameter_tags(segment, texts).cut_type_tag(segment, program).segment_tags(segment).take();
}

std::string milling_layer_name(ISegmentCNC& segment, const std::string& layer_template) {
    const TKindTexts texts = milling_texts();
    return TLayerName(layer_template)
        .tag("Side", [&] { return pick(texts.sides, segment.get_side()); })
        .tag("WorkType", scheme().esMillingWorkType)
        .cut_parameter_tags(segment, texts)
        .segment_tags(segment)
        .take();
}

}  // namespace

std::string replace_layer_tag(std::string_view text, std::string_view tag, std::string_view value) {
    return replace_text(text, "[" + std::string(tag) + "]", value, true, true);
}

std::string layer_number(double value) {
    rt::FormatSettings format;
    const std::string& separator = scheme().esDecimalSeparator;
    // The first character, whole: a UTF-8 letter is more than one byte.
    std::size_t length = separator.empty() ? 0 : 1;
    while (length < separator.size() && (static_cast<unsigned char>(separator[length]) & 0xC0) == 0x80) ++length;
    format.decimal_separator = length ? separator.substr(0, length) : ",";
    format.thousand_separator.clear();
    return rt::format_float(scheme().esFormatFloat, value, format);
}

std::string face_layer_name(TSide side) {
    const TExportDxfScheme& s = scheme();
    const std::array<const std::string*, 6> faces = {&s.esSide0, &s.esSide1, &s.esSide2,
                                                     &s.esSide3, &s.esSide4, &s.esSide5};
    return TLayerName(pick(faces, side))
        .number("Width", [] { return plate_size.x; })
        .number("Height", [] { return plate_size.y; })
        .number("Thicknes", [] { return plate_size.z; })
        .take();
}

std::string work_layer_name(IEntityCNC& entity, IProgramCNC& program) {
    if (const auto drill = query<IDrillCNC>(&entity)) return drill_layer_name(*drill);
    const auto segment = query<ISegmentCNC>(&entity);
    if (!segment) return {};
    const bool as_outline = parent_treats_as_outline(entity);
    switch (segment->get_tool().tool_type) {
        case ttCut: return cut_layer_name(*segment, program, as_outline);
        case ttMilling:
            return milling_layer_name(*segment, as_outline ? scheme().esShapesMillingLayer : scheme().esMillingLayer);
        default: return {};
    }
}

std::string shape_layer_name(IProgramCNC& program, IEntityCNC& entity) {
    const auto segment = query<ISegmentCNC>(&entity);
    if (!segment) return {};
    switch (segment->get_tool().tool_type) {
        case ttCut: return cut_layer_name(*segment, program, true);
        case ttMilling: return milling_layer_name(*segment, scheme().esShapesMillingLayer);
        default: return {};
    }
}

std::string outline_layer_name(IEntityCNC& entity) {
    const auto group = query<IOutlineGroupCNC>(&entity);
    const auto segment = query<ISegmentCNC>(&entity);
    if (!group || !segment) return {};
    return TLayerName(scheme().esShapesMillingLayer)
        .tag("WorkType", scheme().esMillingWorkType)
        .cut_parameter_tags(*group, milling_texts())
        .segment_tags(*segment)
        .take();
}
