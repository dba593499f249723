#pragma once
// Pictures of the 3-D view without a window, drawn through the headless OpenGL context.
#include <QImage>

#include <cstdint>
#include <functional>
#include <span>

#include "cnc/editor/editor_interfaces.h"
#include "cnc/view/viewer_scene.h"
#include "platform/scene/rgba_image.h"

// What the scene's camera shows, width x height pixels. The export look is the picture export's:
// a white background and a see-through board; the scene looks as before afterwards, also when
// drawing fails (std::runtime_error says why).
// Inside an export run (PictureRunScope) the drawing context and target stay for the next
// picture until release_picture_drawing.
QImage render_scene_picture(TViewerScene& view, int width, int height, bool export_look = true);
// The same picture with its rows from the bottom up.
scene::RgbaImage render_scene_rows(TViewerScene& view, int width, int height, bool export_look = true);
// The same picture as a 24-bit bitmap file keeps its pixels (blue, green, red, rows from the
// bottom up, each padded with zeros to 4 bytes), handed to `use` in bands of whole rows with the
// number of the band's first row, each band once but in no set order, each while it lives.
void render_scene_bitmap(TViewerScene& view, int width, int height,
                         const std::function<void(int first_row, std::span<const uint8_t> rows)>& use,
                         bool export_look = true);
// Starts making the drawing context and a target of that size on another thread, for the
// pictures of an export run; the run's first picture takes them.
void prepare_picture_drawing(int width, int height);
void release_picture_drawing();

// The editor's program as its stored camera shows it: the scene painted, the cameras placed
// around the board (the shared plate size must be the program's) and the stored view shown.
QImage render_program_picture(const ComPtr<IEditorCNC>& editor, int width, int height, bool export_look = true);
