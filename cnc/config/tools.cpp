/*
 * Keeps the single tool table. load reads Tools.txt through parse_tool_line into _loaded, with
 * per-line reports, and save writes it back. Filtered copies matching tools into _filtered, which
 * sort_tools orders for the pickers; edits change _loaded only. tools() creates the table on first
 * use and registers it as the model's lookup from tool index to tool, and release_tools undoes
 * both.
 */
#include "cnc/config/tools.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "cnc/config/config.h"
#include "cnc/config/program_folders.h"
#include "cnc/config/text_table.h"
#include "cnc/config/tool_line.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/work_tool.h"
#include "platform/runtime/number_parse.h"
#include "platform/runtime/text_case.h"

namespace {

std::unique_ptr<CTools> g_tools;

// Sorting reads identifiers and dimensions as numbers; a text that is none counts as the
// lowest integer but one, before every real number.
double sort_number(const std::string& text) {
    double value = 0;
    // NaN also takes the fallback, since it compares neither less nor greater and would upset the
    // sort's ordering.
    if (!rt::try_str_to_float(text, value) || std::isnan(value)) return -2147483647.0;
    return value;
}

int compare_numbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
// A three-way byte comparison, so upper-case names sort before lower-case ones.
int compare_texts(const std::string& a, const std::string& b) { return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1); }

// What each column of the tool pickers sorts by.
enum class SortKey { identifier, type, dimension, index, text };
// text is the member compared for SortKey::text and stays null for the other keys.
struct Column {
    SortKey key;
    std::string TTool::*text = nullptr;
};
// The position in this array is the picker column number passed to sort_tools.
const Column columns[] = {
    {SortKey::identifier},
    {SortKey::type},
    {SortKey::dimension},
    {SortKey::text, &TTool::tool_name},
    {SortKey::text, &TTool::tool_comment},
    {SortKey::index},
    {SortKey::text, &TTool::tool_param01},
    {SortKey::text, &TTool::tool_param02},
    {SortKey::text, &TTool::tool_param03},
};
constexpr int column_count = static_cast<int>(std::size(columns));

int compare_column(const Column& column, const TTool& a, const TTool& b) {
    switch (column.key) {
    case SortKey::identifier:
        return 0;  // the tie-break of every column
    case SortKey::type:
        return compare_texts(work_type_text(a.tool_type), work_type_text(b.tool_type));
    case SortKey::dimension:
        return compare_numbers(sort_number(a.tool_dimension), sort_number(b.tool_dimension));
    case SortKey::index:
        // Indexes are compared as doubles, which hold every int32 value exactly.
        return compare_numbers(a.tool_indx, b.tool_indx);
    case SortKey::text:
        return compare_texts(a.*column.text, b.*column.text);
    }
    return 0;
}

// text is searched as given while each field is upper-cased, so text with a lower-case letter
// matches nothing. The tool index is not searched.
bool matches_text(const TTool& tool, const std::string& text) {
    if (text.empty()) return true;
    for (const std::string* field : {&tool.tool_idt, &tool.tool_dimension, &tool.tool_name, &tool.tool_comment,
                                     &tool.tool_param01, &tool.tool_param02, &tool.tool_param03}) {
        if (rt::upper_case(*field).find(text) != std::string::npos) return true;
    }
    return rt::upper_case(work_type_text(tool.tool_type)).find(text) != std::string::npos;
}

}  // namespace

CTools::CTools() { load(); }

std::filesystem::path CTools::path() {
    ComPtr<IConfigCNC> config = GetConfig();
    // The folder and file name are joined as text with no separator added, then turned into a
    // file-system path.
    return to_file_path(config->get_dir_tools() + config->get_file_tools());
}

void CTools::load() {
    const std::filesystem::path file = path();
    _loaded.clear();
    _load_messages.clear();
    _modified = true;
    _current_index = -1;
    // A path the file system cannot hold is a settings problem, told by the settings check.
    std::error_code error;
    // An error from exists counts as a missing file, so the table loads empty rather than raising.
    if (std::filesystem::exists(file, error)) {
        const std::vector<std::string> lines = read_table_lines(file);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ParsedToolLine parsed = parse_tool_line(lines[i]);
            if (parsed.tool) _loaded.push_back(std::move(*parsed.tool));
            if (!parsed.problem.empty())
                _load_messages.push_back(
                    table_line_message(file, i + 1, parsed.tool ? parsed.problem : parsed.problem + "; the line was skipped"));
        }
    }
    _modified = false;
    _current_index = -1;

    // The outline tool used to be stored by its identifier.
    ComPtr<IConfigCNC> config = GetConfig();
    // -1 means the settings hold only the old identifier. When no tool has that identifier, the
    // empty tool returned by the lookup gives -1 again.
    if (config->get_outline_Tool_Indx() == -1) {
        const TTool outline = GetTool(config->get_outline_Tool_Id());
        config->set_outline_Tool_Indx(outline.tool_indx);
    }
}

void CTools::save() {
    std::vector<std::string> lines;
    for (const TTool& tool : _loaded)
        if (tool.tool_type != ttUndefined) lines.push_back(format_tool_line(tool));
    write_table_lines(path(), lines);
    _modified = false;
}

void CTools::Filtered(TToolType type, const std::string& text) {
    Ffiltr_tt = type;
    Ffiltr_str = text;
    _filtered.clear();
    // The empty tool heads the view on every rebuild, so the view is never empty.
    _filtered.push_back(empty_tool());
    for (const TTool& tool : _loaded)
        if ((type == ttUndefined || tool.tool_type == type) && matches_text(tool, text)) _filtered.push_back(tool);
}

void CTools::sort_tools(int col) {
    // A negative column, or column 9 or beyond, returns without touching the view.
    if (col < 0 || col >= column_count) return;
    const Column& column = columns[col];
    // Stable, so that rows equal in the column and the identifier keep the order of the file.
    std::stable_sort(_filtered.begin(), _filtered.end(), [&column](const TTool& a, const TTool& b) {
        if (int c = compare_column(column, a, b)) return c < 0;
        // Ties fall back to the identifier read as a number, so "12" sorts after "7". Identifiers
        // that are no number all share the fallback value and keep their relative order.
        return sort_number(a.tool_idt) < sort_number(b.tool_idt);
    });
}

TTool CTools::GetTool(std::string_view _idt) const {
    for (const TTool& tool : _loaded)
        if (tool.tool_idt == _idt) return tool;
    return empty_tool();
}

TTool CTools::GetToolFromIndex(int32_t _index) const {
    for (const TTool& tool : _loaded)
        if (tool.tool_indx == _index) return tool;
    return empty_tool();
}

void CTools::DeleteIndx(int32_t _indx) {
    if (_indx == -1) return;
    auto found = std::find_if(_loaded.begin(), _loaded.end(), [&](const TTool& t) { return t.tool_indx == _indx; });
    if (found == _loaded.end()) return;
    _loaded.erase(found);
    // The current index is cleared whichever tool was removed, not only when the current one was.
    _current_index = -1;
}

void CTools::Add(const TTool& t) {
    _loaded.push_back(t);
    // There is no index check, so two tools may share an index; lookups, Store and DeleteIndx then
    // act on the first of them.
    _current_index = t.tool_indx;
}

void CTools::Store(const TTool& t) {
    auto found = std::find_if(_loaded.begin(), _loaded.end(), [&](const TTool& l) { return l.tool_indx == t.tool_indx; });
    if (found != _loaded.end()) *found = t;
}

TToolStatus CTools::validate(int32_t& _indx) const {
    for (const TTool& tool : _loaded) {
        // _indx is set before the checks, so on a failure it names the failing tool. When every
        // tool passes it holds the last tool's index, and with no tools it is left as passed in.
        _indx = tool.tool_indx;
        if (tool.tool_idt.empty()) return ts_empty_idt;
        if (tool.tool_dimension.empty()) return ts_empty_diameter;
        if (tool.tool_name.empty()) return ts_empty_name;
    }
    return ts_OK;
}

int32_t CTools::get_max_indx() const {
    int32_t result = 0;
    // Starting at 0 means negative indexes never raise the result.
    for (const TTool& tool : _loaded) result = std::max(result, tool.tool_indx);
    return result;
}

CTools& tools() {
    if (!g_tools) {
        g_tools = std::make_unique<CTools>();
        // The model's works look their tools up in this table.
        set_tool_table_lookup([](int32_t index) { return tools().GetToolFromIndex(index); });
    }
    return *g_tools;
}

void release_tools() {
    // The lookup is cleared before the table is destroyed, so no later lookup goes through the
    // destroyed table.
    set_tool_table_lookup(nullptr);
    g_tools.reset();
}
