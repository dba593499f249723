#pragma once
// The start of each element (tag, attributes, values) as an undo snapshot last wrote it, kept
// to be copied into the next snapshot instead of evaluating every formula again: an edit then
// writes only what it changed.
//
// A copy is used only when everything the text came from is as it was: the element and its
// ancestors (their revisions), the tool the element finds in the table, and the calculator's
// variables. Writing a work sets the tool size variable; copying the text sets it as writing
// did, and the error flags writing raised are raised again. An element whose writing changed
// any other variable is not kept, and what follows it is written in full (its formulas may
// read what changed). Elements whose values come from their neighbours (members of a path or
// a one-outline group) are always written.
//
// A top-level group whose elements were all kept is also kept whole, with everything below it:
// while its subtree revision holds, it is copied in one piece after the same checks of tools and
// tool sizes, without walking its elements.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cnc/model/cnc_interfaces.h"
#include "cnc/model/tool_record.h"
#include "cnc/storage/cnc_element_kind.h"
#include "cnc/storage/xml_text_writer.h"

class CEntity;

class WrittenElements {
public:
    void clear();

    // One write of a program's tree: begin, then for each element open (before its children)
    // and leave (after them), then end. Copied texts are handed to the writer by reference: it
    // is finished before the next write or clear.
    void begin();
    // Opens the element's XML element as open_entity_element does; false for none.
    bool open(XmlTextWriter& out, const ComPtr<IEntityCNC>& entity);
    // The element just opened was copied with everything below it: its children are not written.
    bool opened_whole() const { return _opened_whole; }
    void leave(XmlTextWriter& out);
    void end();

    // How many elements the last write copied, and how many groups of them whole (for tests).
    int copied() const { return _copied; }
    int copied_whole() const { return _copied_whole; }

    // A variable's state, compared by value.
    struct Variable {
        bool present = false;
        int index = -1;
        std::string name;
        bool has_separator = false;
        bool unwritten = false;
        std::uint64_t raw = 0, number = 0;  // bits of a computed number not written as text
        std::string text;
        bool operator==(const Variable&) const = default;
    };

private:
    // A top-level group's element with its subtree, and the elements below it in written order.
    struct Whole {
        struct Member {
            const CEntity* element;
            std::uint32_t slot;
        };
        std::uint64_t subtree_revision = 0;
        std::string text;
        std::vector<Member> members;
        Variable size_after;  // as the last element left the tool size
        bool raises_program = false;  // some element's writing raised the program's error flag
    };
    struct Entry {
        std::uint64_t revision = 0;
        std::vector<std::uint64_t> chain;  // the ancestors' revisions, innermost last
        std::uint64_t others = 0;          // the variables besides the tool size
        Variable size_before, size_after;
        bool has_tool = false;
        TTool tool;
        ILeafCNC* leaf = nullptr;  // the element's, held by the tree; set with has_tool
        std::vector<bool> raised;  // error flags the writing raised: the element, then its ancestors outward
        std::shared_ptr<const std::string> text;  // stays put while the entries move
        std::uint64_t seen = 0;
        const CEntity* element = nullptr;  // nil: a free slot
        std::shared_ptr<const Whole> whole;  // a top-level group's, when all below it was kept
    };

    // The top-level group being written element by element, to be kept whole when it ends.
    struct Recording {
        bool active = false;
        bool complete = false;  // every element so far was kept
        XmlTextWriter::Mark mark{};
        CEntity* group = nullptr;
        std::vector<CEntity*> members;
    };

    void write(XmlTextWriter& out, const ComPtr<IEntityCNC>& entity, CEntity* element, CncElementKind kind, bool keep);
    bool copy(XmlTextWriter& out, const ComPtr<IEntityCNC>& entity, CEntity& element, CncElementKind kind,
              Entry& entry);
    // Copies a top-level group with its subtree as copying each of its elements would.
    bool copy_whole(XmlTextWriter& out, CEntity& element, Entry& entry);
    void finish_recording(XmlTextWriter& out);
    // The variables besides the tool size are those the write began with.
    bool others_unchanged() const;

    // The entry in the element's slot, when it is the element's.
    Entry* entry_of(const CEntity& element);
    void drop(CEntity& element);

    std::vector<Entry> _entries{1};  // by slot; the elements hold their slot numbers
    std::vector<std::uint32_t> _free;
    std::size_t _used = 0;
    std::vector<CEntity*> _ancestors;  // the program first
    std::vector<CncElementKind> _kinds;  // of the ancestors
    std::vector<std::uint64_t> _chain;
    std::vector<Variable> _others;  // at the beginning of the write, tool size left out
    std::uint64_t _settings = 0;
    std::uint64_t _others_id = 0;
    bool _known = false;  // the variables are still _others plus a tool size
    std::uint64_t _writes = 0;
    int _copied = 0;
    int _copied_whole = 0;
    std::size_t _kept = 0;  // entries seen by this write
    Recording _recording;
    bool _opened_whole = false;
};
