#pragma once
// The veneer assignment of one host block: the veneer of each of its four edges and the order in
// which the edges are banded. It is stored as text properties of the block in the block's own
// texture orientation:
//
//   .veneer.left / .right / .top / .bottom   braced upper-case GUID text, or empty
//   .veneer.order                            the order, two bits per position ("-1": none)
//
// and is read either as stored or as the user sees the block (grain turn and mirroring applied,
// checked against the host's veneer counts of the block).
#include <array>
#include <cstdint>
#include <string>

#include "base/tapi/structure.h"
#include "base/veneer_interfaces.h"

struct TBlockVeneers {
    std::array<GUID, 4> veneers{};  // indexed by TVeneerSide; empty: no veneer
    TVeneerOrder order;

    // reported false: the stored ids, no order. reported true: the ids and order as seen.
    void read(INBlock* block, bool reported);
    // The ids and order as seen, for editing: where the host's veneer counts disagree with the
    // stored ids, the stored ids stay and only the edges the host counts beyond them get
    // placeholder_id. Each edge stands in the order once. False when the counts disagree.
    bool read_editable(INBlock* block);
    // Stores this seen record into the block and sets the block's veneer counts.
    void write(INBlock* block) const;
    // Drops every occurrence of side from the order, then appends it when enable is set.
    void switch_order(TVeneerSide side, bool enable);
};

// Position i in bits 2i and 2i+1; the empty order is -1. Positions past the sixteenth do not fit.
int32_t encode_veneer_order(const TVeneerOrder& order);
// -1 gives the empty order, any other value exactly four sides.
TVeneerOrder decode_veneer_order(int32_t value);

// "default" stands for legacy_default_id; empty or malformed text for no veneer.
GUID veneer_id_from_text(const std::string& text);

// One quarter turn of the edges: left takes top's id, top right's, right bottom's, bottom left's.
void quarter_turn(std::array<GUID, 4>& veneers);

// How many quarter turns the block's grain makes (0 to 3); an odd count exchanges the block's
// length and width edges.
int grain_turns(INBlock* block);
// For a grain angle in degrees: above 45 one, from 135 to 225 two, below 315 three, else none.
int quarter_turns_for_angle(double degrees);
