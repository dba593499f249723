#pragma once
// Where the viewer hands its pointer and key input over to interactive dimensioning: the
// dimensioning state takes it when it answers this interface.
#include "base/interface.h"
#include "base/vector_types.h"

class TViewerFrame;

enum TStartEnd { se_start, se_end };
enum TCoRobie { cr_nowy, cr_edytuje };

// What a pick found, as its tags: a counted reference to the element, plate or dimension shown,
// and the tag value. Scene objects are freed by repaints; the tags stay valid.
struct TPickedTag {
    ComPtr<IInterface> entity;
    float value = 0;
    bool present = false;  // something pickable was under the pointer
};

struct IDimensionInput : virtual IInterface {
    static constexpr GUID iid = make_guid("{A4C7E9B2-61D0-4F3E-8B5A-2E9F07C1D6A8}");
    using Parent = IInterface;
    // A press with what lay under the pointer.
    virtual void mouse_down(TViewerFrame& viewer, const TPickedTag& picked) = 0;
    // A move in the front view: what lies under the pointer, the pointer on the board
    // (millimetres) and the arrow keys held (virtual key codes 37 to 40 as bits 0 to 3).
    virtual void mouse_move(TViewerFrame& viewer, const TPickedTag& picked, const float3& pointer,
                            unsigned held_arrows) = 0;
    virtual void mouse_up(TViewerFrame& viewer) = 0;
    // An arrow key (37 to 40) pressed over the view.
    virtual void key_down(TViewerFrame& viewer, int key, unsigned held_arrows) = 0;
};
