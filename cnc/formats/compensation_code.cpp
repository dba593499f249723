/*
 * Maps a tool correction to its ISO path code; anything other than right or left gives "40".
 */
#include "cnc/formats/compensation_code.h"

std::string iso_compensation_code(TCorrection correction) {
    switch (correction) {
        case corrRight: return "42";
        case corrLeft: return "41";
        default: return "40";
    }
}
