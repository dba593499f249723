#pragma once
// The scheme of the "f4g" writer: the lines of the "[version]" and "[header]" blocks, up to
// twenty label lines, one template per kind of record, the number pattern and four short values
// that tags insert. One process-wide record, read afresh at the start of every main build.
//
// Line templates end in CR LF as read; the record templates and labels may hold F4G tags and
// brace groups. The header lines are written as read, but for the one "%s" of the plate sizes
// and of the comment.
#include <array>
#include <cstdint>
#include <string>

#include "cnc/export/scheme_file.h"

struct TExportF4gScheme : TExportSchemeCommon {
    // esDecimalSeparator is read but not used: F4G numbers always use ".".
    std::string esVersion;   // the line between "[version]" and "[/version]"
    std::string esHeader_l;  // "%s": the plate length
    std::string esHeader_h;  // "%s": the plate width
    std::string esHeader_t;  // "%s": the plate thickness
    std::string esHeader_isinch;
    std::string esHeader_area;
    std::string esHeader_offsetx;
    std::string esHeader_offsety;
    std::string esHeader_offsetz;
    std::string esHeader_rawxm;
    std::string esHeader_rawym;
    std::string esHeader_rawzm;
    std::string esHeader_rawxp;
    std::string esHeader_rawyp;
    std::string esHeader_rawzp;
    std::string esHeader_outfit;
    std::string esHeader_microlinearfilter;
    std::string esHeader_comment;  // "%s": the host part's name
    std::string esHeader_sequenceorder;
    std::string esThrough_false;           // "[Through]" of a work that is not through
    std::string esThrough_true;            // "[Through]" of a through work
    std::string esDrill_0;                 // a drilling on the top face
    std::string esDrill_1;                 // on the left edge
    std::string esDrill_2;                 // on the front edge
    std::string esDrill_3;                 // on the right edge
    std::string esDrill_4;                 // on the back edge
    std::string esDrill_5;                 // on the reverse face, kept in the main build: written to no file
    std::string esDrill_R;                 // on the reverse face, in the reverse program
    std::string esSawX;                    // saw cut along X
    std::string esSawY;                    // saw cut along Y
    std::string esSawXY;                   // oblique saw cut
    std::string esMillUniSetup;            // the start of a milled path
    std::string esMillLinePointEnd;        // the end of a milled line
    std::string esMillBezierNextPointEnd;  // each further point of a milled Bezier curve
    std::string esClock;                   // "[Rotation]" of an arc with a working angle of 0 or less
    std::string esAntiClock;               // "[Rotation]" of any other arc
    std::string esMillArcPointEnd;         // the end of a milled arc
    std::string esSquareNesting;           // a work treated as an outline
    int32_t esLabelCounter = 0;            // the label block holds labels 1 to esLabelCounter + 1
    std::array<std::string, 20> esLabel;   // Label1 .. Label20, with their line ends
};

extern TExportF4gScheme f4g_scheme_record;

// Fills the record from the file named by the settings (section "F4G", key "f4g_scheme").
void LoadF4gScheme(TExportF4gScheme& scheme);
