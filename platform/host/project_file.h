#pragma once
// Project files: JSON that a person or a script can read. The project holds its texts, its date
// ("YYYY-MM-DD HH:MM:SS"), its entities and its selection (uids in order):
//
//   { "tag": "...", "date": "2024-05-17 10:30:00", "customer": "...", "designer": "...",
//     "comment": "...", "entities": [ ... ], "selection": [ "{UID}", ... ] }
//
// Each entity is an object with "kind" ("part", "group", "block", "mesh"), "name", "uid" (braced
// upper-case GUID text; a missing one is made), "properties" (texts) and "children", and as its
// kind needs: "size" [width, height, depth] in metres; the placement as "matrix" (16 numbers, row
// by row) or, for an unturned part, "position" [x, y, z] of its plate corner ("rotation" [x, y,
// z] radians turns it about that corner); "mirrored", "dim_reverse", "cnc_enabled", "export",
// "edged"; "veneer_counts" [length, width]; "grain_mode"; "texture_matrix"; "material" {"name",
// "texture", "rotation"}; "contours" (millimetres; each vertex {"x", "y"} with "kind" "arc"
// ("direction", "angle") or "bezier" ("c1", "c2"), straight by default); "links" {key: uid};
// meshes "vertices" [[x, y, z, nx, ny, nz, u, v] ...], "triangles", "quads" (flagged indices as
// their complements), "parts" [[v0, v1, t0, t1, q0, q1, value] ...]. Values at their default are
// left out when saving; null stands for a number that is not finite. Entities nest at most
// max_entity_depth levels deep; a deeper file is refused.
#include <string>

#include "platform/host/project.h"
#include "platform/runtime/exception.h"

namespace host {

// A project file that cannot be read; the message names the file and what is wrong.
class EProjectFileError : public Exception {
public:
    using Exception::Exception;
};

// Far beyond any furniture project; it keeps every walk of the entity tree well inside the stack.
inline constexpr int max_entity_depth = 256;

// Replaces the project's content; on any error the project is left as it was.
void load_project_text(CProject& project, const std::string& text, const std::string& file_name);
void load_project_file(CProject& project, const std::string& path);
std::string project_to_text(const CProject& project);
// The file is replaced whole and flushed to disk: a failed save (a full disk, a kill) leaves the
// file as it was, and rt::EFileError says why.
void save_project_file(const CProject& project, const std::string& path);

}  // namespace host
