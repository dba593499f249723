/*
 * Toggles the X and Y dimensioning modes in the configuration, keeping at most one of them on. It
 * passes reset and arrow-key queries to the dimension state when one exists.
 */
#include "cnc/view/dimension_commands.h"

#include "cnc/config/config.h"
#include "cnc/view/dimension_stan.h"

namespace {

void toggle_mode(bool horizontal) {
    const ComPtr<IConfigCNC> config = GetConfig();
    // The asked mode is flipped; switching it on turns the other off, while switching it off
    // leaves the other as it was.
    const bool on = !(horizontal ? config->get_dimensioning_mode_X() : config->get_dimensioning_mode_Y());
    if (horizontal) {
        config->set_dimensioning_mode_X(on);
        if (on) config->set_dimensioning_mode_Y(false);
    } else {
        config->set_dimensioning_mode_Y(on);
        if (on) config->set_dimensioning_mode_X(false);
    }
    // The current dimension is cleared on every toggle, whichever way it went.
    if (const ComPtr<IDimensionStan> state = dimension_state()) state->set_dim_current(nullptr);
}

}  // namespace

void toggle_dimensioning_mode_X() { toggle_mode(true); }
void toggle_dimensioning_mode_Y() { toggle_mode(false); }

void reset_dimensioning() {
    if (const ComPtr<IDimensionStan> state = dimension_state()) state->reset();
}

bool dimensioning_wants_arrow_keys() {
    const ComPtr<IDimensionStan> state = dimension_state();
    return state && state->wants_arrow_keys();
}
