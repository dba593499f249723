#pragma once
// Where the view's cameras stand for a program: each view's saved camera placed around the
// board, then the program's stored camera applied to the camera of its view; and the gizmo
// camera of the perspective view.
#include "cnc/model/cnc_interfaces.h"
#include "cnc/view/viewer_scene.h"

// Needs the shared plate size of the program. A stored camera that is empty (scale 0, position
// 0 and the front view) or that would give no view (a scale or position that is not a positive
// finite value) leaves the default placement.
void setup_cameras(TViewerScene& view, IProgramCNC& program);

// The perspective gizmo camera looks from the stored camera's direction when the program was
// stored in the perspective view, else from (17, 17, 17).
void setup_axes_camera(TViewerScene& view, IProgramCNC& program);

