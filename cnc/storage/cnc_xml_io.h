#pragma once
// The entry points of the program XML: streams (undo snapshots), texts (host parts, other
// plug-ins), files (templates, the "xml" export).
#include <memory>
#include <string>

#include "base/stream.h"
#include "cnc/model/cnc_interfaces.h"

class WrittenElements;

namespace pugi {
class xml_document;
}

// The program without its generated elements, as UTF-8 XML from the stream's position; the
// same with `reuse` (kept by the caller from one save to the next) copies unchanged elements.
void save_cnc_stream(const ComPtr<IProgramCNC>& program, TStream& stream, WrittenElements* reuse = nullptr);
// The whole program, generated elements included, beginning with the XML declaration.
std::string cnc_to_xml_text(const ComPtr<IProgramCNC>& program);
// The entity's subtree with the program's dimensions and a closing "fileVersion" (a template).
void save_cnc_file(const ComPtr<IProgramCNC>& program, const std::string& file_name,
                   const ComPtr<IEntityCNC>& entity);
// The whole program as a template file (the "xml" export).
void save_cnc_xml_file(const std::string& file_name, const ComPtr<IProgramCNC>& program);

// Each reads into the program as read_cnc_xml does and returns its result. Text that is not
// XML raises EXmlError before the program is changed. A blank text or stream reads as an
// empty document and gives the program itself.
ComPtr<IEntityCNC> load_cnc_stream(const ComPtr<IProgramCNC>& program, TStream& stream);
ComPtr<IEntityCNC> cnc_from_xml_text(const ComPtr<IProgramCNC>& program, const std::string& text);
// A file without "<?xml version" is one of the oldest enciphered programs, in the system's
// code page.
ComPtr<IEntityCNC> load_cnc_file(const ComPtr<IProgramCNC>& program, const std::string& file_name);
// The file parsed as load_cnc_file reads it, for a look at the document before it is read (a
// blank file leaves the document empty).
void parse_cnc_file(pugi::xml_document& doc, const std::string& file_name);

// While one lives, cnc_from_xml_text keeps the parse of each text it reads and hands it to the
// next read of the very same text, once: a click reads every part's program to draw its works
// and again to export it. Texts are compared whole, so a changed program is parsed anew.
// An inner one stands in for the outer one while it lives.
class ProgramParseReuse {
public:
    ProgramParseReuse();
    ~ProgramParseReuse();
    ProgramParseReuse(const ProgramParseReuse&) = delete;
    ProgramParseReuse& operator=(const ProgramParseReuse&) = delete;

    struct Store;

private:
    std::unique_ptr<Store> _store;
    Store* _outer;
};
