#pragma once
// Bracket tags in user texts ("[TRVKPart.Name]_[CNCProgram.LPX]"): each tag is replaced by its
// value, taken from the host project, part and program current at that moment (active_project,
// active_part, active_program, plate_size, export_time_stamp). A tag of a known scope whose
// name the scope does not know, or whose object is absent, gives its not-found text: the tag
// followed by "!!! - NoFoundThisTAG GetValueFromTag_" and the scope.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"
#include "cnc/model/program_interfaces.h"
#include "platform/runtime/exception.h"

// A tag whose scope is none of "TRVKProject", "TRVKPart", "CNCProgram", "[Tab]", "[Semi]".
class ETagError : public Exception {
public:
    using Exception::Exception;
};

enum TTagCase : int { tcProject = 1, tcPart = 2, tcProgram = 3, tcSeparator = 4 };

// Applied to every value before it is put in: names of files and folders filter theirs.
using TagValueFilter = std::function<std::string(std::string)>;

// Raises ETagError for a tag of no known scope; host failures raise too.
std::string ValuesFromTAGS_Universal(std::string_view text, const TagValueFilter& filter = nullptr);

// Every tag ("[" to the next "]") in order, repeats included; a "[" without a later "]" ends
// the scan.
std::vector<std::string> ExtractTags(std::string_view text);
TTagCase CaseOfTag(std::string_view tag);
// The text as ReplaceTag searches it: ASCII letters in upper case. A tag in upper case is in the
// text exactly when ReplaceTag would replace something.
std::string tag_search_text(std::string_view text);
// Every occurrence of the tag, in any letter case, replaced by the value.
std::string ReplaceTag(std::string_view text, std::string_view tag, std::string_view value);

std::string GetValueFromTag_TRVKProject(std::string_view tag, IProject* project);
std::string GetValueFromTag_trvkEntity(std::string_view tag, INEntity* part);
std::string GetValueFromTag_programCNC(std::string_view tag, IProgramCNC* program);
std::string GetValueFromTag_separator(std::string_view tag);
