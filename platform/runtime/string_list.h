#pragma once
// Ordered list of texts with "name=value" lookup. Names and lines compare
// without regard to case and the first match wins. The sorted form keeps its
// lines in case-insensitive order and drops a line equal to one it holds.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/text_encoding.h"

namespace rt {

// Lines of a text broken at CR LF, CR or LF; a final line break adds no empty line.
std::vector<std::string> split_lines(std::string_view text);

class StringList {
public:
    enum class Order { as_added, sorted };

    explicit StringList(Order order = Order::as_added) : sorted_(order == Order::sorted) {}

    bool is_sorted() const { return sorted_; }
    std::size_t count() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

    // Index checks raise EListError.
    const std::string& operator[](std::size_t index) const;
    void set(std::size_t index, std::string line);  // raises EListError on a sorted list
    // Returns the line's index; a sorted list returns the index of the equal line it already holds.
    std::size_t add(std::string line);
    void insert(std::size_t index, std::string line);  // raises EListError on a sorted list
    void remove(std::size_t index);
    void clear() { lines_.clear(); }
    void sort();

    // -1 when absent.
    int index_of(std::string_view line) const;
    int index_of_name(std::string_view name) const;

    // Text before the first "=" (empty when the line has none) and the text after it.
    std::string name_at(std::size_t index) const;
    std::string value_at(std::size_t index) const;
    std::string value(std::string_view name) const;  // empty when the name is absent
    // Replaces the first line of that name or adds one; an empty value removes the line.
    void set_value(std::string_view name, std::string_view value);

    // Every line followed by CR LF.
    std::string text() const;
    void set_text(std::string_view text);

    void load_from_file(const std::filesystem::path& path, TextEncoding assumed);
    void save_to_file(const std::filesystem::path& path, TextEncoding encoding) const;

private:
    void check_index(std::size_t index) const;
    void check_unsorted() const;
    // Position where `line` belongs in a sorted list, and whether an equal line is there.
    std::pair<std::size_t, bool> find_sorted(std::string_view line) const;

    std::vector<std::string> lines_;
    bool sorted_;
};

}  // namespace rt
