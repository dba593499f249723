#include "cnc/storage/xml_text_writer.h"

namespace {

constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Texts end at NUL, as the strings of a document do.
std::string_view up_to_nul(std::string_view text) { return text.substr(0, text.find('\0')); }

// pugixml's escaping: "&", "<" and control characters everywhere, ">" in element text, the
// double quote in attributes. TAB, CR and LF stay as they are in element text only.
bool is_special(unsigned char c, bool in_attribute) {
    if (c < 32) return in_attribute || (c != '\t' && c != '\r' && c != '\n');
    if (c == '&' || c == '<') return true;
    return in_attribute ? c == '"' : c == '>';
}

void append_escaped(std::string& out, std::string_view text, bool in_attribute) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!is_special(c, in_attribute)) continue;
        out.append(text, run, i - run);
        run = i + 1;
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:  // a control character, as two decimal digits
                out += "&#";
                out += static_cast<char>('0' + c / 10);
                out += static_cast<char>('0' + c % 10);
                out += ';';
        }
    }
    out.append(text, run, std::string_view::npos);
}

}  // namespace

XmlTextWriter::XmlTextWriter() {
    _out.reserve(piece_size + piece_size / 4);
    _out += declaration;
}

void XmlTextWriter::enter(Content content) {
    if (_open.empty()) return;
    Element& element = _open.back();
    if (element.content == Content::none) _out += '>';
    element.content = content;
}

void XmlTextWriter::open(std::string_view name) {
    enter(Content::elements);
    if (_out.size() >= piece_size) {
        _size += _out.size();
        _pieces.push_back(std::move(_out));
        _out = std::string();
        _out.reserve(piece_size + piece_size / 4);
    }
    _out += '\n';
    _out.append(_open.size(), '\t');
    _out += '<';
    _out += name;
    _open.push_back({name, Content::none});
}

void XmlTextWriter::attribute(std::string_view name, std::string_view value) {
    _out += ' ';
    _out += name;
    _out += "=\"";
    append_escaped(_out, up_to_nul(value), true);
    _out += '"';
}

void XmlTextWriter::text(std::string_view value) {
    enter(Content::text);
    append_escaped(_out, up_to_nul(value), false);
}

void XmlTextWriter::close() {
    const Element element = _open.back();
    _open.pop_back();
    if (element.content == Content::none) {
        _out += " />";
        return;
    }
    if (element.content == Content::elements) {
        _out += '\n';
        _out.append(_open.size(), '\t');
    }
    _out += "</";
    _out += element.name;
    _out += '>';
}

void XmlTextWriter::text_element(std::string_view name, std::string_view value) {
    open(name);
    if (!value.empty()) text(value);
    close();
}

std::string XmlTextWriter::finish() {
    while (!_open.empty()) close();
    _out += '\n';
    if (_pieces.empty()) return std::move(_out);
    std::string text;
    text.reserve(_size + _out.size());
    for (const std::string& piece : _pieces) text += piece;
    text += _out;
    return text;
}
