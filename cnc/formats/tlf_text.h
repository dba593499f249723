#pragma once
// The text of a TLF program: a header that describes the panel, the section "ENTITIES" with the
// geometry records of each machining plane, the section "WORKS" with one machining block per
// geometry record, and "EOF". Every line ends in CR LF except "EOF"; most records are pairs of a
// key line and a value line. Every record starts with an empty line.
//
// Plane 0 is the top face and holds every milled and sawn work; planes 1 to 4 hold the drillings
// of the edges, and the drillings of the reverse face follow "PLANE 7" unless the reverse side
// has a program of its own.
#include <array>
#include <string>

#include "base/vector_types.h"

// The header, from the plate's length, width and thickness; the target is the scheme's line.
std::string tlf_header(const float3& plate, const std::string& target);

// Geometry records. Coordinates are given as written (number, blank, reference letter).
std::string cir_record(int number, const std::string& x, const std::string& y, double radius);
std::string lin_record(int number, const std::string& x1, const std::string& y1, const std::string& x2,
                       const std::string& y2);
// A polyline: its head at the start point, one vertex per further point, its close.
std::string pol_head(int number, const std::string& x, const std::string& y, double depth);
std::string vertex_record(const std::string& x, const std::string& y, double depth, const std::string& bulge);
std::string pol_close();

// The lines that the three kinds of machining block share, as written.
struct TTlfBlockHead {
    std::string entity;  // the number of the geometry record
    std::string name;  // the work's name as stored: its line breaks become "_" when written
    std::string tool;
    std::string rotation;  // a scheme speed (with its line end) or "0"
    std::string insert_speed;
    std::string depth;
    std::string order;      // a scheme value, with its line end
    std::string thickness;  // SPESS
};

std::string for_sing_block(const TTlfBlockHead& head, const std::string& diameter, const std::string& immersion,
                           const std::string& through);
std::string fres_block(const TTlfBlockHead& head, const std::string& feed, const std::string& start_x,
                       const std::string& start_y, const std::string& compensation, const std::string& tool_radius);
std::string taglio_block(const TTlfBlockHead& head, const std::string& feed, const std::string& cut_width,
                         const std::string& mode, const std::string& compensation);

// The records of one build by plane. Plane k of the file holds the records of plane[k]; the
// reverse face's drillings are in plane[5] when they stay in the main program, else in revers.
struct TTlfPlanes {
    std::array<std::string, 8> plane;
    std::string revers;
};

// Header, "ENTITIES", the entity planes, "WORKS", the work planes, "EOF" (no line end after it).
std::string tlf_main_text(const std::string& header, const TTlfPlanes& entities, const TTlfPlanes& works,
                          bool reverse_separate);
// The program of the reverse face: its drillings in plane 0, the other planes empty.
std::string tlf_reverse_text(const std::string& header, const TTlfPlanes& entities, const TTlfPlanes& works);
