/*
 * Moves programs between XML and streams, texts or files. Every read goes through read_bytes:
 * blank input becomes an empty pugixml document, and other input is parsed by ParsedProgram, plain
 * parse first and pugixml after, before read_cnc_xml fills the program. Every write goes through
 * write_cnc_xml or cnc_xml_text. While a ProgramParseReuse lives, the file-global parse_store
 * points at its map, so cnc_from_xml_text can hand a kept parse to one later read of the same
 * text.
 */
#include "cnc/storage/cnc_xml_io.h"

#include <pugixml.hpp>
#include <unordered_map>

#include "cnc/storage/cnc_xml_reader.h"
#include "cnc/storage/cnc_xml_writer.h"
#include "cnc/storage/old_cnc_text.h"
#include "cnc/storage/plain_xml.h"
#include "cnc/storage/xml_parse.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/text_encoding.h"

namespace {

// A program's text parsed the quick way where it is plain XML, by pugixml otherwise.
class ParsedProgram {
public:
    // Text that is not XML raises EXmlError.
    ParsedProgram(std::string_view bytes, pugi::xml_encoding encoding) {
        // What the plain parse accepts begins with a declaration of UTF-8, which pugixml would
        // follow too.
        _plain = (encoding == pugi::encoding_utf8 || encoding == pugi::encoding_auto) && _plain_doc.parse(bytes);
        // Pugixml runs only when the plain parse was skipped or refused, so exactly one of the two
        // documents holds the parse, and _plain says which.
        if (!_plain) parse_xml(_doc, bytes, encoding);
    }

    ComPtr<IEntityCNC> read_into(const ComPtr<IProgramCNC>& program) const {
        return _plain ? read_cnc_xml(program, _plain_doc) : read_cnc_xml(program, _doc);
    }

private:
    bool _plain = false;
    PlainXmlDocument _plain_doc;
    pugi::xml_document _doc;
};

ComPtr<IEntityCNC> read_bytes(const ComPtr<IProgramCNC>& program, std::string_view bytes,
                              pugi::xml_encoding encoding) {
    // Blank input is never parsed: the empty document still takes read_cnc_xml's path, which sets
    // the current file version and refreshes the program, and the program itself is returned in
    // place of that read's nil result.
    if (is_blank_text(bytes)) {
        read_cnc_xml(program, pugi::xml_document());
        return program;
    }
    return ParsedProgram(bytes, encoding).read_into(program);
}

struct FileText {
    std::string text;
    pugi::xml_encoding encoding;
};

FileText cnc_file_text(const std::string& file_name) {
    std::string bytes = rt::read_file_bytes(file_name);
    // Only a file with an XML declaration is parsed as it stands; any other is converted from the
    // ANSI code page and passed through decode_old_cnc_text, so its text is then UTF-8.
    if (has_xml_declaration(bytes)) return {std::move(bytes), pugi::encoding_auto};
    return {decode_old_cnc_text(rt::ansi_to_utf8(bytes)), pugi::encoding_utf8};
}

std::string stream_rest(TStream& stream) {
    // Example: size 100 at position 30 gives a 70-byte buffer, and a position past the end gives
    // an empty one; resizing to what read returned drops any unfilled bytes after a short read.
    const int64_t rest = stream.size() - stream.position();
    std::string bytes(static_cast<std::size_t>(rest > 0 ? rest : 0), '\0');
    bytes.resize(static_cast<std::size_t>(stream.read(bytes.data(), static_cast<int64_t>(bytes.size()))));
    return bytes;
}

}  // namespace

void save_cnc_stream(const ComPtr<IProgramCNC>& program, TStream& stream, WrittenElements* reuse) {
    // Straight from the writer's pieces: an undo snapshot would otherwise copy the program twice.
    XmlTextWriter out;
    // The program is both the source and the tree's root, so the root element is "cnc"; true
    // leaves out resultant elements, and false omits the closing fileVersion.
    write_cnc_xml(out, program, program, true, false, reuse);
    // Sized once up front: a memory stream growing piece by piece would keep spare room that
    // it then copies the whole text to give back.
    auto expect = [&stream](std::size_t size) {
        // With position 10 and 500 bytes to come, the stream grows to 510 only when it is smaller;
        // it is never shrunk.
        const int64_t end = stream.position() + static_cast<int64_t>(size);
        if (stream.size() < end) stream.set_size(end);
    };
    out.finish(expect, [&stream](const char* data, std::size_t size) { stream.write(data, static_cast<int64_t>(size)); });
}

std::string cnc_to_xml_text(const ComPtr<IProgramCNC>& program) { return cnc_xml_text(program, program, false); }

void save_cnc_file(const ComPtr<IProgramCNC>& program, const std::string& file_name,
                   const ComPtr<IEntityCNC>& entity) {
    rt::write_file_bytes(file_name, cnc_xml_text(program, entity, false, true));
}

void save_cnc_xml_file(const std::string& file_name, const ComPtr<IProgramCNC>& program) {
    save_cnc_file(program, file_name, program);
}

ComPtr<IEntityCNC> load_cnc_stream(const ComPtr<IProgramCNC>& program, TStream& stream) {
    return read_bytes(program, stream_rest(stream), pugi::encoding_auto);
}

struct ProgramParseReuse::Store {
    std::unordered_map<std::string, std::unique_ptr<ParsedProgram>> documents;
};

namespace {
// The innermost live ProgramParseReuse's store, or nil when none lives.
ProgramParseReuse::Store* parse_store = nullptr;
}  // namespace

ComPtr<IEntityCNC> cnc_from_xml_text(const ComPtr<IProgramCNC>& program, const std::string& text) {
    if (!parse_store || is_blank_text(text)) return read_bytes(program, text, pugi::encoding_utf8);
    auto& documents = parse_store->documents;
    if (const auto kept = documents.find(text); kept != documents.end()) {
        // Moving the parse out and erasing its entry lets a kept parse serve only one later read.
        const std::unique_ptr<ParsedProgram> doc = std::move(kept->second);
        documents.erase(kept);
        return doc->read_into(program);
    }
    // A text that fails to parse or read throws before emplace, so nothing is kept for it.
    auto doc = std::make_unique<ParsedProgram>(text, pugi::encoding_utf8);
    const ComPtr<IEntityCNC> result = doc->read_into(program);
    documents.emplace(text, std::move(doc));
    return result;
}

// The destructor puts the saved outer store back, so nested objects work when destroyed in reverse
// order.
ProgramParseReuse::ProgramParseReuse() : _store(std::make_unique<Store>()), _outer(parse_store) {
    parse_store = _store.get();
}

ProgramParseReuse::~ProgramParseReuse() { parse_store = _outer; }

ComPtr<IEntityCNC> load_cnc_file(const ComPtr<IProgramCNC>& program, const std::string& file_name) {
    const FileText file = cnc_file_text(file_name);
    return read_bytes(program, file.text, file.encoding);
}

void parse_cnc_file(pugi::xml_document& doc, const std::string& file_name) {
    const FileText file = cnc_file_text(file_name);
    if (!is_blank_text(file.text)) parse_xml(doc, file.text, file.encoding);
}
