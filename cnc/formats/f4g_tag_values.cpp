/*
 * Answers one F4G tag for a program, a work and the scheme. ResolveTagF4G builds a TResolver,
 * whose resolve() tries blocks of rows in a fixed order and stops at the first match. Each row
 * holds its value as a function, so only the matching row reads the model. The plate-size and name
 * blocks are always tried, the program blocks only with a program, and the work blocks only with a
 * work and only for the interfaces it answers to. A tag that no block matches gives the not-found
 * text, and a tag shared by two blocks, such as "[Depth]", takes the earlier block's value.
 */
#include "cnc/formats/f4g_tag_values.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>

#include "base/tapi/host_status.h"
#include "cnc/export/tag_values.h"
#include "cnc/formats/compensation_code.h"
#include "cnc/model/ascii_case.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/export_numbers.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/host_entity_queries.h"
#include "platform/runtime/date_time_text.h"

namespace {

using TValue = std::function<std::string()>;

// A tag and the deferred function that computes its text.
struct TRow {
    std::string_view tag;
    TValue value;
};

// The value of the first row whose tag matches; nothing when none does.
std::optional<std::string> match(std::string_view tag, std::initializer_list<TRow> rows) {
    // Rows are compared in order with same_text_ascii_case, so "[pointx]" matches "[PointX]"; only
    // the first matching row's value is computed.
    for (const TRow& row : rows)
        if (same_text_ascii_case(tag, row.tag)) return row.value();
    return std::nullopt;
}

class TResolver {
public:
    // Holds the tag as a view and the program and work as plain pointers; the resolver lives only
    // for one ResolveTagF4G call.
    TResolver(std::string_view tag, IProgramCNC* program, IEntityCNC* work, const TExportF4gScheme& scheme)
        : _tag(tag), _program(program), _work(work), _scheme(scheme) {}

    std::optional<std::string> resolve() const {
        // Plate sizes come from the global plate_size, so they answer even without a program or a
        // work.
        if (auto v = plate_size_rows()) return v;
        if (_program)
            if (auto v = program_rows(*_program)) return v;
        if (auto v = name_rows()) return v;
        // Without a work, as for the label block, every tag not matched so far ends as not found.
        if (!_work) return std::nullopt;
        if (const auto drill = query<IDrillCNC>(_work))
            if (auto v = drill_rows(*drill)) return v;
        // A setup group answers with its first member, and only when it has at least one member
        // and that member is a segment; a tag that its rows miss still goes on to the later
        // blocks.
        if (const auto path = query<ISetupGroupCNC>(_work); path && path->get_count() > 0)
            if (const auto first = query<ISegmentCNC>(path->get_item(0)))
                if (auto v = setup_group_rows(*first)) return v;
        // Arc rows come before segment rows, so if an arc also answers as a segment, it gives its
        // centre and angles here and its start and end points from segment_rows.
        if (const auto arc = query<IArcCNC>(_work))
            if (auto v = arc_rows(*arc)) return v;
        // Setup and outline groups answer as segments too, but have no points of their own.
        if (const auto segment = query<ISegmentCNC>(_work);
            segment && !supports<ISetupGroupCNC>(_work) && !supports<IOutlineGroupCNC>(_work))
            if (auto v = segment_rows(*segment)) return v;
        // Cut parameters and leaf data come last, so a tag such as "[Depth]" that a setup group
        // answers never reaches leaf_rows.
        if (const auto cut = query<ICutParametersCNC>(_work))
            if (auto v = cut_rows(*cut)) return v;
        if (const auto leaf = query<ILeafCNC>(_work))
            if (auto v = leaf_rows(*leaf)) return v;
        return std::nullopt;
    }

private:
    std::string number(double value) const { return format_export_number(value, _scheme.esFormatFloat); }
    // Undefined speeds drop their brace group.
    std::string speed(double value) const {
        // NaN gives the deletion marker; 1500 gives the number in the esFormatFloat pattern.
        return std::isnan(value) ? std::string(f4g_deletion_marker) : number(value);
    }
    // An empty text becomes the deletion marker; any other text is passed on unchanged.
    static std::string or_marker(std::string text) { return text.empty() ? std::string(f4g_deletion_marker) : text; }

    std::optional<std::string> plate_size_rows() const {
        return match(_tag, {{"[CNCProgram.LPX]", [&] { return number(plate_size.x); }},
                            {"[CNCProgram.LPY]", [&] { return number(plate_size.y); }},
                            {"[CNCProgram.LPZ]", [&] { return number(plate_size.z); }}});
    }

    // "[CNCProgram.Has_revers]" gives "-1" for true and "0" for false; the TRVK date is turned to
    // text by date_time_to_str.
    std::optional<std::string> program_rows(IProgramCNC& p) const {
        if (auto v =
                match(_tag, {{"[TRVKProject.Tag]", [&] { return p.get_TRVK_number(); }},
                             {"[TRVKProject.Data]", [&] { return rt::date_time_to_str(p.get_TRVK_date()); }},
                             {"[TRVKProject.Customer]", [&] { return p.get_TRVK_customer(); }},
                             {"[TRVKProject.Designer]", [&] { return p.get_TRVK_designer(); }},
                             {"[TRVKProject.Comment]", [&] { return p.get_TRVK_comments(); }},
                             {"[TRVKProject.File_name]", [&] { return p.get_TRVK_name(); }},
                             {"[CNCProgram.Has_revers]", [&] { return std::string(p.has_revers() ? "-1" : "0"); }}}))
            return v;
        const ComPtr<IPlateCNC> plate = p.get_plate();
        // Without a plate, the plate and part tags are not found here, but resolve() goes on to
        // the name and work blocks.
        if (!plate) return std::nullopt;
        if (auto v = match(_tag, {{"[TRVKPart.Width]", [&] { return number(plate->get_width()); }},
                                  {"[TRVKPart.Height]", [&] { return number(plate->get_height()); }},
                                  {"[TRVKPart.Thicknes]", [&] { return number(plate->get_thickness()); }},
                                  {"[TRVKPart.DimReverse]", [&] { return bool_code(plate->get_dimReverse()); }},
                                  {"[CNCProgram.RotateInCnc]", [&] { return bool_code(plate->get_rotateInCnc()); }}}))
            return v;
        // A program read outside the host has no part: its part tags are not found.
        const ComPtr<IPartEntity> part = plate->get_trvkPart();
        return part ? part_rows(part) : std::nullopt;
    }

    std::optional<std::string> part_rows(const ComPtr<IPartEntity>& part) const {
        if (auto v = match(_tag, {{"[TRVKPart.Texture]",
                                   [&] {
                                       // The texture tag gives only the file title of the texture
                                       // file from the part's material placement; a host failure
                                       // in these ole_get calls raises.
                                       const auto placement = ole_get(part, &IPartEntity::GetMaterialPlacement);
                                       return file_title(ole_get(placement, &IMaterialPlacement::GetTextureFile));
                                   }},
                                  {"[TRVKPart.Name]", [&] { return ole_get(part, &IEntity::GetName); }}}))
            return v;
        if (const auto entity = query<INEntity>(part))
            if (const auto block = query<INBlock>(entity)) {
                INBlock* b = block.get();
                if (auto v =
                        match(_tag, {{"[TRVKPart.VeneerLeftMaterial]", [=] { return veneer_name(b, vs_left); }},
                                     {"[TRVKPart.VeneerRightMaterial]", [=] { return veneer_name(b, vs_right); }},
                                     {"[TRVKPart.VeneerTopMaterial]", [=] { return veneer_name(b, vs_top); }},
                                     {"[TRVKPart.VeneerBottomMaterial]", [=] { return veneer_name(b, vs_bottom); }}}))
                    return v;
            }
        const ComPtr<IEntity> entity = query<IEntity>(part);
        // The padded forms pass the top parent's numbering through padded_numbering with a width
        // of 2 or 3.
        return match(_tag, {{"[TRVKPart.Top_parent_name]", [&] { return top_parent_name(entity); }},
                            {"[TRVKPart.Top_parent_numbering]", [&] { return top_parent_numbering(entity); }},
                            {"[TRVKPart.Top_parent_numbering_format00]",
                             [&] { return padded_numbering(top_parent_numbering(entity), 2); }},
                            {"[TRVKPart.Top_parent_numbering_format000]",
                             [&] { return padded_numbering(top_parent_numbering(entity), 3); }}});
    }

    // Without a work (the label block) a name is as empty as an empty one.
    std::optional<std::string> name_rows() const {
        // An empty or missing name or comment gives the deletion marker.
        return match(_tag, {{"[Name]", [&] { return or_marker(_work ? _work->get_name() : ""); }},
                            {"[Comment]", [&] { return or_marker(_work ? _work->get_comment() : ""); }}});
    }

    std::optional<std::string> drill_rows(IDrillCNC& d) const {
        // Point is the drilling's own point, FinalPoint its origin point and FromCorner its total
        // point; the Rev forms measure X from the far edge, so a plate length of 600 and an origin
        // x of 32 give 568.
        return match(_tag,
                     {{"[speed_immersion]", [&] { return speed_immersion_code(d.get_speed_immersion()); }},
                      {"[PointX]", [&] { return number(d.get_point().x); }},
                      {"[PointY]", [&] { return number(d.get_point().y); }},
                      {"[PointZ]", [&] { return number(d.get_point().z); }},
                      {"[FinalPointX]", [&] { return number(d.get_origin_point().x); }},
                      {"[FinalPointY]", [&] { return number(d.get_origin_point().y); }},
                      {"[FinalPointZ]", [&] { return number(d.get_origin_point().z); }},
                      {"[FinalPointFromCornerX]", [&] { return number(d.get_total_point().x); }},
                      {"[FinalPointFromCornerY]", [&] { return number(d.get_total_point().y); }},
                      {"[FinalPointFromCornerZ]", [&] { return number(d.get_total_point().z); }},
                      {"[FinalPointRevX]", [&] { return number(plate_size.x - d.get_origin_point().x); }},
                      {"[FinalPointFromCornerRevX]", [&] { return number(plate_size.x - d.get_total_point().x); }},
                      {"[Diameter]", [&] { return number(d.get_diameter()); }}});
    }

    // A setup group gives the points and depths of its first segment, with the y of the end
    // from the plate origin spelled "[FinalPointEndtY]".
    std::optional<std::string> setup_group_rows(ISegmentCNC& first) const {
        // Because the y of the end is spelled "[FinalPointEndtY]" here, "[FinalPointEndY]" is not
        // answered by a setup group and ends as not found unless a later block has it;
        // "[DepthStart]" and "[Depth]" both give get_depth().
        if (auto v = point_rows(first, "[FinalPointEndtY]")) return v;
        return match(_tag, {{"[DepthStart]", [&] { return number(first.get_depth()); }},
                            {"[Depth]", [&] { return number(first.get_depth()); }},
                            {"[DepthEnd]", [&] { return number(first.get_depthEnd()); }}});
    }

    // end_y_tag sets the spelling of the one tag that gives the y of the end point from the plate
    // origin.
    std::optional<std::string> point_rows(ISegmentCNC& s, std::string_view end_y_tag) const {
        return match(_tag, {{"[PointStartX]", [&] { return number(s.get_pointStart().x); }},
                            {"[PointStartY]", [&] { return number(s.get_pointStart().y); }},
                            {"[FinalPointStartX]", [&] { return number(s.get_origin_pointStart().x); }},
                            {"[FinalPointStartY]", [&] { return number(s.get_origin_pointStart().y); }},
                            {"[FinalPointStartFromCornerX]", [&] { return number(s.get_total_pointStart().x); }},
                            {"[FinalPointStartFromCornerY]", [&] { return number(s.get_total_pointStart().y); }},
                            {"[PointEndX]", [&] { return number(s.get_pointEnd().x); }},
                            {"[PointEndY]", [&] { return number(s.get_pointEnd().y); }},
                            {"[FinalPointEndX]", [&] { return number(s.get_origin_pointEnd().x); }},
                            {end_y_tag, [&] { return number(s.get_origin_pointEnd().y); }},
                            {"[FinalPointEndFromCornerX]", [&] { return number(s.get_total_pointEnd().x); }},
                            {"[FinalPointEndFromCornerY]", [&] { return number(s.get_total_pointEnd().y); }}});
    }

    std::optional<std::string> arc_rows(IArcCNC& a) const {
        // A working angle of -90 or of 0 gives esClock for "[Rotation]", and 90 gives esAntiClock.
        return match(
            _tag, {{"[PointCenterX]", [&] { return number(a.get_pointCenter().x); }},
                   {"[PointCenterY]", [&] { return number(a.get_pointCenter().y); }},
                   {"[FinalPointCenterX]", [&] { return number(a.get_origin_pointCenter().x); }},
                   {"[FinalPointCenterY]", [&] { return number(a.get_origin_pointCenter().y); }},
                   {"[FinalPointCenterFromCornerX]", [&] { return number(a.get_total_pointCenter().x); }},
                   {"[FinalPointCenterFromCornerY]", [&] { return number(a.get_total_pointCenter().y); }},
                   {"[Radius]", [&] { return number(a.get_radius()); }},
                   {"[Angle]", [&] { return number(a.get_angle()); }},
                   {"[FinalAngle]", [&] { return number(a.get_workingAngle()); }},
                   {"[FinalAngleFromCorner]", [&] { return number(a.get_total_angle()); }},
                   {"[Rotation]", [&] { return a.get_workingAngle() <= 0 ? _scheme.esClock : _scheme.esAntiClock; }}});
    }

    std::optional<std::string> segment_rows(ISegmentCNC& s) const {
        if (auto v = point_rows(s, "[FinalPointEndY]")) return v;
        // The two origin points are read before the match, even when the tag is not one of the
        // three below.
        const float2 a = s.get_origin_pointStart();
        const float2 b = s.get_origin_pointEnd();
        // From the origin points, (0,0) to (30,40) gives a length of 50 and an angle of about
        // 53.13 degrees, which is the atan2 result in radians times 180/π; a cut toward -x gives
        // 180, and one toward -y gives -90.
        return match(_tag,
                     {{"[DepthEnd]", [&] { return number(s.get_depthEnd()); }},
                      {"[CutLength]", [&] { return number(std::hypot(b.x - a.x, b.y - a.y)); }},
                      {"[CutAngle]", [&] { return number(std::atan2(b.y - a.y, b.x - a.x) * 57.29577951308232); }}});
    }

    std::optional<std::string> cut_rows(ICutParametersCNC& c) const {
        // Correction codes come from iso_compensation_code; undefined speeds become the marker
        // through speed().
        return match(_tag, {{"[Correction]", [&] { return iso_compensation_code(c.get_correction()); }},
                            {"[WorkingCorrection]", [&] { return iso_compensation_code(c.get_workingCorrection()); }},
                            {"[Thicknes]", [&] { return number(c.get_thicknes()); }},
                            {"[InsertMode]", [&] { return insert_mode_code(c.get_insertMode()); }},
                            {"[FeedSpeed]", [&] { return speed(c.get_feedSpeed()); }},
                            {"[InsertSpeed]", [&] { return speed(c.get_insertSpeed()); }}});
    }

    std::optional<std::string> leaf_rows(ILeafCNC& l) const {
        // "[Through]" inserts the scheme's Through_true or Through_false text; the tool's
        // identifier, name, comment and parameters become the marker when empty, while
        // "[ToolDimension]" is given as it stands.
        return match(_tag,
                     {{"[WorkingSide]", [&] { return side_text(l.get_workingSide()); }},
                      {"[Side]", [&] { return side_text(l.get_side()); }},
                      {"[TollID]", [&] { return or_marker(l.get_tool().tool_idt); }},
                      {"[ToolDimension]", [&] { return l.get_tool().tool_dimension; }},
                      {"[ToolName]", [&] { return or_marker(l.get_tool().tool_name); }},
                      {"[ToolComment]", [&] { return or_marker(l.get_tool().tool_comment); }},
                      {"[ToolParam1]", [&] { return or_marker(l.get_tool().tool_param01); }},
                      {"[ToolParam2]", [&] { return or_marker(l.get_tool().tool_param02); }},
                      {"[ToolParam3]", [&] { return or_marker(l.get_tool().tool_param03); }},
                      {"[Depth]", [&] { return number(l.get_depth()); }},
                      {"[DepthStart]", [&] { return number(l.get_depth()); }},
                      {"[Through]", [&] { return l.get_through() ? _scheme.esThrough_true : _scheme.esThrough_false; }},
                      {"[GlueEndX]", [&] { return bool_code(l.get_glueEndX()); }},
                      {"[GlueEndY]", [&] { return bool_code(l.get_glueEndY()); }},
                      {"[CornerIN]", [&] { return corner_text(l.get_cornerIN()); }},
                      {"[WorkingCorner]", [&] { return corner_text(l.get_workingCorner()); }}});
    }

    // Not owned: the tag's text, the program, the work and the scheme must outlive the resolver.
    std::string_view _tag;
    IProgramCNC* _program;
    IEntityCNC* _work;
    const TExportF4gScheme& _scheme;
};

}  // namespace

std::string f4g_not_found(std::string_view tag) { return std::string(tag) + " - NoFoundThisTAG_edit"; }

std::string ResolveTagF4G(std::string_view tag, IProgramCNC* program, IEntityCNC* work,
                          const TExportF4gScheme& scheme) {
    // A found value is returned even when it is empty; only a tag that no block matched gives the
    // not-found text.
    if (auto value = TResolver(tag, program, work, scheme).resolve()) return *value;
    return f4g_not_found(tag);
}
